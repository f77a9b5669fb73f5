#include <kest/ItemEvent.h>

#include <algorithm>
#include <vector>

namespace kest {

namespace {

// Innermost last. Never destroyed, so that a dispatch may run while static objects go.
std::vector<ItemEvent*>& dispatching()
{
    static auto* const s_events = new std::vector<ItemEvent*>();
    return *s_events;
}

} // namespace

ItemEvent* ItemEvent::current()
{
    const auto& events = dispatching();
    return events.empty() ? nullptr : events.back();
}

ItemEvent::Dispatch::Dispatch(ItemEvent* event) : m_event(event)
{
    dispatching().push_back(event);
}

ItemEvent::Dispatch::~Dispatch()
{
    auto& events = dispatching();
    auto it = std::find(events.rbegin(), events.rend(), m_event);
    if (it != events.rend())
        events.erase(std::next(it).base());
}

} // namespace kest
