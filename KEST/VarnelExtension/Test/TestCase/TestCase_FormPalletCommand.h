#pragma once
#include "TestCaseCommand.h"

namespace kest_test {

// "TestCase_FormPalletCommand": the form for saving a work unit, in a modal form pallet; what was submitted
// goes to Qt's debug output, one "label value" line per row, ordered by label.
class VARNELEXTENSION_EXPORT TestCase_FormPalletCommand : public TestCaseCommand {
public:
    TestCase_FormPalletCommand();
    ~TestCase_FormPalletCommand() override;

    olta::OwnerPtr<olta::IAction> ExecuteCommand(const olta::CommandParameters& parameters) override;
};

} // namespace kest_test
