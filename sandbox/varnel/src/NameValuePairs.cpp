/*
 * Implements items that pair a name text with a value item, together with the containers that hold
 * such pairs. A pair creates its name and then its value as children, and keeps plain pointers to
 * them that are cleared when a child is removed. The kind of value can be replaced through a table
 * in the shared controls state.
 */
#include <kest/NameValuePairs.h>

#include "ControlsState.h"
#include "ItemFactory.h"

namespace kest {

namespace {

// Without an entry the requested kind is built. An entry of 4 to 7 builds kind 7 where 4 was asked
// for, and a negative entry yields an empty pointer instead of an item.
olta::OwnerPtr<Item> makeValue(std::uint8_t kind, Item* pair)
{
    const auto& substitutes = sandbox::detail::controlsState().pairValueKinds;
    auto substitute = substitutes.find(kind);
    if (substitute == substitutes.end())
        return detail::makeItem(kind, pair);
    if (substitute->second < 0)
        return {};
    return detail::makeItem(static_cast<std::uint8_t>(substitute->second), pair);
}

} // namespace

NameValuePair::NameValuePair(Item* owner, const Info& info, std::uint8_t valueType, bool valueBelowName)
    : Item(owner, Type), m_valueBelowName(valueBelowName)
{
    m_info = olta::MakeOwner<Info>(info);
    m_name = static_cast<Text*>(appendChild(olta::MakeOwner<Text>(this)));
    m_name->setText(info.caption(), false);
    m_value = appendChild(makeValue(valueType, this));
}

bool NameValuePair::onIsA(std::uint8_t type) const
{
    return type == Type || Item::onIsA(type);
}

void NameValuePair::setDescription(const std::wstring& description)
{
    // An unchanged text returns early, so changed() is not called for it.
    if (description == m_description)
        return;
    m_description = description;
    changed();
}

// The children are owned through appendChild, not by these two pointers, which would dangle if
// they were not reset here.
void NameValuePair::onChildRemoving(Item& child)
{
    if (&child == m_name)
        m_name = nullptr;
    if (&child == m_value)
        m_value = nullptr;
}

const std::vector<olta::OwnerPtr<Item>>& NameValuePairGroup::rawContents() const
{
    return const_cast<NameValuePairGroup*>(this)->onGetSelf()->rawContents();
}

NameValuePairs::NameValuePairs(Item* parent) : Item(parent, Type) {}

bool NameValuePairs::onIsA(std::uint8_t type) const
{
    return type == Type || Item::onIsA(type);
}

void NameValuePairs::dumpContents()
{
    contentsChanged();
}

NameValuePairBlock::NameValuePairBlock(Item* parent) : Item(parent, Type) {}

bool NameValuePairBlock::onIsA(std::uint8_t type) const
{
    return type == Type || Item::onIsA(type);
}

} // namespace kest
