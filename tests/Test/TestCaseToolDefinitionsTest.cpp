// The developer tests' 29 tools: on the framework from load, whatever the test switch says.
#include "SandboxTest.h"

#include <kest/ToolDefinition.h>
#include <kest/sandbox/Tools.h>
#include <olta/sandbox/Control.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

enum class Kind { Button, Dropdown };

struct ToolRow {
    const wchar_t* id;
    Kind kind;
    const wchar_t* caption;
    const wchar_t* tooltip;
    const wchar_t* icon;
};

const wchar_t* const kIcon = L":/Test/image";

// In the order the library builds them.
const ToolRow kTools[] = {
    {L"TestCase_NotifyLowDegreeAnnouncementCommand", Kind::Button, L"弱提示", L"弱提示", kIcon},
    {L"TestCase_NotifyMiddleDegreeAnnouncementCommand", Kind::Button, L"中提示", L"中提示", kIcon},
    {L"TestCase_NotifyHighDegreeAnnouncementCommand", Kind::Button, L"强提示", L"强提示", kIcon},
    {L"TestCase_MessageBoardShowCommand", Kind::Button, L"MessageBoard", L"MessageBoard", kIcon},
    {L"TestCase_ColorPickerCommand", Kind::Button, L"ColorPicker", L"ColorPicker", kIcon},
    {L"TestCase_DropDownMenu", Kind::Dropdown, L"下拉菜单", L"下拉菜单", kIcon},
    {L"TestCase_InlineDropDownMenu", Kind::Dropdown, L"内联菜单", L"下拉菜单", kIcon},
    {L"TestCase_OutlineDropDownMenu", Kind::Dropdown, L"外联菜单", L"下拉菜单", kIcon},
    {L"TestCase_CheckButtonCommand_1", Kind::Button, L"CheckButton_1", L"CheckButton_1", kIcon},
    {L"TestCase_CheckButtonCommand_2", Kind::Button, L"CheckButton_2", L"CheckButton_2", kIcon},
    {L"TestCase_CheckButtonCommand_3", Kind::Button, L"CheckButton_3", L"CheckButton_3", kIcon},
    {L"TestCase_CheckButtonCommand_4", Kind::Button, L"CheckButton_4", L"CheckButton_4", kIcon},
    {L"TestCase_CheckButtonCommand_5", Kind::Button, L"CheckButton_5", L"CheckButton_5", kIcon},
    {L"TestCase_CheckButtonCommand_6", Kind::Button, L"CheckButton_6", L"CheckButton_6", kIcon},
    {L"TestCase_CheckButtonCommand_7", Kind::Button, L"CheckButton_7", L"CheckButton_7", kIcon},
    {L"TestCase_CheckButtonCommand_8", Kind::Button, L"CheckButton_8", L"CheckButton_8", kIcon},
    {L"TestCase_CheckButtonCommand_9", Kind::Button, L"CheckButton_9", L"CheckButton_9", kIcon},
    {L"TestCase_CheckButtonCommand_10", Kind::Button, L"CheckButton_10", L"CheckButton_10", kIcon},
    {L"TestCase_CheckButtonCommand_11", Kind::Button, L"CheckButton_11", L"CheckButton_11", kIcon},
    {L"TestCase_CheckButtonCommand_12", Kind::Button, L"CheckButton_12", L"CheckButton_12", kIcon},
    {L"TestCase_FillPatternShowCommand", Kind::Button, L"FillPattern", L"FillPattern", kIcon},
    {L"TestCase_ComboBoxDropDownMenu", Kind::Button, L"ComboBox", L"ComboBox", kIcon},
    {L"TestCase_ComboBoxDropDownMenu2", Kind::Button, L"ComboBox2", L"ComboBox2", kIcon},
    {L"TestCase_ComboBoxCommand2", Kind::Dropdown, L"", L"", L""},
    {L"TestCase_TableCommand", Kind::Button, L"测试表格", L"测试表格", kIcon},
    {L"TestCase_CustomizeFontCommand", Kind::Button, L"自定义字体", L"自定义字体", kIcon},
    {L"TestCase_LineEditComboBoxMenu", Kind::Button, L"LineEditComboBox", L"LineEditComboBox", kIcon},
    {L"TestCase_LineEditComboBox", Kind::Dropdown, L"", L"", L""},
    {L"TestCase_FormPalletCommand", Kind::Button, L"表单提交", L"表单提交", kIcon},
};

using TestCaseToolDefinitionsTest = kest::test::SandboxTest;

// With the switch off (as every test starts): each tool of the table, of its kind, showing its texts, and in
// the table's order among the framework's tools.
TEST_F(TestCaseToolDefinitionsTest, AllTwentyNineAreRegisteredFromLoadInTheirOrder)
{
    static_assert(std::size(kTools) == 29);
    kest::ToolDefinitionManager* manager = kest::ToolDefinitionManager::get();
    const std::vector<kest::ToolDefinition*>& registered = manager->toolDefinitions();
    std::ptrdiff_t previous = -1;
    for (const ToolRow& row : kTools) {
        SCOPED_TRACE(testing::Message() << QString::fromWCharArray(row.id).toStdString());
        kest::ToolDefinition* tool = manager->toolDefinitionBy(row.id);
        ASSERT_NE(tool, nullptr);
        const std::ptrdiff_t position = std::find(registered.begin(), registered.end(), tool) - registered.begin();
        EXPECT_GT(position, previous);
        previous = position;
        const kest::Info* info = nullptr;
        if (row.kind == Kind::Button) {
            EXPECT_EQ(tool->controlType(), kest::ButtonControl::Type);
            auto* button =
                static_cast<kest::ButtonToolDefinition*>(tool->QueryObject(kest::ButtonToolDefinition::ClassType()));
            ASSERT_NE(button, nullptr);
            EXPECT_FALSE(button->buttonControl()->isCheckable());
            EXPECT_FALSE(button->buttonControl()->m_checked);
            info = &button->info();
        } else {
            EXPECT_EQ(tool->controlType(), kest::DropdownMenuControl::Type);
            auto* dropdown = static_cast<kest::DropdownMenuToolDefinition*>(
                tool->QueryObject(kest::DropdownMenuToolDefinition::ClassType()));
            ASSERT_NE(dropdown, nullptr);
            info = &dropdown->info();
        }
        EXPECT_EQ(info->caption(), row.caption);
        EXPECT_EQ(info->tooltip(), row.tooltip);
        EXPECT_EQ(info->iconPath(), row.icon);
    }
}

// No test command is registered by the library: a click on a test button finds none and says so.
TEST_F(TestCaseToolDefinitionsTest, AButtonWhoseCommandIsNotRegisteredSaysSoAndLaunchesNothing)
{
    kest::sandbox::setMessageBoardDriver([](kest::MessageBoard& board) { kest::sandbox::pressMessageBoardButton(board, 0); });
    ASSERT_TRUE(kest::sandbox::clickTool(L"TestCase_ColorPickerCommand"));
    kest::sandbox::setMessageBoardDriver({});
    const auto& boards = kest::sandbox::messageBoards();
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].title, L"命令启动失败");
    EXPECT_EQ(boards[0].text, L"TestCase_ColorPickerCommand命令没有实现!");
    EXPECT_TRUE(olta::sandbox::commandsExecuted().empty());
}

} // namespace
