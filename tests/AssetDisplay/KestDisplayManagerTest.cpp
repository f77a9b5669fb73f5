// The display manager: the roads of documents and views through the platform's events, the most-recent
// order, the close-desktop request and the framework's settings.
#include "DisplayTestSupport.h"

#include <kest/WorkBench.h>
#include <kest/sandbox/Displays.h>
#include <olta/Journal.h>
#include <olta/UniqueString.h>

#include <algorithm>
#include <functional>
#include <optional>

using kest::EWorkStage;
using kest::KestAssetDisplay;
using kest::KestDisplayManager;
using kest::KestProjectDisplay;
using kest::test::ReadingCloseHandler;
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

using kest::test::UiDocumentListener;
using kest::test::UiViewListener;

// Asked for afresh on each call, so no test carries a platform pointer across a sandbox reset in
// the middle of its loop.
olta::IUiDocumentViewManager* platform()
{
    return olta::IUiDocumentViewManager::Get();
}

// Adds to the shared fixture what these tests need in common: the manager's display list seen from
// the framework's side, the close-desktop request, and a count of the commands that would end the
// application.
class KestDisplayManagerTest : public kest::test::DisplayRoadTest {
protected:
    // Keeps the manager's own order, which the tests rely on: the display activated last stands at
    // the back, and a newly opened document is put there too.
    std::vector<KestProjectDisplay*> projectDisplays()
    {
        std::vector<KestProjectDisplay*> displays;
        // The list is read through the IDisplayManager base, as the framework reads it. The
        // downcast holds because the displays in this manager are KestProjectDisplay objects; a
        // display of another kind would make it undefined.
        for (kest::IProjectDisplay* display : static_cast<kest::IDisplayManager*>(manager())->onGetAllProjectDisplays())
            displays.push_back(static_cast<KestProjectDisplay*>(display));
        return displays;
    }

    // Sends the framework's close-desktop request and answers whether the desktop may close.
    static bool requestToCloseTheDesktop()
    {
        // The request object carries the answer back. It is read as soon as send returns, so the
        // manager has to finish its whole walk over the documents inside that call.
        kest::CloseDesktopEventArgs request;
        kest::NotificationCenter::get()->send(kest::NotificationChannel1, &request);
        return request.wantToCloseDesktop();
    }

    // Counts from the last sandbox reset and takes only calls of kind Send. A journal record with
    // the same command name is kept elsewhere and does not count, so a test can tell "recorded"
    // from "launched".
    static int applicationCloseLaunches()
    {
        const auto& calls = olta::sandbox::commandCalls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const olta::sandbox::CommandCall& call) {
            return call.kind == olta::sandbox::CommandCall::Kind::Send && call.commandId == L"dovCloseApplication";
        }));
    }
};

// The manager has five bases, and a pointer to one of them need not hold the address of the whole
// object. Asked through each base for the manager's own kind, QueryObject must lead back to that
// one address.
TEST_F(KestDisplayManagerTest, AnswersForTheWholeObjectThroughEveryBase)
{
    KestDisplayManager* displays = manager();
    const char* kind = KestDisplayManager::ClassType();
    EXPECT_STREQ(kind, "KestDisplayManager");
    // Both sides are plain character pointers, so this compares addresses and not text. Kinds are
    // interned strings: equal names must share one address, because the lookups compare pointers
    // in the same way.
    EXPECT_EQ(kind, olta::UniqueString::Find("KestDisplayManager")->GetContent());
    // Takes the results as untyped pointers on purpose. With typed pointers the compiler would
    // adjust the base addresses, and a QueryObject that returned the wrong subobject could pass
    // unseen.
    auto check = [&](const char* name, const char* objectKind, void* self) {
        SCOPED_TRACE(name);
        EXPECT_EQ(objectKind, kind);
        EXPECT_EQ(self, static_cast<void*>(displays));
    };
    const kest::IDisplayManager* asFramework = displays;
    const kest::INotificationCenterEventHandler* asReceiver = displays;
    const olta::IUiDocumentEventHandler* asUiDocuments = displays;
    const olta::IDocumentEventHandler* asDocuments = displays;
    const olta::IUiViewEventHandler* asUiViews = displays;
    check("display manager", asFramework->ObjectKind(), asFramework->QueryObject(kind));
    check("notification receiver", asReceiver->ObjectKind(), asReceiver->QueryObject(kind));
    check("UI documents", asUiDocuments->ObjectKind(), asUiDocuments->QueryObject(kind));
    check("documents", asDocuments->ObjectKind(), asDocuments->QueryObject(kind));
    check("UI views", asUiViews->ObjectKind(), asUiViews->QueryObject(kind));
    // The three edges of a lookup: a null kind finds nothing, the kind of a base gives the address
    // of that base's part, and the kind of an unrelated class finds nothing.
    EXPECT_EQ(asUiViews->QueryObject(nullptr), nullptr);
    EXPECT_EQ(asUiViews->QueryObject(kest::IDisplayManager::ClassType()), static_cast<const void*>(asFramework));
    EXPECT_EQ(asUiViews->QueryObject(KestAssetDisplay::ClassType()), nullptr);
}

TEST_F(KestDisplayManagerTest, ANewProjectShowsThreeTabsThatSwitchWithinTheDocument)
{
    SampleDocument sample(L"项目一");
    // Taken before the document opens, so the list below holds every notice of the opening and
    // none from the fixture's set-up.
    const std::size_t notices = noticeMark();
    olta::sandbox::UiDocument* uiDocument = openWithThreeViews(sample);
    ASSERT_NE(uiDocument, nullptr);
    const auto views = uiDocument->GetAllUiViews();
    ASSERT_EQ(views.size(), 3u);

    // The project's notices 1 and 2 come before those of any view. Each further view then sends 1
    // for itself, 3 for the view it replaces and 2 for itself: for the second view that is 1 on
    // views[1], 3 on views[0], 2 on views[1].
    EXPECT_EQ(displayNotices(0, notices),
              (Strings{projectNotice(1, L"项目一"), projectNotice(2, L"项目一"), assetNotice(1, views[0]),
                       assetNotice(2, views[0]), assetNotice(1, views[1]), assetNotice(3, views[0]),
                       assetNotice(2, views[1]), assetNotice(1, views[2]), assetNotice(3, views[1]),
                       assetNotice(2, views[2])}));
    // Opening speaks on channel 0 alone. Channel 1 is where a close started by a display is
    // announced, as the closing tests show.
    EXPECT_TRUE(displayNotices(1, notices).empty());
    auto tabs = kest::sandbox::viewTabs();
    ASSERT_EQ(tabs.size(), 3u);
    const Strings captions{L"标高 1", L"东立面", L"三维"};
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tabs[i].caption, captions[i]);
        // The tooltip joins the document's title and the view's caption with " - : ", so the first
        // tab reads "项目一 - : 标高 1".
        EXPECT_EQ(tabs[i].tooltip, L"项目一 - : " + captions[i]);
        // The view opened last is the current one, which makes index 2 the only current tab of the
        // three.
        EXPECT_EQ(tabs[i].current, i == 2);
        EXPECT_EQ(tabs[i].uiViewId, views[i]->GetId());
    }

    // The user picks the plan's tab: the platform activates that view, and its events finish the step.
    const std::size_t picked = noticeMark();
    ASSERT_TRUE(kest::sandbox::clickViewTab(0));
    // Compares the whole list of requests, so it also shows that opening the three views asked the
    // platform for no activation; the click made the single request.
    EXPECT_EQ(olta::sandbox::platformCalls().activateUiViewRequests, std::vector<int>{views[0]->GetId()});
    // No project notice appears, because the document stays the active one and only the view
    // changes.
    EXPECT_EQ(displayNotices(0, picked), (Strings{assetNotice(3, views[2]), assetNotice(2, views[0])}));
    EXPECT_TRUE(kest::sandbox::viewTabs()[0].current);
    EXPECT_EQ(platform()->GetCurrentUiView(), views[0]);
    // The framework's tab click is no user action of the journal's.
    EXPECT_TRUE(olta::sandbox::journalRecords().empty());
    // The project display keeps its tabs in the same order as the manager keeps its documents: the
    // picked view moves to the back as the most recent.
    EXPECT_EQ(kest::test::assetDisplaysOf(projectOf(uiDocument)).back(), displayOf(views[0]));
}

TEST_F(KestDisplayManagerTest, PickingATabOfAnotherDocumentActivatesThatDocumentWithTheView)
{
    SampleDocument first(L"项目一");
    SampleDocument second(L"项目二");
    olta::sandbox::UiDocument* one = openWithThreeViews(first);
    // Opening the second document makes it the active one, so the click below has to cross from
    // one document to the other.
    olta::sandbox::UiDocument* two = olta::sandbox::openUiDocument(second.document, second.plan);
    const auto views = one->GetAllUiViews();
    olta::IUiView* otherPlan = two->GetAllUiViews().front();
    EXPECT_EQ(projectDisplays(), (std::vector<KestProjectDisplay*>{projectOf(one), projectOf(two)}));
    const std::size_t notices = noticeMark();

    // The elevation of the first document, which is not the view it showed last.
    ASSERT_TRUE(kest::sandbox::clickViewTab(1));

    // Document and view go out in one request. Activating the document alone would leave the
    // choice of view open, and the first document showed views[2] last, not the clicked views[1].
    EXPECT_EQ(olta::sandbox::platformCalls().activateUiDocumentRequests.back(),
              std::make_pair(one->GetId(), views[1]->GetId()));
    // The old side is put away from the inside out, view and then document, and the new side comes
    // up from the outside in, document and then view.
    EXPECT_EQ(displayNotices(0, notices), (Strings{assetNotice(3, otherPlan), projectNotice(3, L"项目二"),
                                                   projectNotice(2, L"项目一"), assetNotice(2, views[1])}));
    EXPECT_EQ(platform()->GetCurrentUiView(), views[1]);
    EXPECT_EQ(manager()->activeProjectDisplay(), projectOf(one));
    EXPECT_EQ(projectDisplays(), (std::vector<KestProjectDisplay*>{projectOf(two), projectOf(one)}));
    EXPECT_TRUE(olta::sandbox::journalRecords().empty());
    // The crossing goes through a begun activation on the display side; the missing warning shows
    // that none was found still open.
    EXPECT_FALSE(olta::sandbox::hasWarning(L"Forget to call endActivating!"));
}

TEST_F(KestDisplayManagerTest, AfterACloseTheMostRecentDocumentIsActivatedAndAfterTheLastTheWelcomePage)
{
    SampleDocument a(L"甲"), b(L"乙"), c(L"丙");
    olta::sandbox::UiDocument* docA = openWithThreeViews(a);
    olta::sandbox::UiDocument* docB = openWithThreeViews(b);
    olta::sandbox::UiDocument* docC = openWithThreeViews(c);
    KestProjectDisplay* pa = projectOf(docA);
    KestProjectDisplay* pb = projectOf(docB);
    KestProjectDisplay* pc = projectOf(docC);
    EXPECT_EQ(projectDisplays(), (std::vector<KestProjectDisplay*>{pa, pb, pc}));

    // Activating the first document puts it last.
    displayOf(docA->GetAllUiViews().front())->onActivate();
    // onActivate on one view moves its whole document: the order pa, pb, pc becomes pb, pc, pa,
    // while the other two keep their places.
    EXPECT_EQ(projectDisplays(), (std::vector<KestProjectDisplay*>{pb, pc, pa}));

    // Its closing: the tabs go with their views, then the document; the most recent remaining one follows.
    const auto viewsA = docA->GetAllUiViews();
    // Put together before the close, while the views still exist to be named. For three views it
    // comes to ten notices: three pairs of asset 4 and project 7, then 3 and 5 for the closing
    // document, then project 2 and asset 2 for its successor.
    Strings expected;
    for (olta::IUiView* view : viewsA) {
        expected.push_back(assetNotice(4, view));
        expected.push_back(projectNotice(7, L"甲"));
    }
    expected.push_back(projectNotice(3, L"甲"));
    expected.push_back(projectNotice(5, L"甲"));
    expected.push_back(projectNotice(2, L"丙"));
    expected.push_back(assetNotice(2, docC->GetAllUiViews().back()));
    // Both ids are read in advance, so the check of the activation request does not depend on the
    // state after the close.
    const int idC = docC->GetId();
    const int topOfC = docC->GetAllUiViews().back()->GetId();
    std::size_t notices = noticeMark();
    // The display starts this close itself, so channel 1 gets one project notice 4. A close
    // started by the platform sends none, as the next test shows.
    pa->onClose();
    EXPECT_EQ(displayNotices(1, notices), Strings{projectNotice(4, L"甲")});
    EXPECT_EQ(displayNotices(0, notices), expected);
    // The successor is pc, the back of the list once pa is gone, and it comes up with the view it
    // showed last, its third one.
    EXPECT_EQ(olta::sandbox::platformCalls().activateUiDocumentRequests.back(), std::make_pair(idC, topOfC));
    EXPECT_EQ(projectDisplays(), (std::vector<KestProjectDisplay*>{pb, pc}));
    EXPECT_EQ(manager()->activeProjectDisplay(), pc);

    // With pb still open there is a successor, so the stage must not turn to Welcome yet.
    pc->onClose();
    EXPECT_EQ(projectDisplays(), (std::vector<KestProjectDisplay*>{pb}));
    EXPECT_EQ(manager()->activeProjectDisplay(), pb);
    EXPECT_NE(kest::sandbox::workStageHistory().back(), EWorkStage::Welcome);

    // The last document: its tabs and itself go, and nothing is activated after it.
    Strings last;
    for (olta::IUiView* view : docB->GetAllUiViews()) {
        last.push_back(assetNotice(4, view));
        last.push_back(projectNotice(7, L"乙"));
    }
    last.push_back(projectNotice(3, L"乙"));
    last.push_back(projectNotice(5, L"乙"));
    // Remembered as a count, because the earlier closes already left requests in the list. An
    // unchanged size shows that the last close asked for no activation.
    const std::size_t activationRequests = olta::sandbox::platformCalls().activateUiDocumentRequests.size();
    notices = noticeMark();
    pb->onClose();
    EXPECT_EQ(displayNotices(1, notices), Strings{projectNotice(4, L"乙")});
    EXPECT_EQ(displayNotices(0, notices), last);
    EXPECT_EQ(olta::sandbox::platformCalls().activateUiDocumentRequests.size(), activationRequests);
    EXPECT_TRUE(projectDisplays().empty());
    // The stage is checked twice: in the recorded history, as the last change made, and on the
    // work bench itself, as the stage now in force.
    EXPECT_EQ(kest::sandbox::workStageHistory().back(), EWorkStage::Welcome);
    EXPECT_EQ(kest::WorkBench::get()->workStage(), EWorkStage::Welcome);
    EXPECT_TRUE(kest::sandbox::viewTabs().empty());
    EXPECT_FALSE(olta::sandbox::hasWarning(L"Failed to handle UiDocumentClosed event!"));
}

// The platform closes a document at another's request (the host, say): its displays follow the events and
// never ask the platform to close it a second time from inside that close.
TEST_F(KestDisplayManagerTest, ADocumentThePlatformClosesIsNotAskedToCloseAgain)
{
    SampleDocument a(L"甲"), b(L"乙");
    olta::sandbox::UiDocument* docA = openWithThreeViews(a);
    olta::sandbox::UiDocument* docB = openWithThreeViews(b);
    KestProjectDisplay* pa = projectOf(docA);
    // Kept as a number, since the document is gone after the close and the request list is
    // compared with its id.
    const int idB = docB->GetId();
    const std::size_t notices = noticeMark();
    const std::size_t warnings = warningMark();

    ASSERT_TRUE(platform()->CloseUiDocument(idB));

    // The test's own call is recorded too, so one entry is the right number. A display that asked
    // the platform again from inside the close would add a second.
    EXPECT_EQ(olta::sandbox::platformCalls().closeUiDocumentRequests, std::vector<int>{idB});
    EXPECT_TRUE(warningsSince(warnings).empty());
    EXPECT_TRUE(displayNotices(1, notices).empty()) << "the display did not start the close";
    // The closed document was the active one, so this also covers the move to the remaining
    // document on a close that came from outside.
    EXPECT_EQ(projectDisplays(), std::vector<KestProjectDisplay*>{pa});
    EXPECT_EQ(manager()->activeProjectDisplay(), pa);
}

TEST_F(KestDisplayManagerTest, ADocumentIsAnnouncedActiveBeforeItWorksAndOnlyOnce)
{
    // Empty until the notice arrives, so a missing notice is told apart from one that found the
    // display not working.
    std::optional<bool> workingWhenAnnounced;
    kest::sandbox::Receiver observer(0, [&workingWhenAnnounced](kest::INotificationCenterEventArgs* args) {
        // Receivers on channel 0 get arguments of several kinds. QueryObject gives null for those
        // that are not project notices, and these are passed over.
        auto* project =
            static_cast<kest::ProjectDisplayEventArgs*>(args->QueryObject(kest::ProjectDisplayEventArgs::ClassType()));
        if (project && project->type() == kest::ProjectDisplayEventArgs::Activated)
            workingWhenAnnounced = static_cast<KestProjectDisplay*>(project->projectDisplay())->isWorking();
    });
    SampleDocument sample(L"项目一");
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample.document, sample.plan);
    // Announced and not yet working at that moment. The next line shows that work has started by
    // the time the opening returns, so receivers of the notice run before it.
    EXPECT_EQ(workingWhenAnnounced, std::optional<bool>(false));
    EXPECT_TRUE(projectOf(uiDocument)->isWorking());

    const std::size_t notices = noticeMark();
    // Repeats the activated event for a document that is already active: no second notice may go
    // out, and the display must stay at work.
    olta::sandbox::raiseUiDocumentEvent(1, uiDocument);
    EXPECT_TRUE(displayNotices(0, notices).empty());
    EXPECT_TRUE(projectOf(uiDocument)->isWorking());
}

TEST_F(KestDisplayManagerTest, ADeactivationWhileATabIsClosingIsIgnored)
{
    SampleDocument sample(L"项目一");
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample.document, sample.plan);
    auto* pending = new TestAssetDisplay("pending");
    // With this answer onClose does not finish the close but leaves it pending until endClosing,
    // which is the state the test needs.
    pending->closeAnswer = false;
    // The raw pointer is still used after the check-in, so the display has to stay alive to the
    // end of the test; a close that finished early would leave it dangling.
    olta::OwnerPtr<KestAssetDisplay> owner(pending);
    ASSERT_NE(KestAssetDisplay::checkIn(owner), nullptr);
    pending->onClose();
    ASSERT_TRUE(projectOf(uiDocument)->isClosingAssetDisplay());

    std::size_t notices = noticeMark();
    // Event 3 is the deactivation. While a tab is closing it must change nothing: no notice goes
    // out and the project display stays active.
    olta::sandbox::raiseUiDocumentEvent(3, uiDocument);
    EXPECT_TRUE(displayNotices(0, notices).empty());
    EXPECT_TRUE(projectOf(uiDocument)->isActive());

    // Once the close is finished, a deactivation counts again.
    pending->endClosing();
    notices = noticeMark();
    olta::sandbox::raiseUiDocumentEvent(3, uiDocument);
    // The same event now goes through, and the checked-in display, as the current tab, is
    // deactivated before its project.
    EXPECT_EQ(displayNotices(0, notices), (Strings{assetNotice(3, "pending"), projectNotice(3, L"项目一")}));
    EXPECT_FALSE(projectOf(uiDocument)->isActive());
}

TEST_F(KestDisplayManagerTest, UiDocumentEventsOffTheRoad)
{
    SampleDocument sample(L"项目一");
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample.document, sample.plan);
    // Shares the open document but was not opened through the platform, so the manager has no
    // project display under its id 999.
    olta::sandbox::UiDocument stranger(999, sample.document);
    struct Case {
        int type;
        olta::IUiDocument* uiDocument;
        std::wstring warning;
    };
    // An empty warning means the event passes in silence. Types outside 0 to 6 are refused by
    // type, a null document is refused before any lookup, and the stranger fails at the lookup
    // with a message for each of 1, 3 and 5.
    const Case cases[] = {
        {0, uiDocument, {}},
        {2, uiDocument, {}},
        {4, uiDocument, {}},
        {6, uiDocument, {}},
        {7, uiDocument, L"Do not handle this type of Ui document event!"},
        {-1, uiDocument, L"Do not handle this type of Ui document event!"},
        {1, nullptr, L"Invalid UiDocument!"},
        {1, &stranger, L"Failed to handle UiDocumentActivated event!"},
        {3, &stranger, L"Failed to handle UiDocumentDeactivated event!"},
        {5, &stranger, L"Failed to handle UiDocumentClosed event!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::size_t notices = noticeMark();
        const std::size_t warnings = warningMark();
        olta::sandbox::raiseUiDocumentEvent(c.type, c.uiDocument);
        EXPECT_TRUE(displayNotices(0, notices).empty());
        // The main window's own handler says nothing of these.
        EXPECT_EQ(warningsSince(warnings), c.warning.empty() ? Strings{} : Strings{c.warning});
    }
    // The text alone could come from another handler of the same event, so the name of the writing
    // function is checked too.
    EXPECT_TRUE(olta::sandbox::hasWarning(L"Invalid UiDocument!", "kest::KestDisplayManager::On"));
    // The edit modes hear of events 4 and 6.
    EXPECT_EQ(olta::sandbox::platformCalls().editModeUiDocumentEvent4, std::vector<olta::IUiDocument*>{uiDocument});
    EXPECT_EQ(olta::sandbox::platformCalls().editModeUiDocumentEvent6, std::vector<olta::IUiDocument*>{uiDocument});
    // Without the edit mode service event 4 must still be handled without harm. The count stays at
    // the one entry from the table above, and the project display is untouched.
    olta::sandbox::setServiceAbsent(olta::sandbox::Service::UiEditModeManager, true);
    olta::sandbox::raiseUiDocumentEvent(4, uiDocument);
    EXPECT_EQ(olta::sandbox::platformCalls().editModeUiDocumentEvent4.size(), 1u);
    EXPECT_EQ(projectDisplays().size(), 1u);
}

TEST_F(KestDisplayManagerTest, OnlyTheFirstViewOfADocumentMakesAProjectDisplay)
{
    SampleDocument sample(L"项目一");
    // The platform repeats the created event of the first view while its document still lists no view.
    bool repeated = false;
    // Raising the event from inside its own handler calls this listener again. The flag is set
    // before the raise, so the repetition happens once and does not recurse.
    UiViewListener repeater(platform()->GetUiViewEvent(), [&repeated](olta::IUiViewEventArgs* args) {
        if (args->GetType() == 0 && !repeated) {
            repeated = true;
            olta::sandbox::raiseUiViewEvent(0, args->GetUiView());
        }
    });
    std::size_t warnings = warningMark();
    std::size_t notices = noticeMark();
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample.document, sample.plan);
    ASSERT_TRUE(repeated);
    // The second created event still finds a document without views and tries to add a display
    // again. The manager refuses the duplicate with exactly one warning and keeps the first
    // display.
    EXPECT_EQ(warningsSince(warnings), Strings{L"Failed to add!"});
    EXPECT_EQ(projectDisplays().size(), 1u);
    const Strings sent = displayNotices(0, notices);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), projectNotice(1, L"项目一")), 1);

    // A created event for a document that lists views already makes none.
    notices = noticeMark();
    // The same event as above, but the document now lists its view, so the manager does not even
    // try: there is no notice and no second display.
    olta::sandbox::raiseUiViewEvent(0, uiDocument->GetAllUiViews().front());
    EXPECT_TRUE(displayNotices(0, notices).empty());
    EXPECT_EQ(projectDisplays().size(), 1u);
}

TEST_F(KestDisplayManagerTest, RenamingADocumentRecaptionsItsDisplays)
{
    SampleDocument first(L"项目一");
    SampleDocument second(L"项目二");
    olta::sandbox::UiDocument* one = olta::sandbox::openUiDocument(first.document, first.plan);
    olta::sandbox::openUiDocument(second.document, second.plan);
    std::size_t notices = noticeMark();
    // The title is changed before the notices go out, so they already carry the new one. The
    // project comes first, then its view; the second document hears nothing.
    first.document->rename(L"改名");
    EXPECT_EQ(displayNotices(0, notices),
              (Strings{projectNotice(6, L"改名"), assetNotice(5, one->GetAllUiViews().front())}));

    // Only the rename concerns the displays.
    notices = noticeMark();
    // Type 3 is left out of this loop and sent with a null document instead, which must be passed
    // over without a notice or a crash.
    for (int type : {0, 1, 2, 4})
        olta::sandbox::raiseDocumentEvent(type, first.document);
    olta::sandbox::raiseDocumentEvent(3, nullptr);
    EXPECT_TRUE(displayNotices(0, notices).empty());
}

TEST_F(KestDisplayManagerTest, ShowingAllIsKeptForTheFrameworkAndAnnouncedOnChange)
{
    kest::IDisplayManager* displays = manager();
    EXPECT_FALSE(displays->onIsShowingAll());
    struct Step {
        bool value;
        std::size_t notices;
    };
    // The steps build on each other, starting from false. Setting the value already held gives no
    // notice, so the expected counts are 0, 1, 0, 1.
    for (const Step& step : {Step{false, 0}, Step{true, 1}, Step{true, 0}, Step{false, 1}}) {
        SCOPED_TRACE(step.value);
        const std::size_t notices = noticeMark();
        displays->onSetShowingAll(step.value);
        // The parentheses matter: they build a list of that many copies of the text, and a count
        // of 0 gives an empty list.
        EXPECT_EQ(displayNotices(0, notices), Strings(step.notices, L"manager 1"));
        EXPECT_EQ(displays->onIsShowingAll(), step.value);
    }
}

TEST_F(KestDisplayManagerTest, ClosingTheDesktopClosesWhatMayCloseAndAnswersOnlyWhenAllDid)
{
    struct Case {
        const char* name;
        std::vector<bool> vetoes;  // one document each; true: its handler refuses
        bool answer;
        std::size_t left;
    };
    // In the last case the first document closes and the second refuses: the answer is false and
    // one stays open. A refusal does not bring back what has already closed.
    const Case cases[] = {
        {"nothing open", {}, true, 0},
        {"two documents", {false, false}, true, 0},
        {"one vetoes", {true}, false, 1},
        {"one of two vetoes", {false, true}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from an empty record, since the checks below count journal entries and
        // launches as absolute numbers.
        olta::sandbox::reset();
        kest::sandbox::reset();
        std::vector<std::unique_ptr<SampleDocument>> documents;
        std::vector<std::unique_ptr<ScriptedCloseHandler>> handlers;
        for (std::size_t i = 0; i < c.vetoes.size(); ++i) {
            documents.push_back(std::make_unique<SampleDocument>(L"项目" + std::to_wstring(i)));
            // Marked as modified so that the close handlers are asked at all; their veto is what
            // the table varies.
            documents.back()->document->setModified(true);
            ASSERT_NE(openWithThreeViews(*documents.back()), nullptr);
        }
        // A handler concerned with the vetoing documents only.
        struct Vetoes : ScriptedCloseHandler {
            std::vector<int> vetoed;
            bool IsConcerned(const olta::IUiDocument* uiDocument) const override
            {
                return std::find(vetoed.begin(), vetoed.end(), uiDocument->GetId()) != vetoed.end();
            }
        } vetoes;
        vetoes.allows = false;
        const auto uiDocuments = platform()->GetAllUiDocuments();
        // Done after the opening, because the ids exist only then. It relies on the platform
        // listing its documents in the order they were opened.
        for (std::size_t i = 0; i < c.vetoes.size(); ++i) {
            if (c.vetoes[i])
                vetoes.vetoed.push_back(uiDocuments[i]->GetId());
        }

        const std::size_t notices = noticeMark();
        EXPECT_EQ(requestToCloseTheDesktop(), c.answer);

        // Each document that closes says so on channel 1 first; a vetoed one says nothing.
        const Strings started = displayNotices(1, notices);
        // For "one of two vetoes" this is 2 - 1 = 1 notice.
        EXPECT_EQ(started.size(), c.vetoes.size() - c.left);
        for (const std::wstring& notice : started)
            EXPECT_EQ(notice.rfind(L"project 4 ", 0), 0u) << notice;

        ASSERT_EQ(olta::sandbox::journalRecords().size(), 1u);
        EXPECT_EQ(olta::sandbox::journalRecords().front().commandName, L"dovCloseApplication");
        EXPECT_TRUE(olta::sandbox::journalRecords().front().parameters.empty());
        // The journal gets its record even when the desktop stays open, while the command itself
        // is sent only if every document closed.
        EXPECT_EQ(applicationCloseLaunches(), c.answer ? 1 : 0);
        EXPECT_EQ(platform()->GetAllUiDocuments().size(), c.left);
        EXPECT_EQ(projectDisplays().size(), c.left);
        // With nothing open no last document closes, so no change to the Welcome stage is expected
        // in that round.
        if (!c.vetoes.empty() && c.answer) {
            EXPECT_EQ(kest::sandbox::workStageHistory().back(), EWorkStage::Welcome);
        }
    }
}

TEST_F(KestDisplayManagerTest, ClosingTheDesktopWithoutAJournalRecordClosesNothing)
{
    SampleDocument sample(L"项目一");
    olta::sandbox::openUiDocument(sample.document, sample.plan);
    // The record is made before the walk over the documents. When it fails, the request is refused
    // at once: no document is asked to close and no command is sent.
    olta::sandbox::setJournalDataCreationFails(true);
    const std::size_t warnings = warningMark();
    EXPECT_FALSE(requestToCloseTheDesktop());
    EXPECT_EQ(warningsSince(warnings), Strings{L"Invalid IJournalCommandData!"});
    EXPECT_EQ(projectDisplays().size(), 1u);
    EXPECT_TRUE(olta::sandbox::platformCalls().closeUiDocumentRequests.empty());
    EXPECT_EQ(applicationCloseLaunches(), 0);
}

TEST_F(KestDisplayManagerTest, ClosingTheDesktopSurvivesDocumentsThatCloseEachOther)
{
    // Whichever of two documents closes first takes the other one along, while the walk over the copy of the
    // list has the other one still to come.
    SampleDocument first(L"项目一");
    SampleDocument second(L"项目二");
    olta::sandbox::UiDocument* one = openWithThreeViews(first);
    olta::sandbox::UiDocument* two = openWithThreeViews(second);
    // Plain ids are kept because the listener runs during the closes, when the document pointers
    // may no longer be used.
    const int ids[] = {one->GetId(), two->GetId()};
    // The closes nest: the first closed event closes the partner, whose own closed event asks for
    // the first one again. That last request meets a document already closed and must come to
    // nothing.
    UiDocumentListener partner(platform()->GetUiDocumentEvent(), [&ids](olta::IUiDocumentEventArgs* args) {
        if (args->GetType() != 5)
            return;
        const int closed = args->GetUiDocument()->GetId();
        platform()->CloseUiDocument(closed == ids[0] ? ids[1] : ids[0]);
    });

    EXPECT_TRUE(requestToCloseTheDesktop());
    EXPECT_TRUE(projectDisplays().empty());
    EXPECT_TRUE(platform()->GetAllUiDocuments().empty());
}

TEST_F(KestDisplayManagerTest, PreferencesOtherThanTheThemeRepaintNothing)
{
    SampleDocument first(L"项目一");
    SampleDocument second(L"项目二");
    kest::sandbox::setCurrentTheme(0);
    olta::sandbox::UiDocument* one = openWithThreeViews(first);
    olta::sandbox::UiDocument* two = olta::sandbox::openUiDocument(second.document, second.plan);
    std::vector<olta::IUiView*> views = one->GetAllUiViews();
    views.push_back(two->GetAllUiViews().front());

    // The theme change reaches every view, those of the document in the background included, so
    // all canvases start dark.
    kest::sandbox::changeTheme(1);
    for (olta::IUiView* view : views)
        EXPECT_EQ(olta::sandbox::canvasOf(view)->GetBackgroundColor(), olta::Color::DarkBackGround);

    // The theme is switched back without telling anyone. A repaint caused by the next notice would
    // therefore show in the colour; otherwise the canvases keep the dark one.
    kest::sandbox::setCurrentTheme(0);
    kest::Preferences fonts;
    fonts.setChangedEntry(2, olta::Any(14));
    kest::PreferencesChangedEventArgs changed(fonts);
    kest::NotificationCenter::get()->send(kest::NotificationChannel1, &changed);
    for (olta::IUiView* view : views)
        EXPECT_EQ(olta::sandbox::canvasOf(view)->GetBackgroundColor(), olta::Color::DarkBackGround);
}

// ---- close handlers that close the document they are asked about ----

TEST_F(KestDisplayManagerTest, AHandlerThatClosesTheDocumentWhileAskedEndsTheWalkOnEveryRoad)
{
    // Each road asks the handlers of a modified document with one view; what it answers, where it answers.
    using Road = std::function<std::optional<bool>(olta::IUiDocument*)>;
    // Each road takes a document and may give an answer. Roads whose call returns nothing give an
    // empty optional, which the table compares like any other value.
    const Road askTheProjectDisplay = [](olta::IUiDocument* uiDocument) {
        return std::optional<bool>(projectOf(uiDocument)->allowToCloseUiDocument());
    };
    const Road closeTheDesktop = [](olta::IUiDocument*) { return std::optional<bool>(requestToCloseTheDesktop()); };
    const Road closeTheTab = [](olta::IUiDocument* uiDocument) {
        displayOf(uiDocument->GetAllUiViews()[0])->onClose();
        return std::optional<bool>();
    };
    const Road clickTheTabsCloseButton = [](olta::IUiDocument*) {
        EXPECT_TRUE(kest::sandbox::clickViewTabCloseButton(0));
        return std::optional<bool>();
    };
    const Road checkTheTabOut = [](olta::IUiDocument* uiDocument) {
        displayOf(uiDocument->GetAllUiViews()[0])->checkOut();
        return std::optional<bool>();
    };
    struct Case {
        const char* name;
        Road road;
        // The expected answers do not depend on this: once the document is closed, a refusal from
        // the handler that closed it no longer counts.
        bool closerAllows;  // what the handler answers once it closed the document
        std::optional<bool> answer;
    };
    const Case cases[] = {
        // A closed document has nothing left to veto.
        {"the project display is asked", askTheProjectDisplay, true, true},
        {"the project display is asked, the closer says no", askTheProjectDisplay, false, true},
        {"the desktop closes", closeTheDesktop, true, true},
        {"the desktop closes, the closer says no", closeTheDesktop, false, true},
        {"the user closes the tab", clickTheTabsCloseButton, true, {}},
        {"the tab closes, the closer says no", closeTheTab, false, {}},
        {"the tab is checked out", checkTheTabOut, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        olta::sandbox::reset();
        kest::sandbox::reset();
        SampleDocument sample(L"项目一");
        sample.document->setModified(true);
        // Created before the second handler, so it is asked first. The second one is there to show
        // that the walk stops once the document is gone.
        ReadingCloseHandler closer(c.closerAllows);
        closer.closesIt = true;
        ReadingCloseHandler after;
        olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample.document, sample.plan);
        ASSERT_NE(uiDocument, nullptr);
        // Read before the road is taken, since the handler closes the document on the way and the
        // pointer must not be used after that.
        const int uiDocumentId = uiDocument->GetId();

        EXPECT_EQ(c.road(uiDocument), c.answer);

        // Nobody was asked further, and after the handler's close nobody asked to close the document again.
        EXPECT_EQ(closer.concernedFor, std::vector<int>{uiDocumentId});
        EXPECT_EQ(closer.allowsAsked, 1);
        EXPECT_TRUE(after.concernedFor.empty());
        EXPECT_EQ(after.allowsAsked, 0);
        // The handler notes the number of close requests right after its own close. An equal
        // number at the end means that no caller asked again when the walk returned.
        EXPECT_EQ(olta::sandbox::platformCalls().closeUiDocumentRequests.size(), closer.closeRequestsAfterItsClose);
        // The tab roads would otherwise go on to ask for the view to be closed, but the view went
        // with its document.
        EXPECT_TRUE(olta::sandbox::platformCalls().closeUiViewRequests.empty());
        EXPECT_TRUE(platform()->GetAllUiDocuments().empty());
        EXPECT_TRUE(projectDisplays().empty());
        EXPECT_TRUE(kest::sandbox::viewTabs().empty());
        EXPECT_EQ(kest::sandbox::workStageHistory().back(), EWorkStage::Welcome);
        EXPECT_FALSE(olta::sandbox::hasWarning(L"Failed to desctruct KestAssetDisplay!"));
    }
}

TEST_F(KestDisplayManagerTest, TheDesktopClosesWhenEachDocumentWasClosedByItsHandler)
{
    // Two documents, each closed by the handler while it is asked: the walk over the displays goes on to the
    // second one and the desktop closes.
    SampleDocument first(L"项目一");
    SampleDocument second(L"项目二");
    first.document->setModified(true);
    second.document->setModified(true);
    ReadingCloseHandler closer;
    closer.closesIt = true;
    ASSERT_NE(openWithThreeViews(first), nullptr);
    ASSERT_NE(olta::sandbox::openUiDocument(second.document, second.plan), nullptr);

    EXPECT_TRUE(requestToCloseTheDesktop());
    // Asked once for each document, not for each view: the first one has three views and still
    // adds a single question.
    EXPECT_EQ(closer.allowsAsked, 2);
    EXPECT_EQ(olta::sandbox::platformCalls().closeUiDocumentRequests.size(), closer.closeRequestsAfterItsClose);
    EXPECT_EQ(applicationCloseLaunches(), 1);
    EXPECT_TRUE(platform()->GetAllUiDocuments().empty());
    EXPECT_TRUE(allProjectDisplays().empty());
}

// ---- a display manager of its own, without a main window ----

class KestDisplayManagerAloneTest : public kest::test::SandboxTest {};

TEST_F(KestDisplayManagerAloneTest, WithoutAWorkBenchTheLastCloseIsReported)
{
    using olta::sandbox::EventSourceKind;
    // The number is taken before the manager exists, because other receivers may be on the
    // channel; the test compares the difference and not a fixed count.
    const std::size_t channel1 = kest::NotificationCenter::get()->subscribers(1).size();
    {
        // The inner block sets the manager's lifetime: its constructor registers with the channel
        // and the three event sources, and leaving the block has to take all of that back.
        KestDisplayManager displays;
        EXPECT_EQ(kest::NotificationCenter::get()->subscribers(1).size(), channel1 + 1);
        EXPECT_TRUE(olta::sandbox::hasHandler(EventSourceKind::UiDocument,
                                              static_cast<olta::IUiDocumentEventHandler*>(&displays)));
        EXPECT_TRUE(
            olta::sandbox::hasHandler(EventSourceKind::UiView, static_cast<olta::IUiViewEventHandler*>(&displays)));
        EXPECT_TRUE(olta::sandbox::hasHandler(EventSourceKind::Document,
                                              static_cast<olta::IDocumentEventHandler*>(&displays)));

        SampleDocument sample(L"项目一");
        olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample.document, sample.plan);
        ASSERT_NE(displays.projectDisplayById(uiDocument->GetId()), nullptr);
        const std::size_t warnings = warningMark();
        // Closing the last document leads to the work stage, and here there is no work bench to
        // change it, so the closed event is reported as failed.
        olta::sandbox::closeEverything();
        const Strings written = warningsSince(warnings);
        EXPECT_NE(std::find(written.begin(), written.end(), L"Failed to handle UiDocumentClosed event!"),
                  written.end());
        // Written on the road of the closed event, in the name of its handler.
        for (const olta::sandbox::WarningRecord& warning : olta::sandbox::warnings()) {
            if (warning.message != L"Failed to handle UiDocumentClosed event!")
                continue;
            EXPECT_EQ(warning.function, "kest::KestDisplayManager::On");
            EXPECT_EQ(warning.file, "AssetDisplay/KestDisplayManager.cpp");
        }
        // The failure concerns the stage alone: the project display has already left the list.
        // That is also why the destructor has nothing to complain about at the end.
        EXPECT_TRUE(static_cast<kest::IDisplayManager&>(displays).onGetAllProjectDisplays().empty());
    }
    EXPECT_EQ(kest::NotificationCenter::get()->subscribers(1).size(), channel1);
    for (EventSourceKind source : {EventSourceKind::UiDocument, EventSourceKind::UiView, EventSourceKind::Document})
        EXPECT_EQ(olta::sandbox::handlerCount(source), 0u);
    EXPECT_FALSE(olta::sandbox::hasWarning(L"Should clear all project displays first!"));
}

TEST_F(KestDisplayManagerAloneTest, DestroyedWithDisplaysLeftItSaysSoAndHearsNoMore)
{
    // Declared outside the block so that the document outlives the manager and its handler lists
    // can still be read afterwards.
    SampleDocument sample(L"项目一");
    {
        KestDisplayManager displays;
        // Left open on purpose: the manager is destroyed while it still holds the project display
        // of this document.
        olta::sandbox::openUiDocument(sample.document, sample.plan);
    }
    EXPECT_TRUE(olta::sandbox::hasWarning(L"Should clear all project displays first!",
                                          "kest::KestDisplayManager::~KestDisplayManager"));
    EXPECT_EQ(olta::sandbox::handlerCount(olta::sandbox::EventSourceKind::UiView), 0u);
    // The view's own event must be free of handlers as well. One left behind would be called by
    // the closes below after its object is gone.
    EXPECT_EQ(sample.plan->event().Handlers().size(), 0u);
    // The platform goes on without it.
    olta::sandbox::closeEverything();
}

} // namespace
