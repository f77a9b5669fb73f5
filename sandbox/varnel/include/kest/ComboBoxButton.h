#pragma once
// A choice among the entries of its drop-down board. Its Info holds the caption of the current entry (empty
// while none is current), which is what readers of a form take as its value.
#include <kest/ToolButton.h>

namespace kest {

class ComboBoxButton : public ToolButton {
public:
    static constexpr std::uint8_t Type = 5;

    explicit ComboBoxButton(Item* parent);
    bool onIsA(std::uint8_t type) const override;

protected:
    ComboBoxButton(Item* parent, std::uint8_t type);
    void onDropDownBoardChanged() override;
};

} // namespace kest
