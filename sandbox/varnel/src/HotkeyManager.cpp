#include <kest/HotkeyManager.h>

#include "ToolsState.h"

namespace kest {

HotkeyManager* HotkeyManager::get()
{
    static auto* const s_manager = new HotkeyManager();
    return sandbox::detail::isAbsent(sandbox::Singleton::HotkeyManager) ? nullptr : s_manager;
}

void HotkeyManager::ResetHotKeyPromptMessage()
{
    // No key sequence is ever typed into the sandbox: the reset is only counted.
    ++sandbox::detail::toolsState().hotkeyPromptResets;
}

} // namespace kest
