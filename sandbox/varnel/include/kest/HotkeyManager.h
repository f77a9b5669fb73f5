#pragma once

namespace kest {

// The framework's hot keys: the prompt it shows while a key sequence is being typed.
class HotkeyManager {
public:
    static HotkeyManager* get();
    // Forgets the keys typed so far and hides their prompt.
    void ResetHotKeyPromptMessage();

private:
    HotkeyManager() = default;
};

} // namespace kest
