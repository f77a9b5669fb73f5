// The bridge's side of the platform's events: the notices it sends, the sub views it leaves out, the view
// house it switches, the view it activates after a close, and its components with their areas.
#include "IntegrationTestSupport.h"
#include "KestViewHouse.h"

#include <kest/sandbox/Displays.h>
#include <kest/sandbox/Tools.h>

#include <QCoreApplication>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

using kest::ArrangementArea;
using kest::EWorkStage;
using kest::KestIntegration;
using kest::KestViewHouse;
using kest::test::BenchBridgeTest;
using kest::test::BridgeTest;
using kest::test::DocumentNotice;
using kest::test::SampleDocument;
using kest::test::StandaloneView;
using kest::test::TestComponent;
using kest::test::TestContent;
using kest::test::ViewNotice;
using kest::test::WindowBridgeTest;
using kest::test::componentType;
using kest::test::noticeOf;
using kest::test::platform;
using kest::test::stagesSince;
using kest::test::typesOf;
using kest::test::viewAt;
using kest::test::warningFunctionsSince;
using kest::test::warningMark;
using kest::test::warningsSince;
using olta::sandbox::Service;
using Names = std::vector<std::string>;
using Strings = std::vector<std::wstring>;
using ViewNotices = std::vector<ViewNotice>;

namespace {

// The seekers the bridge sent on channel 0 since the mark, each as whether someone answered it.
std::vector<bool> seekersSince(std::size_t from)
{
    // The sandbox keeps the whole history of sent records, so the index from has to come from
    // seekerMark before the action under test. With 3 seekers at the mark and 5 now, records 3 and
    // 4 are read. Without new ones the result is empty.
    std::vector<bool> answered;
    const auto seekers = kest::sandbox::sentRecords(kest::NotificationChannel0, kest::UiViewSeekerEventArgs::ClassType());
    for (std::size_t i = from; i < seekers.size(); ++i)
        answered.push_back(seekers[i].summary.find(L"answered=1") != std::wstring::npos);
    return answered;
}

// Counts the seekers sent so far, to be handed to seekersSince later. Both read the same channel
// and the same argument type, and must keep doing so, or the mark would index another list.
std::size_t seekerMark()
{
    return kest::sandbox::sentRecords(kest::NotificationChannel0, kest::UiViewSeekerEventArgs::ClassType()).size();
}

// Returns a reference into the sandbox's running record, which grows with each request. A test
// therefore notes the size before it acts and compares the tail, or copies the whole record first.
const std::vector<int>& activations()
{
    return olta::sandbox::platformCalls().activateUiViewRequests;
}

// Works like activations(), for the requests to close a document. Requests that a test makes
// itself through the platform are recorded here beside the bridge's.
const std::vector<int>& documentCloses()
{
    return olta::sandbox::platformCalls().closeUiDocumentRequests;
}

// An area holding the view house, as the host places it.
struct ViewHouseArea {
    // The constructor body runs after the area member is built, although that member is declared
    // below. KestViewHouse::get() is asked at this moment, so the object has to be created while
    // the real view house is still the one registered.
    ViewHouseArea() { area.setContent(KestViewHouse::get()); }
    ArrangementArea area{L"视野屋区域"};
};

// ---- UI-document events ---------------------------------------------------------------------------------

TEST_F(BridgeTest, EachUiDocumentEventTypeBecomesItsNoticeWithTheDocumentName)
{
    // Opening already raises an activation, so the first notice is checked before any event is
    // raised by hand. The loop then clears the notices to judge each event on its own.
    SampleDocument sample(L"项目一");
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample.document, sample.plan);
    ASSERT_NE(uiDocument, nullptr);
    const int id = uiDocument->GetId();
    EXPECT_EQ(notices.documents, (std::vector<DocumentNotice>{{1, id, L"项目一"}}));

    struct Case {
        int platformType;
        int noticeType;  // 0: none
    };
    // Three platform types have a notice: 1 becomes 1, 3 becomes 2 and 5 becomes 3. The others
    // have to stay silent, without a warning either.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 2}, {4, 0}, {5, 3}, {6, 0}, {7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platformType);
        notices.clear();
        const std::size_t warnings = warningMark();
        olta::sandbox::raiseUiDocumentEvent(c.platformType, uiDocument);
        std::vector<DocumentNotice> expected;
        if (c.noticeType != 0)
            expected.push_back({c.noticeType, id, L"项目一"});
        // Comparing the whole list catches a doubled notice as well as a wrong one. For platform
        // type 3 it must be exactly one entry with type 2, the document's id and its name.
        EXPECT_EQ(notices.documents, expected);
        EXPECT_TRUE(notices.views.empty());
        EXPECT_EQ(warningsSince(warnings), Strings{});
    }

    // A UI document without a document is announced with an empty name.
    olta::sandbox::UiDocument bare(77, nullptr);
    // The id 77 comes from the UI document itself, so a notice can be built without a document
    // behind it. Only the name falls back to an empty text.
    notices.clear();
    olta::sandbox::raiseUiDocumentEvent(1, &bare);
    olta::sandbox::raiseUiDocumentEvent(5, &bare);
    EXPECT_EQ(notices.documents, (std::vector<DocumentNotice>{{1, 77, L""}, {3, 77, L""}}));
}

// Type 6 is passed on to the edit-mode manager and makes no document notice. If either manager is
// absent, nothing is passed on and exactly one warning names the one that is missing.
TEST_F(BridgeTest, TheEditModeNoticeGoesToTheEditModeManagerOnly)
{
    SampleDocument sample(L"项目一");
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample.document, sample.plan);
    ASSERT_NE(uiDocument, nullptr);

    struct Case {
        const char* name;
        // An empty optional leaves both services in place. Otherwise the named service is taken
        // away for this row alone and put back at its end.
        std::optional<Service> absent;
        Strings warnings;
    };
    const Case cases[] = {
        {"both managers", std::nullopt, {}},
        {"no UI manager", Service::UiManager, {L"pIUiManager无效"}},
        {"no edit-mode manager", Service::UiEditModeManager, {L"pIUiEditModeManager无效"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.absent)
            olta::sandbox::setServiceAbsent(*c.absent, true);
        notices.clear();
        const std::size_t warnings = warningMark();
        // This is a copy of the manager's record before the event. The expected list is that copy,
        // plus the UI document when both managers are there, so earlier rows don't disturb the
        // comparison.
        std::vector<olta::IUiDocument*> expected = olta::sandbox::platformCalls().editModeUiDocumentEvent6;
        if (!c.absent)
            expected.push_back(uiDocument);

        olta::sandbox::raiseUiDocumentEvent(6, uiDocument);

        EXPECT_EQ(olta::sandbox::platformCalls().editModeUiDocumentEvent6, expected);
        EXPECT_EQ(warningsSince(warnings), c.warnings);
        EXPECT_TRUE(notices.documents.empty());
        if (c.absent)
            olta::sandbox::setServiceAbsent(*c.absent, false);
    }
}

// Two paths part here: the notice is suppressed while the current view counts as a sub view, but
// the components are still told about the active document. A change that returns early for sub
// views would break the second path.
TEST_F(BridgeTest, NoDocumentNoticeWhileTheCurrentViewIsASubViewButTheActiveDocumentFollows)
{
    // The component is added before the document opens, so the opening itself is its first
    // recorded change.
    TestComponent component;
    ASSERT_TRUE(bridge()->addComponent(componentType(1), &component));
    SampleDocument sample(L"项目一");
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample.document, sample.plan);
    ASSERT_NE(uiDocument, nullptr);
    ASSERT_EQ(component.changes, std::vector<olta::IUiDocument*>{uiDocument});

    // The current view's window sits inside a widget that nothing in the framework claims.
    QWidget container;
    container.setObjectName(QStringLiteral("test.Container"));
    // Putting the current view's window inside another widget is what turns it into a sub view: it
    // has a parent, and no one answers the seeker sent for it.
    QWidget* window = olta::sandbox::widgetOf(platform()->GetCurrentUiView());
    window->setParent(&container);
    notices.clear();

    // The order matters. Type 3 clears the remembered document, so the following type 1 counts as
    // a change; type 1 alone would be taken as the same document again.
    olta::sandbox::raiseUiDocumentEvent(3, uiDocument);
    olta::sandbox::raiseUiDocumentEvent(1, uiDocument);
    EXPECT_TRUE(notices.documents.empty());
    // The deactivation forgot the document, so its activation is a change again.
    EXPECT_EQ(component.changes, (std::vector<olta::IUiDocument*>{uiDocument, uiDocument}));

    // Without a parent the window is no sub view any more, and the next activation is announced.
    // It also takes the window out of the container's children, which Qt would delete together
    // with the container at the end of the test.
    window->setParent(nullptr);
    olta::sandbox::raiseUiDocumentEvent(1, uiDocument);
    EXPECT_EQ(notices.documents, (std::vector<DocumentNotice>{{1, uiDocument->GetId(), L"项目一"}}));
}

// ---- invalid subjects -----------------------------------------------------------------------------------

TEST_F(BridgeTest, EventsWithoutAValidSubjectWarnAndDoNothingElse)
{
    // All views are opened and the view house is placed so that a handler running on past its
    // check would leave a trace: a submit, a seeker, an activation or a close request.
    SampleDocument sample(L"项目一");
    olta::sandbox::UiDocument* uiDocument = sample.openAll();
    ASSERT_NE(uiDocument, nullptr);
    ViewHouseArea house;
    // Windowless too: a sub-view test made before the check would assert.
    StandaloneView orphan(900, L"孤儿", nullptr, sample.view3D);
    orphan.windowless = true;

    // Each row carries its own way of raising the event and the one warning it must cause. The
    // list isn't const because the loop below adds rows to it.
    struct Case {
        std::string name;
        std::function<void()> raise;
        std::wstring warning;
    };
    std::vector<Case> cases = {
        {"UI-document event without a UI document", [] { olta::sandbox::raiseUiDocumentEvent(1, nullptr); },
         L"An invalid UiDocument!"},
        {"UI-document event without the manager",
         [uiDocument] {
             // The manager is missing only while the event is raised. It is put back inside the
             // lambda, so the rows that follow meet the usual platform.
             olta::sandbox::setServiceAbsent(Service::UiDocumentViewManager, true);
             olta::sandbox::raiseUiDocumentEvent(1, uiDocument);
             olta::sandbox::setServiceAbsent(Service::UiDocumentViewManager, false);
         },
         L"pUiDocumentViewManager为空"},
        {"renamed without a view", [] { KestIntegration::setRenamed(nullptr); }, L"An invalid UiView!"},
        {"renamed without a UI document", [&orphan] { KestIntegration::setRenamed(&orphan); },
         L"An invalid UiDocument!"},
    };
    // Four view event types, each with a null view and with a view lacking a UI document, add 8
    // rows to the 4 above. The type is captured by value because the loop variable is gone when
    // the rows run.
    for (int type : {0, 2, 4, 7}) {
        cases.push_back({"view event " + std::to_string(type) + " without a view",
                         [type] { olta::sandbox::raiseUiViewEvent(type, nullptr); }, L"An invalid UiView!"});
        cases.push_back({"view event " + std::to_string(type) + " of a view without a UI document",
                         [type, &orphan] { olta::sandbox::raiseUiViewEvent(type, &orphan); },
                         L"An invalid UiDocument!"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notices.clear();
        const std::size_t warnings = warningMark();
        const std::size_t seekers = seekerMark();
        const int submits = house.area.submitCount();
        // The auto makes a copy, not a reference. With a reference the later comparison would hold
        // the record against itself and could never fail.
        const auto calls = olta::sandbox::platformCalls();

        c.raise();

        EXPECT_EQ(warningsSince(warnings), Strings{c.warning});
        EXPECT_TRUE(notices.views.empty());
        EXPECT_TRUE(notices.documents.empty());
        // An empty list shows that the subject is checked before the sub-view test, which is the
        // step that sends seekers.
        EXPECT_TRUE(seekersSince(seekers).empty());
        EXPECT_EQ(house.area.submitCount(), submits);
        EXPECT_EQ(olta::sandbox::platformCalls().activateUiViewRequests, calls.activateUiViewRequests);
        EXPECT_EQ(olta::sandbox::platformCalls().closeUiDocumentRequests, calls.closeUiDocumentRequests);
    }
}

// ---- UI-view events and their notices -------------------------------------------------------------------

TEST_F(WindowBridgeTest, EachViewEventTypeBecomesItsNoticeCaptionedAfterTheModelView)
{
    SampleDocument sample(L"项目一");
    // The model view's name and the name of its basic information differ on purpose: the first
    // becomes the caption, the second the end of the tooltip.
    sample.plan->setBasicInformation(std::make_unique<olta::sandbox::BasicInformation>(L"平面 基本"));
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample.document, sample.plan);
    ASSERT_NE(uiDocument, nullptr);
    olta::IUiView* plan = viewAt(uiDocument, 0);
    // The tooltip is put together from the document name, the separator and the basic
    // information's name. The separator's spaces and colon are part of the expected text.
    const std::wstring tooltip = L"项目一 - : 平面 基本";
    // Opening a view gives two notices in this order, 1 and then 2, and both carry the caption and
    // the tooltip.
    EXPECT_EQ(notices.views, (ViewNotices{noticeOf(1, plan, L"标高 1", tooltip), noticeOf(2, plan, L"标高 1", tooltip)}));

    // The view keeps the name it was made with; the caption follows the model view. (A rename renames the
    // basic information too: it gets its own name again after.)
    sample.plan->rename(L"标高 1 改");
    sample.plan->setBasicInformation(std::make_unique<olta::sandbox::BasicInformation>(L"平面 基本"));
    struct Case {
        int platformType;
        int noticeType;  // 0: none
        bool described;  // caption and tooltip come with it
    };
    // Platform types 0, 2 and 4 become notices 1, 2 and 3. The third comes with an empty caption
    // and tooltip, so a receiver can't rely on them there.
    const Case cases[] = {{0, 1, true},  {1, 0, false}, {2, 2, true}, {3, 0, false},
                          {4, 3, false}, {5, 0, false}, {6, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platformType);
        notices.clear();
        olta::sandbox::raiseUiViewEvent(c.platformType, plan);
        ViewNotices expected;
        if (c.noticeType != 0)
            expected.push_back(noticeOf(c.noticeType, plan, c.described ? L"标高 1 改" : L"",
                                        c.described ? tooltip : L""));
        EXPECT_EQ(notices.views, expected);
    }

    // The rename doesn't arrive as a platform event but through the static setRenamed. Its notice
    // has type 5 and is described with the model view's present name, not the one the view was
    // made with.
    notices.clear();
    KestIntegration::setRenamed(plan);
    EXPECT_EQ(notices.views, ViewNotices{noticeOf(5, plan, L"标高 1 改", tooltip)});

    // A view that is not the current one closes: its closed notice only.
    olta::sandbox::openUiView(uiDocument, sample.elevation);
    // The expected notice is built while the view is still open, because noticeOf is given the
    // view itself, and that view is closed two lines further down.
    const ViewNotice closed = noticeOf(4, plan);
    notices.clear();
    ASSERT_TRUE(platform()->CloseUiView(plan));
    // The elevation was opened last and is the current view, so closing the plan needs no
    // successor. An activation notice in this list would mean that the bridge switched views
    // needlessly.
    EXPECT_EQ(notices.views, ViewNotices{closed});
    EXPECT_TRUE(olta::sandbox::warnings().empty());
}

// The document name and the separator are put in front only if the UI manager has an application
// window. The basic information's name follows independently, so the four rows cover each
// combination, down to an empty tooltip.
TEST_F(WindowBridgeTest, TheTooltipNamesTheDocumentOnlyWhenTheApplicationWindowIsTheMainWindow)
{
    SampleDocument sample(L"项目一");
    sample.plan->setBasicInformation(std::make_unique<olta::sandbox::BasicInformation>(L"平面 基本"));
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample.document, sample.plan);
    ASSERT_NE(uiDocument, nullptr);
    olta::IUiView* plan = viewAt(uiDocument, 0);

    struct Case {
        const char* name;
        bool applicationWindow;
        bool basicInformation;
        std::wstring tooltip;
    };
    const Case cases[] = {
        {"main window", true, true, L"项目一 - : 平面 基本"},
        {"no application window", false, true, L"平面 基本"},
        {"main window, no basic information", true, false, L"项目一 - : "},
        {"neither", false, false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both conditions are set anew in every row, so no row depends on what the one before it
        // left behind.
        olta::IUiManager::Get()->SetApplicationWindow(c.applicationWindow ? window.get() : nullptr);
        sample.plan->setBasicInformation(
            c.basicInformation ? std::make_unique<olta::sandbox::BasicInformation>(L"平面 基本") : nullptr);
        notices.clear();
        // An activation and a rename are described in the same way, so both are raised and must
        // give the same caption and tooltip. The caption stays the model view's name in all rows,
        // with or without a tooltip.
        olta::sandbox::raiseUiViewEvent(2, plan);
        KestIntegration::setRenamed(plan);
        EXPECT_EQ(notices.views, (ViewNotices{noticeOf(2, plan, L"标高 1", c.tooltip),
                                             noticeOf(5, plan, L"标高 1", c.tooltip)}));
    }
}

// Activating a view has two side effects beside its notice: one status refresh and one reset of
// the hotkey prompts. A missing hotkey manager costs only the reset and one warning; the notice
// and the refresh still happen.
TEST_F(BridgeTest, AnActivatedViewRefreshesTheStatusAndResetsTheHotKeys)
{
    SampleDocument sample(L"项目一");
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample.document, sample.plan);
    ASSERT_NE(uiDocument, nullptr);
    olta::IUiView* plan = viewAt(uiDocument, 0);

    for (bool hotkeysAbsent : {false, true}) {
        SCOPED_TRACE(hotkeysAbsent ? "no hotkey manager" : "hotkey manager");
        kest::sandbox::setAbsent(kest::sandbox::Singleton::HotkeyManager, hotkeysAbsent);
        // The counters run on through the test, so each pass notes them first and expects a
        // difference: one more refresh in both passes, one more reset only when the manager is
        // there.
        const int refreshes = kest::sandbox::frameworkCalls().refreshStatus;
        const int resets = kest::sandbox::hotkeyPromptResets();
        const std::size_t warnings = warningMark();
        notices.clear();

        olta::sandbox::raiseUiViewEvent(2, plan);

        EXPECT_EQ(typesOf(notices.views), std::vector<int>{2});
        EXPECT_EQ(kest::sandbox::frameworkCalls().refreshStatus, refreshes + 1);
        EXPECT_EQ(kest::sandbox::hotkeyPromptResets(), resets + (hotkeysAbsent ? 0 : 1));
        EXPECT_EQ(warningsSince(warnings), hotkeysAbsent ? Strings{L"The hotkey manager is not valid!"} : Strings{});
    }
}

// ---- sub views ------------------------------------------------------------------------------------------

TEST_F(BridgeTest, APaneIsASubViewWithoutNoticesWhoseActivationStillSwitchesTheViewHouse)
{
    SampleDocument sample(L"项目一");
    olta::sandbox::UiDocument* uiDocument = sample.openAll();
    ASSERT_NE(uiDocument, nullptr);
    ViewHouseArea house;

    // The index follows the order of the document's views after openAll: 0 is the plan, 1 the
    // elevation and 2 the 3D view. The pane is expected to switch the view house as the view it
    // was added to would.
    struct Case {
        const char* name;
        std::size_t viewIndex;
        bool viewHouseShown;
    };
    const Case cases[] = {{"pane of the 3D view", 2, true}, {"pane of the plan", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        olta::IUiView* pane = olta::sandbox::addChildCanvasView(viewAt(uiDocument, c.viewIndex));
        ASSERT_NE(pane, nullptr);
        // The request starts out as the opposite of the expected value, so the check below can
        // pass only if the activation really wrote it.
        house.area.m_requestedVisibility = !c.viewHouseShown;
        notices.clear();
        // All marks are taken after the pane is made, so whatever its creation sends or submits
        // isn't counted.
        const std::size_t seekers = seekerMark();
        const int submits = house.area.submitCount();
        const int refreshes = kest::sandbox::frameworkCalls().refreshStatus;
        const auto calls = olta::sandbox::platformCalls();

        for (int type : {0, 2, 4, 7})
            olta::sandbox::raiseUiViewEvent(type, pane);

        EXPECT_TRUE(notices.views.empty());
        // Nobody claims the pane's window.
        EXPECT_EQ(seekersSince(seekers), std::vector<bool>(4, false));
        // Four events were raised but one submit is expected, from the activation. Events 0, 4 and
        // 7 of a pane leave the view house as it is.
        EXPECT_EQ(house.area.submitCount(), submits + 1);
        EXPECT_EQ(house.area.m_requestedVisibility, c.viewHouseShown);
        // Although the activation switched the view house, it refreshes no status. For a pane,
        // that part of the activation is left out together with the notice.
        EXPECT_EQ(kest::sandbox::frameworkCalls().refreshStatus, refreshes);
        EXPECT_EQ(olta::sandbox::platformCalls().activateUiViewRequests, calls.activateUiViewRequests);
        EXPECT_EQ(olta::sandbox::platformCalls().closeUiDocumentRequests, calls.closeUiDocumentRequests);
    }
}

// A parent alone doesn't make a sub view. The window also has a parent when the canvas shows it as
// a tab, and then the answered seeker tells the two cases apart.
TEST_F(BenchBridgeTest, AViewThatTheTabBarShowsIsNoSubView)
{
    SampleDocument sample(L"项目一");
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample.document, sample.plan);
    ASSERT_NE(uiDocument, nullptr);
    olta::IUiView* plan = viewAt(uiDocument, 0);
    // The canvas shows the active view: its window has a parent now.
    ASSERT_NE(olta::sandbox::widgetOf(plan)->parentWidget(), nullptr);

    // One seeker comes from the direct call and one from the event, which runs the same test for
    // itself. Both are answered, hence two times true.
    const std::size_t seekers = seekerMark();
    notices.clear();
    EXPECT_FALSE(KestIntegration::isSubUiView(plan));
    olta::sandbox::raiseUiViewEvent(4, plan);

    EXPECT_EQ(seekersSince(seekers), (std::vector<bool>{true, true}));
    EXPECT_EQ(typesOf(notices.views), std::vector<int>{3});
}

// The seeker is sent only if the view's window has a parent. A null view, a window of its own and
// a window that isn't found are decided without asking, each with the answer false.
TEST_F(BridgeTest, TheSubViewTestAsksOnlyForAWindowInsideAnother)
{
    SampleDocument sample(L"项目一");
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample.document, sample.plan);
    ASSERT_NE(uiDocument, nullptr);
    olta::IUiView* plan = viewAt(uiDocument, 0);
    olta::IUiView* pane = olta::sandbox::addChildCanvasView(plan);
    ASSERT_NE(pane, nullptr);
    StandaloneView windowless(901, L"无窗", uiDocument, sample.plan);
    windowless.windowless = true;

    struct Case {
        const char* name;
        olta::IUiView* view;
        bool subView;
        // How many seekers the one call may send. The pane's row expects 1, the others 0, so a
        // question asked too early shows up even when the answer is right.
        std::size_t seekers;
        Strings warnings;
        std::size_t assertions;
    };
    const Case cases[] = {
        {"no view", nullptr, false, 0, {L"An invalid UiView!"}, 0},
        {"a window of its own", plan, false, 0, {}, 0},
        {"a pane inside the view's window", pane, true, 1, {}, 0},
        {"a window that is not found", &windowless, false, 0, {}, 1},
    };
    // The sandbox's list of assertions isn't reset between the rows, so the expected number is
    // summed up. Only the last row adds one, and the total after the loop is 1.
    std::size_t assertions = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t seekers = seekerMark();
        const std::size_t warnings = warningMark();
        EXPECT_EQ(KestIntegration::isSubUiView(c.view), c.subView);
        EXPECT_EQ(seekersSince(seekers).size(), c.seekers);
        EXPECT_EQ(warningsSince(warnings), c.warnings);
        assertions += c.assertions;
        EXPECT_EQ(olta::sandbox::assertions().size(), assertions);
    }

    // An event of a view whose window is not found asserts and is announced as that of a view.
    notices.clear();
    // The event runs the sub-view test once more and asserts a second time. As the answer is
    // false, the view is announced like any other, with notice 1, and the total grows to 2.
    olta::sandbox::raiseUiViewEvent(0, &windowless);
    EXPECT_EQ(typesOf(notices.views), std::vector<int>{1});
    expectAssertions(assertions + 1);
}

// ---- the view house -------------------------------------------------------------------------------------

TEST_F(BridgeTest, EveryActivatedViewShowsTheViewHouseForThe3DTypeOnlyAndSubmitsEachTime)
{
    SampleDocument sample(L"项目一");
    olta::sandbox::UiDocument* uiDocument = sample.openAll();
    ASSERT_NE(uiDocument, nullptr);
    ViewHouseArea house;
    // This view has a UI document, so it passes the subject check, but no model view. It counts as
    // not 3D and hides the view house.
    StandaloneView unmodelled(902, L"无模型", uiDocument, nullptr);

    struct Case {
        const char* name;
        olta::IUiView* view;
        bool shown;
    };
    // The order of the rows is part of the test. The second repeats the first without a change and
    // still has to submit once, and the last follows a shown state, so the view without a model
    // has to hide it.
    const Case cases[] = {
        {"3D", viewAt(uiDocument, 2), true},
        {"3D again", viewAt(uiDocument, 2), true},
        {"plan", viewAt(uiDocument, 0), false},
        {"elevation", viewAt(uiDocument, 1), false},
        {"3D once more", viewAt(uiDocument, 2), true},
        {"no model view", &unmodelled, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int submits = house.area.submitCount();
        notices.clear();
        olta::sandbox::raiseUiViewEvent(2, c.view);
        EXPECT_EQ(house.area.m_requestedVisibility, c.shown);
        EXPECT_EQ(house.area.m_visibility, c.shown);
        EXPECT_EQ(house.area.submitCount(), submits + 1);
        // The view house is submitted without a relayout, unlike a component's area in setVisible,
        // where the submit asks for one.
        EXPECT_FALSE(house.area.lastSubmitRelayout());
        // This is an ASSERT and not an EXPECT because the check after the loop reads the last
        // notice. On an empty list back() would be undefined behaviour.
        ASSERT_EQ(typesOf(notices.views), std::vector<int>{2});
    }
    // A view without a model view is announced without a tooltip.
    EXPECT_EQ(notices.views.back().tooltip, L"");
    EXPECT_TRUE(olta::sandbox::warnings().empty());
}

// The view house is looked up under its name. If other content holds that name, get() gives null
// and the activation must touch neither area, yet still send its notices.
TEST_F(BridgeTest, AnotherContentUnderTheViewHouseNameLeavesTheViewHouseAlone)
{
    SampleDocument sample(L"项目一");
    olta::sandbox::UiDocument* uiDocument = sample.openAll();
    ASSERT_NE(uiDocument, nullptr);
    // Has to come before the impostor: it places what KestViewHouse::get() returns, and that is
    // null once the impostor has taken the name.
    ViewHouseArea house;
    TestContent impostor(L"视野屋");
    ArrangementArea impostorArea(L"冒名区域");
    impostorArea.setContent(&impostor);
    ASSERT_EQ(KestViewHouse::get(), nullptr);

    const int submits = house.area.submitCount();
    notices.clear();
    // The 3D view and the plan are both activated because they would ask for opposite states.
    // Whichever state the view house is in, one of the two would show a wrong switch.
    olta::sandbox::raiseUiViewEvent(2, viewAt(uiDocument, 2));
    olta::sandbox::raiseUiViewEvent(2, viewAt(uiDocument, 0));

    EXPECT_EQ(house.area.submitCount(), submits);
    EXPECT_EQ(impostorArea.submitCount(), 0);
    EXPECT_EQ(typesOf(notices.views), (std::vector<int>{2, 2}));
}

// ---- the view activated after a close -------------------------------------------------------------------

TEST_F(BenchBridgeTest, ClosingTheCurrentViewActivatesThePreviousOneOrATabBesideIt)
{
    // Plan (P), elevation (E) and 3D (T) open in that order, each activated as it opens.
    enum Index : int { P = 0, E = 1, T = 2, None = -1 };
    // Describes the state before the close and the expected successor. The indices refer to the
    // order of opening, which is also the order of the tabs from left to right.
    struct Case {
        const char* name;
        Index activateFirst;   // made current before the close (None: T stays current)
        bool forgetHistory;    // the canvas then knows no previously active view
        Index closed;
        Index activated;
        bool planUnseen;       // the plan opens before the bridge joins: it has no tab
    };
    // The canvas's previously active view comes first, then the tab on the left, then the one on
    // the right. With E closed and the history forgotten, P is chosen although T lies to the
    // right; with P closed there is nothing on the left, so E follows.
    const Case cases[] = {
        // T was the active view before P.
        {"the previously active view", P, false, P, T, false},
        {"the tab to the left", E, true, E, P, false},
        {"the tab to the right of the first tab", P, true, P, E, false},
        {"a view that is not current", None, false, P, None, false},
        {"the only tab", None, true, E, None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleDocument sample(L"项目一");
        // The bridge is away while the plan opens and so never makes a tab for it. When the
        // elevation closes there is no other tab to go to, though the document still has a view.
        if (c.planUnseen)
            leave();
        olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample.document, sample.plan);
        if (c.planUnseen)
            join();
        ASSERT_NE(uiDocument, nullptr);
        olta::sandbox::openUiView(uiDocument, sample.elevation);
        // The row with the unseen plan opens two views only, so index 2 doesn't exist there. Its
        // row may therefore name just P and E.
        if (!c.planUnseen)
            olta::sandbox::openUiView(uiDocument, sample.view3D);
        // A copy of the list, taken before the close, so the indices keep their meaning while the
        // document's own list shrinks.
        const std::vector<olta::IUiView*> views = uiDocument->GetAllUiViews();
        if (c.activateFirst != None) {
            ASSERT_TRUE(platform()->ActivateUiView(views[c.activateFirst], false));
        }
        // Must follow the activation above, which would otherwise give the canvas a new history.
        // After it, only the tabs can decide.
        if (c.forgetHistory)
            kest::sandbox::forgetActiveUiViews();
        // The id is read before the close and -1 stands for no activation. Comparing ids means
        // that no view pointer is needed once the views have changed.
        const int expected = c.activated == None ? -1 : views[c.activated]->GetId();
        const std::size_t before = activations().size();
        const std::size_t closes = documentCloses().size();
        const std::size_t warnings = warningMark();

        ASSERT_TRUE(platform()->CloseUiView(views[c.closed]));

        const std::vector<int> requested(activations().begin() + static_cast<long>(before), activations().end());
        // Exactly one request is allowed. Two would mean that the canvas's choice and the tab
        // bar's choice were both carried out.
        EXPECT_EQ(requested, expected == -1 ? std::vector<int>{} : std::vector<int>{expected});
        if (expected != -1) {
            const olta::IUiView* current = platform()->GetCurrentUiView();
            EXPECT_EQ(current ? current->GetId() : -1, expected);
        }
        EXPECT_EQ(warningsSince(warnings), Strings{});
        // A view is left in every row, so the document must not be asked to close, not even when
        // no successor was found.
        EXPECT_EQ(documentCloses().size(), closes);

        olta::sandbox::closeEverything();
        kest::sandbox::forgetActiveUiViews();
        // The tabs of the closed views go on the next pass of the event loop.
        QCoreApplication::processEvents();
    }
}

// The two sources of a successor are independent. Without the canvas the tab bar still finds the
// left tab; without the tab bar only the canvas's history is left, which is empty here, so nothing
// is activated. Each absence gives one warning.
TEST_F(BenchBridgeTest, WithoutTheCanvasOrTheTabBarTheOtherOneDecides)
{
    struct Case {
        const char* name;
        kest::sandbox::Singleton absent;
        bool activatesLeftTab;
        std::wstring warning;
    };
    const Case cases[] = {
        {"no canvas", kest::sandbox::Singleton::GraphicsCanvas, true, L"The graphics canvas is not valid!"},
        {"no tab bar", kest::sandbox::Singleton::ViewTabBar, false, L"The view tab bar is not valid!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleDocument sample(L"项目一");
        olta::sandbox::UiDocument* uiDocument = sample.openAll();
        ASSERT_NE(uiDocument, nullptr);
        // With the history in place the canvas could name a view by itself, and the row without a
        // tab bar would then activate one.
        kest::sandbox::forgetActiveUiViews();
        kest::sandbox::setAbsent(c.absent, true);
        // The 3D view at index 2 is the current one and will close, so its left neighbour is the
        // elevation at index 1. The id is read while all three are open.
        const int left = viewAt(uiDocument, 1)->GetId();
        const std::size_t before = activations().size();
        const std::size_t warnings = warningMark();

        ASSERT_TRUE(platform()->CloseUiView(viewAt(uiDocument, 2)));

        const std::vector<int> requested(activations().begin() + static_cast<long>(before), activations().end());
        EXPECT_EQ(requested, c.activatesLeftTab ? std::vector<int>{left} : std::vector<int>{});
        EXPECT_EQ(warningsSince(warnings), Strings{c.warning});
        kest::sandbox::setAbsent(c.absent, false);
        olta::sandbox::closeEverything();
        QCoreApplication::processEvents();
    }
}

// ---- the last view closed -------------------------------------------------------------------------------

TEST_F(WindowBridgeTest, TheLastViewClosedClosesTheDocumentAndTheWelcomePageFollowsTheLastDocument)
{
    // The field closed says whether the document is gone afterwards, welcome whether the stage
    // changes. They differ when another document stays open: the close succeeds, but the welcome
    // page isn't shown.
    struct Case {
        const char* name;
        bool otherDocumentOpen;
        bool closeRefused;
        bool closed;
        bool welcome;
    };
    const Case cases[] = {
        {"the only document", false, false, true, true},
        {"another document stays open", true, false, true, false},
        {"the platform refuses the close", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleDocument other(L"项目二");
        if (c.otherDocumentOpen) {
            ASSERT_NE(olta::sandbox::openUiDocument(other.document, other.plan), nullptr);
        }
        SampleDocument sample(L"项目一");
        olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample.document, sample.plan);
        ASSERT_NE(uiDocument, nullptr);
        // The id is kept because the UI document may be gone after the close; from then on only
        // the id is used.
        const int id = uiDocument->GetId();
        olta::sandbox::setRefused(olta::sandbox::Request::CloseUiDocument, c.closeRefused);
        const std::size_t stages = kest::sandbox::workStageHistory().size();
        const std::size_t closes = documentCloses().size();

        ASSERT_TRUE(platform()->CloseUiView(viewAt(uiDocument, 0)));

        // The request is recorded even when the platform refuses it, so each row expects exactly
        // one. A refusal must not make the bridge ask again.
        EXPECT_EQ(std::vector<int>(documentCloses().begin() + static_cast<long>(closes), documentCloses().end()),
                  std::vector<int>{id});
        EXPECT_EQ(kest::test::isOpen(id), !c.closed);
        // The welcome stage is entered only when the close went through and no other document is
        // left. A refused close leaves the document open and the stage unchanged.
        EXPECT_EQ(stagesSince(stages), c.welcome ? std::vector<EWorkStage>{EWorkStage::Welcome}
                                                 : std::vector<EWorkStage>{});
        olta::sandbox::setRefused(olta::sandbox::Request::CloseUiDocument, false);
        olta::sandbox::closeEverything();
    }
    EXPECT_TRUE(olta::sandbox::warnings().empty());
}

// Another party (the platform itself, the host) closes a document: the platform carries the close out, so the
// closed events of its views make the bridge ask for nothing, neither a second close nor a neighbour.
TEST_F(WindowBridgeTest, ADocumentThePlatformClosesIsNotAskedToCloseAgainNorAreItsViewsActivated)
{
    struct Case {
        const char* name;
        bool threeViews;         // else the plan only
        bool requestMeanwhile;   // the framework asks to close it while its views close
    };
    const Case cases[] = {
        {"its only view", false, false},
        {"the current plan with two views beside it", true, false},
        {"the framework asks to close it meanwhile", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleDocument sample(L"项目一");
        olta::sandbox::UiDocument* uiDocument =
            c.threeViews ? sample.openAll() : olta::sandbox::openUiDocument(sample.document, sample.plan);
        ASSERT_NE(uiDocument, nullptr);
        // Makes the plan current, which is the case where its close would normally activate
        // another view. Without this step the empty list of activations below would prove nothing
        // for the rows with three views.
        ASSERT_TRUE(platform()->ActivateUiView(viewAt(uiDocument, 0), false));
        const int id = uiDocument->GetId();
        // Stands in for the framework and listens on the channel of the notices. It is a local of
        // this pass, so its lambda may hold the row and the id by reference.
        kest::sandbox::Receiver framework(kest::NotificationChannel0, [&](kest::INotificationCenterEventArgs* args) {
            auto* notice = static_cast<kest::UiViewEventArgs*>(args->QueryObject(kest::UiViewEventArgs::ClassType()));
            // QueryObject gives no view notice for other kinds of arguments on the channel, hence
            // the null check. Type 4 is the closed notice, so the request arrives in the middle of
            // the platform's own close.
            if (c.requestMeanwhile && notice && notice->type() == 4)
                requestDocument(4, id);
        });
        const std::size_t closes = documentCloses().size();
        const std::size_t activated = activations().size();
        const std::size_t warnings = warningMark();

        ASSERT_TRUE(platform()->CloseUiDocument(id));

        EXPECT_FALSE(kest::test::isOpen(id));
        // The single entry is the test's own call to CloseUiDocument. A second one would come from
        // the bridge, either on the last view's closed event or in answer to the framework's
        // request.
        EXPECT_EQ(std::vector<int>(documentCloses().begin() + static_cast<long>(closes), documentCloses().end()),
                  std::vector<int>{id});
        // Only requests made after the mark count, because the explicit activation of the plan
        // above is in the same record.
        EXPECT_EQ(std::vector<int>(activations().begin() + static_cast<long>(activated), activations().end()),
                  std::vector<int>{});
        EXPECT_EQ(warningsSince(warnings), Strings{});
    }
}

// The framework closes the document when it hears that its last view closed: the bridge, hearing of the view
// after it, finds the document gone and asks for nothing more.
TEST_F(WindowBridgeTest, ADocumentClosedOnItsLastViewsClosedNoticeIsNotAskedToCloseAgain)
{
    SampleDocument sample(L"项目一");
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample.document, sample.plan);
    ASSERT_NE(uiDocument, nullptr);
    const int id = uiDocument->GetId();
    // The receiver closes the document from inside the closed notice, so the bridge finds it gone
    // when its own handling continues. The id is captured, not the UI document, which doesn't
    // outlive this call.
    kest::sandbox::Receiver framework(kest::NotificationChannel0, [id](kest::INotificationCenterEventArgs* args) {
        auto* notice = static_cast<kest::UiViewEventArgs*>(args->QueryObject(kest::UiViewEventArgs::ClassType()));
        if (notice && notice->type() == 4)
            platform()->CloseUiDocument(id);
    });

    ASSERT_TRUE(platform()->CloseUiView(viewAt(uiDocument, 0)));

    EXPECT_FALSE(kest::test::isOpen(id));
    // The whole record is compared, without a mark, as nothing in this test closed a document
    // before. The one entry is the receiver's call.
    EXPECT_EQ(documentCloses(), std::vector<int>{id});
    EXPECT_TRUE(olta::sandbox::warnings().empty());
}

// Whether the platform closes the last view or the user closes its tab, the document closes; without a main
// window there is no welcome page to show.
TEST_F(BridgeTest, WithoutAMainWindowTheLastViewsDocumentClosesAndTheWorkBenchIsMissed)
{
    // Both roads have to end in the same state: one close request, the document gone and one
    // warning about the missing work bench. They differ only in the function that the warning
    // names.
    for (bool throughTheTab : {false, true}) {
        SCOPED_TRACE(throughTheTab ? "the tab's close request" : "the platform's close");
        SampleDocument sample(L"项目一");
        olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample.document, sample.plan);
        ASSERT_NE(uiDocument, nullptr);
        const int id = uiDocument->GetId();
        const std::size_t closes = documentCloses().size();
        const std::size_t warnings = warningMark();
        if (throughTheTab)
            requestView(7, viewAt(uiDocument, 0));
        else
            ASSERT_TRUE(platform()->CloseUiView(viewAt(uiDocument, 0)));
        EXPECT_FALSE(kest::test::isOpen(id));
        EXPECT_EQ(std::vector<int>(documentCloses().begin() + static_cast<long>(closes), documentCloses().end()),
                  std::vector<int>{id});
        EXPECT_EQ(warningsSince(warnings), std::vector<std::wstring>{L"workBnech为空!"});
        // Named after the handler whose road it is: the request's, or the platform event's.
        EXPECT_EQ(warningFunctionsSince(warnings),
                  Names{throughTheTab ? "kest::KestIntegration::onEvent" : "kest::KestIntegration::On"});
    }
}

// ---- components -----------------------------------------------------------------------------------------

TEST_F(BridgeTest, OneComponentPerTypeAndNoNullComponent)
{
    // A type has one slot. A second component for it is refused with an assertion and a null
    // component with a warning; in both cases addComponent returns false and the slot keeps what
    // it had.
    TestComponent first;
    TestComponent second;
    EXPECT_TRUE(bridge()->addComponent(componentType(1), &first));
    EXPECT_EQ(olta::sandbox::assertions().size(), 0u);

    EXPECT_FALSE(bridge()->addComponent(componentType(1), &second));
    EXPECT_EQ(olta::sandbox::assertions().size(), 1u);
    expectAssertions(1);
    EXPECT_EQ(bridge()->componentOf(componentType(1)), &first);

    EXPECT_FALSE(bridge()->addComponent(componentType(2), nullptr));
    // Reading the warnings from 0 covers the whole test so far, so this also shows that the
    // refused duplicate asserted without writing a warning.
    EXPECT_EQ(warningsSince(0), Strings{L"An invalid component!"});
    EXPECT_EQ(bridge()->componentOf(componentType(2)), nullptr);

    // The refused null left slot 2 free, and a component refused for one type may be added under
    // another.
    EXPECT_TRUE(bridge()->addComponent(componentType(2), &second));
    EXPECT_EQ(bridge()->componentOf(componentType(2)), &second);
    EXPECT_EQ(bridge()->componentOf(componentType(3)), nullptr);
    // Still the one assertion from the duplicate: neither the null component nor the lookup of an
    // empty slot adds to it.
    EXPECT_EQ(olta::sandbox::assertions().size(), 1u);
}

TEST_F(BridgeTest, ComponentsHearOfEachChangeToANewActiveDocument)
{
    // Two components under types that aren't neighbours are compared at the end, to show that each
    // registered one hears the same changes in the same order.
    TestComponent first;
    TestComponent second;
    ASSERT_TRUE(bridge()->addComponent(componentType(1), &first));
    ASSERT_TRUE(bridge()->addComponent(componentType(7), &second));
    using Documents = std::vector<olta::IUiDocument*>;

    SampleDocument one(L"项目一");
    olta::sandbox::UiDocument* a = olta::sandbox::openUiDocument(one.document, one.plan);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(first.changes, Documents{a});

    // The same document again is no change; a deactivation is no change to announce.
    olta::sandbox::raiseUiDocumentEvent(1, a);
    // The deactivation is silent for the components, but it clears the remembered document. That
    // is why the same activation, ignored a line earlier, is reported after it.
    olta::sandbox::raiseUiDocumentEvent(3, a);
    EXPECT_EQ(first.changes, Documents{a});
    // After the deactivation the same document is new again.
    olta::sandbox::raiseUiDocumentEvent(1, a);
    EXPECT_EQ(first.changes, (Documents{a, a}));

    SampleDocument two(L"项目二");
    olta::sandbox::UiDocument* b = olta::sandbox::openUiDocument(two.document, two.plan);
    ASSERT_NE(b, nullptr);
    // Opening the second document has made it the active one, which adds b. Activating a view of
    // the first switches back and adds a, so the list grows from a, a to a, a, b, a.
    ASSERT_TRUE(platform()->ActivateUiView(viewAt(a, 0), false));
    EXPECT_EQ(first.changes, (Documents{a, a, b, a}));
    EXPECT_EQ(second.changes, first.changes);

    // Other events change nothing.
    for (int type : {0, 2, 4, 5, 6})
        olta::sandbox::raiseUiDocumentEvent(type, b);
    EXPECT_EQ(first.changes, (Documents{a, a, b, a}));
}

// The components are the host's: one that throws leaves the others hearing of the change, and one that closes
// the document leaves no later component handed a destroyed document.
TEST_F(BridgeTest, AComponentThatThrowsOrClosesTheDocumentLeavesTheOthersSound)
{
    // The three ways a component can disturb the round: with a std::exception, whose text is
    // logged, with something else, which has no text, and by destroying the document that is being
    // announced.
    enum class Reaction { Throws, ThrowsNonStd, ClosesTheDocument };
    const struct {
        const char* name;
        Reaction reaction;
    } cases[] = {{"throws", Reaction::Throws}, {"throws, not a std::exception", Reaction::ThrowsNonStd},
                 {"closes the document", Reaction::ClosesTheDocument}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The bridge is given plain pointers. Holding the components through unique_ptr keeps
        // their addresses fixed while the vector grows; stored by value they would move.
        std::vector<std::unique_ptr<TestComponent>> components;
        // Gets one entry from each checking component that was called: true if the platform still
        // lists the document it was handed. Any false means that a component heard of a document
        // already gone.
        std::vector<bool> handedAListedDocument;
        for (std::uint8_t type = 1; type <= 4; ++type) {
            components.push_back(std::make_unique<TestComponent>());
            components.back()->reaction = [&handedAListedDocument](olta::IUiDocument* uiDocument) {
                // A component reads what it is handed (a destroyed document shows under the sanitizer).
                handedAListedDocument.push_back(platform()->GetUiDocumentById(uiDocument->GetId()) == uiDocument);
            };
            ASSERT_TRUE(bridge()->addComponent(componentType(type), components.back().get()));
        }
        // The second of four components, so one was added before it and two after it. Its checking
        // reaction is replaced, which is why it never adds an entry to the list.
        TestComponent& odd = *components[1];
        odd.reaction = [&c](olta::IUiDocument* uiDocument) {
            if (c.reaction == Reaction::Throws)
                throw std::runtime_error("组件失败");
            // An int isn't derived from std::exception, so a handler for that class alone would
            // let it through to the platform.
            if (c.reaction == Reaction::ThrowsNonStd)
                throw 3;
            platform()->CloseUiDocument(uiDocument->GetId());
        };
        const std::size_t warnings = kest::test::warningMark();

        SampleDocument sample(L"项目一");
        // The change is announced while the document opens, so an exception that left the bridge
        // would surface in this call.
        EXPECT_NO_THROW(olta::sandbox::openUiDocument(sample.document, sample.plan));

        EXPECT_EQ(odd.changes.size(), 1u);
        EXPECT_EQ(std::count(handedAListedDocument.begin(), handedAListedDocument.end(), false), 0);
        const std::vector<std::wstring> written = kest::test::warningsSince(warnings);
        switch (c.reaction) {
        case Reaction::Throws:
        case Reaction::ThrowsNonStd:
            // Four components minus the odd one gives 3 entries. Fewer would mean that the throw
            // ended the round for those still to come.
            EXPECT_EQ(handedAListedDocument.size(), 3u) << "every other component heard of it";
            EXPECT_EQ(written, std::vector<std::wstring>{c.reaction == Reaction::Throws
                                                             ? L"A component failed: 组件失败"
                                                             : L"A component failed"});
            break;
        case Reaction::ClosesTheDocument:
            // No number of calls is demanded here. What counts is that the document is gone and
            // that the check above found no component handed an unlisted one.
            EXPECT_TRUE(platform()->GetAllUiDocuments().empty());
            break;
        }
        olta::sandbox::closeEverything();
        restorePristineBridge();  // the components go with this pass
    }
}

// ---- visibility of components' areas --------------------------------------------------------------------

enum class Placement { NoComponent, NoContent, NotPlaced, Area, FloatingWithOwner, FloatingWithoutOwner };

// A component of type 1 whose content lies as the placement says, in an area with an owner for floating.
struct PlacedComponent {
    // The content is declared before the component, so its address is already that of a built
    // object when the component receives it. NoContent hands over null instead, while the
    // component itself is still added.
    explicit PlacedComponent(Placement placement)
        : content(L"测试内容"), component(placement == Placement::NoContent ? nullptr : &content)
    {
        if (placement != Placement::NoComponent)
            KestIntegration::get()->addComponent(componentType(1), &component);
        // NotPlaced adds the component but skips this step, so its content exists without lying in
        // any area.
        if (placement == Placement::Area || placement == Placement::FloatingWithOwner ||
            placement == Placement::FloatingWithoutOwner)
            area.setContent(&content);
        if (placement == Placement::FloatingWithOwner)
            area.setFloating(true, &owner);
        if (placement == Placement::FloatingWithoutOwner)
            area.setFloating(true, nullptr);
    }

    TestContent content;
    TestComponent component;
    // Declared before the area so that it is destroyed after it: a floating area has been given a
    // pointer to its owner.
    ArrangementArea owner{L"所属区域"};
    ArrangementArea area{L"测试区域"};
};

// For a docked area its own visibility counts; for a floating one the owner's does, and without an
// owner the answer is false. Only missing content gives a warning; a missing component or an
// unplaced content is simply not visible.
TEST_F(BridgeTest, AComponentIsVisibleAsItsAreaOrAFloatingAreasOwner)
{
    struct Case {
        const char* name;
        Placement placement;
        // The rows for placed content set the area and its owner to opposite values wherever both
        // exist, so reading the wrong one of the two gives the wrong answer.
        bool areaVisible;
        bool ownerVisible;
        bool visible;
        Strings warnings;
    };
    const Case cases[] = {
        {"no component", Placement::NoComponent, true, true, false, {}},
        {"no content", Placement::NoContent, true, true, false, {L"pArrangementAreaContent无效"}},
        {"content not placed", Placement::NotPlaced, true, true, false, {}},
        {"visible area", Placement::Area, true, false, true, {}},
        {"hidden area", Placement::Area, false, true, false, {}},
        {"floating, owner hidden", Placement::FloatingWithOwner, true, false, false, {}},
        {"floating, owner visible", Placement::FloatingWithOwner, false, true, true, {}},
        {"floating, owner gone", Placement::FloatingWithoutOwner, true, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            PlacedComponent placed(c.placement);
            placed.area.m_visibility = c.areaVisible;
            placed.owner.m_visibility = c.ownerVisible;
            const std::size_t warnings = warningMark();
            EXPECT_EQ(bridge()->isVisible(componentType(1)), c.visible);
            EXPECT_EQ(warningsSince(warnings), c.warnings);
            // The expected list is as long as the list of warnings: empty for most rows, one name
            // for the row without content.
            EXPECT_EQ(warningFunctionsSince(warnings), Names(c.warnings.size(), "kest::KestIntegration::isVisible"));
        }
        // The next row adds a component of type 1 again, which the bridge would refuse as a
        // duplicate if it still had this one.
        restorePristineBridge();
    }
}

// setVisible picks the area the same way isVisible does: the area itself, or a floating area's
// owner. It compares the new value with the requested visibility and submits only if they differ.
TEST_F(BridgeTest, SetVisibleSubmitsTheAreaThatCountsOnlyOnAChange)
{
    struct Case {
        const char* name;
        Placement placement;
        bool requested;      // the requested visibility before
        bool value;
        // At most one of the two flags is true in a row. Both are false when nothing changes or
        // when there is no area that counts.
        bool areaSubmitted;  // else the owner, when one is
        bool ownerSubmitted;
        Strings warnings;
    };
    const Case cases[] = {
        {"hide a shown area", Placement::Area, true, false, true, false, {}},
        {"show a hidden area", Placement::Area, false, true, true, false, {}},
        {"show a shown area", Placement::Area, true, true, false, false, {}},
        {"hide a hidden area", Placement::Area, false, false, false, false, {}},
        {"floating: its owner", Placement::FloatingWithOwner, true, false, false, true, {}},
        {"floating, owner gone", Placement::FloatingWithoutOwner, true, false, false, false, {}},
        {"content not placed", Placement::NotPlaced, true, false, false, false, {}},
        {"no content", Placement::NoContent, true, false, false, false, {L"pArrangementAreaContent无效"}},
        {"no component", Placement::NoComponent, true, false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            PlacedComponent placed(c.placement);
            // Area and owner start with the same request, so a submit to the wrong one would be
            // just as much a change and show in its count.
            placed.area.m_requestedVisibility = c.requested;
            placed.owner.m_requestedVisibility = c.requested;
            const std::size_t warnings = warningMark();

            bridge()->setVisible(componentType(1), c.value);

            // The count is compared with 1 and not with a mark, as the areas are new in each row.
            // This also relies on placing the content and making the area float not submitting
            // anything.
            EXPECT_EQ(placed.area.submitCount(), c.areaSubmitted ? 1 : 0);
            EXPECT_EQ(placed.owner.submitCount(), c.ownerSubmitted ? 1 : 0);
            // The area that wasn't submitted has to keep its old request. For the floating row,
            // the owner goes from true to false while the area stays at true.
            EXPECT_EQ(placed.area.m_requestedVisibility, c.areaSubmitted ? c.value : c.requested);
            EXPECT_EQ(placed.owner.m_requestedVisibility, c.ownerSubmitted ? c.value : c.requested);
            if (c.areaSubmitted) {
                // The submit asks for a relayout here, and the visibility in force must already
                // have followed the request when setVisible returns.
                EXPECT_TRUE(placed.area.lastSubmitRelayout());
                EXPECT_EQ(placed.area.m_visibility, c.value);
            }
            if (c.ownerSubmitted) {
                EXPECT_TRUE(placed.owner.lastSubmitRelayout());
                EXPECT_EQ(placed.owner.m_visibility, c.value);
            }
            EXPECT_EQ(warningsSince(warnings), c.warnings);
            EXPECT_EQ(warningFunctionsSince(warnings), Names(c.warnings.size(), "kest::KestIntegration::setVisible"));
        }
        restorePristineBridge();
    }
}

} // namespace
