// The model display: the tab of one platform view, its captions, background, requests and model-view events.
#include "DisplayTestSupport.h"

#include "KestModelDisplay.h"
#include "toWString.h"

#include <kest/sandbox/Displays.h>
#include <olta/Color.h>
#include <olta/DebugMode.h>
#include <olta/UniqueString.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>

using kest::KestAssetDisplay;
using kest::test::SampleDocument;
using kest::test::TestAssetDisplay;
using kest::test::assetNotice;
using kest::test::displayNotices;
using kest::test::displayOf;
using kest::test::noticeMark;
using kest::test::warningMark;
using kest::test::warningsSince;
using Strings = std::vector<std::wstring>;

namespace {

// Hands out the library's own switch by reference, so SetEnabled through it changes the very state
// that other users of the switch read, not a copy.
olta::DebugMode& childCanvasSwitch()
{
    return olta::DEBUG_MODE_Family_Donot_Set_Background_Colors_Of_Child_Canvases_By_Workaround;
}

// Each test gets a fresh sample document but no open window document: uiDocument and views stay
// empty until open() is called. Tests that need a certain theme or an extra model view arrange
// that first, so the tabs are created with it in place.
class KestModelDisplayTest : public kest::test::DisplayRoadTest {
protected:
    void SetUp() override
    {
        DisplayRoadTest::SetUp();
        sample = std::make_unique<SampleDocument>(L"项目一");
    }

    // Opens the sample with three views and caches them. The tests rely on their order: views[0]
    // belongs to the plan, views[1] to the elevation and views[2] to the 3D view. On failure it
    // returns null and leaves views empty, so callers must assert the result before they index
    // into views.
    olta::sandbox::UiDocument* open()
    {
        uiDocument = openWithThreeViews(*sample);
        views = uiDocument ? uiDocument->GetAllUiViews() : std::vector<olta::IUiView*>{};
        return uiDocument;
    }

    std::unique_ptr<SampleDocument> sample;
    olta::sandbox::UiDocument* uiDocument = nullptr;
    // A snapshot taken by open(). Views opened or closed later don't change it, so after a close
    // an entry may serve only as a pointer to compare or look up.
    std::vector<olta::IUiView*> views;
};

TEST_F(KestModelDisplayTest, ATabIsKnownByItsDocumentAndViewIds)
{
    ASSERT_NE(open(), nullptr);
    KestAssetDisplay* plan = displayOf(views[0]);
    KestAssetDisplay* elevation = displayOf(views[1]);
    ASSERT_NE(plan, nullptr);
    // The id is "1-" followed by the view's id, so a view with id 12 would give "1-12".
    EXPECT_EQ(plan->onGetId(), "1-" + std::to_string(views[0]->GetId()));
    EXPECT_TRUE(plan->onEqual(plan));
    EXPECT_FALSE(plan->onEqual(elevation));
    EXPECT_FALSE(plan->onEqual(nullptr));
    // Another kind of display with the very same id is not the same tab.
    TestAssetDisplay impostor(plan->onGetId());
    EXPECT_FALSE(plan->onEqual(&impostor));

    EXPECT_STREQ(plan->ObjectKind(), "KestModelDisplay");
    // EXPECT_EQ on C strings compares addresses, unlike the STREQ above. The kind must therefore
    // be the interned string itself, not just the same text.
    EXPECT_EQ(plan->ObjectKind(), olta::UniqueString::Find("KestModelDisplay")->GetContent());
    EXPECT_EQ(plan->QueryObject(KestAssetDisplay::ClassType()), plan);
    EXPECT_NE(plan->QueryObject(plan->ObjectKind()), nullptr);
    // The cast matters: a base subobject may lie at another address than the whole object, so the
    // query has to return the pointer already adjusted to the interface asked for.
    EXPECT_EQ(plan->QueryObject(kest::IAssetDisplay::ClassType()), static_cast<kest::IAssetDisplay*>(plan));
    EXPECT_EQ(plan->QueryObject(nullptr), nullptr);
    EXPECT_EQ(plan->onGetWidget(), olta::sandbox::widgetOf(views[0]));
}

TEST_F(KestModelDisplayTest, CaptionsComeFromTheViewOrElseItsModelViewAndFollowRenames)
{
    // A view made of an unnamed model view has no name of its own.
    olta::sandbox::ModelView* sketch = sample->document->addModelView(L"", olta::BuiltInViewType::Drafting, L"图纸");
    ASSERT_NE(open(), nullptr);
    // No view name is passed here, unlike in the closing test, so the caption has to fall back on
    // the model view.
    olta::IUiView* sketchView = olta::sandbox::openUiView(uiDocument, sketch);
    ASSERT_NE(sketchView, nullptr);

    struct Case {
        const char* name;
        olta::sandbox::ModelView* modelView;
        olta::IUiView* view;
        std::wstring caption;  // after the model view's rename
    };
    // Both model views are renamed to the same text, so the caption shows which source was used:
    // the named view still says 标高 1, the unnamed one changes to 草图一.
    const Case cases[] = {
        {"named view keeps its own name", sample->plan, views[0], L"标高 1"},
        {"unnamed view takes the model view's", sketch, sketchView, L"草图一"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t notices = noticeMark();
        c.modelView->rename(L"草图一");
        // One notice of type 5 is sent even for the named view, whose caption stays as it was: the
        // tab reports the rename without comparing captions.
        EXPECT_EQ(displayNotices(0, notices), Strings{assetNotice(5, c.view)});
        EXPECT_EQ(displayOf(c.view)->onGetCaption(), c.caption);
        // The full caption is the document's title, " - : " and the short caption, for example
        // "项目一 - : 标高 1".
        EXPECT_EQ(displayOf(c.view)->onGetFullCaption(), L"项目一 - : " + c.caption);
    }

    // Only the rename concerns a tab.
    for (int type : {0, 1, 3, 4}) {
        SCOPED_TRACE(type);
        const std::size_t notices = noticeMark();
        // The event is raised directly on the plan's source with no rename behind it, so a notice
        // could only come from a tab reacting to the type number.
        olta::IModelViewEventArgs args(type, sample->plan);
        sample->plan->event().Raise(&args);
        EXPECT_TRUE(displayNotices(0, notices).empty());
    }
}

TEST_F(KestModelDisplayTest, ANewTabIsPaintedInTheThemesBackground)
{
    struct Case {
        int theme;
        olta::Color colour;
    };
    // Everything is closed and the theme set before the document is opened, so the colour found
    // comes from the opening itself and not from repainting tabs of the previous round.
    for (const Case& c : {Case{1, olta::Color::DarkBackGround}, Case{0, olta::Color::LightBackGround}}) {
        SCOPED_TRACE(c.theme);
        olta::sandbox::closeEverything();
        kest::sandbox::setCurrentTheme(c.theme);
        SampleDocument document(L"项目一");
        olta::sandbox::UiDocument* opened = openWithThreeViews(document);
        ASSERT_NE(opened, nullptr);
        for (olta::IUiView* view : opened->GetAllUiViews())
            EXPECT_EQ(olta::sandbox::canvasOf(view)->GetBackgroundColor(), c.colour);
    }
}

TEST_F(KestModelDisplayTest, EveryEventOfAViewRepaintsItWithThePanesThatCameAfterItsTab)
{
    kest::sandbox::setCurrentTheme(1);
    ASSERT_NE(open(), nullptr);
    // Binds an event type and returns a callable that takes only the view, so raised events fit
    // the same table as the real activation.
    auto raise = [](int type) { return [type](olta::IUiView* view) { olta::sandbox::raiseUiViewEvent(type, view); }; };
    struct Case {
        const char* name;
        std::function<void(olta::IUiView*)> event;
    };
    // Types 6 and 7 are left out on purpose: they announce the closing of a view and would take
    // away the tab that the later cases still need.
    const Case cases[] = {
        {"the platform activates the view",
         [](olta::IUiView* view) { EXPECT_TRUE(olta::IUiDocumentViewManager::Get()->ActivateUiView(view, false)); }},
        {"deactivated (4)", raise(4)},
        {"activated again (2)", raise(2)},
        {"1", raise(1)},
        {"3", raise(3)},
        {"5", raise(5)},
        {"8", raise(8)},
        {"9", raise(9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round adds another pane to the same view after its tab was made, so painting done
        // at the tab's creation can't account for its colour.
        olta::IUiView* pane = olta::sandbox::addChildCanvasView(views[0]);
        ASSERT_NE(pane, nullptr);
        // The pane must not start out dark, or the check after the event would pass without any
        // repainting.
        ASSERT_NE(olta::sandbox::canvasOf(pane)->GetBackgroundColor(), olta::Color::DarkBackGround);
        // As if something else had painted the view meanwhile.
        olta::sandbox::canvasOf(views[0])->SetBackgroundColor(olta::Color::LightBackGround);
        const std::size_t warnings = warningMark();

        c.event(views[0]);

        // Both colours must come from this one event: the pane was never painted dark before, and
        // the view had just been set to light.
        EXPECT_EQ(olta::sandbox::canvasOf(pane)->GetBackgroundColor(), olta::Color::DarkBackGround);
        EXPECT_EQ(olta::sandbox::canvasOf(views[0])->GetBackgroundColor(), olta::Color::DarkBackGround);
        EXPECT_TRUE(warningsSince(warnings).empty());
        // The probe that paints is no tab of its own.
        EXPECT_EQ(projectOf(uiDocument)->onGetNumberOfAssetDisplays(), 3u);
        EXPECT_EQ(kest::sandbox::viewTabs().size(), 3u);
    }
}

TEST_F(KestModelDisplayTest, AThemeChangeRepaintsEveryViewAndItsPanesUnlessTheSwitchIsOn)
{
    kest::sandbox::setCurrentTheme(0);
    ASSERT_NE(open(), nullptr);
    // A split view: a pane in the window, a second pane inside the first, and one without a canvas.
    olta::IUiView* pane = olta::sandbox::addChildCanvasView(views[0]);
    ASSERT_NE(pane, nullptr);
    // The inner pane's parent is the first pane's widget, not the view's window, so a repaint that
    // looked only at direct children would miss it.
    olta::IUiView* innerPane = olta::sandbox::addChildCanvasView(views[0], olta::sandbox::widgetOf(pane));
    ASSERT_NE(innerPane, nullptr);
    ASSERT_NE(olta::sandbox::addChildCanvasView(views[0], nullptr, false), nullptr);

    struct Case {
        bool switchOn;
        int theme;
        olta::Color colour;
        olta::Color paneColour;
    };
    // The order matters, since the second case starts from the first one's colours. With the
    // switch off, theme 1 turns views and panes dark. With it on, theme 0 turns the views light
    // while the panes keep the dark they had, which proves they were left alone.
    const Case cases[] = {
        {false, 1, olta::Color::DarkBackGround, olta::Color::DarkBackGround},
        {true, 0, olta::Color::LightBackGround, olta::Color::DarkBackGround},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switchOn ? "switch on" : "switch off");
        childCanvasSwitch().SetEnabled(c.switchOn);
        kest::sandbox::changeTheme(c.theme);
        for (olta::IUiView* view : views)
            EXPECT_EQ(olta::sandbox::canvasOf(view)->GetBackgroundColor(), c.colour);
        EXPECT_EQ(olta::sandbox::canvasOf(pane)->GetBackgroundColor(), c.paneColour);
        EXPECT_EQ(olta::sandbox::canvasOf(innerPane)->GetBackgroundColor(), c.paneColour);
    }

    // A preference other than the theme repaints nothing.
    const int sets = olta::sandbox::canvasOf(views[0])->backgroundSets;
    kest::Preferences preferences;
    // Only entry 3 is marked as changed, and the notice goes out on the same channel-based centre
    // the displays use, so they have to tell by the entry whether the theme is concerned.
    preferences.setChangedEntry(3, olta::Any(7));
    kest::PreferencesChangedEventArgs changed(preferences);
    kest::NotificationCenter::get()->send(kest::NotificationChannel1, &changed);
    EXPECT_EQ(olta::sandbox::canvasOf(views[0])->backgroundSets, sets);
}

TEST_F(KestModelDisplayTest, TheSwitchIsTheLibrarysOwn)
{
    // Compares addresses: the lookup by name must yield the same object that the tests and the
    // displays switch, not a second one with equal texts.
    EXPECT_EQ(olta::DebugMode::Find(L"Family_Donot_Set_Background_Colors_Of_Child_Canvases_By_Workaround"),
              &childCanvasSwitch());
    EXPECT_EQ(childCanvasSwitch().GetDescription(), L"深浅主题切换时，不采用“野路子”去主动设置视口背景");
    EXPECT_EQ(static_cast<int>(childCanvasSwitch().GetGroup()), 25);
    EXPECT_EQ(childCanvasSwitch().GetDetails(),
              L"深浅主题切换时，视口背景没有跟随视图一起刷新，所以不得不采用“野路子”去作主动刷新。");
    // The switch has to be off unless someone turns it on, so by default panes are repainted on a
    // theme change.
    EXPECT_FALSE(childCanvasSwitch().IsEnabled());
}

TEST_F(KestModelDisplayTest, ClosingAViewIsJournalledWithWhatReplaysIt)
{
    struct Case {
        const char* name;
        bool withBasicInformation;
        std::wstring modelViewName;
    };
    // The second case has no basic information at all, which must give an empty ModelViewName and
    // still a complete journal record.
    for (const Case& c : {Case{"basic information", true, L"东立面图"}, Case{"none", false, L""}}) {
        SCOPED_TRACE(c.name);
        // Both sandboxes are reset in each round so that the journal and the list of close
        // requests start empty; the checks below expect exactly one entry in each.
        olta::sandbox::reset();
        kest::sandbox::reset();
        SampleDocument document(L"项目一");
        document.elevation->setBasicInformation(
            c.withBasicInformation ? std::make_unique<olta::sandbox::BasicInformation>(c.modelViewName) : nullptr);
        olta::sandbox::UiDocument* opened = olta::sandbox::openUiDocument(document.document, document.plan);
        olta::IUiView* elevation = olta::sandbox::openUiView(opened, document.elevation, L"东-1");
        // The id is read before the close, because the view is gone from the document afterwards
        // and must not be asked any more.
        const int elevationId = elevation->GetId();

        displayOf(elevation)->onClose();

        ASSERT_EQ(olta::sandbox::journalRecords().size(), 1u);
        const olta::sandbox::JournalRecord& record = olta::sandbox::journalRecords().front();
        EXPECT_EQ(record.commandName, L"dov.view.close");
        EXPECT_FALSE(record.started);
        // ModelViewName comes from the basic information, 东立面图 or empty, whereas UiViewTag is the
        // name the view was opened with, 东-1. The type is recorded as text, "1", not as a number.
        const olta::CommandParameters expected{
            {L"ModelViewName", olta::CommandParameterValue(c.modelViewName)},
            {L"ModelViewType", olta::CommandParameterValue(L"1")},
            {L"DocName", olta::CommandParameterValue(L"项目一")},
            {L"UiViewTag", olta::CommandParameterValue(L"东-1")},
        };
        EXPECT_EQ(record.parameters, expected);
        EXPECT_EQ(olta::sandbox::platformCalls().closeUiViewRequests, std::vector<int>{elevationId});
        // Two views were opened, the plan's and the elevation's, so one must remain.
        EXPECT_EQ(opened->GetAllUiViews().size(), 1u);
    }
}

TEST_F(KestModelDisplayTest, ACloseThatNeverReachedThePlatformLeavesTheTabClosable)
{
    struct Case {
        const char* name;
        // Takes on or off, so the same entry can cause the failure and later lift it.
        std::function<void(bool)> fault;
        std::wstring warning;
        std::size_t journalRecords;
        std::size_t closeRequests;
    };
    // The two cases fix the order of the steps. Without a journal record the close stops before
    // the platform is asked, hence 0 records and 0 requests. When the platform refuses, the record
    // has already been written and the request made, hence 1 and 1, with no warning.
    const Case cases[] = {
        {"no journal record", [](bool on) { olta::sandbox::setJournalDataCreationFails(on); },
         L"Invalid IJournalCommandData!", 0, 0},
        {"the platform refuses", [](bool on) { olta::sandbox::setRefused(olta::sandbox::Request::CloseUiView, on); },
         {}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        olta::sandbox::reset();
        kest::sandbox::reset();
        sample = std::make_unique<SampleDocument>(L"项目一");
        // The reset dropped the earlier window document, so open() must refill uiDocument and
        // views before they are used again.
        ASSERT_NE(open(), nullptr);
        KestAssetDisplay* elevation = displayOf(views[1]);
        kest::KestProjectDisplay* project = projectOf(uiDocument);
        c.fault(true);
        const std::size_t warnings = warningMark();
        const std::size_t notices = noticeMark();

        elevation->onClose();

        EXPECT_EQ(warningsSince(warnings), c.warning.empty() ? Strings{} : Strings{c.warning});
        EXPECT_EQ(olta::sandbox::journalRecords().size(), c.journalRecords);
        EXPECT_EQ(olta::sandbox::platformCalls().closeUiViewRequests.size(), c.closeRequests);
        EXPECT_TRUE(displayNotices(0, notices).empty());
        // Both marks must be taken back after a failed close: the tab's own and the project
        // display's. If either stayed set, the tab would look as though its close were still under
        // way.
        EXPECT_FALSE(elevation->isClosing());
        EXPECT_FALSE(project->isClosingAssetDisplay());

        // Once the fault is gone the same tab closes.
        c.fault(false);
        elevation->onClose();
        // Three tabs were open, so 2 shows that the second attempt went all the way through.
        EXPECT_EQ(project->onGetNumberOfAssetDisplays(), 2u);
    }
}

TEST_F(KestModelDisplayTest, ActivatingATabOfTheActiveDocumentActivatesItsView)
{
    ASSERT_NE(open(), nullptr);
    // The 3D view's tab, on top, is not deactivated by its neighbour's activation: the platform's event for its
    // view does it, once the neighbour's view was asked for.
    std::optional<std::vector<int>> requestsAtDeactivation;
    const std::wstring deactivated3D = assetNotice(3, views[2]);
    // Looks at the platform's request list at the moment of the 3D tab's deactivation, not
    // afterwards, when the order could no longer be told. Only the first such moment is kept; the
    // notice is recognised as the last one in the recorded list.
    kest::sandbox::Receiver receiver(0, [&](kest::INotificationCenterEventArgs*) {
        if (!requestsAtDeactivation && displayNotices(0).back() == deactivated3D)
            requestsAtDeactivation = olta::sandbox::platformCalls().activateUiViewRequests;
    });
    const std::size_t notices = noticeMark();
    displayOf(views[0])->onActivate();

    EXPECT_EQ(olta::sandbox::platformCalls().activateUiViewRequests.back(), views[0]->GetId());
    // The list already holds the plan view's id when the 3D tab is deactivated, so the request
    // came first and the deactivation followed from it.
    EXPECT_EQ(requestsAtDeactivation, std::optional<std::vector<int>>(std::vector<int>{views[0]->GetId()}));
    // The old tab's deactivation (3) has to come before the new one's activation (2), with nothing
    // else between or after.
    EXPECT_EQ(displayNotices(0, notices), (Strings{assetNotice(3, views[2]), assetNotice(2, views[0])}));
    EXPECT_EQ(projectOf(uiDocument)->activeAssetDisplay(), displayOf(views[0]));
    // Unlike a close, an activation leaves no journal record.
    EXPECT_TRUE(olta::sandbox::journalRecords().empty());
    EXPECT_FALSE(olta::sandbox::hasWarning(L"Forget to call endActivating!"));

    // Deactivating needs no platform request: it is finished at once.
    const std::size_t later = noticeMark();
    displayOf(views[0])->onDeactivate();
    EXPECT_EQ(displayNotices(0, later), Strings{assetNotice(3, views[0])});
}

TEST_F(KestModelDisplayTest, ATabFollowsItsModelViewOnlyWhileItsViewIsOpen)
{
    ASSERT_NE(open(), nullptr);
    // Counts the subscribers of a model view's event; with one open view per model view, the tab
    // is the only one expected.
    auto handlers = [](olta::sandbox::ModelView* modelView) { return modelView->event().Handlers().size(); };
    EXPECT_EQ(handlers(sample->plan), 1u);
    EXPECT_EQ(handlers(sample->elevation), 1u);

    // The platform's usual close: the notice before closing (6) ends the following, while the tab still exists.
    std::optional<std::size_t> handlersBeforeClosed;
    bool tabBeforeClosed = false;
    // Samples the state in the middle of the close, at notice 6 for this view. The end state alone
    // couldn't show whether the tab stopped listening before it was destroyed or only through its
    // destruction.
    kest::test::UiViewListener between(olta::IUiDocumentViewManager::Get()->GetUiViewEvent(),
                                       [&](olta::IUiViewEventArgs* args) {
                                           if (args->GetType() != 6 || args->GetUiView() != views[1])
                                               return;
                                           handlersBeforeClosed = handlers(sample->elevation);
                                           tabBeforeClosed = displayOf(views[1]) != nullptr;
                                       });
    displayOf(views[1])->onClose();
    // An empty optional would mean notice 6 never arrived, so this checks both that it came and
    // that the count was 0 by then.
    EXPECT_EQ(handlersBeforeClosed, std::optional<std::size_t>(0u));
    EXPECT_TRUE(tabBeforeClosed);
    EXPECT_EQ(handlers(sample->elevation), 0u);

    // A closed notice (7) that came without the one before it.
    olta::sandbox::raiseUiViewEvent(7, views[2]);
    EXPECT_EQ(displayOf(views[2]), nullptr);
    EXPECT_EQ(handlers(sample->view3D), 0u);

    // A tab destroyed with its project display, when the window goes with the document still open.
    window.reset();
    EXPECT_EQ(handlers(sample->plan), 0u);
    EXPECT_TRUE(olta::sandbox::hasWarning(L"Should clear all project displays first!"));
    EXPECT_TRUE(olta::sandbox::hasWarning(L"Failed to desctruct KestAssetDisplay!"));
    // A rename now reaches nobody.
    sample->plan->rename(L"改名");
}

TEST_F(KestModelDisplayTest, CheckOutOfAModelDisplayNeverTouchesItAfterItsCloseDestroyedIt)
{
    struct Case {
        const char* name;
        bool onlyView;
        bool veto;
        std::size_t tabsLeft;
        std::size_t viewsLeft;  // of the document, when it is still open
        bool documentOpen;
    };
    // With several views only the chosen one goes: 3 tabs become 2 and 3 views become 2. For the
    // only view the close concerns the whole document; a veto keeps the document and its one view
    // open, yet the tab is removed, giving 0 tabs and 1 view.
    const Case cases[] = {
        {"one of several views: the platform closes it", false, false, 2, 2, true},
        {"the only view: the whole document closes", true, false, 0, 0, false},
        {"the only view, vetoed: announced and removed all the same", true, true, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        olta::sandbox::reset();
        kest::sandbox::reset();
        SampleDocument document(L"项目一");
        document.document->setModified(true);
        // The handler is built with the answer it will give: true lets the document close, false
        // vetoes it. It must exist before checkOut().
        kest::test::ScriptedCloseHandler handler(!c.veto);
        olta::sandbox::UiDocument* opened = c.onlyView ? olta::sandbox::openUiDocument(document.document, document.plan)
                                                       : openWithThreeViews(document);
        ASSERT_NE(opened, nullptr);
        // The ids and the expected notice are taken now, since checkOut() may destroy the view,
        // its display and the window document.
        const int uiDocumentId = opened->GetId();
        // With three views the last is the 3D view, so the plan's tab survives and its model view
        // keeps 1 handler. When only the plan is open, the last view is the plan's and the count
        // falls to 0.
        olta::IUiView* view = opened->GetAllUiViews().back();
        const std::wstring id = kest::test::idOf(view);
        const std::wstring closedNotice = assetNotice(4, view);
        const std::size_t notices = noticeMark();

        displayOf(view)->checkOut();

        const Strings sent = displayNotices(0, notices);
        // Exactly one closed notice: the check-out and the platform's own closing events both lead
        // to the tab's removal, and it must not be announced twice.
        EXPECT_EQ(std::count(sent.begin(), sent.end(), closedNotice), 1);
        EXPECT_EQ(kest::sandbox::viewTabs().size(), c.tabsLeft);
        // Looked up again by id, because the pointer in opened dangles if the document was closed.
        olta::IUiDocument* still = olta::IUiDocumentViewManager::Get()->GetUiDocumentById(uiDocumentId);
        EXPECT_EQ(still != nullptr, c.documentOpen);
        if (still) {
            EXPECT_EQ(still->GetAllUiViews().size(), c.viewsLeft);
            // Copying wide characters one by one into a narrow string is enough here, as the id
            // consists of digits and a dash.
            EXPECT_EQ(projectOf(still)->assetDisplayById(std::string(id.begin(), id.end())), nullptr);
        }
        EXPECT_EQ(document.plan->event().Handlers().size(), c.onlyView ? 0u : 1u);
        EXPECT_FALSE(olta::sandbox::hasWarning(L"Failed to desctruct KestAssetDisplay!"));
    }
}

TEST_F(KestModelDisplayTest, ACheckedOutTabLeavesItsModelViewEvenWithoutThePlatformsManager)
{
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(sample->elevation->event().Handlers().size(), 1u);
    // The manager is taken away only after the tabs exist, so just the check-out has to do without
    // it.
    olta::sandbox::setServiceAbsent(olta::sandbox::Service::UiDocumentViewManager, true);
    const std::size_t warnings = warningMark();

    displayOf(views[1])->checkOut();

    // The view itself cannot be closed without the manager, but its tab goes all the same.
    EXPECT_EQ(warningsSince(warnings), Strings{L"Invalid IUiDocumentViewManager!"});
    olta::sandbox::setServiceAbsent(olta::sandbox::Service::UiDocumentViewManager, false);
    EXPECT_EQ(displayOf(views[1]), nullptr);
    EXPECT_EQ(kest::sandbox::viewTabs().size(), 2u);
    // The view is still open, so no closing notice can have ended the subscription; the tab must
    // have left the model view as it went.
    EXPECT_EQ(sample->elevation->event().Handlers().size(), 0u);
    // A rename now reaches nobody.
    const std::size_t notices = noticeMark();
    sample->elevation->rename(L"改名");
    EXPECT_TRUE(displayNotices(0, notices).empty());
}

TEST_F(KestModelDisplayTest, ATabThatOutlivesItsDocumentLeavesNoSourceBehind)
{
    // Without the platform's events the displays never hear that the document went, with its model views and
    // their sources; they go later with the window.
    ASSERT_NE(open(), nullptr);
    // Both sources have to be hidden before the document is destroyed, or the displays would hear
    // of it and clean up in the usual way.
    olta::sandbox::setEventSourceAbsent(olta::sandbox::EventSourceKind::UiView, true);
    olta::sandbox::setEventSourceAbsent(olta::sandbox::EventSourceKind::UiDocument, true);
    olta::sandbox::destroyDocument(sample->document);
    sample.reset();
    // Cleared because the window document went with the document; the entries in views are stale
    // too and must not be used from here on.
    uiDocument = nullptr;
    EXPECT_EQ(allProjectDisplays().size(), 1u);
    EXPECT_TRUE(olta::IUiDocumentViewManager::Get()->GetAllUiDocuments().empty());

    // The window's display manager can leave the platform's sources only when they are there.
    olta::sandbox::setEventSourceAbsent(olta::sandbox::EventSourceKind::UiView, false);
    olta::sandbox::setEventSourceAbsent(olta::sandbox::EventSourceKind::UiDocument, false);
    // The leftover project display and its tabs are destroyed now, after the model views and their
    // event sources. A tab that tried to leave its source at this point would touch freed memory.
    window.reset();
    EXPECT_TRUE(olta::sandbox::hasWarning(L"Should clear all project displays first!"));
}

TEST(ToWStringTest, WritesPlainDecimals)
{
    struct Case {
        int value;
        const wchar_t* text;
    };
    // INT_MIN is the telling case: its magnitude, 2147483648, doesn't fit in an int, so a
    // conversion that negated the value first would overflow. 1234567 shows that no grouping
    // separators are put in.
    for (const Case& c : {Case{0, L"0"}, Case{7, L"7"}, Case{-5, L"-5"}, Case{1234567, L"1234567"},
                          Case{INT_MAX, L"2147483647"}, Case{INT_MIN, L"-2147483648"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(kest::toWString(c.value), c.text);
    }
}

TEST_F(KestModelDisplayTest, ARefusedActivationStaysPendingUntilThePlatformReportsIt)
{
    ASSERT_NE(open(), nullptr);
    KestAssetDisplay* plan = displayOf(views[0]);
    olta::sandbox::setRefused(olta::sandbox::Request::ActivateUiView, true);
    const std::size_t warnings = warningMark();
    const std::size_t notices = noticeMark();
    plan->onActivate();
    EXPECT_EQ(warningsSince(warnings), Strings{L"Forget to call endActivating!"});
    EXPECT_TRUE(olta::sandbox::hasWarning(L"Forget to call endActivating!", "kest::KestAssetDisplay::onActivate"));
    // Pending and active are separate states: a refused request leaves the tab activating but not
    // active, and the 3D tab stays on top.
    EXPECT_TRUE(plan->isActivating());
    EXPECT_FALSE(plan->isActive());
    // Only the platform deactivates the tab on top, and it did not.
    EXPECT_TRUE(displayNotices(0, notices).empty());
    EXPECT_TRUE(displayOf(views[2])->isActive());

    // Further requests wait for it; the platform's own activation of the view finishes it.
    plan->onActivate();
    // Still one request after two calls: while the first is pending, onActivate() doesn't ask the
    // platform again.
    EXPECT_EQ(olta::sandbox::platformCalls().activateUiViewRequests.size(), 1u);
    olta::sandbox::setRefused(olta::sandbox::Request::ActivateUiView, false);
    // Goes straight to the platform's manager, not through the tab, so the pending activation can
    // only be finished by the platform's event for the view.
    ASSERT_TRUE(olta::IUiDocumentViewManager::Get()->ActivateUiView(views[0], false));
    EXPECT_TRUE(plan->isActive());
    EXPECT_FALSE(plan->isActivating());
}

} // namespace
