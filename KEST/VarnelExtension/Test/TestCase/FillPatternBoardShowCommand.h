#pragma once
#include "TestCaseCommand.h"

namespace kest_test {

// "TestCase_FillPatternShowCommand": the process-wide fill-pattern board, filled with the current document's
// hatch patterns, shown in a modal pallet. The board keeps its data and settings for its next user.
class VARNELEXTENSION_EXPORT FillPatternBoardShowCommand : public TestCaseCommand {
public:
    FillPatternBoardShowCommand();
    ~FillPatternBoardShowCommand() override;

    olta::OwnerPtr<olta::IAction> ExecuteCommand(const olta::CommandParameters& parameters) override;
};

} // namespace kest_test
