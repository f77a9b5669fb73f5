#pragma once
// Platform commands run from the framework's or Qt's callbacks (a canvas button, the welcome page, the closing
// desktop): nothing the command throws may go back into the event dispatch. Internal to the library.
#include "KestDebug.h"

#include <olta/ICommand.h>

#include <string>

namespace kest::detail {

// The caller that the warning records name: the helper's own name would tell the reader nothing.
struct CallSite {
    const char* file;
    int line;
    const char* function;
};

// Sends the command by id through the platform's command manager. A missing manager, or an exception out of
// the command, becomes a warning record of the caller, which then goes on as after a command the platform
// refused.
void sendCommand(const CallSite& caller, const std::wstring& commandId);
void sendCommandWithParameters(const CallSite& caller, const std::wstring& commandId,
                               const olta::CommandParameters& parameters);

} // namespace kest::detail

#define KEST_CALL_SITE() (::kest::detail::CallSite{__FILE__, __LINE__, KEST_FUNCTION_NAME()})
