// The main window: what it builds and joins, in which order, what it leaves, and its window operations.
#include "KestMainWindow.h"

#include "KestDisplayManager.h"
#include "KestExtensionUtils.h"
#include "SandboxTest.h"
#include "TestHelpers.h"

#include <kest/AppearanceSetting.h>
#include <kest/EventArgs.h>
#include <kest/NotificationCenter.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/Control.h>
#include <olta/BehaviorConfig.h>
#include <olta/IUiManager.h>
#include <olta/StringUtil.h>
#include <olta/sandbox/Control.h>

#include <QGuiApplication>
#include <QMainWindow>
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using kest::EWorkStage;
using kest::KestMainWindow;
using olta::sandbox::EventSourceKind;
using olta::sandbox::Service;

namespace {

// Shared fixture for the window tests. Since the window under test comes from makeWindow as a
// unique_ptr, a test can run the destructor mid-body with reset() and then inspect what teardown
// left behind.
class KestMainWindowTest : public kest::test::SandboxTest {
protected:
    // The first argument ends up as the last part of the bench's configurations directory, which a
    // later test compares, so changing the literal here breaks that test.
    std::unique_ptr<KestMainWindow> makeWindow()
    {
        return std::make_unique<KestMainWindow>(L"Configurations", L"unused", L"Product");
    }
};

// Counts whoever is on the channel, not just the window's own objects, so the tests compare it
// with a count taken earlier instead of with a fixed number.
std::size_t channelSize(int channel)
{
    return kest::NotificationCenter::get()->subscribers(channel).size();
}

// A receiver on channel 1 samples the static access points at two moments of the construction, and
// the sandbox's records are then compared with what a finished window must have joined.
TEST_F(KestMainWindowTest, JoinsItsSourcesBeforeTheWorkBenchInitialisesAndSetsStageOneLast)
{
    // Taken before the observer below exists, which is why the expected size later adds 1 for the
    // observer and 3 for the window's parts.
    const std::size_t channelBefore = channelSize(1);
    // While the window is being built, its access points must not hand out half-built objects.
    bool accessPointsNullDuringInitialize = false;
    // Like the flag above it, this starts as false, so an event that does not arrive fails the
    // test just as a wrong state would.
    bool windowWholeAtStageOne = false;
    // The lambda writes to the two flags by reference, so the observer must be declared after
    // them. It must also precede makeWindow, because the events of interest are sent during
    // construction.
    kest::sandbox::Receiver observer(1, [&](kest::INotificationCenterEventArgs* args) {
        // The configuration request arrives while the work bench initialises, and at that moment
        // both access points must still answer null.
        if (args->QueryObject(kest::ConfigurationsEventArgs::ClassType()))
            accessPointsNullDuringInitialize = !KestMainWindow::workBench() && !KestMainWindow::displayManager();
        // By the time the stage switch is announced, both access points must be set, so setting
        // the stage has to stay the last step of the construction.
        if (args->QueryObject(kest::WorkStagePostSwitchedEventArgs::ClassType()))
            windowWholeAtStageOne = KestMainWindow::workBench() && KestMainWindow::displayManager();
    });

    auto window = makeWindow();

    EXPECT_TRUE(accessPointsNullDuringInitialize);
    EXPECT_TRUE(windowWholeAtStageOne);
    // The whole history is compared, so a second switch, even to the same stage, would fail here.
    EXPECT_EQ(kest::sandbox::workStageHistory(), std::vector<EWorkStage>{EWorkStage::Startup});
    EXPECT_EQ(kest::sandbox::frameworkCalls().initialize, 1);

    // Prompt, display manager, then the window itself join channel 1, after the observer.
    const auto subscribers = kest::NotificationCenter::get()->subscribers(1);
    // Asserted rather than expected because the next check indexes from the end of the list.
    ASSERT_EQ(subscribers.size(), channelBefore + 1 + 3);
    // With the joining order prompt, display manager, window, the display manager is second from
    // the end. The cast selects its event handler base, whose address is the one the channel
    // holds.
    EXPECT_EQ(subscribers[subscribers.size() - 2],
              static_cast<kest::INotificationCenterEventHandler*>(KestMainWindow::displayManager()));

    // One expected row per event source, where handlers is the total on that source and not the
    // window's share.
    struct Joined {
        EventSourceKind source;
        std::size_t handlers;  // the display manager counts too
    };
    // Document and UiDocument count 2 because the window and the display manager both join them.
    // UiView has the display manager alone, while Application and SelectionChange have the window
    // alone.
    for (const Joined& joined : {Joined{EventSourceKind::Application, 1}, Joined{EventSourceKind::Document, 2},
                                 Joined{EventSourceKind::UiDocument, 2}, Joined{EventSourceKind::UiView, 1},
                                 Joined{EventSourceKind::SelectionChange, 1}}) {
        SCOPED_TRACE(static_cast<int>(joined.source));
        EXPECT_EQ(olta::sandbox::handlerCount(joined.source), joined.handlers);
    }
    EXPECT_EQ(olta::sandbox::journalReceivers().size(), 1u);
    EXPECT_TRUE(olta::sandbox::warnings().empty());
}

// The work bench asks for its configuration and its dynamic panels while it initialises: the window must
// already be listening then.
TEST_F(KestMainWindowTest, AnswersTheRequestsTheWorkBenchSendsWhileItInitialises)
{
    auto window = makeWindow();
    // The bench is read after construction, but the values checked below were delivered by the
    // window's handlers during the bench's own initialisation. A window that joined channel 1 too
    // late would leave them unanswered.
    const kest::WorkBench* bench = KestMainWindow::workBench();
    ASSERT_TRUE(bench->isInitialized());
    EXPECT_EQ(bench->configurationsDirectory(), kest::applicationDirectory() + L"Configurations");
    // Vector equality also fixes the order of the panels, not just which ones are there.
    EXPECT_EQ(bench->dynamicPanelNames(),
              (std::vector<std::wstring>{L"1st_DynamicPanel", L"2nd_DynamicPanel", L"ActionDialog"}));
}

// Reduces the sandbox's change log to its texts, where a plus marks a join and a minus marks a
// leave. The log runs through the whole test, so after a teardown the joins still stand in front.
std::vector<std::string> subscriptionOrder()
{
    std::vector<std::string> order;
    for (const olta::sandbox::SubscriptionChange& change : olta::sandbox::subscriptionChanges())
        order.push_back(change.what);
    return order;
}

// Checks the joins first, then destroys the window and checks only the entries that the teardown
// appended.
TEST_F(KestMainWindowTest, JoinsAndLeavesThePlatformInItsOrder)
{
    auto window = makeWindow();
    // The display manager first (built before the window joins anything), then the window's own handlers with
    // the journal filter registered between the document and the UI-document sources.
    const std::vector<std::string> joined = {"+UiDocument",  "+UiView",          "+Document",   "+Application",
                                             "+Document",    "+JournalReceiver", "+UiDocument", "+SelectionChange"};
    EXPECT_EQ(subscriptionOrder(), joined);
    const auto& changes = olta::sandbox::subscriptionChanges();
    // Entry 1 is "+UiView", which belongs to the display manager. The cast yields the address of
    // its view handler base, as that is the pointer recorded for this subscription.
    EXPECT_EQ(changes[1].subscriber, static_cast<const olta::IUiViewEventHandler*>(KestMainWindow::displayManager()));
    // Entry 5 is "+JournalReceiver", so the object recorded there must be the one the journal now
    // holds.
    EXPECT_EQ(changes[5].subscriber, olta::sandbox::journalReceivers().front());

    window.reset();
    // The window leaves before it destroys the display manager, which then leaves in its turn.
    std::vector<std::string> order = subscriptionOrder();
    // Drops the eight joins checked above, leaving just the entries written by the destructor.
    // This relies on the log growing at its end.
    order.erase(order.begin(), order.begin() + static_cast<long>(joined.size()));
    // The first five entries are the window's and the last three the display manager's. The window
    // does not mirror its joining order exactly: it leaves the UI documents before the journal,
    // though it joined them after it.
    EXPECT_EQ(order, (std::vector<std::string>{"-Application", "-Document", "-UiDocument", "-JournalReceiver",
                                               "-SelectionChange", "-UiDocument", "-UiView", "-Document"}));
}

// The welcome page is filled as part of building the window, so the panel is checked without a
// call to Initialize.
TEST_F(KestMainWindowTest, FillsTheWelcomePageWithTheTwoProjectCommands)
{
    auto window = makeWindow();
    const kest::WelcomePanel* panel = KestMainWindow::workBench()->welcomePanel();
    // The checks below dereference the panel, so a missing one must end the test here.
    ASSERT_NE(panel, nullptr);

    EXPECT_EQ(olta::any_cast<std::wstring>(panel->newDocumentPayload()), L"zvNewProjectCmd");
    EXPECT_EQ(olta::any_cast<std::wstring>(panel->openLocalDocumentPayload()), L"zvOpenProjectCmd");
    EXPECT_EQ(panel->m_newDocumentCaption, L"新建文档");
    EXPECT_EQ(panel->m_newDocumentDescription, L"从样板新建一个项目");
    EXPECT_EQ(panel->m_openLocalDocumentCaption, L"打开");
    EXPECT_EQ(panel->m_openLocalDocumentDescription, L"打开本地的项目文件");
    // The first text is passed as it is, not translated.
    for (const auto& translation : olta::sandbox::translations())
        EXPECT_NE(translation.text, L"新建文档");
}

// Compares the state after teardown with the state before construction. A handler left behind
// would keep a pointer to a destroyed object and be called at the next event.
TEST_F(KestMainWindowTest, TeardownLeavesEveryChannelAndSource)
{
    // Must be read before the window is built, otherwise the window's own subscribers would be
    // part of the baseline.
    const std::size_t channelBefore = channelSize(1);
    auto window = makeWindow();
    window.reset();

    EXPECT_EQ(channelSize(1), channelBefore);
    for (EventSourceKind source : {EventSourceKind::Application, EventSourceKind::Document, EventSourceKind::UiDocument,
                                   EventSourceKind::UiView, EventSourceKind::SelectionChange})
        EXPECT_EQ(olta::sandbox::handlerCount(source), 0u) << static_cast<int>(source);
    EXPECT_TRUE(olta::sandbox::journalReceivers().empty());
    // The bench's own global access point must be cleared too, so the bench may not outlive the
    // window.
    EXPECT_EQ(kest::WorkBench::get(), nullptr);
    EXPECT_TRUE(olta::sandbox::warnings().empty());
}

// A missing platform service or event source: the step is skipped with a warning, when the window is built and
// again when it is destroyed, and everything else still works.
struct MissingPiece {
    // Serves both the printed form and the generated test name, so it must be unique in the table
    // and made of characters that a GoogleTest name accepts.
    const char* name;
    // Called with true before the window is built and with false after it is destroyed.
    std::function<void(bool)> setMissing;
    // The exact message, expected once from the constructor and once more from the destructor.
    std::wstring warning;
    EventSourceKind stillJoined;  // a source the window must join all the same
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of MissingPiece. Without it a failing case would be printed as raw bytes.
void PrintTo(const MissingPiece& piece, std::ostream* out)
{
    *out << "{missing " << piece.name << ", warns \"" << olta::StringUtil::ToString(piece.warning)
         << "\", still joins source " << static_cast<int>(piece.stillJoined) << "}";
}

class KestMainWindowMissingServiceTest : public KestMainWindowTest,
                                         public ::testing::WithParamInterface<MissingPiece> {};

// The piece stays missing through the window's whole life, so the same gap is met twice: the
// warning count goes from 1 after construction to 2 after teardown.
TEST_P(KestMainWindowMissingServiceTest, IsSkippedWithAWarningInConstructionAndTeardown)
{
    const MissingPiece& piece = GetParam();
    // Has to come before makeWindow, since the constructor is what looks the services and sources
    // up.
    piece.setMissing(true);
    auto window = makeWindow();

    EXPECT_EQ(olta::sandbox::warningCount(piece.warning), 1u);
    EXPECT_NE(KestMainWindow::workBench(), nullptr);
    // At least one handler and not an exact number, because some sources are also joined by the
    // display manager.
    EXPECT_GE(olta::sandbox::handlerCount(piece.stillJoined), 1u);

    window.reset();
    EXPECT_EQ(olta::sandbox::warningCount(piece.warning), 2u);
    // Given back only after the teardown, so that the destructor has to cope with the gap as well.
    piece.setMissing(false);
    EXPECT_EQ(olta::sandbox::handlerCount(piece.stillJoined), 0u);

    // The records name the functions that join and leave the sources, not the helper that looks them up.
    std::vector<std::string> functions;
    // Other messages are passed over, as the missing piece may be reported in different words
    // elsewhere.
    for (const olta::sandbox::WarningRecord& warning : olta::sandbox::warnings()) {
        if (warning.message != piece.warning)
            continue;
        functions.push_back(warning.function);
        EXPECT_EQ(warning.file, "Component/KestMainWindow.cpp");
    }
    // Exactly two records in this order, both naming members of the implementation class.
    EXPECT_EQ(functions, (std::vector<std::string>{"kest::KestMainWindowImpl::KestMainWindowImpl",
                                                   "kest::KestMainWindowImpl::~KestMainWindowImpl"}));
}

// A service row takes away the manager, an event row only the event source it hands out. Each row
// names a different source as still joined: without the document manager, for example, the
// UI-document source must still get its handlers.
INSTANTIATE_TEST_SUITE_P(
    Pieces, KestMainWindowMissingServiceTest,
    ::testing::Values(
        MissingPiece{"application", [](bool m) { olta::sandbox::setServiceAbsent(Service::Application, m); },
                     L"pApplication为空", EventSourceKind::SelectionChange},
        MissingPiece{"applicationEvent",
                     [](bool m) { olta::sandbox::setEventSourceAbsent(EventSourceKind::Application, m); },
                     L"pApplicationEvent为空", EventSourceKind::Document},
        MissingPiece{"documentManager", [](bool m) { olta::sandbox::setServiceAbsent(Service::DocumentManager, m); },
                     L"pDocumentManager为空", EventSourceKind::UiDocument},
        MissingPiece{"documentEvent", [](bool m) { olta::sandbox::setEventSourceAbsent(EventSourceKind::Document, m); },
                     L"pDocumentEvent为空", EventSourceKind::Application},
        MissingPiece{"uiDocumentViewManager",
                     [](bool m) { olta::sandbox::setServiceAbsent(Service::UiDocumentViewManager, m); },
                     L"pUIDocViewManager为空", EventSourceKind::SelectionChange},
        MissingPiece{"uiDocumentEvent",
                     [](bool m) { olta::sandbox::setEventSourceAbsent(EventSourceKind::UiDocument, m); },
                     L"pUiDocumentEvent为空", EventSourceKind::UiView},
        MissingPiece{"selection", [](bool m) { olta::sandbox::setServiceAbsent(Service::Selection, m); },
                     L"pSelection为空", EventSourceKind::Application},
        MissingPiece{"selectionEvent",
                     [](bool m) { olta::sandbox::setEventSourceAbsent(EventSourceKind::SelectionChange, m); },
                     L"pSelectionChangeEvent为空", EventSourceKind::UiDocument}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The second window must neither take over the registration nor give it up when it is destroyed,
// so the first window's objects are compared before and after both events.
TEST_F(KestMainWindowTest, ASecondWindowStaysInertAndLeavesTheFirstRegistered)
{
    auto first = makeWindow();
    kest::WorkBench* bench = KestMainWindow::workBench();
    kest::KestDisplayManager* displays = KestMainWindow::displayManager();
    // Taken with the first window already joined, so any subscription by the second would raise
    // the count.
    const std::size_t channelBefore = channelSize(1);
    const auto historyBefore = kest::sandbox::workStageHistory();

    auto second = makeWindow();
    // This warning comes from the outer class, unlike the missing-piece warnings, which the
    // implementation class raises.
    EXPECT_TRUE(olta::sandbox::hasWarning(L"Only allow that one KestMainWindow instance exists, anytime!",
                                          "kest::KestMainWindow::KestMainWindow"));
    EXPECT_EQ(KestMainWindow::get(), first.get());
    EXPECT_EQ(KestMainWindow::workBench(), bench);
    EXPECT_EQ(KestMainWindow::displayManager(), displays);
    EXPECT_EQ(channelSize(1), channelBefore);

    // Every operation of the inert window does nothing and answers a neutral value.
    EXPECT_EQ(second->GetApplicationWindowId(), 0u);
    EXPECT_FALSE(second->Initialize());
    second->Show();
    second->Hide();
    second->ShowMaximized();
    second->ShowMinimized();
    second->ActivateWindow();
    second->ShowApplyOrCancelGui(L"prompt", L"apply", L"cancel");
    second->HideApplyOrCancelGui();
    EXPECT_EQ(kest::sandbox::workStageHistory(), historyBefore);
    // Adding the three counters checks them at once: a single call that got through would make the
    // sum 1.
    EXPECT_EQ(kest::sandbox::frameworkCalls().showMaximized + kest::sandbox::frameworkCalls().showMinimized +
                  kest::sandbox::frameworkCalls().activateWindow,
              0);
    // Show has no counter in the sum above, so its effect is checked on the first window's bench
    // instead.
    EXPECT_FALSE(bench->qtWidget()->isVisible());

    second.reset();
    // One warning from the constructor plus one from the destructor.
    EXPECT_EQ(olta::sandbox::warningCount(L"Only allow that one KestMainWindow instance exists, anytime!"), 2u);
    EXPECT_TRUE(olta::sandbox::hasWarning(L"Only allow that one KestMainWindow instance exists, anytime!",
                                          "kest::KestMainWindow::~KestMainWindow"));
    // The inert window's destructor must not clear the static instance, or the first window would
    // become unreachable while still alive.
    EXPECT_EQ(KestMainWindow::get(), first.get());
    EXPECT_EQ(KestMainWindow::workBench(), bench);
}

TEST_F(KestMainWindowTest, AfterTheWindowIsDestroyedGetWarnsAndANewWindowRegistersAgain)
{
    // The temporary owner builds and destroys the window in one statement, so the rest starts with
    // no window at all.
    makeWindow().reset();
    EXPECT_TRUE(KestMainWindow::kestEnabled());
    EXPECT_TRUE(olta::sandbox::warnings().empty());

    // The two part accessors answer null in silence, whereas get() warns. The check for no
    // warnings therefore has to stand before the call to get().
    EXPECT_EQ(KestMainWindow::workBench(), nullptr);
    EXPECT_EQ(KestMainWindow::displayManager(), nullptr);
    EXPECT_TRUE(olta::sandbox::warnings().empty());
    EXPECT_EQ(KestMainWindow::get(), nullptr);
    EXPECT_TRUE(olta::sandbox::hasWarning(
        L"Why do you use the KestMainWindow instance before created?This is not reasonable!!!",
        "kest::KestMainWindow::get"));

    // Works only because the destructor gave up the registration; otherwise this window would be
    // as inert as a second one.
    auto again = makeWindow();
    EXPECT_EQ(KestMainWindow::get(), again.get());
    EXPECT_NE(KestMainWindow::workBench(), nullptr);
    EXPECT_TRUE(KestMainWindow::kestEnabled());
}

TEST_F(KestMainWindowTest, QueryObjectAnswersOnlyForItsOwnType)
{
    auto window = makeWindow();
    EXPECT_STREQ(KestMainWindow::ClassType(), "KestMainWindow");
    EXPECT_EQ(window->ObjectKind(), KestMainWindow::ClassType());
    EXPECT_EQ(window->QueryObject(KestMainWindow::ClassType()), window.get());
    EXPECT_EQ(window->QueryObject(nullptr), nullptr);
    // Identity is the interned address, not the text.
    const std::string sameText = "KestMainWindow";
    EXPECT_EQ(window->QueryObject(sameText.c_str()), nullptr);
    EXPECT_EQ(window->QueryObject(kest::KestDisplayManager::ClassType()), nullptr);
}

TEST_F(KestMainWindowTest, DocumentAndViewTypeNames)
{
    auto window = makeWindow();
    olta::sandbox::Document* document = olta::sandbox::createDocument(L"住宅楼");
    olta::sandbox::ModelView* plan = document->addModelView(L"一层平面", olta::BuiltInViewType::Plan, L"平面");
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(document, plan);
    ASSERT_NE(uiDocument, nullptr);

    EXPECT_EQ(window->GetDocumentName(uiDocument), L"住宅楼");
    // A real view and a null one both give an empty name, and neither counts as an error, as the
    // warning check below shows.
    EXPECT_EQ(window->GetViewTypeDisplayName(plan), L"");
    EXPECT_EQ(window->GetViewTypeDisplayName(nullptr), L"");
    EXPECT_TRUE(olta::sandbox::warnings().empty());

    olta::sandbox::UiDocument withoutDocument(99, nullptr);
    EXPECT_EQ(window->GetDocumentName(&withoutDocument), L"");
    EXPECT_EQ(window->GetDocumentName(nullptr), L"");
    // One warning for the UI document without a document and one for the null pointer.
    EXPECT_EQ(olta::sandbox::warningCount(L"An invalid pDoc!"), 2u);
}

TEST_F(KestMainWindowTest, OffersNoPlatformRefreshEvent)
{
    auto window = makeWindow();
    EXPECT_EQ(window->GetPlatformUiRefreshedEvent(), nullptr);
    // The answer must be null with assertions switched off and with them switched on, so the call
    // is made in both states.
    olta::sandbox::setAssertEnabled(true);
    EXPECT_EQ(window->GetPlatformUiRefreshedEvent(), nullptr);
    expectAssertions(2);

    const auto& assertions = olta::sandbox::assertions();
    // The lines below index both records, so their number must hold first.
    ASSERT_EQ(assertions.size(), 2u);
    EXPECT_EQ(assertions[0].expression, "false");
    EXPECT_FALSE(assertions[0].throughHelper);
    EXPECT_TRUE(assertions[1].throughHelper);
    EXPECT_EQ(assertions[1].function, "kest::KestMainWindow::GetPlatformUiRefreshedEvent");
}

TEST_F(KestMainWindowTest, InitializeShowsTheWelcomePageWhateverIsOpen)
{
    auto window = makeWindow();
    olta::sandbox::Document* document = olta::sandbox::createDocument(L"D");
    olta::sandbox::openUiDocument(document, document->addModelView(L"P", olta::BuiltInViewType::Plan, L"平面"));
    // The open document has moved the bench to the working stage. Without this precondition the
    // later check for the welcome stage would not show that Initialize overrides an open document.
    ASSERT_EQ(KestMainWindow::workBench()->m_workStage, EWorkStage::Working);

    // The application font is shared by the whole process, so it is put back at the end. The
    // checks in between are non-fatal, so the restoring line is still reached when one fails.
    const QFont fontBefore = QGuiApplication::font();
    // A marker value that differs from -1, so the -1 found afterwards must have been written by
    // Initialize.
    kest::AppearanceSetting::setFontFamilyId(77);
    kest::AppearanceSetting::s_fontSize = 17;

    EXPECT_TRUE(window->Initialize());

    // The font resource belongs to the host; without it the failure id is passed on.
    EXPECT_EQ(kest::AppearanceSetting::fontFamilyId(), -1);
    EXPECT_EQ(QGuiApplication::font().pixelSize(), 17);
    EXPECT_EQ(kest::sandbox::workStageHistory().back(), EWorkStage::Welcome);
    EXPECT_EQ(KestMainWindow::workBench()->m_workStage, EWorkStage::Welcome);
    QGuiApplication::setFont(fontBefore);
}

TEST_F(KestMainWindowTest, InHouseModeFollowsTheExactProductType)
{
    struct Case {
        std::wstring productType;
        bool inHouse;
    };
    // The comparison is exact: other letter case, a trailing space and an empty value all count as
    // not in house.
    for (const Case& c : {Case{L"InHourseMode", true}, Case{L"inhoursemode", false}, Case{L"InHourseMode ", false},
                          Case{L"PublicMode", false}, Case{L"", false}}) {
        SCOPED_TRACE(olta::StringUtil::ToString(c.productType));
        olta::sandbox::setBehaviorConfigValue(olta::BehaviorConfigRecordNames::ProductType, c.productType);
        // Built after the setting is written and destroyed at the end of each pass, because only
        // one window can be registered at a time.
        auto window = makeWindow();
        EXPECT_EQ(KestMainWindow::inHourseMode(), c.inHouse);
        // The bench's own flag is compared after Initialize, while the static answer is already
        // right once the window is built.
        window->Initialize();
        EXPECT_EQ(KestMainWindow::workBench()->m_inHouse, c.inHouse);
    }
}

TEST_F(KestMainWindowTest, WindowOperationsReachTheWorkBench)
{
    auto window = makeWindow();
    kest::WorkBench* bench = KestMainWindow::workBench();
    EXPECT_EQ(window->GetApplicationWindowId(), bench->windowId());
    // An inert window answers 0, so a non-zero id shows that the call reached a real bench.
    EXPECT_NE(window->GetApplicationWindowId(), 0u);

    window->Show();
    EXPECT_TRUE(bench->qtWidget()->isVisible());
    window->Hide();
    EXPECT_FALSE(bench->qtWidget()->isVisible());

    window->ShowMaximized();
    window->ShowMinimized();
    window->ActivateWindow();
    // Each operation must be forwarded exactly once and to its own counterpart; two swapped calls
    // of one kind would give 2 and 0.
    EXPECT_EQ(kest::sandbox::frameworkCalls().showMaximized, 1);
    EXPECT_EQ(kest::sandbox::frameworkCalls().showMinimized, 1);
    EXPECT_EQ(kest::sandbox::frameworkCalls().activateWindow, 1);
}

} // namespace
