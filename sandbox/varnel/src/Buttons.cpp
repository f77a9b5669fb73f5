#include <kest/ButtonEx.h>
#include <kest/AppearanceSetting.h>
#include <kest/ComboBoxButton.h>
#include <kest/DropDownBoard.h>
#include <kest/PushButton.h>
#include <kest/ToolButton.h>

namespace kest {

ButtonEx::ButtonEx(Item* parent) : ButtonEx(parent, Type) {}

ButtonEx::ButtonEx(Item* parent, std::uint8_t type) : Item(parent, type) {}

// Each class tests its own type and then asks its base, so a ComboBoxButton also answers yes to
// ToolButton::Type and ButtonEx::Type.
bool ButtonEx::onIsA(std::uint8_t type) const
{
    return type == Type || Item::onIsA(type);
}

// Makes the item for a type code. Any code without a case gives an empty pointer, so callers have
// to test the result.
olta::OwnerPtr<ButtonEx> ButtonEx::make(std::uint8_t kind, Item* parent)
{
    switch (kind) {
    case ButtonEx::Type:
        return olta::MakeOwner<ButtonEx>(parent);
    case MenuItem::Type:
        return olta::MakeOwner<MenuItem>(parent);
    case PushButton::Type:
        return olta::MakeOwner<PushButton>(parent);
    case ToolButton::Type:
        return olta::MakeOwner<ToolButton>(parent);
    case ComboBoxButton::Type:
        return olta::MakeOwner<ComboBoxButton>(parent);
    default:
        return {};
    }
}

void ButtonEx::assignInfo(const Info& info)
{
    assignInfo(info, std::wstring());
}

void ButtonEx::assignInfo(const Info& info, const std::wstring& image)
{
    // One change for both, so that the widget redraws once.
    m_image = image;
    assignItemInfo(info);
}

void ButtonEx::assignCustomizeAppearanceSetting(olta::OwnerPtr<ButtonAppearanceSetting> setting)
{
    m_customizeAppearanceSetting = std::move(setting);
    changed();
}

MenuItem::MenuItem(Item* parent) : ButtonEx(parent, Type) {}

bool MenuItem::onIsA(std::uint8_t type) const
{
    return type == Type || ButtonEx::onIsA(type);
}

PushButton::PushButton(Item* parent) : ButtonEx(parent, Type) {}

bool PushButton::onIsA(std::uint8_t type) const
{
    return type == Type || ButtonEx::onIsA(type);
}

ToolButton::ToolButton(Item* parent) : ToolButton(parent, Type) {}

ToolButton::ToolButton(Item* parent, std::uint8_t type) : ButtonEx(parent, type)
{
    m_board = static_cast<DropDownBoard*>(appendChild(olta::MakeOwner<DropDownBoard>(this)));
}

ToolButton::~ToolButton() = default;

bool ToolButton::onIsA(std::uint8_t type) const
{
    return type == Type || ButtonEx::onIsA(type);
}

// The hook runs before changed(), so whoever reacts to the change already finds the new caption.
void ToolButton::onChildChanged(Item& child)
{
    if (&child != m_board)
        return;
    onDropDownBoardChanged();
    changed();
}

// The child list owns the board and m_board only refers to it, so the pointer is dropped when the
// board goes.
void ToolButton::onChildRemoving(Item& child)
{
    if (&child == m_board)
        m_board = nullptr;
}

ComboBoxButton::ComboBoxButton(Item* parent) : ComboBoxButton(parent, Type) {}

ComboBoxButton::ComboBoxButton(Item* parent, std::uint8_t type) : ToolButton(parent, type)
{
    m_info = olta::MakeOwner<Info>();
}

bool ComboBoxButton::onIsA(std::uint8_t type) const
{
    return type == Type || ToolButton::onIsA(type);
}

// Mirrors the current entry's caption. Without a board, a current entry or an entry's info, the
// caption becomes empty.
void ComboBoxButton::onDropDownBoardChanged()
{
    const Item* current = dropDownBoard() ? dropDownBoard()->currentItem() : nullptr;
    m_info->setCaption(current && current->m_info ? current->m_info->caption() : std::wstring());
}

DropDownBoard::DropDownBoard(Item* parent) : Item(parent, Type) {}

bool DropDownBoard::onIsA(std::uint8_t type) const
{
    return type == Type || Item::onIsA(type);
}

void DropDownBoard::addMenuItem(olta::OwnerPtr<Item> entry)
{
    appendChild(std::move(entry));
}

// An index outside the entries becomes -1, meaning no selection: with three entries, 3 and -7 both
// end as -1. Setting the same index again reports no change.
void DropDownBoard::setCurrentIndex(int index)
{
    const int current = index >= 0 && index < menuItemCount() ? index : -1;
    if (current == m_currentIndex)
        return;
    m_currentIndex = current;
    changed();
}

int DropDownBoard::currentIndex() const
{
    // Entries removed since leave the index pointing nowhere.
    return m_currentIndex < menuItemCount() ? m_currentIndex : -1;
}

Item* DropDownBoard::currentItem() const
{
    // Passes -1 on when nothing is selected, which menuItem() answers with null.
    return menuItem(currentIndex());
}

Item* DropDownBoard::menuItem(int index) const
{
    return index >= 0 && index < menuItemCount() ? rawContents()[static_cast<std::size_t>(index)].get() : nullptr;
}

void DropDownBoard::onChildChanged(Item&)
{
    changed();
}

} // namespace kest
