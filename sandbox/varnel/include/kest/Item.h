#pragma once
// The framework's item trees: every control an add-in builds is an Item, owned by its parent item; the root
// of a tree (a RootItem, such as a Toolbar) carries the tree's event handler and style. The Qt widgets that
// show a tree (QtToolbar) are separate objects: an item knows the one widget that shows it (qtItem()) and
// the widget knows its item, and the link goes when either of them goes.
#include <kest/Info.h>
#include <kest/ItemPath.h>
#include <olta/Any.h>
#include <olta/DebugMessageMgr.h>
#include <olta/OwnerPtr.h>

#include <cstdint>
#include <string>
#include <vector>

namespace olta {
class UniqueString;
}

namespace kest {

class AppearanceSetting;
class QtItem;

class Item {
public:
    // The kind byte of each class of item; onIsA answers for a class's own kind and those it derives from.
    static constexpr std::uint8_t Type = 0;

    // A root item, keyed by the interned name it was created with.
    explicit Item(const olta::UniqueString* key);
    // An item under a parent. The parent owns it once it is appended (appendChild, appendChildItem); until
    // then whoever made it does.
    explicit Item(Item* parent);
    virtual ~Item();
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    std::uint8_t type() const { return m_type; }
    virtual bool onIsA(std::uint8_t type) const;

    Item* parent() const { return m_parent; }
    // The topmost item of the tree (the item itself for a root).
    Item* root();
    const Item* root() const;
    // The key the item was created with; null for an item under a parent.
    const olta::UniqueString* key() const { return m_key; }
    // Where the item sits in its tree (see ItemPath).
    ItemPath path() const;

    // The owned children, in order.
    const std::vector<olta::OwnerPtr<Item>>& rawContents() const { return m_contents; }
    // Appends the child at the end and becomes its parent; answers the child, or null for an empty owner.
    Item* appendChild(olta::OwnerPtr<Item> child);
    // Destroys that child; false when it is not a child of this item.
    bool removeChild(const Item* child);
    // Destroys every child.
    void clearContents();

    void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    // A disabled item's widget shows it but takes no input.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    void setUserData(const olta::Any& data) { m_userData = data; }
    const olta::Any& userData() const { return m_userData; }

    // The object name of the Qt widget that shows the item (without one the widget is named after the kind).
    void setQtObjectName(const std::string& name);
    void setQtObjectName(const std::wstring& name);
    const std::wstring& qtObjectName() const { return m_qtObjectName; }

    // The style of the tree: its root's setting, or null when the root has none (or is not a RootItem).
    AppearanceSetting* appearanceSetting();
    const AppearanceSetting* appearanceSetting() const;

    // The Qt widget that shows the item, or null.
    QtItem* qtItem() const { return m_qtItem; }
    // Unlinks the item and everything under it from their widgets, which then stay as they are and no longer
    // follow the items.
    void disconnectFromQtItem();

    // What the item shows, or null while it shows nothing of its own. Read directly; it changes through the
    // item's own operations, which tell the widget.
    olta::OwnerPtr<Info> m_info;

protected:
    Item(const olta::UniqueString* key, std::uint8_t type);
    Item(Item* parent, std::uint8_t type);

    // Replaces what the item shows and tells the widget.
    void assignItemInfo(const Info& info);
    // Tells the widget that the item changed, and the parent that a child did.
    void changed();
    // Tells the widget that the children changed (it brings its child widgets up to date), and the parent that
    // a child did.
    void contentsChanged();
    // A child changed what it shows, or its own children changed; nothing by default.
    virtual void onChildChanged(Item& child);
    // A child is about to be destroyed (removeChild, clearContents); nothing by default.
    virtual void onChildRemoving(Item& child);
    // Takes every child out, in order, without destroying them or telling anyone; they still name this item
    // as their parent.
    std::vector<olta::OwnerPtr<Item>> takeContents()
    {
        std::vector<olta::OwnerPtr<Item>> taken;
        taken.swap(m_contents);
        return taken;
    }

private:
    friend class QtItem;

    Item* m_parent = nullptr;
    const olta::UniqueString* m_key = nullptr;
    std::uint8_t m_type = Type;
    bool m_visible = true;
    bool m_enabled = true;
    std::vector<olta::OwnerPtr<Item>> m_contents;
    olta::Any m_userData;
    std::wstring m_qtObjectName;
    // The link is not part of what the item is: a const tree can still be shown.
    mutable QtItem* m_qtItem = nullptr;
};

// Whether the item is of that kind or derives from it (false for null).
inline bool isItemOf(const Item* item, std::uint8_t type)
{
    return item && (item->type() == type || item->onIsA(type));
}

// Creates a T under the parent and hands it to the parent, which owns it from then on; answers the new item,
// or null (with a warning, creating nothing) for a null parent.
template <class T>
T* appendChildItem(Item* parent)
{
    if (!parent) {
        olta::DebugMessageMgr::ShowDebugWarn("KEST\\Varnel\\Base\\Items\\Item", __LINE__, "kest::appendChildItem",
                                             L"parent is nullptr", L"Varnel", L"2026-12-27");
        return nullptr;
    }
    olta::OwnerPtr<T> child(new T(parent));
    T* made = child.get();
    if (!made)
        return nullptr;
    parent->appendChild(olta::OwnerPtr<Item>(std::move(child)));
    return made;
}

} // namespace kest
