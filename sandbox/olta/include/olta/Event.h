#pragma once
#include <olta/WeakReferenceable.h>

#include <algorithm>
#include <vector>

namespace olta {

namespace detail {
// The platform keeps an ordered account of who joins and leaves its sources.
void NoteEventSourceChange(const void* source, const void* handler, bool added);
} // namespace detail

// An event source of the platform. Raising is synchronous, in the order the handlers were added; a handler
// that is deleted from the source (or destroyed and deleted) while an event is raised is not called any more.
// A source lives as long as what raises it (a model view's with the model view); a handler that must leave it
// later, when it may be gone, follows it with a weak pointer.
template <class Handler, class Args>
class EventSource : public WeakReferenceable {
public:

    bool Add(Handler* handler)
    {
        if (!handler || Contains(handler))
            return false;
        m_handlers.push_back(handler);
        detail::NoteEventSourceChange(this, handler, true);
        return true;
    }
    bool Delete(Handler* handler)
    {
        auto found = std::find(m_handlers.begin(), m_handlers.end(), handler);
        if (found == m_handlers.end())
            return false;
        m_handlers.erase(found);
        detail::NoteEventSourceChange(this, handler, false);
        return true;
    }
    bool Contains(const Handler* handler) const
    {
        return std::find(m_handlers.begin(), m_handlers.end(), handler) != m_handlers.end();
    }
    const std::vector<Handler*>& Handlers() const { return m_handlers; }

    void Raise(Args* args)
    {
        const std::vector<Handler*> snapshot = m_handlers;
        for (Handler* handler : snapshot) {
            if (Contains(handler))
                handler->On(args);
        }
    }

private:
    std::vector<Handler*> m_handlers;
};

} // namespace olta
