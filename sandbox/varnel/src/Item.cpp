#include <kest/Item.h>

#include "ControlsState.h"
#include "ItemFactory.h"

#include <kest/AppearanceSetting.h>
#include <kest/Block.h>
#include <kest/ComboBoxButton.h>
#include <kest/CommonLineStyleButton.h>
#include <kest/DropDownBoard.h>
#include <kest/IItemEventHandler.h>
#include <kest/List.h>
#include <kest/NameValuePairs.h>
#include <kest/PushButton.h>
#include <kest/QtItem.h>
#include <kest/Text.h>
#include <kest/Toolbar.h>
#include <olta/UniqueString.h>

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <utility>

namespace kest {

namespace {

// Widgets hear of their items only while Qt runs: items that outlive the application (static objects of an
// add-in) only drop their links.
bool widgetsListen()
{
    return QCoreApplication::instance() != nullptr;
}

} // namespace

// ---- Item ---------------------------------------------------------------------------------------------------

Item::Item(const olta::UniqueString* key) : Item(key, Type) {}

Item::Item(Item* parent) : Item(parent, Type) {}

Item::Item(const olta::UniqueString* key, std::uint8_t type) : m_key(key), m_type(type) {}

// Only records the parent; the item joins the parent's contents, and becomes owned by it, through
// appendChild().
Item::Item(Item* parent, std::uint8_t type) : m_parent(parent), m_type(type) {}

Item::~Item()
{
    // Children first, each unlinking its own widget; the parent is not told (it is destroying this item, or
    // this item was never handed to it).
    std::vector<olta::OwnerPtr<Item>> children;
    // The swap empties m_contents before any child is destroyed; the loop then destroys them last
    // to first.
    children.swap(m_contents);
    while (!children.empty())
        children.pop_back();
    // True tells the widget that the item itself is going; false elsewhere means that only the
    // link is cut.
    if (m_qtItem)
        m_qtItem->unlink(true);
}

// Each override accepts its own Type or asks its base class, so a Toolbar also answers to the
// RootItem and Item types.
bool Item::onIsA(std::uint8_t type) const
{
    return type == Type;
}

// An item without a parent is its own root. The result need not be a RootItem, so callers check
// its type before casting.
Item* Item::root()
{
    Item* item = this;
    while (item->m_parent)
        item = item->m_parent;
    return item;
}

const Item* Item::root() const
{
    return const_cast<Item*>(this)->root();
}

Item* Item::appendChild(olta::OwnerPtr<Item> child)
{
    Item* added = child.get();
    if (!added)
        return nullptr;
    // The parent is set before contentsChanged(), so listeners find the child fully attached.
    added->m_parent = this;
    m_contents.push_back(std::move(child));
    contentsChanged();
    return added;
}

bool Item::removeChild(const Item* child)
{
    auto it = std::find_if(m_contents.begin(), m_contents.end(),
                           [child](const olta::OwnerPtr<Item>& owned) { return owned.get() == child; });
    if (!child || it == m_contents.end())
        return false;
    // The hook runs while the child is still alive and listed.
    onChildRemoving(**it);
    // Out of the list before it goes, so that nothing met during its destruction finds it listed.
    olta::OwnerPtr<Item> removed = std::move(*it);
    m_contents.erase(it);
    removed.reset();
    contentsChanged();
    return true;
}

void Item::clearContents()
{
    if (m_contents.empty())
        return;
    // The hook hears of each child before the first one goes, and a single contentsChanged() then
    // covers them all.
    for (const olta::OwnerPtr<Item>& child : m_contents)
        onChildRemoving(*child);
    std::vector<olta::OwnerPtr<Item>> children;
    children.swap(m_contents);
    while (!children.empty())
        children.pop_back();
    contentsChanged();
}

void Item::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    changed();
}

void Item::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    changed();
}

void Item::setQtObjectName(const std::string& name)
{
    // The narrow name is read as UTF-8 and goes on to the wide overload, which stores it and
    // notifies.
    setQtObjectName(QString::fromStdString(name).toStdWString());
}

void Item::setQtObjectName(const std::wstring& name)
{
    m_qtObjectName = name;
    changed();
}

AppearanceSetting* Item::appearanceSetting()
{
    Item* top = root();
    // Null has two causes: the tree's top is not a RootItem, or the root has no setting.
    return isItemOf(top, RootItem::Type) ? static_cast<RootItem*>(top)->m_appearanceSetting.get() : nullptr;
}

const AppearanceSetting* Item::appearanceSetting() const
{
    return const_cast<Item*>(this)->appearanceSetting();
}

// Cuts the widget links of the whole subtree, deepest first; the items and their tree stay.
void Item::disconnectFromQtItem()
{
    for (const olta::OwnerPtr<Item>& child : m_contents)
        child->disconnectFromQtItem();
    if (m_qtItem)
        m_qtItem->unlink(false);
}

void Item::assignItemInfo(const Info& info)
{
    m_info = olta::MakeOwner<Info>(info);
    changed();
}

void Item::changed()
{
    // Without a Qt application the widget is skipped, but the parent is still told.
    if (m_qtItem && widgetsListen())
        m_qtItem->onItemChanged();
    if (m_parent)
        m_parent->onChildChanged(*this);
}

void Item::contentsChanged()
{
    if (m_qtItem && widgetsListen())
        m_qtItem->onItemContentsChanged();
    if (m_parent)
        m_parent->onChildChanged(*this);
}

// Empty by default, so a notice stops at the direct parent unless an override passes it on.
void Item::onChildChanged(Item&) {}

void Item::onChildRemoving(Item&) {}

// ---- QtItem -------------------------------------------------------------------------------------------------

QtItem::QtItem(Item* item)
{
    relink(item);
}

QtItem::~QtItem()
{
    if (m_item)
        m_item->m_qtItem = nullptr;
}

// Moves this widget to another item, or to none for null. The old item's back pointer is cleared
// first, so relinking to the same item does not mistake this widget for an earlier one. A
// different widget already on the new item is unlinked before its place is taken; otherwise its
// destructor would later clear this link.
void QtItem::relink(Item* item)
{
    if (m_item)
        m_item->m_qtItem = nullptr;
    m_item = item;
    if (!item)
        return;
    if (QtItem* earlier = item->m_qtItem)
        earlier->unlink(false);
    item->m_qtItem = this;
}

void QtItem::unlink(bool destroyed)
{
    // Both directions are cut before the hook runs, so onItemUnlinked() already finds the widget
    // without an item.
    if (m_item)
        m_item->m_qtItem = nullptr;
    m_item = nullptr;
    if (widgetsListen())
        onItemUnlinked(destroyed);
}

// ---- RootItem, Toolbar --------------------------------------------------------------------------------------

RootItem::RootItem(const olta::UniqueString* key) : RootItem(key, Type) {}

RootItem::RootItem(const olta::UniqueString* key, std::uint8_t type) : Item(key, type) {}

RootItem::~RootItem() = default;

bool RootItem::onIsA(std::uint8_t type) const
{
    return type == Type || Item::onIsA(type);
}

void RootItem::setEventHandler(IItemEventHandler* handler)
{
    // Held weakly: the root does not own its handler.
    m_eventHandler = olta::WeakPtr<IItemEventHandler>(handler);
}

void RootItem::setAppearanceSetting(olta::OwnerPtr<AppearanceSetting> setting)
{
    m_appearanceSetting = std::move(setting);
    changed();
}

void RootItem::changeAppearanceSetting(const std::function<void(AppearanceSetting*)>& change)
{
    const olta::UniqueString* key = this->key();
    // Each call is recorded, even one that changes nothing; the last field tells whether there
    // were both a setting and a function to apply. A null key is recorded as an empty string.
    sandbox::detail::controlsState().appearanceChanges.push(
        {key ? key->GetString() : std::string(), qtObjectName(), m_appearanceSetting && change});
    if (m_appearanceSetting && change)
        change(m_appearanceSetting.get());
    changed();
}

Toolbar::Toolbar(const olta::UniqueString* key) : RootItem(key, Type) {}

bool Toolbar::onIsA(std::uint8_t type) const
{
    return type == Type || RootItem::onIsA(type);
}

// ---- Block, Text --------------------------------------------------------------------------------------------

Block::Block(Item* parent) : Item(parent, Type) {}

bool Block::onIsA(std::uint8_t type) const
{
    return type == Type || Item::onIsA(type);
}

Text::Text(Item* parent) : Item(parent, Type)
{
    // Created up front because setText() writes the caption through m_info without a null check.
    m_info = olta::MakeOwner<Info>();
}

bool Text::onIsA(std::uint8_t type) const
{
    return type == Type || Item::onIsA(type);
}

// The widget hears only of a real change, the handler of each call with notify set. On an empty
// Text, setText(L"a", true) called twice runs changed() once and onTextChanged() twice.
void Text::setText(const std::wstring& text, bool notify)
{
    if (text != m_text) {
        m_text = text;
        m_info->setCaption(text);
        changed();
    }
    if (!notify)
        return;
    Item* top = root();
    IItemEventHandler* handler = isItemOf(top, RootItem::Type) ? static_cast<RootItem*>(top)->eventHandler() : nullptr;
    if (handler)
        handler->onTextChanged(this);
}

// An error reaches the widget and the parent through changed(), but not the event handler.
void Text::setError(const std::wstring& error)
{
    if (error == m_error)
        return;
    m_error = error;
    changed();
}

// ---- the handler's defaults ---------------------------------------------------------------------------------

void IItemEventHandler::onClicked(TableRow*, int) {}
// Empty bodies let a handler override only the events it cares about.
void IItemEventHandler::onClicked(Item*) {}
void IItemEventHandler::onTreeItemClicked(TreeNode*, int) {}
void IItemEventHandler::onTreeItemIconButtonClicked(TreeNode*, int) {}
void IItemEventHandler::onTreeItemHovered(TreeNode*, int) {}
void IItemEventHandler::onHovered(TableRow*, bool, void*, int) {}
void IItemEventHandler::onCurrentIndexChanged(List*, int) {}
void IItemEventHandler::onCurrentIndexChanged(DropDownBoard*, int, Item*) {}
void IItemEventHandler::onTextChanged(Text*) {}
void IItemEventHandler::onTextChanged(Item*, const std::wstring&) {}

// ---- the factory --------------------------------------------------------------------------------------------

namespace detail {

olta::OwnerPtr<Item> makeItem(std::uint8_t kind, Item* parent)
{
    switch (kind) {
    case Item::Type:
        return olta::MakeOwner<Item>(parent);
    case Text::Type:
        return olta::MakeOwner<Text>(parent);
    case Block::Type:
        return olta::MakeOwner<Block>(parent);
    case NameValuePairs::Type:
        return olta::MakeOwner<NameValuePairs>(parent);
    case NameValuePairBlock::Type:
        return olta::MakeOwner<NameValuePairBlock>(parent);
    case DropDownBoard::Type:
        return olta::MakeOwner<DropDownBoard>(parent);
    case List::Type:
        return olta::MakeOwner<List>(parent);
    case ButtonEx::Type:
    case MenuItem::Type:
    case PushButton::Type:
    case ToolButton::Type:
    case ComboBoxButton::Type:
        return ButtonEx::make(kind, parent);
    case CommonLineStyleButton::Type:
        return olta::MakeOwner<CommonLineStyleButton>(parent);
    default:
        return {};
    }
}

} // namespace detail

} // namespace kest
