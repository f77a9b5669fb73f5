#pragma once
#include "Test/TestCase/TestCaseCommand.h"

#include <string>

namespace kest_test {

// A command of any id that does nothing: it stands behind a menu entry under test.
class VARNELEXTENSION_EXPORT TestCase_DropDownMenuCommand : public TestCaseCommand {
public:
    explicit TestCase_DropDownMenuCommand(const std::wstring& commandId);
    ~TestCase_DropDownMenuCommand() override;

    olta::OwnerPtr<olta::IAction> ExecuteCommand(const olta::CommandParameters& parameters) override;
};

// The check-button tests, each of the id "TestCase_CheckButtonCommand_<n>": the first reports the check state
// of its own button, the second sets the third button's check state, the third reports that state; the others
// do nothing.
#define KEST_TEST_CHECK_BUTTON_COMMAND(n)                                                                  \
    class VARNELEXTENSION_EXPORT TestCase_CheckButtonCommand_##n : public TestCaseCommand {                \
    public:                                                                                                \
        TestCase_CheckButtonCommand_##n();                                                                 \
        ~TestCase_CheckButtonCommand_##n() override;                                                       \
        olta::OwnerPtr<olta::IAction> ExecuteCommand(const olta::CommandParameters& parameters) override;  \
    };

KEST_TEST_CHECK_BUTTON_COMMAND(1)
KEST_TEST_CHECK_BUTTON_COMMAND(2)
KEST_TEST_CHECK_BUTTON_COMMAND(3)
KEST_TEST_CHECK_BUTTON_COMMAND(4)
KEST_TEST_CHECK_BUTTON_COMMAND(5)
KEST_TEST_CHECK_BUTTON_COMMAND(6)
KEST_TEST_CHECK_BUTTON_COMMAND(7)
KEST_TEST_CHECK_BUTTON_COMMAND(8)
KEST_TEST_CHECK_BUTTON_COMMAND(9)
KEST_TEST_CHECK_BUTTON_COMMAND(10)
KEST_TEST_CHECK_BUTTON_COMMAND(11)
KEST_TEST_CHECK_BUTTON_COMMAND(12)

#undef KEST_TEST_CHECK_BUTTON_COMMAND

} // namespace kest_test
