#pragma once
#include <string>

namespace olta {
class UniqueString;
}

namespace kest {

class Utility {
public:
    // The refresh pass: every tool mirrors the state of its command (ToolDefinition::onRefreshStatus).
    static void refreshStatus();
    // Marks a command as running while a tool launches it; the location is the key of the toolbar the click
    // came from (null when unknown).
    static void setExecutingCommand(const std::wstring& commandId, bool executing,
                                    const olta::UniqueString* location);
};

} // namespace kest
