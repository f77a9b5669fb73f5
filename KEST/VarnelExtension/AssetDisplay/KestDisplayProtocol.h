#pragma once
// Internal to the display classes: the requests of the two-phase protocol that asset and project displays
// share. A request sets its flag and calls the display's hook; a hook that answers true has finished the step
// at once, otherwise the platform's events finish it (end...) before the hook returns. Whatever a step sends
// may destroy the display: a watch tells, and the display is not touched after that.
#include "KestDisplayWatch.h"

namespace kest::detail {

enum class ProtocolStep {
    NotStarted,  // the display is already in, or on its way to, the state asked for
    Finished,
    Unfinished,  // the hook neither finished the step nor brought about its end... call
    Gone,        // the display was destroyed meanwhile
};

// Display: the flags m_active, m_activating, m_deactivating and m_life, the hooks onDoActivate and
// onDoDeactivate, and endActivating and endDeactivating. Each display class befriends its instance.
template <class Display>
class DisplayProtocol {
public:
    // neighbour() answers the display to deactivate before this one activates, or null.
    template <class Neighbour>
    static ProtocolStep activate(Display& display, Neighbour neighbour)
    {
        if (display.m_active || display.m_activating)
            return ProtocolStep::NotStarted;
        DisplayWatch watch(display.m_life);
        if (auto* other = neighbour()) {
            other->onDeactivate();
            if (watch.gone())
                return ProtocolStep::Gone;
            // What the neighbour's notices set off may have activated this display already.
            if (display.m_active || display.m_activating)
                return ProtocolStep::NotStarted;
        }
        display.m_activating = true;
        const bool finished = display.onDoActivate();
        if (watch.gone())
            return ProtocolStep::Gone;
        if (finished) {
            display.endActivating();
            if (watch.gone())
                return ProtocolStep::Gone;
        }
        return display.m_active && !display.m_activating ? ProtocolStep::Finished : ProtocolStep::Unfinished;
    }

    static ProtocolStep deactivate(Display& display)
    {
        if (!display.m_active || display.m_deactivating)
            return ProtocolStep::NotStarted;
        DisplayWatch watch(display.m_life);
        display.m_deactivating = true;
        const bool finished = display.onDoDeactivate();
        if (watch.gone())
            return ProtocolStep::Gone;
        if (finished && display.m_active) {
            display.endDeactivating();
            if (watch.gone())
                return ProtocolStep::Gone;
        }
        return display.m_active || display.m_deactivating ? ProtocolStep::Unfinished : ProtocolStep::Finished;
    }
};

} // namespace kest::detail
