#pragma once
// Test and host control of the journal's hold on popups (olta::IJournalManager). The library never includes it.
#include <functional>

namespace olta::sandbox {

// What PopupHookCondition answers from now on (false after reset).
void setPopupHookCondition(bool wanted);
// Runs inside every PopupHook from now on (none after reset): what the journal does with the popup.
void setPopupHook(std::function<void()> hook);
// PopupHook calls since reset.
int popupHookCalls();

} // namespace olta::sandbox
