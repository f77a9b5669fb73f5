#include <kest/LineEditComboBox.h>

#include <kest/DropDownBoard.h>

namespace kest {

LineEditComboBox::LineEditComboBox(Item* parent) : ComboBoxButton(parent, Type) {}

bool LineEditComboBox::onIsA(std::uint8_t type) const
{
    return type == Type || ComboBoxButton::onIsA(type);
}

void LineEditComboBox::addMenuItem(const Info& info, bool makeCurrent)
{
    DropDownBoard* board = dropDownBoard();
    if (!board)
        return;
    m_errorInfo.clear();
    auto entry = olta::MakeOwner<MenuItem>(board);
    entry->assignInfo(info);
    board->addMenuItem(olta::OwnerPtr<Item>(std::move(entry)));
    if (makeCurrent)
        board->setCurrentIndex(board->menuItemCount() - 1);
    changed();
}

void LineEditComboBox::setErrorInfo(const std::wstring& text)
{
    m_errorInfo = text;
    changed();
}

} // namespace kest
