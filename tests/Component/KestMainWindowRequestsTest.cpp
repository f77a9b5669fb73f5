// The main window's answers to the framework's requests on channel 1 and its following of platform events.
#include "KestMainWindow.h"

#include "KestExtensionUtils.h"
#include "SandboxTest.h"
#include "TestHelpers.h"

#include <kest/AppearanceSetting.h>
#include <kest/DynamicPanel.h>
#include <kest/EventArgs.h>
#include <kest/NotificationCenter.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/Control.h>
#include <olta/StringUtil.h>
#include <olta/UniqueString.h>
#include <olta/sandbox/Control.h>

#include <QDir>
#include <QMainWindow>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>
#include <ostream>
#include <unistd.h>

using kest::EWorkStage;
using kest::KestMainWindow;

namespace {

// Each test gets its own initialized window and talks to it through channel 1 or through sandbox
// events, then reads the effects from the sandbox records. The fixture owns the window, so a test
// may replace it, as the one for the empty configurations directory does.
class KestMainWindowRequestsTest : public kest::test::SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        // A product folder of this test process beside the test executable, where the window looks.
        m_productDirectory = L"product-test-" + std::to_wstring(::getpid());
        // The directory name carries the process id, so test processes running side by side do not
        // delete each other's files: process 4711 would use product-test-4711.
        m_window = std::make_unique<KestMainWindow>(L"Configurations", nullptr, m_productDirectory.c_str());
        m_window->Initialize();
        // Both resets come after Initialize, so whatever construction recorded is gone and tests
        // can compare whole histories and exact counts. The window keeps receiving events
        // afterwards.
        olta::sandbox::reset();
        kest::sandbox::reset();
    }
    void TearDown() override
    {
        // Services a test took away come back first: the window leaves their event sources when it goes.
        olta::sandbox::reset();
        m_window.reset();
        // Most tests create no product folder; removing a folder that does not exist is harmless
        // in Qt.
        QDir(productPath()).removeRecursively();
        SandboxTest::TearDown();
    }

    QString productPath() const
    {
        // The two parts are joined without a separator, so applicationDirectory() has to end with
        // one.
        return QString::fromStdWString(kest::applicationDirectory() + m_productDirectory);
    }
    // Creates the folder on demand. A failed ASSERT_TRUE leaves just this helper, not the calling
    // test, which then goes on without the file.
    void writeProductFile(const char* name)
    {
        QDir().mkpath(productPath());
        // The file is closed when this object goes out of scope, so the content is on disk before
        // the caller sends its request.
        QFile file(productPath() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<configuration/>");
    }
    // The event is passed by address and the window writes its answer into that same object, so
    // callers read the result from their own variable as soon as send returns.
    static void send(kest::INotificationCenterEventArgs& args) { kest::NotificationCenter::get()->send(1, &args); }
    static kest::WorkBench* bench() { return KestMainWindow::workBench(); }

    // A command of the host: it records its parameters and may open a project.
    static void registerProjectCommand(const std::wstring& id, bool opensProject)
    {
        // The flag is captured by value because the sandbox keeps the callback after this function
        // has returned. The callback ignores its parameters and returns an empty pointer; tests
        // read the calls from commandsExecuted() and commandCalls().
        olta::sandbox::registerCommand(id, [opensProject](const olta::CommandParameters&) {
            if (opensProject) {
                olta::sandbox::Document* document = olta::sandbox::createDocument(L"项目");
                // Opening the UI document raises the event that moves the window to the Working
                // stage, so the command itself sets no stage.
                olta::sandbox::openUiDocument(document,
                                              document->addModelView(L"一层", olta::BuiltInViewType::Plan, L"平面"));
            }
            return olta::OwnerPtr<olta::IAction>();
        });
    }

    // Declared before m_window and therefore destroyed after it, which keeps the c_str() handed to
    // the window valid for the window's whole life.
    std::wstring m_productDirectory;
    std::unique_ptr<KestMainWindow> m_window;
};

// ---- welcome page --------------------------------------------------------------------------------------------

struct WelcomeCase {
    // Becomes the suffix of the generated test name, so it must be unique within the suite and
    // made of letters and digits.
    const char* name;
    std::optional<olta::Any> payload;  // none: a null payload pointer
    const wchar_t* launched;           // the command that must run, or null
};

// GoogleTest finds this overload by argument type and uses it in failure messages. The quotes make
// a trailing blank visible: {payload "zvNewProjectCmd ", launches nothing}.
void PrintTo(const WelcomeCase& c, std::ostream* out)
{
    *out << "{payload ";
    if (!c.payload) {
        *out << "none";
    } else if (c.payload->empty()) {
        *out << "empty";
    } else {
        // any_cast throws when the stored type is not std::wstring; catching it here keeps a
        // failure message from turning into a second failure.
        try {
            *out << '"' << olta::StringUtil::ToString(olta::any_cast<std::wstring>(*c.payload)) << '"';
        } catch (const olta::anyimpl::bad_any_cast&) {
            *out << "not a text";
        }
    }
    *out << ", launches " << (c.launched ? olta::StringUtil::ToString(c.launched) : std::string("nothing")) << "}";
}

class WelcomePayloadTest : public KestMainWindowRequestsTest, public ::testing::WithParamInterface<WelcomeCase> {};

// Both commands are registered for every payload, so a looser match, for instance one that trims
// blanks or ignores case, would show up as an executed command.
TEST_P(WelcomePayloadTest, RunsOnlyTheTwoProjectCommandsExactly)
{
    registerProjectCommand(L"zvNewProjectCmd", false);
    registerProjectCommand(L"zvOpenProjectCmd", false);
    const WelcomeCase& c = GetParam();
    // nullopt becomes a null pointer, while an empty Any becomes a valid pointer to a value that
    // holds nothing. The window has to cope with both.
    kest::WelcomePanelEventArgs click(c.payload ? &*c.payload : nullptr);
    send(click);

    const auto& executed = olta::sandbox::commandsExecuted();
    if (!c.launched) {
        EXPECT_TRUE(executed.empty());
        return;
    }
    // An assertion that stops the test, because the next line indexes the first element.
    ASSERT_EQ(executed.size(), 1u);
    EXPECT_EQ(executed[0].commandId, c.launched);
}

// Two exact ids launch their command. A trailing blank, a different case and an unrelated id test
// the comparison, and the last two cases test a payload without any value.
INSTANTIATE_TEST_SUITE_P(
    Payloads, WelcomePayloadTest,
    ::testing::Values(WelcomeCase{"newProject", olta::Any(std::wstring(L"zvNewProjectCmd")), L"zvNewProjectCmd"},
                      WelcomeCase{"openProject", olta::Any(std::wstring(L"zvOpenProjectCmd")), L"zvOpenProjectCmd"},
                      WelcomeCase{"trailingBlank", olta::Any(std::wstring(L"zvNewProjectCmd ")), nullptr},
                      WelcomeCase{"otherCase", olta::Any(std::wstring(L"zvopenprojectcmd")), nullptr},
                      WelcomeCase{"otherCommand", olta::Any(std::wstring(L"zvDeleteCmd")), nullptr},
                      WelcomeCase{"emptyPayload", olta::Any(), nullptr},
                      WelcomeCase{"nullPayload", std::nullopt, nullptr}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Checks the call record rather than the executed ids, since it also holds the kind of call and
// the parameters. Comparing the whole parameter set makes an additional entry fail as well as a
// missing one.
TEST_F(KestMainWindowRequestsTest, TheNewProjectCommandGetsExactlyTheProjectParameter)
{
    registerProjectCommand(L"zvNewProjectCmd", false);
    const olta::Any payload(std::wstring(L"zvNewProjectCmd"));
    kest::WelcomePanelEventArgs click(&payload);
    send(click);

    ASSERT_EQ(olta::sandbox::commandCalls().size(), 1u);
    const olta::sandbox::CommandCall& call = olta::sandbox::commandCalls()[0];
    EXPECT_EQ(call.kind, olta::sandbox::CommandCall::Kind::SendWithParameters);
    EXPECT_EQ(call.parameters, (olta::CommandParameters{{L"NewWhat", olta::CommandParameterValue(L"Project")}}));
}

TEST_F(KestMainWindowRequestsTest, AWelcomePayloadOfAnotherTypeIsIgnoredWithAWarning)
{
    registerProjectCommand(L"zvNewProjectCmd", false);
    // An int cannot be cast to std::wstring, so the bad cast has to be handled inside the window:
    // no exception may leave send, and a warning takes its place.
    const olta::Any payload(42);
    kest::WelcomePanelEventArgs click(&payload);
    EXPECT_NO_THROW(send(click));
    EXPECT_TRUE(olta::sandbox::commandCalls().empty());
    EXPECT_TRUE(olta::sandbox::hasWarning(L"The payload of the welcome panel is not a command id!"));
}

// Covers the whole path from a real mouse click on the welcome page to the command and the
// resulting stage, where the other tests send the event themselves.
TEST_F(KestMainWindowRequestsTest, TheWelcomeButtonsLaunchTheHostsCommandsEndToEnd)
{
    struct Case {
        const char* button;
        const wchar_t* command;
        bool opensProject;
        EWorkStage stageAfter;
    };
    for (const Case& c : {Case{"kest.WelcomePanel.newDocument", L"zvNewProjectCmd", true, EWorkStage::Working},
                          Case{"kest.WelcomePanel.openLocalDocument", L"zvOpenProjectCmd", true, EWorkStage::Working},
                          Case{"kest.WelcomePanel.openLocalDocument", L"zvOpenProjectCmd", false, EWorkStage::Welcome}}) {
        SCOPED_TRACE(c.button + std::string(c.opensProject ? " opening" : " opening nothing"));
        // Clears the previous round's command records, so the expected count of one holds in every
        // round. Commands are registered again below.
        olta::sandbox::reset();
        kest::sandbox::reset();
        // The first two rounds end in Working, so the stage is put back before each click. In the
        // last round the command opens nothing and the stage must still be Welcome afterwards.
        bench()->setWorkStage(EWorkStage::Welcome);
        registerProjectCommand(c.command, c.opensProject);

        bench()->show();
        auto* button = kest::test::findChild<QPushButton>(bench()->qtWidget(), c.button);
        // A missing button ends the whole test, not just this round, because the click below would
        // use a null pointer.
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);

        ASSERT_EQ(olta::sandbox::commandsExecuted().size(), 1u);
        EXPECT_EQ(olta::sandbox::commandsExecuted()[0].commandId, c.command);
        EXPECT_EQ(bench()->m_workStage, c.stageAfter);
    }
}

TEST_F(KestMainWindowRequestsTest, OpenProjectLeavesTheStageToTheDocumentEventsWhenItOpensOne)
{
    // The command opens its document while send is still running, so the Working stage is already
    // in the history when send returns. A later switch to Welcome would add a second entry and
    // break the comparison.
    registerProjectCommand(L"zvOpenProjectCmd", true);
    const olta::Any payload(std::wstring(L"zvOpenProjectCmd"));
    kest::WelcomePanelEventArgs click(&payload);
    send(click);
    // Stage 3 comes from the UI-document event; no return to the welcome page follows.
    EXPECT_EQ(kest::sandbox::workStageHistory(), std::vector<EWorkStage>{EWorkStage::Working});
}

TEST_F(KestMainWindowRequestsTest, AMissingCommandManagerSkipsTheClickWithAWarning)
{
    // TearDown's reset restores the service before the window is destroyed. The empty stage
    // history below shows that the skipped click does not switch stages either.
    olta::sandbox::setServiceAbsent(olta::sandbox::Service::CommandManager, true);
    const olta::Any payload(std::wstring(L"zvOpenProjectCmd"));
    kest::WelcomePanelEventArgs click(&payload);
    send(click);
    EXPECT_TRUE(olta::sandbox::hasWarning(L"pCommandManager为空"));
    EXPECT_TRUE(kest::sandbox::workStageHistory().empty());
}

// ---- configuration files ------------------------------------------------------------------------------------

TEST_F(KestMainWindowRequestsTest, TheConfigurationsDirectoryIsUnderTheExecutablesDirectory)
{
    // The request starts unanswered; the expected path is built from the directory name that SetUp
    // gave to the window.
    kest::ConfigurationsEventArgs request;
    send(request);
    EXPECT_TRUE(request.isAnswered());
    EXPECT_EQ(request.configurationsDirectory(), kest::applicationDirectory() + L"Configurations");
}

TEST_F(KestMainWindowRequestsTest, AnEmptyConfigurationsDirectoryLeavesTheFrameworksDefault)
{
    // Without this reset the new window would be built while the old one still existed, because
    // the assignment destroys the old object last. The replacement is not initialized, so the test
    // also relies on the window answering requests from construction on.
    m_window.reset();
    m_window = std::make_unique<KestMainWindow>(nullptr, nullptr, m_productDirectory.c_str());
    // Drops earlier warnings, so the one checked below comes from this request.
    olta::sandbox::reset();
    kest::ConfigurationsEventArgs request;
    send(request);
    EXPECT_FALSE(request.isAnswered());
    EXPECT_TRUE(olta::sandbox::hasWarning(L"Use the defualt one if the configurations directory is empty!"));
}

// A title bar request is answered for kind 0 and a layout request for kind 1. An empty path list
// counts as no answer.
TEST_F(KestMainWindowRequestsTest, ProductFilesAreOfferedOnlyForTheirKindAndWhenTheyExist)
{
    struct Case {
        bool layoutRequest;
        int kind;
        bool filesPresent;
        const char* expectedFile;  // null: no answer
    };
    const Case cases[] = {
        {false, 0, true, "MainTitleBar.xml"}, {false, 1, true, nullptr}, {false, 0, false, nullptr},
        {true, 1, true, "Layout.xml"},        {true, 0, true, nullptr},  {true, 1, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layoutRequest ? "layout" : "title bar") + " kind " + std::to_string(c.kind) +
                     (c.filesPresent ? " present" : " absent"));
        // Each round starts without the folder, otherwise files from an earlier round would make
        // an absent case look present.
        QDir(productPath()).removeRecursively();
        // Both files are written whatever the request, so a wrong kind goes unanswered because of
        // the kind and not because its file is missing.
        if (c.filesPresent) {
            writeProductFile("MainTitleBar.xml");
            writeProductFile("Layout.xml");
        }
        std::vector<std::wstring> paths;
        if (c.layoutRequest) {
            kest::ProductDesktopLayoutConfigurationsEventArgs request(c.kind);
            send(request);
            paths = request.filePaths();
        } else {
            kest::ProductConfigurationsEventArgs request(c.kind);
            send(request);
            paths = request.filePaths();
        }
        if (!c.expectedFile) {
            EXPECT_TRUE(paths.empty());
            continue;
        }
        ASSERT_EQ(paths.size(), 1u);
        // For the layout case of process 4711 this is the application directory followed by
        // product-test-4711/Layout.xml.
        EXPECT_EQ(paths[0], kest::applicationDirectory() + m_productDirectory + L"/" +
                                olta::StringUtil::ToWString(c.expectedFile));
    }
}

TEST_F(KestMainWindowRequestsTest, EveryDynamicPanelRequestGetsThreeNewPanels)
{
    // Just one caption has a translation, so the second panel must show Creation while the other
    // two keep their source text.
    olta::sandbox::loadTranslationTable(L"VarnelExtension", {{L"创建方式", L"Creation"}});
    // The second round shows that a request does not use up the panels: takePanels hands ownership
    // to the test, and the first round's panels are gone by then.
    for (int round = 0; round < 2; ++round) {
        kest::GetDynamicPanelEventArgs request;
        send(request);
        std::vector<olta::OwnerPtr<kest::DynamicPanel>> panels = request.takePanels();
        ASSERT_EQ(panels.size(), 3u);

        struct Expected {
            const char* name;
            const wchar_t* caption;
            int type;
        };
        const Expected expected[] = {
            {"1st_DynamicPanel", L"选择种类", 29}, {"2nd_DynamicPanel", L"Creation", 29}, {"ActionDialog", L"动态面板 3", 15}};
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(expected[i].name);
            EXPECT_EQ(panels[i]->name(), olta::StringUtil::ToWString(expected[i].name));
            EXPECT_EQ(panels[i]->key(), olta::UniqueString::Find(expected[i].name));
            EXPECT_EQ(panels[i]->caption(), expected[i].caption);
            EXPECT_EQ(static_cast<int>(panels[i]->itemType()), expected[i].type);
        }
    }
    for (const auto& translation : olta::sandbox::translations())
        EXPECT_EQ(translation.domain, L"VarnelExtension");
    // Two rounds of three captions make six lookups, so each caption is translated anew for every
    // request and nothing else is translated.
    EXPECT_EQ(olta::sandbox::translations().size(), 6u);
}

// ---- work stages and the title bar ---------------------------------------------------------------------------

TEST_F(KestMainWindowRequestsTest, TheTitleBarFollowsTheWelcomeAndProjectStagesOnly)
{
    struct Case {
        EWorkStage stage;
        bool windowTitleVisible;
        bool dropdownVisible;
    };
    kest::MainTitleBar* titleBar = bench()->windowTitleBar();
    ASSERT_NE(titleBar, nullptr);
    // The order of the cases matters, because Closing and Startup keep what the stage before them
    // set. Closing therefore appears twice: after Working it keeps the dropdown, after Welcome it
    // keeps the window title.
    for (const Case& c : {Case{EWorkStage::Working, false, true}, Case{EWorkStage::Closing, false, true},
                          Case{EWorkStage::Startup, false, true}, Case{EWorkStage::Welcome, true, false},
                          Case{EWorkStage::Closing, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        bench()->setWorkStage(c.stage);
        EXPECT_EQ(titleBar->isWindowTitleVisible(), c.windowTitleVisible);
        EXPECT_EQ(titleBar->isProjectDropdownVisible(), c.dropdownVisible);
    }
}

TEST_F(KestMainWindowRequestsTest, AStageNoticeWithoutWorkBenchOrTitleBarChangesNothing)
{
    // A notice without a work bench produces the warning. The count of one at the end shows that
    // the missing title bar parts below add none.
    kest::WorkStagePostSwitchedEventArgs orphan(nullptr, EWorkStage::Working);
    send(orphan);
    EXPECT_TRUE(olta::sandbox::hasWarning(L"Failed to handleEvent!"));

    struct Case {
        bool titleBarAbsent;
        bool dropdownAbsent;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        // Both switches are set in each round, so the second round also brings the title bar back.
        // They are set before the work bench is created.
        kest::sandbox::setTitleBarAbsent(c.titleBarAbsent);
        kest::sandbox::setProjectDropdownAbsent(c.dropdownAbsent);
        kest::WorkBench other;
        other.setWorkStage(EWorkStage::Working);
        // Null in the first round, where getting through setWorkStage is the check. In the second
        // round the title must stay visible although Working normally hides it: with no dropdown,
        // neither part changes.
        if (kest::MainTitleBar* titleBar = other.windowTitleBar()) {
            EXPECT_TRUE(titleBar->isWindowTitleVisible());
            EXPECT_FALSE(titleBar->isProjectDropdownVisible());
        }
    }
    EXPECT_EQ(olta::sandbox::warningCount(L"Failed to handleEvent!"), 1u);
}

// ---- platform events -----------------------------------------------------------------------------------------

TEST_F(KestMainWindowRequestsTest, ApplicationEventsReachTheirPlatformFollowUps)
{
    // Event 1 has no recorded effect here and event 2 reaches the document manager once; neither
    // touches the work stage.
    olta::sandbox::raiseApplicationEvent(1);
    olta::sandbox::raiseApplicationEvent(2);
    EXPECT_EQ(olta::sandbox::platformCalls().documentManagerApplicationEvent2, 1);
    EXPECT_TRUE(kest::sandbox::workStageHistory().empty());

    // Stage 4 is set before the UI manager hears of the event.
    bool followUpBeforeStage = true;
    // The observer looks at the platform calls at the moment the stage notice arrives. The flag
    // starts as true, so the test also fails if no notice comes.
    kest::sandbox::Receiver observer(1, [&](kest::INotificationCenterEventArgs* args) {
        if (args->QueryObject(kest::WorkStagePostSwitchedEventArgs::ClassType()))
            followUpBeforeStage = !olta::sandbox::platformCalls().uiManagerApplicationEvent3.empty();
    });
    olta::sandbox::raiseApplicationEvent(3);
    EXPECT_FALSE(followUpBeforeStage);
    EXPECT_EQ(kest::sandbox::workStageHistory(), std::vector<EWorkStage>{EWorkStage::Closing});
    // Comparing the whole vector checks that the UI manager was called exactly once and with -1.
    EXPECT_EQ(olta::sandbox::platformCalls().uiManagerApplicationEvent3, std::vector<int>{-1});

    // The same two events are raised again without their managers; each must end in a warning
    // instead of a call through a null pointer.
    olta::sandbox::setServiceAbsent(olta::sandbox::Service::DocumentManager, true);
    olta::sandbox::setServiceAbsent(olta::sandbox::Service::UiManager, true);
    olta::sandbox::raiseApplicationEvent(2);
    olta::sandbox::raiseApplicationEvent(3);
    EXPECT_TRUE(olta::sandbox::hasWarning(L"pDocumentManager为空"));
    EXPECT_TRUE(olta::sandbox::hasWarning(L"pUiManager为空"));
}

// The first fields describe the sources of the decision; the last two hold the expected flag and
// whether the command line was consulted at all.
struct ReplayCase {
    const char* name;
    bool journalReplays;
    bool applicationAbsent;
    std::vector<std::wstring> arguments;
    bool inReplay;
    bool argumentsRead;
};

void PrintTo(const ReplayCase& c, std::ostream* out)
{
    *out << "{journal " << (c.journalReplays ? "replays" : "records") << ", application "
         << (c.applicationAbsent ? "absent" : "present") << ", arguments [";
    // A comma precedes every argument except the first, which gives for example arguments ["-x",
    // "-InReplay"], and [] for an empty list.
    for (std::size_t i = 0; i < c.arguments.size(); ++i)
        *out << (i ? ", \"" : "\"") << olta::StringUtil::ToString(c.arguments[i]) << '"';
    *out << "], in replay " << std::boolalpha << c.inReplay << ", arguments read " << c.argumentsRead << "}";
}

class ReplayStateTest : public KestMainWindowRequestsTest, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(ReplayStateTest, IsDecidedWhenTheFirstDocumentOpens)
{
    const ReplayCase& c = GetParam();
    // The static flag starts at the opposite of the expected value, so a window that leaves it
    // untouched fails in every case.
    kest::AppearanceSetting::s_isInReplay = !c.inReplay;
    olta::sandbox::setInReplay(c.journalReplays);
    olta::sandbox::setCommandLineArguments(c.arguments);
    olta::sandbox::setServiceAbsent(olta::sandbox::Service::Application, c.applicationAbsent);

    // Framework code that follows the switch to the project stage reads the flag already decided.
    std::optional<bool> flagAtProjectStage;
    // Other events on the channel yield null from QueryObject and are skipped. The optional stays
    // empty if no Working notice arrives, which the first assertion below reports.
    kest::sandbox::Receiver observer(1, [&](kest::INotificationCenterEventArgs* args) {
        auto* stage = static_cast<kest::WorkStagePostSwitchedEventArgs*>(
            args->QueryObject(kest::WorkStagePostSwitchedEventArgs::ClassType()));
        if (stage && stage->workStage() == EWorkStage::Working)
            flagAtProjectStage = kest::AppearanceSetting::s_isInReplay;
    });

    // Type 0 is the event that triggers the decision; it works here without a document.
    olta::sandbox::raiseUiDocumentEvent(0, nullptr);

    ASSERT_TRUE(flagAtProjectStage.has_value());
    EXPECT_EQ(*flagAtProjectStage, c.inReplay);
    EXPECT_EQ(kest::AppearanceSetting::s_isInReplay, c.inReplay);
    // Compares whether any read took place, not how many.
    EXPECT_EQ(olta::sandbox::platformCalls().commandLineArgumentReads > 0, c.argumentsRead);
    EXPECT_EQ(bench()->m_workStage, EWorkStage::Working);
}

// A replaying journal decides alone, so the arguments stay unread. Otherwise an argument starting
// with -InReplay is enough, as -InReplayJournal.txt shows, while InReplay without the dash is not.
// Without an application the arguments cannot be reached and the flag becomes false.
INSTANTIATE_TEST_SUITE_P(
    Sources, ReplayStateTest,
    ::testing::Values(ReplayCase{"journal", true, false, {L"-InReplay"}, true, false},
                      ReplayCase{"argument", false, false, {L"-x", L"-InReplay"}, true, true},
                      ReplayCase{"argumentWithSuffix", false, false, {L"-InReplayJournal.txt"}, true, true},
                      ReplayCase{"argumentWithoutDash", false, false, {L"InReplay"}, false, true},
                      ReplayCase{"noArguments", false, false, {}, false, true},
                      ReplayCase{"noApplication", false, true, {L"-InReplay"}, false, false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(KestMainWindowRequestsTest, FurtherDocumentsInTheProjectStageDecideNothing)
{
    olta::sandbox::raiseUiDocumentEvent(0, nullptr);
    // The journal now reports a replay, so a second decision would turn the flag to true. It must
    // stay false, and the history must keep its single Working entry.
    olta::sandbox::setInReplay(true);
    olta::sandbox::raiseUiDocumentEvent(0, nullptr);
    EXPECT_FALSE(kest::AppearanceSetting::s_isInReplay);
    EXPECT_EQ(kest::sandbox::workStageHistory(), std::vector<EWorkStage>{EWorkStage::Working});

    // After a return to the welcome page the next document decides again.
    bench()->setWorkStage(EWorkStage::Welcome);
    // The journal still replays, so this renewed decision sets the flag that the second document
    // left alone.
    olta::sandbox::raiseUiDocumentEvent(0, nullptr);
    EXPECT_TRUE(kest::AppearanceSetting::s_isInReplay);
    EXPECT_EQ(bench()->m_workStage, EWorkStage::Working);
}

TEST_F(KestMainWindowRequestsTest, ActivationsAndSelectionChangesRefreshTheTools)
{
    // These types must not refresh anything; the count of 0 is checked before the events that do.
    for (int type : {2, 3, 4, 5, 6})
        olta::sandbox::raiseUiDocumentEvent(type, nullptr);
    EXPECT_EQ(kest::sandbox::frameworkCalls().refreshStatus, 0);
    olta::sandbox::raiseUiDocumentEvent(1, nullptr);
    olta::sandbox::raiseSelectionChange();
    olta::sandbox::raiseSelectionChange(7);
    // One activation and two selection changes, with and without an argument, make three
    // refreshes.
    EXPECT_EQ(kest::sandbox::frameworkCalls().refreshStatus, 3);
    // Document events concern the window not at all.
    olta::sandbox::raiseDocumentEvent(3, nullptr);
    // Also covers the UI document events of types 1 to 6 raised above: none of them switches the
    // stage.
    EXPECT_TRUE(kest::sandbox::workStageHistory().empty());
    // The display manager warns of events without a document; the window itself has nothing to say.
    for (const auto& warning : olta::sandbox::warnings())
        EXPECT_EQ(warning.function.find("KestMainWindow"), std::string::npos) << warning.function;
}

} // namespace
