// The journal's hold on popups.
#include "SandboxState.h"

#include <olta/IJournalManager.h>
#include <olta/sandbox/JournalPopup.h>

namespace olta {

namespace {

struct PopupState {
    bool wanted = false;
    std::function<void()> hook;
    int calls = 0;
};

PopupState& popupState()
{
    static auto* const s_state = new PopupState();
    return *s_state;
}

class JournalManager final : public IJournalManager {
public:
    bool PopupHookCondition() const override { return popupState().wanted; }
    void PopupHook() override
    {
        ++popupState().calls;
        // From a copy: the hook may replace itself.
        if (const std::function<void()> hook = popupState().hook)
            hook();
    }
};

} // namespace

IJournalManager* IJournalManager::Get()
{
    static JournalManager s_manager;
    return sandbox::detail::serviceAbsent(sandbox::Service::JournalManager) ? nullptr : &s_manager;
}

namespace sandbox {

void setPopupHookCondition(bool wanted) { popupState().wanted = wanted; }
void setPopupHook(std::function<void()> hook) { popupState().hook = std::move(hook); }
int popupHookCalls() { return popupState().calls; }

namespace detail {

void resetJournalPopup() { popupState() = PopupState(); }

} // namespace detail
} // namespace sandbox
} // namespace olta
