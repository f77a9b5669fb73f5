// The preference-setting command and its static tool.
#include "Commands/PreferenceSetting/Family_PreferenceSettingCommand.h"

#include "KestMainWindow.h"
#include "SandboxTest.h"

#include <kest/ToolDefinition.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/Control.h>
#include <kest/sandbox/Tools.h>
#include <olta/sandbox/Control.h>

#include <memory>

namespace {

using kest::Family_PreferenceSettingCommand;
namespace osb = olta::sandbox;

// Tests the command that opens the preference dialog and the toolbar tool that launches it. The
// command is called directly to compare running with and without a main window, and once through
// its tool to show that the shared id joins the two. The window is optional: a test creates it
// where a work bench is needed, and the fixture owns it.
class PreferenceSettingCommandTest : public kest::test::SandboxTest {
protected:
    // Destroys the window before the base class tears down; left to the member's destructor it
    // would outlive that step.
    void TearDown() override
    {
        window.reset();
        kest::test::SandboxTest::TearDown();
    }
    std::unique_ptr<kest::KestMainWindow> window;
};

TEST_F(PreferenceSettingCommandTest, IsAPlainCommandOfItsId)
{
    Family_PreferenceSettingCommand command;
    EXPECT_EQ(command.GetCommandId(), L"Family_KestPreferenceSettingCommand");
    EXPECT_FALSE(command.IsRepeatable());
    EXPECT_TRUE(command.IsEnabled());
    EXPECT_TRUE(command.IsVisible());
    EXPECT_FALSE(command.HasCommandData());
}

// Nothing in this test creates the tool, so finding it shows that it was registered before the
// test began.
TEST_F(PreferenceSettingCommandTest, ItsToolIsOnTheFrameworkFromLoad)
{
    kest::ToolDefinition* tool =
        kest::ToolDefinitionManager::get()->toolDefinitionBy(L"Family_KestPreferenceSettingCommand");
    ASSERT_NE(tool, nullptr);
    auto* button = static_cast<kest::ButtonToolDefinition*>(tool->QueryObject(kest::ButtonToolDefinition::ClassType()));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->info().caption(), L"界面风格设置");
    EXPECT_EQ(button->info().tooltip(), L"界面风格设置");
    EXPECT_EQ(button->info().iconPath(), L":/Test/image");
    EXPECT_FALSE(button->buttonControl()->isCheckable());
}

// The parameters are never read, and no action is started, with or without a work bench.
TEST_F(PreferenceSettingCommandTest, OpensTheDialogOnlyWhenThereIsAWorkBench)
{
    struct Case {
        const char* name;
        bool withWindow;
        olta::CommandParameters parameters;
    };
    const Case cases[] = {
        {"noWindow", false, {}},
        {"noWindowWithParameters", false, {{L"NewWhat", olta::CommandParameterValue(L"Project")}}},
        {"window", true, {}},
        {"windowWithParameters", true, {{L"Theme", olta::CommandParameterValue(L"Light")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window of the row before goes first, so that whatever its destruction records is
        // wiped by the two resets.
        window.reset();
        osb::reset();
        kest::sandbox::reset();
        if (c.withWindow)
            window = std::make_unique<kest::KestMainWindow>(L"Configurations", L"", L"Product");

        Family_PreferenceSettingCommand command;
        // The returned owner is empty in every row: opening the dialog starts no action, and
        // neither does the missing work bench.
        EXPECT_FALSE(command.ExecuteCommand(c.parameters));
        EXPECT_EQ(osb::hasWarning(L"workbench is nullptr", "kest::Family_PreferenceSettingCommand::ExecuteCommand"),
                  !c.withWindow);
        // The resets put the count back to zero, so each row with a window expects exactly one
        // call.
        EXPECT_EQ(kest::sandbox::frameworkCalls().showPreferenceSettingDialog, c.withWindow ? 1 : 0);
        if (c.withWindow) {
            QWidget* dialog = kest::WorkBench::get()->preferenceSettingDialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->isVisible());
        }
    }
}

TEST_F(PreferenceSettingCommandTest, ItsToolRunsTheRegisteredCommand)
{
    window = std::make_unique<kest::KestMainWindow>(L"Configurations", L"", L"Product");
    // The tool finds its command by id at the click, so the command has to be registered first;
    // the manager takes ownership of it.
    ASSERT_TRUE(olta::ICommandManager::Get()->RegisterCommand(
        olta::OwnerPtr<olta::ICommand>(new Family_PreferenceSettingCommand())));
    EXPECT_TRUE(kest::sandbox::clickTool(L"Family_KestPreferenceSettingCommand"));
    ASSERT_EQ(osb::commandsExecuted().size(), 1u);
    EXPECT_EQ(osb::commandsExecuted()[0].commandId, L"Family_KestPreferenceSettingCommand");
    EXPECT_EQ(kest::sandbox::frameworkCalls().showPreferenceSettingDialog, 1);
    // An empty list also rules out the warning about a missing work bench.
    EXPECT_TRUE(osb::warnings().empty());
}

} // namespace
