#pragma once
// The entries a tool button or a combo box drops down, and which of them is current.
#include <kest/Item.h>

namespace kest {

class DropDownBoard : public Item {
public:
    static constexpr std::uint8_t Type = 6;

    explicit DropDownBoard(Item* parent);
    bool onIsA(std::uint8_t type) const override;

    // Appends an entry (the board owns it); an empty owner adds nothing.
    void addMenuItem(olta::OwnerPtr<Item> entry);
    // Any index is taken: one that names no entry (-1 included) leaves no entry current.
    void setCurrentIndex(int index);
    // -1 while no entry is current.
    int currentIndex() const;
    Item* currentItem() const;
    int menuItemCount() const { return static_cast<int>(rawContents().size()); }
    Item* menuItem(int index) const;

protected:
    void onChildChanged(Item& child) override;

private:
    int m_currentIndex = -1;
};

} // namespace kest
