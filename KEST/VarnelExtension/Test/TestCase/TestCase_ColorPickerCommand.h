#pragma once
#include "TestCaseCommand.h"

namespace kest_test {

// "TestCase_ColorPickerCommand": the framework's colour picker, shown modally.
class VARNELEXTENSION_EXPORT TestCase_ColorPickerCommand : public TestCaseCommand {
public:
    TestCase_ColorPickerCommand();
    ~TestCase_ColorPickerCommand() override;

    olta::OwnerPtr<olta::IAction> ExecuteCommand(const olta::CommandParameters& parameters) override;
};

} // namespace kest_test
