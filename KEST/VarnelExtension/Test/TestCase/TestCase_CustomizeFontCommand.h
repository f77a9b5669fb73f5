#pragma once
#include "TestCaseCommand.h"

namespace kest_test {

// "TestCase_CustomizeFontCommand": loads the system's end-user-defined characters font into the application.
class VARNELEXTENSION_EXPORT TestCase_CustomizeFontCommand : public TestCaseCommand {
public:
    TestCase_CustomizeFontCommand();
    ~TestCase_CustomizeFontCommand() override;

    olta::OwnerPtr<olta::IAction> ExecuteCommand(const olta::CommandParameters& parameters) override;
};

} // namespace kest_test
