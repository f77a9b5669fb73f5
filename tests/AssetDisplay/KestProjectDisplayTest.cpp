// The project display: the tabs of one UI document, driven by the platform's UI-view events.
#include "DisplayTestSupport.h"

#include <kest/sandbox/Displays.h>
#include <olta/UniqueString.h>

#include <algorithm>
#include <functional>
#include <optional>

using kest::KestAssetDisplay;
using kest::KestProjectDisplay;
using kest::test::SampleDocument;
using kest::test::ScriptedCloseHandler;
using kest::test::TestAssetDisplay;
using kest::test::assetNotice;
using kest::test::displayNotices;
using kest::test::displayOf;
using kest::test::noticeMark;
using kest::test::projectNotice;
using kest::test::warningMark;
using kest::test::warningsSince;
using Strings = std::vector<std::wstring>;

namespace {

// Each test gets a fresh fixture with one sample document, but nothing is opened yet: the tests
// open it themselves, so that they can set marks or receivers first. Tests that loop over cases
// reset both sandboxes and build documents of their own instead of using this one.
class KestProjectDisplayTest : public kest::test::DisplayRoadTest {
protected:
    void SetUp() override
    {
        DisplayRoadTest::SetUp();
        sample = std::make_unique<kest::test::SampleDocument>(L"项目一");
    }

    // Indexes count from 0 in the platform's view order, while ids count from 1: after
    // openWithThreeViews on the first document, index 1 is the elevation with display id "1-2". An
    // index past the end gives null, so a test can look for a view that has gone.
    olta::IUiView* viewOf(olta::IUiDocument* uiDocument, std::size_t index)
    {
        const auto views = uiDocument->GetAllUiViews();
        return index < views.size() ? views[index] : nullptr;
    }

    // A view embedded in a host widget of its own: the platform makes it, but no tab should follow it.
    olta::IUiView* embeddedView(olta::IUiDocument* uiDocument, kest::test::EmbeddingPane& pane)
    {
        // Passing the pane is what makes the view embedded. The element comes from the fixture's
        // sample, so the UI document given here has to be one opened on that sample's document.
        return olta::IUiDocumentViewManager::Get()->CreateUiView(uiDocument->GetId(), sample->view3D->GetElementId(),
                                                                  L"embedded", &pane);
    }

    std::unique_ptr<kest::test::SampleDocument> sample;
};

// Pins the order of opening: the project display is created and activated first, and only then is
// the plan's tab created and activated. The state in between is over once openUiDocument returns,
// so a receiver samples it from inside the Created notice.
TEST_F(KestProjectDisplayTest, TheFirstViewGetsItsTabOnlyOnceTheDocumentIsActive)
{
    // When the document is announced, its first view is held back: no tab yet.
    std::optional<std::size_t> tabsAtCreation;
    kest::sandbox::Receiver observer(0, [&tabsAtCreation](kest::INotificationCenterEventArgs* args) {
        // Project and asset notices arrive on the same channel. The query gives null for arguments
        // of the other kind, and the test below drops those before anything is read from them.
        auto* project =
            static_cast<kest::ProjectDisplayEventArgs*>(args->QueryObject(kest::ProjectDisplayEventArgs::ClassType()));
        if (project && project->type() == kest::ProjectDisplayEventArgs::Created)
            tabsAtCreation = project->projectDisplay()->onGetNumberOfAssetDisplays();
    });
    // A mark remembers how many notices there were; displayNotices then returns those sent since.
    // It has to be taken before the document is opened, or the creation notices would be missed.
    const std::size_t notices = noticeMark();
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample->document, sample->plan, L"plan");
    ASSERT_NE(uiDocument, nullptr);
    olta::IUiView* plan = viewOf(uiDocument, 0);

    // Comparing with an optional tells "no tabs yet" from "the notice never came": an empty
    // optional also fails here.
    EXPECT_EQ(tabsAtCreation, std::optional<std::size_t>(0));
    // The numbers are notice types. For a project 1 is created, 2 activated, 3 deactivated, 4
    // closing started, 5 closed, 6 caption changed and 7 an asset display closed. For an asset
    // display 1 is created, 2 activated, 3 deactivated, 4 closed and 5 caption changed.
    EXPECT_EQ(displayNotices(0, notices), (Strings{projectNotice(1, L"项目一"), projectNotice(2, L"项目一"),
                                                   assetNotice(1, plan), assetNotice(2, plan)}));
    KestProjectDisplay* project = projectOf(uiDocument);
    ASSERT_NE(project, nullptr);
    EXPECT_TRUE(project->isActive());
    EXPECT_TRUE(project->isWorking());
    EXPECT_EQ(project->caption(), L"项目一");
    KestAssetDisplay* tab = displayOf(plan);
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->isActive());
    EXPECT_EQ(project->activeAssetDisplay(), tab);
    // The main window names no view type: nothing stands between the two joins.
    EXPECT_EQ(tab->onGetCaption(), L"标高 1");
    EXPECT_EQ(tab->onGetFullCaption(), L"项目一 - : 标高 1");

    // The framework's tab bar follows the notices.
    const auto tabs = kest::sandbox::viewTabs();
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0].caption, L"标高 1");
    EXPECT_EQ(tabs[0].tooltip, L"项目一 - : 标高 1");
    EXPECT_TRUE(tabs[0].current);
}

// Unlike the first view, a later one is not held back: its tab is created at once, and the
// activation that follows only finishes it.
TEST_F(KestProjectDisplayTest, FurtherViewsAreAdoptedWhenCreatedAndFinishedWhenActivated)
{
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample->document, sample->plan);
    olta::IUiView* plan = viewOf(uiDocument, 0);
    const std::size_t notices = noticeMark();
    olta::IUiView* elevation = olta::sandbox::openUiView(uiDocument, sample->elevation);
    ASSERT_NE(elevation, nullptr);

    // The new tab exists before the plan is deactivated, and the plan is deactivated before the
    // elevation is activated. At no point in this sequence are two tabs of the document active.
    EXPECT_EQ(displayNotices(0, notices),
              (Strings{assetNotice(1, elevation), assetNotice(3, plan), assetNotice(2, elevation)}));
    KestProjectDisplay* project = projectOf(uiDocument);
    // The list runs from bottom to top: the display activated last stands at the end. Here that is
    // also the order of creation.
    EXPECT_EQ(kest::test::assetDisplaysOf(project),
              (std::vector<KestAssetDisplay*>{displayOf(plan), displayOf(elevation)}));
    EXPECT_EQ(project->activeAssetDisplay(), displayOf(elevation));
    EXPECT_FALSE(displayOf(plan)->isActive());
    EXPECT_EQ(project->onGetNumberOfAssetDisplays(), 2u);
    EXPECT_EQ(project->onGetDisplayManager(), static_cast<kest::IDisplayManager*>(manager()));
}

// The mark is taken before the embedded view is made, so the expected notices cover both its
// creation and its activation.
TEST_F(KestProjectDisplayTest, ViewsEmbeddedInAnotherWidgetGetNoTab)
{
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample->document, sample->plan);
    kest::test::EmbeddingPane pane;
    const std::size_t notices = noticeMark();
    const std::size_t warnings = warningMark();
    olta::IUiView* embedded = embeddedView(uiDocument, pane);
    ASSERT_NE(embedded, nullptr);
    // The activation is needed as well as the creation, because a first view's tab only appears on
    // activation; an embedded view must get none at either step.
    ASSERT_TRUE(olta::IUiDocumentViewManager::Get()->ActivateUiView(embedded, false));

    EXPECT_EQ(displayOf(embedded), nullptr);
    EXPECT_EQ(projectOf(uiDocument)->onGetNumberOfAssetDisplays(), 1u);
    // Only the plan's tab hears of it: the platform deactivated the plan view.
    EXPECT_EQ(displayNotices(0, notices), Strings{assetNotice(3, viewOf(uiDocument, 0))});
    // A missing tab is normal for an embedded view and must stay silent. Only a display of the
    // wrong kind at the view's id is reported, as ATabOfAnotherKindAtAViewsIdIsReported shows.
    EXPECT_TRUE(warningsSince(warnings).empty());
}

// Raises raw event types for a plan that already has its tab. Whatever the type, the tab count
// stays at 1 and no notice goes out; the cases differ only in the warning. Types 2, 4, 6 and 7 are
// left out, as they work on the view's display and have a test of their own.
TEST_F(KestProjectDisplayTest, EventTypesOffTheRoadAreIgnoredOrReported)
{
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample->document, sample->plan);
    olta::IUiView* plan = viewOf(uiDocument, 0);
    struct Case {
        int type;
        std::wstring warning;
    };
    // Type 0 arrives for a view that is already listed, so it is reported and adds no second tab.
    // 10 and -1 lie just outside the range 0 to 9 on either side and share one warning.
    const Case cases[] = {
        {0, L"Failed to handle UiViewCreated event!"},
        {1, {}},
        {3, {}},
        {5, {}},
        {8, {}},
        {9, {}},
        {10, L"Do not handle this type of Ui view event!"},
        {-1, L"Do not handle this type of Ui view event!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::size_t notices = noticeMark();
        const std::size_t warnings = warningMark();
        olta::sandbox::raiseUiViewEvent(c.type, plan);
        EXPECT_TRUE(displayNotices(0, notices).empty());
        // An empty warning text stands for "no warning at all", so it has to become an empty list.
        // Strings{c.warning} would instead expect one warning with an empty text.
        EXPECT_EQ(warningsSince(warnings), c.warning.empty() ? Strings{} : Strings{c.warning});
        EXPECT_EQ(projectOf(uiDocument)->onGetNumberOfAssetDisplays(), 1u);
    }
    EXPECT_TRUE(
        olta::sandbox::hasWarning(L"Do not handle this type of Ui view event!", "kest::KestProjectDisplay::On"));

    const std::size_t warnings = warningMark();
    // A null view is caught before any display is looked up, even for a type that is otherwise
    // handled.
    olta::sandbox::raiseUiViewEvent(2, nullptr);
    EXPECT_EQ(warningsSince(warnings), Strings{L"Invalid UiView!"});
}

// The lookup by id succeeds here but yields a display that is no tab of a view. Each event that
// needs such a tab has to warn once and leave the foreign display alone.
TEST_F(KestProjectDisplayTest, ATabOfAnotherKindAtAViewsIdIsReported)
{
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample->document, sample->plan);
    kest::test::EmbeddingPane pane;
    olta::IUiView* embedded = embeddedView(uiDocument, pane);
    ASSERT_NE(embedded, nullptr);
    // An add-in's own display that happens to carry the id of the embedded view.
    const std::wstring id = kest::test::idOf(embedded);
    olta::OwnerPtr<KestAssetDisplay> owner(new TestAssetDisplay(std::string(id.begin(), id.end())));
    // The returned pointer is kept because the display is compared by address at the end, after it
    // has been handed over through the owner.
    KestAssetDisplay* custom = KestAssetDisplay::checkIn(owner);
    ASSERT_NE(custom, nullptr);

    // These are the four types that reach for the view's display. The warning mark is taken anew
    // in each pass, so exactly one warning per event is expected.
    for (int type : {2, 4, 6, 7}) {
        SCOPED_TRACE(type);
        const std::size_t warnings = warningMark();
        olta::sandbox::raiseUiViewEvent(type, embedded);
        EXPECT_EQ(warningsSince(warnings), Strings{L"display is null!"});
    }
    // After all four events the add-in's display is still registered under the same id: none of
    // them removed or replaced it. The id is narrowed character by character, which works because
    // it holds only digits and a hyphen.
    EXPECT_EQ(projectOf(uiDocument)->assetDisplayById(std::string(id.begin(), id.end())), custom);
}

// With three views open, closing a tab sends a request for its view alone. The project display
// stays, with one tab fewer, and does not start to close.
TEST_F(KestProjectDisplayTest, ClosingOneOfSeveralViewsClosesThatViewOnly)
{
    olta::sandbox::UiDocument* uiDocument = openWithThreeViews(*sample);
    olta::IUiView* elevation = viewOf(uiDocument, 1);
    // The id is read beforehand because the view is gone after onClose, while the checks below
    // still need it for the request and for the display id.
    const int elevationId = elevation->GetId();
    const std::size_t notices = noticeMark();
    const std::size_t channel1 = noticeMark();

    displayOf(elevation)->onClose();

    // The tab reports its own closing first, then the project reports that one of its displays has
    // closed. The display id is made of the document id and the view id: the elevation of document
    // 1 is "1-2".
    EXPECT_EQ(displayNotices(0, notices),
              (Strings{assetNotice(4, "1-" + std::to_string(elevationId)), projectNotice(7, L"项目一")}));
    // Channel 1 is where a project announces that it starts to close, as the next test shows.
    // Nothing may appear there while other views remain.
    EXPECT_TRUE(displayNotices(1, channel1).empty());
    EXPECT_EQ(olta::sandbox::platformCalls().closeUiViewRequests, std::vector<int>{elevationId});
    EXPECT_TRUE(olta::sandbox::platformCalls().closeUiDocumentRequests.empty());
    KestProjectDisplay* project = projectOf(uiDocument);
    EXPECT_EQ(project->onGetNumberOfAssetDisplays(), 2u);
    EXPECT_EQ(project->assetDisplayById("1-" + std::to_string(elevationId)), nullptr);
    EXPECT_EQ(kest::sandbox::viewTabs().size(), 2u);
}

// A document cannot stay open without views here, so closing its last tab is turned into closing
// the document. That brings in the close handlers, and their answer decides whether anything
// happens at all.
TEST_F(KestProjectDisplayTest, ClosingTheOnlyViewsTabClosesTheWholeDocumentUnlessAHandlerVetoes)
{
    for (bool veto : {true, false}) {
        SCOPED_TRACE(veto ? "veto" : "no veto");
        // Both sandboxes are reset in each pass, so ids and recorded requests start afresh: the
        // document is number 1 and its plan "1-1" both times.
        olta::sandbox::reset();
        kest::sandbox::reset();
        SampleDocument document(L"项目一");
        // Handlers are asked only about a modified document. Without this the veto pass would
        // close the document and the handler's count would stay at 0.
        document.document->setModified(true);
        ScriptedCloseHandler handler(!veto);
        olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(document.document, document.plan);
        ASSERT_NE(uiDocument, nullptr);
        const std::size_t notices = noticeMark();

        displayOf(viewOf(uiDocument, 0))->onClose();

        // The view's own close never starts: no journal record and no request to close the view.
        EXPECT_TRUE(olta::sandbox::journalRecords().empty());
        EXPECT_TRUE(olta::sandbox::platformCalls().closeUiViewRequests.empty());
        // One question per attempt: going from the tab to the document must not ask the handler a
        // second time.
        EXPECT_EQ(handler.allowsAsked, 1);
        if (veto) {
            EXPECT_TRUE(displayNotices(0, notices).empty());
            EXPECT_TRUE(displayNotices(1, notices).empty());
            EXPECT_TRUE(olta::sandbox::platformCalls().closeUiDocumentRequests.empty());
            EXPECT_EQ(kest::sandbox::viewTabs().size(), 1u);
            // After a veto the tab must not stay marked as closing, or a later attempt could not
            // start.
            EXPECT_FALSE(displayOf(viewOf(uiDocument, 0))->isClosing());
        } else {
            // The start of closing goes out on channel 1, apart from the notices on channel 0 that
            // tell what has been done.
            EXPECT_EQ(displayNotices(1, notices), Strings{projectNotice(4, L"项目一")});
            EXPECT_EQ(olta::sandbox::platformCalls().closeUiDocumentRequests, std::vector<int>{1});
            // The tab goes with its view before the document is deactivated and closed.
            EXPECT_EQ(displayNotices(0, notices), (Strings{assetNotice(4, "1-1"), projectNotice(7, L"项目一"),
                                                           projectNotice(3, L"项目一"), projectNotice(5, L"项目一")}));
            EXPECT_TRUE(allProjectDisplays().empty());
            // With no document left the framework falls back to its welcome stage.
            EXPECT_EQ(kest::sandbox::workStageHistory().back(), kest::EWorkStage::Welcome);
        }
    }
}

// The same end as in the previous test, reached from the other side: the platform closes the view,
// and the project display, finding its document without views, asks for the document to be closed.
TEST_F(KestProjectDisplayTest, ThePlatformClosingTheLastViewClosesTheDocument)
{
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample->document, sample->plan);
    const std::size_t notices = noticeMark();
    ASSERT_TRUE(olta::IUiDocumentViewManager::Get()->CloseUiView(viewOf(uiDocument, 0)));

    EXPECT_EQ(displayNotices(1, notices), Strings{projectNotice(4, L"项目一")});
    // There is exactly one request for document 1, although both the view's closing and the
    // document's own events pass through the project display.
    EXPECT_EQ(olta::sandbox::platformCalls().closeUiDocumentRequests, std::vector<int>{1});
    EXPECT_TRUE(allProjectDisplays().empty());
    EXPECT_EQ(kest::sandbox::workStageHistory().back(), kest::EWorkStage::Welcome);
    EXPECT_TRUE(kest::sandbox::viewTabs().empty());
}

// A refusal has to undo the closing state. If the flag stayed set, the second attempt would be
// taken for a close already under way and no further request would be made.
TEST_F(KestProjectDisplayTest, ARefusedDocumentCloseLeavesTheDocumentClosableAgain)
{
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample->document, sample->plan);
    KestProjectDisplay* project = projectOf(uiDocument);
    olta::sandbox::setRefused(olta::sandbox::Request::CloseUiDocument, true);
    // The request is sent and refused within this call, so the flag can be checked as soon as it
    // returns.
    project->onClose();
    EXPECT_FALSE(project->isClosing());
    EXPECT_EQ(manager()->projectDisplayById(uiDocument->GetId()), project);

    // Not stuck "closing": the tab asks again and this time the platform closes it.
    olta::sandbox::setRefused(olta::sandbox::Request::CloseUiDocument, false);
    displayOf(viewOf(uiDocument, 0))->onClose();
    // The two entries are the refused request from the project itself and the accepted one that
    // started from its only tab.
    EXPECT_EQ(olta::sandbox::platformCalls().closeUiDocumentRequests, (std::vector<int>{1, 1}));
    EXPECT_TRUE(allProjectDisplays().empty());
}

// The question goes from handler to handler until one refuses or one says to stop. Each case lists
// how often every handler was asked, so the order and the early end are checked along with the
// answer.
TEST_F(KestProjectDisplayTest, AllowToCloseAsksTheConcernedHandlersInOrder)
{
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample->document, sample->plan);
    KestProjectDisplay* project = projectOf(uiDocument);
    // concerned decides whether the handler is asked at all, allows is its answer, and
    // continueAsking tells whether those after it still get their turn.
    struct HandlerScript {
        bool concerned;
        bool allows;
        bool continueAsking;
    };
    struct Case {
        const char* name;
        bool modified;
        std::vector<HandlerScript> handlers;
        bool nullEntry;              // a null handler comes first
        bool allowed;
        std::vector<int> allowsAsked;  // per handler
    };
    // In "stops asking with true" the first handler allows and ends the round; the second would
    // refuse but is never reached, so the result is true with counts {1, 0}. In "unconcerned
    // skipped" the first would refuse too, but its count stays 0 and the second decides.
    const Case cases[] = {
        {"not modified: nobody asked", false, {{true, false, true}}, false, true, {0}},
        {"modified, no handler", true, {}, false, true, {}},
        {"concerned veto", true, {{true, false, true}, {true, true, true}}, false, false, {1, 0}},
        {"unconcerned skipped", true, {{false, false, true}, {true, true, true}}, false, true, {0, 1}},
        {"null entry skipped", true, {{true, false, true}}, true, false, {1}},
        {"stops asking with true", true, {{true, true, false}, {true, false, true}}, false, true, {1, 0}},
        {"everyone allows", true, {{true, true, true}, {true, true, true}}, false, true, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sample->document->setModified(c.modified);
        // The null entry is added before the scripted handlers are built, since a handler joins
        // the list when it is constructed. The null has to stand first to show that the walk
        // passes over it.
        if (c.nullEntry)
            olta::sandbox::addCloseHandler(nullptr);
        std::vector<std::unique_ptr<ScriptedCloseHandler>> handlers;
        // The constructor takes allows before concerned, the reverse of the struct's order. The
        // handlers are held by pointer so that their addresses stay the same while the vector
        // grows.
        for (const HandlerScript& script : c.handlers)
            handlers.push_back(
                std::make_unique<ScriptedCloseHandler>(script.allows, script.concerned, script.continueAsking));

        EXPECT_EQ(project->allowToCloseUiDocument(), c.allowed);
        std::vector<int> asked;
        for (const auto& handler : handlers)
            asked.push_back(handler->allowsAsked);
        EXPECT_EQ(asked, c.allowsAsked);
        // The null entry belongs to no object that could take it out of the list, so it is removed
        // by hand; otherwise it would still be there in the following cases.
        if (c.nullEntry)
            olta::sandbox::removeCloseHandler(nullptr);
    }
    // Without the platform's manager nothing can veto.
    sample->document->setModified(true);
    // This handler would refuse if it were reached. The true result below therefore shows that it
    // was never asked, as the list of handlers comes from the absent manager.
    ScriptedCloseHandler veto(false);
    olta::sandbox::setServiceAbsent(olta::sandbox::Service::UiDocumentViewManager, true);
    EXPECT_TRUE(project->allowToCloseUiDocument());
    olta::sandbox::setServiceAbsent(olta::sandbox::Service::UiDocumentViewManager, false);
}

// The top is the end of the list. Moving a display there changes only the order: it is not
// activated and no notice is sent.
TEST_F(KestProjectDisplayTest, SetAtTheTopMovesOnlyItsOwnDisplays)
{
    olta::sandbox::UiDocument* uiDocument = openWithThreeViews(*sample);
    KestProjectDisplay* project = projectOf(uiDocument);
    const auto before = kest::test::assetDisplaysOf(project);
    ASSERT_EQ(before.size(), 3u);

    std::size_t notices = noticeMark();
    std::size_t warnings = warningMark();
    // The last display is already at the top, so the list must come back unchanged and without a
    // warning.
    project->setAtTheTop(before.back());
    EXPECT_EQ(kest::test::assetDisplaysOf(project), before);
    EXPECT_TRUE(displayNotices(0, notices).empty());
    EXPECT_TRUE(warningsSince(warnings).empty());

    // The first display is taken out and put at the end while the others keep their order: [plan,
    // elevation, 3D] becomes [elevation, 3D, plan].
    project->setAtTheTop(before.front());
    EXPECT_EQ(kest::test::assetDisplaysOf(project), (std::vector<KestAssetDisplay*>{before[1], before[2], before[0]}));
    EXPECT_TRUE(displayNotices(0, notices).empty());

    // A display that is not held here.
    SampleDocument other(L"项目二");
    olta::sandbox::UiDocument* otherDocument = olta::sandbox::openUiDocument(other.document, other.plan);
    // This one lives on the stack and is never checked in, so no project holds it. Together with
    // the other document's tab it covers both ways of being unknown here.
    TestAssetDisplay detached("free");
    // The mark is renewed after the second document has been opened, so that only the three calls
    // below count, each with one warning.
    warnings = warningMark();
    project->setAtTheTop(displayOf(viewOf(otherDocument, 0)));
    project->setAtTheTop(&detached);
    project->onPostClosed(&detached);
    EXPECT_EQ(warningsSince(warnings), (Strings{L"An unknown asset display!", L"An unknown asset display!",
                                                L"An unknown asset display!"}));
    EXPECT_EQ(kest::test::assetDisplaysOf(project), (std::vector<KestAssetDisplay*>{before[1], before[2], before[0]}));
}

// A tab's full caption begins with the document's name, so a rename has to reach every tab as well
// as the project display. The short captions of the views do not depend on it.
TEST_F(KestProjectDisplayTest, CaptionsFollowTheDocumentsName)
{
    olta::sandbox::UiDocument* uiDocument = openWithThreeViews(*sample);
    KestProjectDisplay* project = projectOf(uiDocument);
    const std::size_t notices = noticeMark();
    sample->document->rename(L"新项目");

    // The project announces its new caption first, then each tab follows in list order, which here
    // is the order of the views.
    Strings expected{projectNotice(6, L"新项目")};
    for (olta::IUiView* view : uiDocument->GetAllUiViews())
        expected.push_back(assetNotice(5, view));
    EXPECT_EQ(displayNotices(0, notices), expected);
    EXPECT_EQ(project->onGetCaption(), L"新项目");
    EXPECT_EQ(displayOf(viewOf(uiDocument, 1))->onGetFullCaption(), L"新项目 - : 东立面");
    EXPECT_EQ(kest::sandbox::viewTabs()[1].tooltip, L"新项目 - : 东立面");

    // Without notice: the captions change, nothing is announced.
    olta::sandbox::setEventSourceAbsent(olta::sandbox::EventSourceKind::Document, true);
    // With the document event source absent the rename goes unheard, so the new name can only come
    // in through the direct call to updateCaption below.
    sample->document->rename(L"第三名");
    const std::size_t quiet = noticeMark();
    project->updateCaption(uiDocument, false);
    EXPECT_TRUE(displayNotices(0, quiet).empty());
    EXPECT_EQ(project->caption(), L"第三名");
    EXPECT_EQ(displayOf(viewOf(uiDocument, 2))->onGetFullCaption(), L"第三名 - : 三维");

    const std::size_t warnings = warningMark();
    // Without a document there is no name to read: the call warns and keeps the last caption
    // instead of clearing it.
    project->updateCaption(nullptr, true);
    EXPECT_EQ(warningsSince(warnings), Strings{L"Invalid IDocument!"});
    EXPECT_EQ(project->caption(), L"第三名");
}

// Receivers run in the middle of the walk over the tabs and may close any of them, or the
// document. Tabs that are left must each be announced once, and those that have gone must not be
// touched.
TEST_F(KestProjectDisplayTest, TheCaptionWalkSurvivesReceiversThatCloseTabs)
{
    struct Case {
        const char* name;
        std::wstring closeOn;   // the caption notice the receiver acts on
        int closeTab;           // the index of the view whose tab it closes; -1: the whole document
        Strings captionNotices;
        std::size_t tabsLeft;
    };
    // The tabs are 1-1, 1-2 and 1-3. In "an earlier tab" 1-1 is closed while 1-2 is being
    // announced, which moves 1-3 forward in the list; 1-3 must still be announced, so a plain
    // running index would not do. When the whole document closes at 1-1, the walk ends there.
    const Case cases[] = {
        {"a later tab, on the document's notice", L"project 6 新名", 1,
         {L"project 6 新名", L"asset 5 1-1", L"asset 5 1-3"}, 2},
        {"a later tab, on an earlier tab's notice", L"asset 5 1-1", 1,
         {L"project 6 新名", L"asset 5 1-1", L"asset 5 1-3"}, 2},
        {"an earlier tab", L"asset 5 1-2", 0, {L"project 6 新名", L"asset 5 1-1", L"asset 5 1-2", L"asset 5 1-3"}, 2},
        {"its own tab", L"asset 5 1-2", 1, {L"project 6 新名", L"asset 5 1-1", L"asset 5 1-2", L"asset 5 1-3"}, 2},
        {"the whole document", L"asset 5 1-1", -1, {L"project 6 新名", L"asset 5 1-1"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        olta::sandbox::reset();
        kest::sandbox::reset();
        SampleDocument document(L"项目一");
        olta::sandbox::UiDocument* uiDocument = openWithThreeViews(document);
        ASSERT_NE(uiDocument, nullptr);
        // The views are listed before anything closes, so closeTab keeps its meaning whichever tab
        // goes.
        const std::vector<olta::IUiView*> views = uiDocument->GetAllUiViews();
        bool acted = false;
        kest::sandbox::Receiver receiver(0, [&](kest::INotificationCenterEventArgs*) {
            // Called without a mark, this returns all notices since the reset, and the last of
            // them is the one being delivered now.
            const Strings sent = displayNotices(0);
            if (acted || sent.empty() || sent.back() != c.closeOn)
                return;
            // Set before acting, because closing sends further notices into this same receiver
            // while it is still running; the flag keeps it from acting twice.
            acted = true;
            if (c.closeTab < 0)
                olta::IUiDocumentViewManager::Get()->CloseUiDocument(uiDocument->GetId());
            else
                displayOf(views[static_cast<std::size_t>(c.closeTab)])->onClose();
        });
        const std::size_t notices = noticeMark();

        document.document->rename(L"新名");

        EXPECT_TRUE(acted);
        Strings captionNotices;
        // Closing adds notices of its own, such as "asset 4" and "project 7", in the middle of the
        // captions. Only the caption notices are compared; rfind from position 0 is a test for the
        // prefix.
        for (const std::wstring& notice : displayNotices(0, notices)) {
            if (notice.rfind(L"asset 5 ", 0) == 0 || notice.rfind(L"project 6 ", 0) == 0)
                captionNotices.push_back(notice);
        }
        EXPECT_EQ(captionNotices, c.captionNotices);
        EXPECT_EQ(kest::sandbox::viewTabs().size(), c.tabsLeft);
    }
}

TEST_F(KestProjectDisplayTest, ActivatingADocumentAsksThePlatformWithItsTopView)
{
    // The active document is deactivated first, before the platform is asked: also when it refuses.
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "the platform refuses" : "the platform activates");
        olta::sandbox::reset();
        kest::sandbox::reset();
        SampleDocument one(L"项目一");
        SampleDocument two(L"项目二");
        olta::sandbox::UiDocument* first = openWithThreeViews(one);
        olta::sandbox::UiDocument* second = olta::sandbox::openUiDocument(two.document, two.plan);
        KestProjectDisplay* project = projectOf(first);
        // Opening the second document took the activation away from the first, which is what gives
        // onActivate something to do.
        EXPECT_FALSE(project->isActive());
        std::optional<std::size_t> requestsAtDeactivation;
        kest::sandbox::Receiver receiver(0, [&](kest::INotificationCenterEventArgs*) {
            // Keeps the number of requests at the first moment 项目二 reports its deactivation. The
            // optional stays empty until then, so a later notice cannot overwrite the value.
            if (!requestsAtDeactivation && displayNotices(0).back() == projectNotice(3, L"项目二"))
                requestsAtDeactivation = olta::sandbox::platformCalls().activateUiDocumentRequests.size();
        });
        // Opening the documents may already have left activation requests behind, so the checks
        // count from here on and not from zero.
        const std::size_t requestsBefore = olta::sandbox::platformCalls().activateUiDocumentRequests.size();
        olta::sandbox::setRefused(olta::sandbox::Request::ActivateUiDocument, refused);
        const std::size_t notices = noticeMark();
        const std::size_t warnings = warningMark();

        project->onActivate();

        // The top of the first document is its 3D view, the last activated.
        olta::IUiView* view3D = viewOf(first, 2);
        const auto& requests = olta::sandbox::platformCalls().activateUiDocumentRequests;
        ASSERT_EQ(requests.size(), requestsBefore + 1);
        EXPECT_EQ(requests.back(), std::make_pair(first->GetId(), view3D->GetId()));
        // The count at the deactivation equals the count before the call: the request had not yet
        // been sent when 项目二 was deactivated.
        EXPECT_EQ(requestsAtDeactivation, std::optional<std::size_t>(requestsBefore));
        olta::IUiView* otherPlan = viewOf(second, 0);
        // Deactivation runs from the tab to its project, activation from the project to its tab.
        // After a refusal only the first half takes place.
        Strings expected{assetNotice(3, otherPlan), projectNotice(3, L"项目二")};
        if (!refused)
            expected.insert(expected.end(), {projectNotice(2, L"项目一"), assetNotice(2, view3D)});
        EXPECT_EQ(displayNotices(0, notices), expected);
        EXPECT_FALSE(projectOf(second)->isActive());
        // A refusal does not bring the old document back: for the time being no project is active,
        // and the asked one stays in its activating state.
        EXPECT_EQ(manager()->activeProjectDisplay(), refused ? nullptr : project);
        EXPECT_EQ(project->isActivating(), refused);
        EXPECT_EQ(warningsSince(warnings), refused ? Strings{L"Forget to call endActivating!"} : Strings{});
        if (refused) {
            EXPECT_TRUE(
                olta::sandbox::hasWarning(L"Forget to call endActivating!", "kest::KestProjectDisplay::onActivate"));
            // The platform's own activation finishes it later.
            olta::sandbox::setRefused(olta::sandbox::Request::ActivateUiDocument, false);
            // Activates the document directly, without onActivate. The platform's event alone has
            // to end the activating state that the refusal left behind.
            ASSERT_TRUE(olta::IUiDocumentViewManager::Get()->ActivateUiDocument(first->GetId(), view3D->GetId()));
            EXPECT_TRUE(project->isActive());
            EXPECT_FALSE(project->isActivating());
        }
    }
}

// An add-in's display has no view that the platform could be asked for. The project then warns and
// sends -1 in place of a view id, and the document is activated all the same.
TEST_F(KestProjectDisplayTest, ActivatingADocumentWhoseTopIsNoModelDisplayAsksForItsLastView)
{
    olta::sandbox::UiDocument* first = olta::sandbox::openUiDocument(sample->document, sample->plan);
    olta::OwnerPtr<KestAssetDisplay> owner(new TestAssetDisplay("custom"));
    // Checked in while the first document is the active one, so the custom display lands on top of
    // its plan. The second document is opened only afterwards, to make the first one inactive.
    ASSERT_NE(KestAssetDisplay::checkIn(owner), nullptr);
    SampleDocument other(L"项目二");
    olta::sandbox::openUiDocument(other.document, other.plan);

    const std::size_t warnings = warningMark();
    projectOf(first)->onActivate();
    EXPECT_EQ(warningsSince(warnings), Strings{L"We do not support other types of asset displays, yet!"});
    EXPECT_EQ(olta::sandbox::platformCalls().activateUiDocumentRequests.back(), std::make_pair(first->GetId(), -1));
    EXPECT_TRUE(projectOf(first)->isActive());
}

TEST_F(KestProjectDisplayTest, MakeAndLookupsReportWhatIsMissing)
{
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample->document, sample->plan);
    std::size_t warnings = warningMark();
    // make refuses either missing argument with an empty owner and a warning that names the one
    // concerned.
    EXPECT_FALSE(KestProjectDisplay::make(nullptr, uiDocument));
    EXPECT_FALSE(KestProjectDisplay::make(manager(), nullptr));
    EXPECT_EQ(warningsSince(warnings), (Strings{L"Invalid KestDisplayManager!", L"Invalid UiDocument!"}));

    // A display of the manager's that nobody lists: it stores what the framework gives it.
    olta::OwnerPtr<KestProjectDisplay> loose = KestProjectDisplay::make(manager(), uiDocument);
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->caption(), L"项目一");
    EXPECT_EQ(loose->uiDocument(), uiDocument);
    // This counts the platform's views, not the display's own tabs: it holds although the list of
    // asset displays is empty, as checked below.
    EXPECT_TRUE(loose->hasOnlyOneUiView());
    EXPECT_FALSE(loose->hasNoUiView());
    // The ids are stored as given, without looking for displays: "x" fits none, and "1-1" is kept
    // although this project lists no such tab.
    loose->onSetTabIds({"1-1", "x"});
    EXPECT_EQ(loose->onGetTabIds(), (std::vector<std::string>{"1-1", "x"}));
    EXPECT_EQ(loose->onGetAssetDisplayById("1-1"), nullptr);
    EXPECT_TRUE(loose->onGetAllAssetDisplays().empty());

    warnings = warningMark();
    // Only one view can be held back at a time. The first call is taken; the repeated one and the
    // null one each leave a warning.
    loose->delayToHandleCreatingFirstUiViewUntilActivated(viewOf(uiDocument, 0));
    loose->delayToHandleCreatingFirstUiViewUntilActivated(viewOf(uiDocument, 0));
    loose->delayToHandleCreatingFirstUiViewUntilActivated(nullptr);
    EXPECT_EQ(warningsSince(warnings), (Strings{L"", L""}));

    // The loose display outlives its document. It has to notice that the document is gone and
    // answer null instead of keeping the old pointer.
    olta::sandbox::closeEverything();
    warnings = warningMark();
    EXPECT_EQ(loose->uiDocument(), nullptr);
    // With no document both questions are answered with false: having no document is not the same
    // as having one without views. Closing is allowed, as there is nothing left to ask about.
    EXPECT_FALSE(loose->hasOnlyOneUiView());
    EXPECT_FALSE(loose->hasNoUiView());
    EXPECT_TRUE(loose->allowToCloseUiDocument());
    EXPECT_EQ(warningsSince(warnings), Strings{L"The programme should not reach here! Fix it, soon!"});
}

TEST_F(KestProjectDisplayTest, TheWalkSurvivesADocumentThatClosesWhileAnEventIsForwarded)
{
    // The first document's last view goes: its display closes the whole document, and is destroyed, while the
    // manager is still forwarding the closed event to the displays after it.
    olta::sandbox::UiDocument* first = olta::sandbox::openUiDocument(sample->document, sample->plan);
    SampleDocument other(L"项目二");
    olta::sandbox::UiDocument* second = openWithThreeViews(other);
    // The second document is the active one and comes after the first in the manager's list, so it
    // is the one the event still has to reach.
    ASSERT_TRUE(olta::IUiDocumentViewManager::Get()->CloseUiView(viewOf(first, 0)));

    EXPECT_EQ(manager()->projectDisplayById(1), nullptr);
    ASSERT_NE(projectOf(second), nullptr);
    // All three tabs of the second document are still there: the first one's removal neither cut
    // the walk short nor led to a wrong tab being dropped.
    EXPECT_EQ(projectOf(second)->onGetNumberOfAssetDisplays(), 3u);
    EXPECT_EQ(kest::sandbox::viewTabs().size(), 3u);
}

TEST_F(KestProjectDisplayTest, OnlyTheHeldBackViewIsAdoptedOnItsActivation)
{
    // While the first view waits for its activation, another view of the document is reported activated: an
    // embedded one, which gets no tab. The first view must still get its own.
    kest::test::EmbeddingPane pane;
    olta::IUiView* embedded = nullptr;
    // Steps in while openUiDocument is still running, between the document's announcement and the
    // activation of its first view. That gap cannot be reached from outside the call.
    kest::test::UiDocumentListener listener(
        olta::IUiDocumentViewManager::Get()->GetUiDocumentEvent(), [&](olta::IUiDocumentEventArgs* args) {
            // Acts on the first matching event only, so a single embedded view is made.
            if (args->GetType() != 1 || embedded)
                return;
            embedded = embeddedView(args->GetUiDocument(), pane);
            // Reports the embedded view as activated by hand. If any activation were enough to
            // release the held-back view, it would be adopted now and its own activation would
            // find it already listed.
            olta::sandbox::raiseUiViewEvent(2, embedded);
        });
    const std::size_t warnings = warningMark();
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample->document, sample->plan);
    ASSERT_NE(embedded, nullptr);

    EXPECT_TRUE(warningsSince(warnings).empty());
    KestAssetDisplay* plan = displayOf(viewOf(uiDocument, 0));
    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(plan->isActive());
    EXPECT_EQ(projectOf(uiDocument)->onGetNumberOfAssetDisplays(), 1u);
}

// Closing the project closes its tabs one after another, but here the first one takes the second
// out of the list while its own closing is still running. The loop has to cope with a list that
// shrinks under it.
TEST_F(KestProjectDisplayTest, ClosingADocumentSurvivesTabsThatTakeEachOtherAlong)
{
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample->document, sample->plan);
    // Two tabs of another add-in's: whichever is closed first checks the other one out.
    TestAssetDisplay* tabs[2] = {new TestAssetDisplay("one"), new TestAssetDisplay("two")};
    // The flags live outside the displays, so they can still be read once the displays have been
    // destroyed.
    bool destroyed[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        tabs[i]->destroyed = &destroyed[i];
        TestAssetDisplay* partner = tabs[1 - i];
        bool* partnerGone = &destroyed[1 - i];
        // The flag is asked before the partner is touched, since its pointer is of no use after
        // its destruction. The check of isClosing ends the mutual calls: a partner that is already
        // on its way out is not checked out again.
        tabs[i]->whileClosing = [partner, partnerGone](TestAssetDisplay&) {
            if (!*partnerGone && !partner->isClosing())
                partner->checkOut();
        };
        olta::OwnerPtr<KestAssetDisplay> owner(tabs[i]);
        ASSERT_NE(KestAssetDisplay::checkIn(owner), nullptr);
    }

    projectOf(uiDocument)->onClose();

    EXPECT_TRUE(destroyed[0]);
    EXPECT_TRUE(destroyed[1]);
    EXPECT_TRUE(allProjectDisplays().empty());
}

// ---- receivers that act from inside a project display's notice ----

using kest::test::ReceiverAct;
using kest::test::ReceiverCase;
using kest::test::ReceiverRoad;
using kest::test::ReceiverRoadTest;

// Each road names a notice and the action that makes the project display of 项目二 send it. 项目二 is
// the main document, with 项目一 in the background. The flag is false for "created" alone, as that
// road opens the main document itself; the others need it to be open beforehand.
std::vector<ReceiverRoad> projectNoticeRoads()
{
    auto project = [](int type, const wchar_t* caption) { return kest::test::NoticeToActOn{false, type, {}, caption}; };
    return {
        {"created", project(1, L"项目二"), false,
         [](ReceiverRoadTest& t) { t.mainDocument = olta::sandbox::openUiDocument(t.main->document, t.main->plan); }},
        {"activated", project(2, L"项目二"), true,
         [](ReceiverRoadTest& t) {
             // The main document is already active at the start, so the background one has to take
             // over first; otherwise activating the main one would send no notice.
             t.projectOf(t.backgroundDocument)->onActivate();
             t.mainProject()->onActivate();
         }},
        {"deactivated", project(3, L"项目二"), true,
         [](ReceiverRoadTest& t) { t.projectOf(t.backgroundDocument)->onActivate(); }},
        {"closing started", project(4, L"项目二"), true, [](ReceiverRoadTest& t) { t.mainProject()->onClose(); }},
        {"caption changed", project(6, L"新名"), true, [](ReceiverRoadTest& t) { t.main->document->rename(L"新名"); }},
        {"an asset display closed", project(7, L"项目二"), true, [](ReceiverRoadTest& t) { t.mainTab(2)->onClose(); }},
    };
}

// Every case combines a road, looked up by name, with what the receiver does on its notice, the
// ids of the tabs left and the notices that follow. For "activated" with CloseTab, 2-4 goes and
// 1-1, 2-2 and 2-3 stay.
class KestProjectDisplayReceiverTest : public ReceiverRoadTest {};

TEST_P(KestProjectDisplayReceiverTest, TheDisplaysSurviveAReceiverThatActsOnTheNotice)
{
    run(projectNoticeRoads());
}

using Ids = std::vector<std::string>;

// The common ending when the main document is closed from inside a notice: 项目二 reports that it has
// closed, then 项目一 and its tab 1-1 become active. View numbers run on across documents, so the
// main document's tabs are 2-2, 2-3 and 2-4.
const Strings kMainClosed{L"project 5 项目二", L"project 2 项目一", L"asset 2 1-1"};

// The tab acted on is the document's top one: its 3D view (2-4).
const ReceiverCase kProjectReceiverCases[] = {
    // Announced before its first view is listed: only the whole document can go; 项目一 was never deactivated.
    {"created", ReceiverAct::CloseDocument, {"1-1"}, {L"project 5 项目二"}},
    // Activated with a view that goes meanwhile: no tab of the document is left active.
    {"activated", ReceiverAct::CloseTab, {"1-1", "2-2", "2-3"}, {L"asset 4 2-4", L"project 7 项目二"}},
    {"activated", ReceiverAct::CloseViewThroughPlatform, {"1-1", "2-2", "2-3"}, {L"asset 4 2-4", L"project 7 项目二"}},
    {"activated", ReceiverAct::CloseDocument, {"1-1"}, kMainClosed},
    {"activated", ReceiverAct::CheckOut, {"1-1", "2-2", "2-3"}, {L"asset 4 2-4", L"project 7 项目二"}},
    // The other document's activation still comes.
    {"deactivated", ReceiverAct::CloseTab, {"1-1", "2-2", "2-3"},
     {L"asset 4 2-4", L"project 7 项目二", L"project 2 项目一", L"asset 2 1-1"}},
    {"deactivated", ReceiverAct::CloseViewThroughPlatform, {"1-1", "2-2", "2-3"},
     {L"asset 4 2-4", L"project 7 项目二", L"project 2 项目一", L"asset 2 1-1"}},
    {"deactivated", ReceiverAct::CloseDocument, {"1-1"}, kMainClosed},
    {"deactivated", ReceiverAct::CheckOut, {"1-1", "2-2", "2-3"},
     {L"asset 4 2-4", L"project 7 项目二", L"project 2 项目一", L"asset 2 1-1"}},
    // The document closes all the same; its tabs decline to close by themselves while it closes.
    {"closing started", ReceiverAct::CloseTab, {"1-1"},
     {L"asset 4 2-2", L"asset 4 2-3", L"asset 4 2-4", L"project 5 项目二", L"project 2 项目一", L"asset 2 1-1"}},
    {"closing started", ReceiverAct::CloseViewThroughPlatform, {"1-1"},
     {L"asset 4 2-4", L"asset 4 2-2", L"asset 4 2-3", L"project 5 项目二", L"project 2 项目一", L"asset 2 1-1"}},
    {"closing started", ReceiverAct::CloseDocument, {"1-1"}, kMainClosed},
    {"closing started", ReceiverAct::CheckOut, {"1-1"},
     {L"asset 3 2-4", L"asset 4 2-4", L"asset 4 2-2", L"asset 4 2-3", L"project 5 项目二", L"project 2 项目一",
      L"asset 2 1-1"}},
    // The walk over the tabs' captions goes on with those that are left.
    {"caption changed", ReceiverAct::CloseTab, {"1-1", "2-2", "2-3"},
     {L"asset 4 2-4", L"project 7 新名", L"asset 5 2-2", L"asset 5 2-3"}},
    {"caption changed", ReceiverAct::CloseViewThroughPlatform, {"1-1", "2-2", "2-3"},
     {L"asset 4 2-4", L"project 7 新名", L"asset 5 2-2", L"asset 5 2-3"}},
    {"caption changed", ReceiverAct::CloseDocument, {"1-1"}, {L"project 5 新名", L"project 2 项目一", L"asset 2 1-1"}},
    {"caption changed", ReceiverAct::CheckOut, {"1-1", "2-2", "2-3"},
     {L"asset 3 2-4", L"asset 4 2-4", L"project 7 新名", L"asset 5 2-2", L"asset 5 2-3"}},
    // The closed tab is still listed, on top: closing it again finds its view no more.
    {"an asset display closed", ReceiverAct::CloseTab, {"1-1", "2-2", "2-3"}, {}},
    {"an asset display closed", ReceiverAct::CloseViewThroughPlatform, {"1-1", "2-2", "2-3"}, {}},
    {"an asset display closed", ReceiverAct::CloseDocument, {"1-1"},
     {L"asset 4 2-2", L"asset 4 2-3", L"project 5 项目二", L"project 2 项目一", L"asset 2 1-1"}},
    {"an asset display closed", ReceiverAct::CheckOut, {"1-1", "2-2", "2-3"},
     {L"asset 3 2-4", L"asset 4 2-4", L"project 7 项目二"}},
};

// Makes one test of each table entry, so a failing combination of notice and act shows up under
// its own name and the others still run.
INSTANTIATE_TEST_SUITE_P(Notices, KestProjectDisplayReceiverTest, ::testing::ValuesIn(kProjectReceiverCases),
                         kest::test::receiverCaseName);

} // namespace
