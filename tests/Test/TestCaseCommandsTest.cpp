// The test command base and the simple test commands: colour picker, custom font, the inert menu command and
// the twelve check-button commands.
#include "Test/TestCase/DropDownMenu/TestCase_MenuItemCommand.h"
#include "Test/TestCase/TestCaseExtension.h"
#include "Test/TestCase/TestCase_ColorPickerCommand.h"
#include "Test/TestCase/TestCase_CustomizeFontCommand.h"

#include "KestMainWindow.h"
#include "SandboxTest.h"
#include "TestHelpers.h"

#include <kest/ColorPicker.h>
#include <kest/MainToolbar.h>
#include <kest/ToolDefinition.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/Modal.h>
#include <kest/sandbox/Pickers.h>
#include <kest/sandbox/Tools.h>
#include <olta/DebugMode.h>
#include <olta/sandbox/Control.h>

#include <QCoreApplication>
#include <QMainWindow>
#include <QToolButton>
#include <QVariant>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using kest::test::warningFunctionsSince;
using kest::test::warningMark;
using kest::test::warningsSince;

kest::ButtonControl* checkButton(int n)
{
    return kest::sandbox::buttonControlOf(L"TestCase_CheckButtonCommand_" + std::to_wstring(n));
}

// The check buttons are static tools: every test starts them unchecked.
class TestCaseCommandsTest : public kest::test::SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        for (int n = 1; n <= 12; ++n)
            checkButton(n)->setChecked(false);
    }
    void TearDown() override
    {
        kest::sandbox::setModalDriver({});
        for (int n = 1; n <= 12; ++n)
            checkButton(n)->setChecked(false);
        SandboxTest::TearDown();
    }
};

std::vector<std::unique_ptr<kest_test::TestCaseCommand>> everySimpleCommand()
{
    std::vector<std::unique_ptr<kest_test::TestCaseCommand>> commands;
    commands.push_back(std::make_unique<kest_test::TestCase_ColorPickerCommand>());
    commands.push_back(std::make_unique<kest_test::TestCase_CustomizeFontCommand>());
    commands.push_back(std::make_unique<kest_test::TestCase_DropDownMenuCommand>(L"TestCase_DropDownMenu"));
    commands.push_back(std::make_unique<kest_test::TestCase_CheckButtonCommand_1>());
    commands.push_back(std::make_unique<kest_test::TestCase_CheckButtonCommand_2>());
    commands.push_back(std::make_unique<kest_test::TestCase_CheckButtonCommand_3>());
    commands.push_back(std::make_unique<kest_test::TestCase_CheckButtonCommand_4>());
    commands.push_back(std::make_unique<kest_test::TestCase_CheckButtonCommand_5>());
    commands.push_back(std::make_unique<kest_test::TestCase_CheckButtonCommand_6>());
    commands.push_back(std::make_unique<kest_test::TestCase_CheckButtonCommand_7>());
    commands.push_back(std::make_unique<kest_test::TestCase_CheckButtonCommand_8>());
    commands.push_back(std::make_unique<kest_test::TestCase_CheckButtonCommand_9>());
    commands.push_back(std::make_unique<kest_test::TestCase_CheckButtonCommand_10>());
    commands.push_back(std::make_unique<kest_test::TestCase_CheckButtonCommand_11>());
    commands.push_back(std::make_unique<kest_test::TestCase_CheckButtonCommand_12>());
    return commands;
}

// Each command bears the id of its tool, is a plain platform command, and starts no action whatever it is
// given.
TEST_F(TestCaseCommandsTest, EveryCommandBearsItsToolsIdAndStartsNoAction)
{
    const std::wstring ids[] = {
        L"TestCase_ColorPickerCommand",    L"TestCase_CustomizeFontCommand",  L"TestCase_DropDownMenu",
        L"TestCase_CheckButtonCommand_1",  L"TestCase_CheckButtonCommand_2",  L"TestCase_CheckButtonCommand_3",
        L"TestCase_CheckButtonCommand_4",  L"TestCase_CheckButtonCommand_5",  L"TestCase_CheckButtonCommand_6",
        L"TestCase_CheckButtonCommand_7",  L"TestCase_CheckButtonCommand_8",  L"TestCase_CheckButtonCommand_9",
        L"TestCase_CheckButtonCommand_10", L"TestCase_CheckButtonCommand_11", L"TestCase_CheckButtonCommand_12",
    };
    const olta::CommandParameters withParameters{{L"NewWhat", olta::CommandParameterValue(L"Project")}};
    std::vector<std::unique_ptr<kest_test::TestCaseCommand>> commands = everySimpleCommand();
    ASSERT_EQ(commands.size(), std::size(ids));
    for (std::size_t i = 0; i < commands.size(); ++i) {
        kest_test::TestCaseCommand& command = *commands[i];
        SCOPED_TRACE(QString::fromStdWString(ids[i]).toStdString());
        EXPECT_EQ(command.GetCommandId(), ids[i]);
        EXPECT_FALSE(command.IsRepeatable());
        EXPECT_TRUE(command.IsEnabled());
        EXPECT_TRUE(command.IsVisible());
        EXPECT_FALSE(command.HasCommandData());
        EXPECT_FALSE(command.ExecuteCommand({}));
        EXPECT_FALSE(command.ExecuteCommand(withParameters));
    }
}

TEST_F(TestCaseCommandsTest, TheMenuCommandAnswersAnyIdItIsGivenAndDoesNothing)
{
    for (const wchar_t* id : {L"", L"TestCase_InlineDropDownMenu", L"任意的命令"}) {
        SCOPED_TRACE(QString::fromWCharArray(id).toStdString());
        kest_test::TestCase_DropDownMenuCommand command(id);
        EXPECT_EQ(command.GetCommandId(), id);
        const std::size_t mark = warningMark();
        EXPECT_FALSE(command.ExecuteCommand({}));
        EXPECT_TRUE(warningsSince(mark).empty());
        EXPECT_TRUE(olta::sandbox::commandCalls().empty());
    }
}

// The picker is shown modally: the command returns once the user closed it, with the chosen colour kept.
TEST_F(TestCaseCommandsTest, TheColorPickerCommandShowsThePickerModally)
{
    kest::ColorPicker* picker = kest::ColorPicker::getInstance();
    ASSERT_NE(picker, nullptr);
    bool driven = false;
    kest::sandbox::setModalDriver([&](kest::sandbox::ModalWindow& window) {
        driven = window.colorPicker == picker && picker->isShowingModally() && picker->isVisible();
        kest::sandbox::chooseColor(*picker, kest::Color(10, 20, 30));
    });
    kest_test::TestCase_ColorPickerCommand command;
    EXPECT_FALSE(command.ExecuteCommand({}));
    EXPECT_TRUE(driven);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picker->currentColor(), kest::Color(10, 20, 30));
    const auto& shows = kest::sandbox::colorPickerShows().records();
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_TRUE(shows[0].modal);
}

// Without a picker the command says so instead of reaching through a null pointer.
TEST_F(TestCaseCommandsTest, WithoutAColorPickerTheCommandWarnsAndShowsNothing)
{
    kest::sandbox::setColorPickerAbsent(true);
    const std::size_t mark = warningMark();
    kest_test::TestCase_ColorPickerCommand command;
    EXPECT_FALSE(command.ExecuteCommand({}));
    EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>{L"colorPicker is nullptr"});
    EXPECT_EQ(warningFunctionsSince(mark),
              std::vector<std::string>{"kest_test::TestCase_ColorPickerCommand::ExecuteCommand"});
    EXPECT_TRUE(kest::sandbox::colorPickerShows().records().empty());
}

// The path reaches the framework with its three backslashes, as Windows writes it; the font is not on this
// machine, and that goes unreported.
TEST_F(TestCaseCommandsTest, TheFontCommandLoadsTheEndUserCharactersFontByItsWindowsPath)
{
    const std::size_t mark = warningMark();
    kest_test::TestCase_CustomizeFontCommand command;
    EXPECT_FALSE(command.ExecuteCommand({}));
    const auto& fonts = kest::sandbox::customizeFonts().records();
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].path, LR"(C:\Windows\Fonts\EUDC.TTE)");
    EXPECT_EQ(fonts[0].fontId, -1);
    EXPECT_TRUE(warningsSince(mark).empty());
}

struct CheckStep {
    const char* what;
    std::function<void()> act;
    std::vector<std::wstring> warnings;  // what the step reports
    bool first;                          // the check states of buttons 1, 2 and 3 afterwards
    bool second;
    bool third;
};

void runCommand(olta::ICommand&& command)
{
    command.ExecuteCommand({});
}

// The check states belong to the framework's buttons and survive between commands; the second command sets
// the third button, whatever the user did to it, and the third then reports it.
TEST_F(TestCaseCommandsTest, TheCheckButtonCommandsReadAndSetTheirButtonsChecks)
{
    using namespace kest_test;
    const CheckStep steps[] = {
        {"first, never set", [] { runCommand(TestCase_CheckButtonCommand_1()); }, {L"unChecked"}, false, false, false},
        {"third, never set", [] { runCommand(TestCase_CheckButtonCommand_3()); }, {L"unChecked"}, false, false, false},
        {"user checks the first", [] { checkButton(1)->setChecked(true); }, {}, true, false, false},
        {"first, set", [] { runCommand(TestCase_CheckButtonCommand_1()); }, {L"checked"}, true, false, false},
        {"second", [] { runCommand(TestCase_CheckButtonCommand_2()); }, {}, true, false, true},
        {"third, after the second", [] { runCommand(TestCase_CheckButtonCommand_3()); }, {L"checked"}, true, false, true},
        {"user clears the third", [] { checkButton(3)->setChecked(false); }, {}, true, false, false},
        {"third, cleared", [] { runCommand(TestCase_CheckButtonCommand_3()); }, {L"unChecked"}, true, false, false},
        {"second again", [] { runCommand(TestCase_CheckButtonCommand_2()); }, {}, true, false, true},
        {"third again", [] { runCommand(TestCase_CheckButtonCommand_3()); }, {L"checked"}, true, false, true},
    };
    for (const CheckStep& step : steps) {
        SCOPED_TRACE(step.what);
        const std::size_t mark = warningMark();
        step.act();
        EXPECT_EQ(warningsSince(mark), step.warnings);
        EXPECT_EQ(checkButton(1)->m_checked, step.first);
        EXPECT_EQ(checkButton(2)->m_checked, step.second);
        EXPECT_EQ(checkButton(3)->m_checked, step.third);
    }
}

// Their records name the command and the source the reports come from.
TEST_F(TestCaseCommandsTest, TheCheckReportsNameTheirCommandAndSource)
{
    const std::size_t mark = warningMark();
    kest_test::TestCase_CheckButtonCommand_1().ExecuteCommand({});
    kest_test::TestCase_CheckButtonCommand_3().ExecuteCommand({});
    EXPECT_EQ(warningFunctionsSince(mark),
              (std::vector<std::string>{"kest_test::TestCase_CheckButtonCommand_1::ExecuteCommand",
                                        "kest_test::TestCase_CheckButtonCommand_3::ExecuteCommand"}));
    for (const std::string& file : kest::test::warningFieldSince(mark, &olta::sandbox::WarningRecord::file))
        EXPECT_EQ(file, "Test\\TestCase\\DropDownMenu\\TestCase_MenuItemCommand");
}

// Commands 4 to 12 report nothing and change no check, however the buttons stand.
TEST_F(TestCaseCommandsTest, TheFourthToTwelfthCommandsChangeNothing)
{
    for (bool checked : {false, true}) {
        SCOPED_TRACE(checked);
        for (int n = 1; n <= 12; ++n)
            checkButton(n)->setChecked(checked);
        const std::size_t mark = warningMark();
        for (auto& command : everySimpleCommand()) {
            const std::wstring& id = command->GetCommandId();
            const bool inert = id.rfind(L"TestCase_CheckButtonCommand_", 0) == 0 && id != L"TestCase_CheckButtonCommand_1" &&
                               id != L"TestCase_CheckButtonCommand_2" && id != L"TestCase_CheckButtonCommand_3";
            if (inert)
                command->ExecuteCommand({});
        }
        EXPECT_TRUE(warningsSince(mark).empty());
        for (int n = 1; n <= 12; ++n)
            EXPECT_EQ(checkButton(n)->m_checked, checked) << n;
    }
}

// As the editor runs them: registered by id and launched from the placed buttons of the test toolbar, whose
// third button then shows its check.
TEST_F(TestCaseCommandsTest, TheButtonsOfTheTestToolbarLaunchTheRegisteredCommands)
{
    olta::DEBUG_MODE_Family_KestTestCase.SetEnabled(true);
    auto window = std::make_unique<kest::KestMainWindow>(L"Configurations", L"", L"Product");
    olta::ICommandManager* commands = olta::ICommandManager::Get();
    ASSERT_TRUE(commands->RegisterCommand(olta::OwnerPtr<olta::ICommand>(new kest_test::TestCase_CheckButtonCommand_2())));
    ASSERT_TRUE(commands->RegisterCommand(olta::OwnerPtr<olta::ICommand>(new kest_test::TestCase_CheckButtonCommand_3())));
    QMainWindow* desktop = kest::KestMainWindow::workBench()->qtWidget();
    auto* second = kest::test::findChild<QToolButton>(desktop, "kest.MainToolbar.tool.TestCase_CheckButtonCommand_2");
    auto* third = kest::test::findChild<QToolButton>(desktop, "kest.MainToolbar.tool.TestCase_CheckButtonCommand_3");
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_FALSE(third->property("kestSelected").toBool());
    const std::size_t mark = warningMark();
    second->click();
    third->click();
    EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>{L"checked"});
    EXPECT_TRUE(third->property("kestSelected").toBool()) << "the button shows its check";
    EXPECT_EQ(olta::sandbox::commandsExecuted().size(), 2u);
    window.reset();
}

} // namespace
