#include "TestCaseCommand.h"

namespace kest_test {

TestCaseCommand::TestCaseCommand(const std::wstring& commandId, bool isRepeatable)
    : kest::KestExtensionCommand(commandId, isRepeatable)
{
}

TestCaseCommand::~TestCaseCommand() = default;

} // namespace kest_test
