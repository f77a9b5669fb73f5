#pragma once
// A button with a drop-down board of entries (its only child).
#include <kest/ButtonEx.h>

namespace kest {

class DropDownBoard;

class ToolButton : public ButtonEx {
public:
    static constexpr std::uint8_t Type = 4;

    explicit ToolButton(Item* parent);
    ~ToolButton() override;
    bool onIsA(std::uint8_t type) const override;

    DropDownBoard* dropDownBoard() const { return m_board; }

protected:
    ToolButton(Item* parent, std::uint8_t type);
    void onChildChanged(Item& child) override;
    void onChildRemoving(Item& child) override;
    // The board's entries or current entry changed; nothing more by default.
    virtual void onDropDownBoardChanged() {}

private:
    DropDownBoard* m_board = nullptr;
};

} // namespace kest
