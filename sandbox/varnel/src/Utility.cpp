#include <kest/Utility.h>

#include "SandboxState.h"
#include "ToolsState.h"

#include <kest/ToolDefinition.h>

#include <algorithm>

namespace kest {

void Utility::refreshStatus()
{
    ++sandbox::detail::state().calls.refreshStatus;
    // A tool may be destroyed by another's refresh; each is asked only while it still exists.
    const std::vector<ToolDefinition*> tools = ToolDefinitionManager::get()->toolDefinitions();
    for (ToolDefinition* tool : tools) {
        const auto& live = ToolDefinitionManager::get()->toolDefinitions();
        if (std::find(live.begin(), live.end(), tool) != live.end())
            tool->onRefreshStatus();
    }
}

void Utility::setExecutingCommand(const std::wstring& commandId, bool executing, const olta::UniqueString* location)
{
    sandbox::detail::keep(sandbox::detail::toolsState().executingMarks,
                          sandbox::ExecutingMark{commandId, executing, location});
}

} // namespace kest
