#pragma once
// Items are the framework's trees of toolbar entries; an item event is the user's action on one of them,
// current while the framework dispatches it to the handlers.

namespace olta {
class UniqueString;
}

namespace kest {

class Item {
public:
    // A root item (a toolbar), keyed by the interned name it was created with.
    explicit Item(const olta::UniqueString* key);
    // An entry of a parent item, which must outlive it.
    explicit Item(Item* parent);
    virtual ~Item();
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    Item* parent() const { return m_parent; }
    // The topmost item of the tree (the item itself for a root).
    Item* root();
    const Item* root() const;
    // The key the item was created with; null for an entry.
    const olta::UniqueString* key() const { return m_key; }

private:
    Item* m_parent = nullptr;
    const olta::UniqueString* m_key = nullptr;
};

class ItemEvent {
public:
    // Made current by the framework while it dispatches; see current().
    explicit ItemEvent(Item* sender) : m_sender(sender) {}
    ItemEvent(const ItemEvent&) = delete;
    ItemEvent& operator=(const ItemEvent&) = delete;

    // The item the user acted on; may be null.
    Item* sender() const { return m_sender; }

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
