#include "TestCase_MenuItemCommand.h"

#include "KestDebug.h"

#include <kest/ToolDefinition.h>

namespace kest_test {

KEST_WARNING_SOURCE_FILE("Test\\TestCase\\DropDownMenu\\TestCase_MenuItemCommand");

namespace {

// The button control of the check button of that tool id; null when no tool has the id or it is not a button.
kest::ButtonControl* checkButtonControl(const wchar_t* toolId)
{
    kest::ToolDefinition* tool = kest::ToolDefinitionManager::get()->toolDefinitionBy(toolId);
    if (!tool || tool->controlType() != kest::ButtonControl::Type)
        return nullptr;
    auto* button =
        static_cast<kest::ButtonToolDefinition*>(tool->QueryObject(kest::ButtonToolDefinition::ClassType()));
    return button ? button->buttonControl() : nullptr;
}

void reportCheckState(const wchar_t* toolId, const char* caller)
{
    if (kest::ButtonControl* control = checkButtonControl(toolId))
        KEST_WARN_AS(caller, control->m_checked ? L"checked" : L"unChecked");
}

} // namespace

TestCase_DropDownMenuCommand::TestCase_DropDownMenuCommand(const std::wstring& commandId)
    : TestCaseCommand(commandId, false)
{
}

TestCase_DropDownMenuCommand::~TestCase_DropDownMenuCommand() = default;

olta::OwnerPtr<olta::IAction> TestCase_DropDownMenuCommand::ExecuteCommand(const olta::CommandParameters&)
{
    return {};
}

#define KEST_TEST_CHECK_BUTTON_COMMAND_BASICS(n)                                                           \
    TestCase_CheckButtonCommand_##n::TestCase_CheckButtonCommand_##n()                                     \
        : TestCaseCommand(L"TestCase_CheckButtonCommand_" #n, false)                                       \
    {                                                                                                      \
    }                                                                                                      \
    TestCase_CheckButtonCommand_##n::~TestCase_CheckButtonCommand_##n() = default;

KEST_TEST_CHECK_BUTTON_COMMAND_BASICS(1)
KEST_TEST_CHECK_BUTTON_COMMAND_BASICS(2)
KEST_TEST_CHECK_BUTTON_COMMAND_BASICS(3)
KEST_TEST_CHECK_BUTTON_COMMAND_BASICS(4)
KEST_TEST_CHECK_BUTTON_COMMAND_BASICS(5)
KEST_TEST_CHECK_BUTTON_COMMAND_BASICS(6)
KEST_TEST_CHECK_BUTTON_COMMAND_BASICS(7)
KEST_TEST_CHECK_BUTTON_COMMAND_BASICS(8)
KEST_TEST_CHECK_BUTTON_COMMAND_BASICS(9)
KEST_TEST_CHECK_BUTTON_COMMAND_BASICS(10)
KEST_TEST_CHECK_BUTTON_COMMAND_BASICS(11)
KEST_TEST_CHECK_BUTTON_COMMAND_BASICS(12)

#undef KEST_TEST_CHECK_BUTTON_COMMAND_BASICS

olta::OwnerPtr<olta::IAction> TestCase_CheckButtonCommand_1::ExecuteCommand(const olta::CommandParameters&)
{
    reportCheckState(L"TestCase_CheckButtonCommand_1", KEST_FUNCTION_NAME());
    return {};
}

olta::OwnerPtr<olta::IAction> TestCase_CheckButtonCommand_2::ExecuteCommand(const olta::CommandParameters&)
{
    // The third button, not its own: the third command then reports what this one set.
    if (kest::ButtonControl* control = checkButtonControl(L"TestCase_CheckButtonCommand_3"))
        control->setChecked(true, nullptr);
    return {};
}

olta::OwnerPtr<olta::IAction> TestCase_CheckButtonCommand_3::ExecuteCommand(const olta::CommandParameters&)
{
    reportCheckState(L"TestCase_CheckButtonCommand_3", KEST_FUNCTION_NAME());
    return {};
}

// The fourth to the twelfth only stand behind their buttons.
#define KEST_TEST_CHECK_BUTTON_COMMAND_INERT(n)                                                            \
    olta::OwnerPtr<olta::IAction> TestCase_CheckButtonCommand_##n::ExecuteCommand(const olta::CommandParameters&) \
    {                                                                                                      \
        return {};                                                                                         \
    }

KEST_TEST_CHECK_BUTTON_COMMAND_INERT(4)
KEST_TEST_CHECK_BUTTON_COMMAND_INERT(5)
KEST_TEST_CHECK_BUTTON_COMMAND_INERT(6)
KEST_TEST_CHECK_BUTTON_COMMAND_INERT(7)
KEST_TEST_CHECK_BUTTON_COMMAND_INERT(8)
KEST_TEST_CHECK_BUTTON_COMMAND_INERT(9)
KEST_TEST_CHECK_BUTTON_COMMAND_INERT(10)
KEST_TEST_CHECK_BUTTON_COMMAND_INERT(11)
KEST_TEST_CHECK_BUTTON_COMMAND_INERT(12)

#undef KEST_TEST_CHECK_BUTTON_COMMAND_INERT

} // namespace kest_test
