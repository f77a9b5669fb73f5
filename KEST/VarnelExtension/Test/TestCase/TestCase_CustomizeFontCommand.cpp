#include "TestCase_CustomizeFontCommand.h"

#include <kest/Utility.h>

namespace kest_test {

TestCase_CustomizeFontCommand::TestCase_CustomizeFontCommand() : TestCaseCommand(L"TestCase_CustomizeFontCommand", false)
{
}

TestCase_CustomizeFontCommand::~TestCase_CustomizeFontCommand() = default;

olta::OwnerPtr<olta::IAction> TestCase_CustomizeFontCommand::ExecuteCommand(const olta::CommandParameters&)
{
    // A font that is not there (any machine but the editor's own) is not the test's to report.
    kest::Utility::addApplicationCustomizeFont(L"C:\\Windows\\Fonts\\EUDC.TTE");
    return {};
}

} // namespace kest_test
