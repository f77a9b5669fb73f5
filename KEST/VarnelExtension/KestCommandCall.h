#pragma once
// Platform commands run from the framework's or Qt's callbacks (a canvas button, the welcome page, the closing
// desktop): nothing the command throws may go back into the event dispatch. Internal to the library.
#include <olta/ICommand.h>

#include <string>

namespace kest::detail {

// Sends the command by id through the platform's command manager. A missing manager, or an exception out of
// the command, becomes a warning record in the name of `caller` (KEST_FUNCTION_NAME() at the call site), which
// then goes on as after a command the platform refused.
void sendCommand(const char* caller, const std::wstring& commandId);
void sendCommandWithParameters(const char* caller, const std::wstring& commandId,
                               const olta::CommandParameters& parameters);

} // namespace kest::detail
