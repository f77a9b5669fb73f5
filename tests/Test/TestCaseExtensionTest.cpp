// The test switch and the extension that offers the framework the developer tests' title bar and toolbar.
#include "Test/TestCase/TestCaseExtension.h"

#include "KestExtensionUtils.h"
#include "KestMainWindow.h"
#include "SandboxTest.h"
#include "TestHelpers.h"

#include <kest/EventArgs.h>
#include <kest/MainToolbar.h>
#include <kest/NotificationCenter.h>
#include <kest/WorkBench.h>
#include <olta/DebugMode.h>
#include <olta/sandbox/Control.h>

#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::wstring kTitleBar = L"VarnelExtension/Test/Configuration/MainTitleBar.xml";
const std::wstring kToolBar = L"VarnelExtension/Test/Configuration/MainToolBar.xml";

using TestCaseExtensionTest = kest::test::SandboxTest;

// What the framework's request of that kind collects on channel 1.
std::vector<std::wstring> askForMinorFiles(int kind)
{
    kest::MinorConfigurationsEventArgs request(kind);
    kest::NotificationCenter::get()->send(kest::NotificationChannel1, &request);
    return request.filePaths();
}

TEST_F(TestCaseExtensionTest, TheSwitchIsBuiltAtLoadInGroup25AndStartsOff)
{
    olta::DebugMode* mode = olta::DebugMode::Find(L"Family_KestTestCase");
    ASSERT_EQ(mode, &olta::DEBUG_MODE_Family_KestTestCase);
    EXPECT_EQ(mode->GetDescription(), L"新UI框架测试用例");
    EXPECT_EQ(static_cast<int>(mode->GetGroup()), 25);
    EXPECT_EQ(mode->GetDetails(), L"新UI框架的Test Case");
    EXPECT_FALSE(mode->IsEnabled());
}

// The switch is read at each request: each row turns it on or off, then asks.
TEST_F(TestCaseExtensionTest, AnswersTitleBarAndToolbarRequestsOnlyWhileTheSwitchIsOn)
{
    const std::wstring directory = kest::applicationDirectory();
    ASSERT_FALSE(directory.empty());
    struct Case {
        bool on;
        int kind;
        std::vector<std::wstring> paths;
    };
    const Case cases[] = {
        {false, 0, {}},
        {false, 1, {}},
        {true, 0, {directory + kTitleBar}},
        {true, 1, {directory + kToolBar}},
        {true, 2, {}},
        {true, -1, {}},
        {false, 0, {}},  // turned off again: the next request gets nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "on " << c.on << ", kind " << c.kind);
        olta::DEBUG_MODE_Family_KestTestCase.SetEnabled(c.on);
        EXPECT_EQ(askForMinorFiles(c.kind), c.paths);
    }
    EXPECT_TRUE(olta::sandbox::warnings().empty()) << "the extension reports nothing";
}

// The offered files are the library's own, lying beside the executable.
TEST_F(TestCaseExtensionTest, OffersFilesThatLieBesideTheExecutable)
{
    olta::DEBUG_MODE_Family_KestTestCase.SetEnabled(true);
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        const std::vector<std::wstring> paths = askForMinorFiles(kind);
        ASSERT_EQ(paths.size(), 1u);
        EXPECT_TRUE(QFileInfo(QString::fromStdWString(paths.front())).isReadable());
    }
}

// Other records on channel 1, also the framework's other configuration requests of the same kinds, and a null
// record pass through untouched.
TEST_F(TestCaseExtensionTest, LeavesEveryOtherNoticeOfItsChannelAlone)
{
    olta::DEBUG_MODE_Family_KestTestCase.SetEnabled(true);
    kest::ProductConfigurationsEventArgs titleBars(0);
    kest::ProductDesktopLayoutConfigurationsEventArgs layouts(1);
    kest::ConfigurationsEventArgs configurations;
    kest::NotificationCenter* center = kest::NotificationCenter::get();
    center->send(kest::NotificationChannel1, &titleBars);
    center->send(kest::NotificationChannel1, &layouts);
    center->send(kest::NotificationChannel1, &configurations);
    center->send(kest::NotificationChannel1, nullptr);
    EXPECT_TRUE(titleBars.filePaths().empty());
    EXPECT_TRUE(layouts.filePaths().empty());
    EXPECT_FALSE(configurations.isAnswered());
    // Nor does a minor request on the other channel reach it.
    kest::MinorConfigurationsEventArgs elsewhere(0);
    center->send(kest::NotificationChannel0, &elsewhere);
    EXPECT_TRUE(elsewhere.filePaths().empty());
}

// The desktop as the editor starts it: with the switch on, the framework gets the two files and shows the
// tests' workspaces and their tools after none of its own; with it off, nothing of the tests.
TEST_F(TestCaseExtensionTest, TheDesktopShowsTheTestWorkspacesOnlyWithTheSwitchOn)
{
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        olta::sandbox::reset();
        olta::DEBUG_MODE_Family_KestTestCase.SetEnabled(on);
        const std::size_t mark = kest::test::warningMark();
        auto window = std::make_unique<kest::KestMainWindow>(L"Configurations", L"", L"Product");
        kest::WorkBench* bench = kest::KestMainWindow::workBench();
        ASSERT_NE(bench, nullptr);
        const std::wstring directory = kest::applicationDirectory();
        const std::vector<std::wstring> files = {directory + kTitleBar, directory + kToolBar};
        EXPECT_EQ(bench->minorFiles(), on ? files : std::vector<std::wstring>{});
        const std::vector<std::wstring> testTabs = {L"测试", L"测试面板", L"测试控件",
                                                    L"勾选按钮一", L"勾选按钮二", L"勾选按钮三"};
        EXPECT_EQ(bench->windowTitleBar()->workspaceTabNames(), on ? testTabs : std::vector<std::wstring>{});
        // Every button tool of the tests, none twice, and no drop-down (the toolbar places buttons).
        const std::vector<std::wstring> placed = bench->mainToolbar()->toolButtonIds();
        EXPECT_EQ(placed.size(), on ? 24u : 0u);
        EXPECT_EQ(std::count(placed.begin(), placed.end(), L"TestCase_CheckButtonCommand_3"), on ? 1 : 0);
        EXPECT_EQ(std::count(placed.begin(), placed.end(), L"TestCase_ComboBoxCommand2"), 0);
        EXPECT_EQ(kest::test::warningsSince(mark), std::vector<std::wstring>{}) << "the files read cleanly";
        window.reset();
    }
}

} // namespace
