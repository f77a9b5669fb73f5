#pragma once
#include "VarnelExtensionExport.h"

#include <string>

extern "C" {
VARNELEXTENSION_EXPORT void InitializeAddin();
VARNELEXTENSION_EXPORT void UnInitializeAddin();
}

namespace olta {
class DebugMode;
VARNELEXTENSION_EXPORT extern DebugMode DEBUG_MODE_Family_application_is_silent;
} // namespace olta

namespace kest {

class VARNELEXTENSION_EXPORT KestExtensionUtils {
public:
    KestExtensionUtils() = delete;
    static bool isApplicationSilent();
    static void setApplicationSilent(bool silent);
};

// The directory of the host executable with its trailing separator, so that a relative path can be appended
// directly; empty when it cannot be found.
VARNELEXTENSION_EXPORT std::wstring applicationDirectory();
// An executable's path up to and including its last '/'; empty when it has none.
VARNELEXTENSION_EXPORT std::wstring applicationDirectoryOf(const std::wstring& executablePath);

} // namespace kest
