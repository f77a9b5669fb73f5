#pragma once
#include "VarnelExtensionExport.h"

#include "Commands/PreferenceSetting/KestExtensionCommand.h"

#include <string>

namespace kest_test {

// The base of the developer test commands. Each has a fixed command id (the id of its test tool), ignores
// the parameters it is launched with and starts no action. The host makes them and registers them by id.
class VARNELEXTENSION_EXPORT TestCaseCommand : public kest::KestExtensionCommand {
public:
    TestCaseCommand(const std::wstring& commandId, bool isRepeatable);
    ~TestCaseCommand() override;
};

} // namespace kest_test
