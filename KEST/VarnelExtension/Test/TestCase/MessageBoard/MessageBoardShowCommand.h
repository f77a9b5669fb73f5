#pragma once
#include "Test/TestCase/TestCaseCommand.h"

namespace kest_test {

// "TestCase_MessageBoardShowCommand": the framework's message board with OK and Cancel and its close box; the
// way it was closed is named in a warning record.
class VARNELEXTENSION_EXPORT MessageBoardShowCommand : public TestCaseCommand {
public:
    MessageBoardShowCommand();
    ~MessageBoardShowCommand() override;

    olta::OwnerPtr<olta::IAction> ExecuteCommand(const olta::CommandParameters& parameters) override;
};

} // namespace kest_test
