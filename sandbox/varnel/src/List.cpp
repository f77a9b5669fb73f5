#include <kest/List.h>

#include <kest/IItemEventHandler.h>
#include <kest/RootItem.h>

#include <utility>

namespace kest {

List::List(Item* parent) : Item(parent, Type)
{
    m_info = olta::MakeOwner<Info>();
}

bool List::onIsA(std::uint8_t type) const
{
    return type == Type || Item::onIsA(type);
}

void List::AddItem(olta::OwnerPtr<Info> entry)
{
    if (!entry)
        return;
    m_entries.push_back(std::move(entry));
    refreshValue();
}

void List::ClearItem()
{
    if (m_entries.empty())
        return;
    m_entries.clear();
    refreshValue();
}

void List::SetSelectedIndex(int index, bool notify)
{
    if (index != m_selectedIndex) {
        m_selectedIndex = index;
        refreshValue();
    }
    if (!notify)
        return;
    Item* top = root();
    IItemEventHandler* handler = isItemOf(top, RootItem::Type) ? static_cast<RootItem*>(top)->eventHandler() : nullptr;
    if (handler)
        handler->onCurrentIndexChanged(this, index);
}

void List::SetText(const std::wstring& text)
{
    if (text == m_text)
        return;
    m_text = text;
    refreshValue();
}

const Info* List::selectedItem() const
{
    return item(m_selectedIndex);
}

const Info* List::item(int index) const
{
    return index >= 0 && index < itemCount() ? m_entries[static_cast<std::size_t>(index)].get() : nullptr;
}

void List::refreshValue()
{
    const Info* selected = selectedItem();
    m_info->setCaption(selected ? selected->caption() : m_text);
    changed();
}

} // namespace kest
