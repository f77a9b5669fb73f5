#pragma once
// An item event is the user's action on an item, current while the framework dispatches it to the handlers.
#include <kest/Item.h>

namespace kest {

class ItemEvent {
public:
    // Made current by the framework while it dispatches; see current().
    explicit ItemEvent(Item* sender) : m_sender(sender) {}
    ItemEvent(const ItemEvent&) = delete;
    ItemEvent& operator=(const ItemEvent&) = delete;

    // The item the user acted on; may be null.
    Item* sender() const { return m_sender; }

    // Set by whoever took the event (an input control bound to the sender): a click taken is not told to the
    // tree's handler. Written directly.
    bool m_isHandled = false;

    // The innermost event being dispatched now, or null outside any dispatch.
    static ItemEvent* current();

    // Makes an event current for its lifetime (nested dispatches stack).
    class Dispatch {
    public:
        explicit Dispatch(ItemEvent* event);
        ~Dispatch();
        Dispatch(const Dispatch&) = delete;
        Dispatch& operator=(const Dispatch&) = delete;

    private:
        ItemEvent* m_event;
    };

private:
    Item* m_sender;
};

} // namespace kest
