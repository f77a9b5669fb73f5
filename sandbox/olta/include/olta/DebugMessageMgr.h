#pragma once
#include <string>

namespace olta {

class DebugMessageMgr {
public:
    // A warning record: the source file, the line, the qualified function name, the message, its author and date.
    static void ShowDebugWarn(const char* file, int line, const char* function, const std::wstring& message,
                              const std::wstring& authorId, const std::wstring& date);
};

bool IsAssertEnabled();
// An assertion that the developer sees at once (when assertions are enabled) ...
void AssertHelper(const char* expression, const char* file, int line, const char* function);
// ... or that is only written to the log.
void DumpAssertToLog(const char* expression, const char* file, int line, const char* function);

} // namespace olta
