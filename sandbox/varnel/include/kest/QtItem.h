#pragma once
// The Qt side of an item: the link a widget keeps to the item it shows. Linking an item that another widget
// shows takes the item over; the earlier widget keeps what it shows and follows the item no more. The link
// goes when the item or the widget is destroyed, and either side may go first.
class QWidget;

namespace kest {

class Item;

class QtItem {
public:
    virtual ~QtItem();
    QtItem(const QtItem&) = delete;
    QtItem& operator=(const QtItem&) = delete;

    // The item shown, or null once it is gone or was unlinked.
    Item* item() const { return m_item; }
    virtual QWidget* castQWidget() = 0;

protected:
    // Links the widget to the item (a null item links nothing).
    explicit QtItem(Item* item);
    // Links to another item (or none), dropping the present link.
    void relink(Item* item);

    // What the item reports: what it shows changed (its info, text, visibility, current entry, style) ...
    virtual void onItemChanged() {}
    // ... its children changed (appended, removed, or the item asked to lay them out again) ...
    virtual void onItemContentsChanged() {}
    // ... or the link is gone: the item is being destroyed (destroyed true) or was unlinked. item() is
    // already null; the item must not be reached.
    virtual void onItemUnlinked(bool destroyed) { (void)destroyed; }

private:
    friend class Item;
    void unlink(bool destroyed);
    Item* m_item = nullptr;
};

} // namespace kest
