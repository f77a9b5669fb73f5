#pragma once
// A button that stays down once clicked, until clicked again. A click changes its state first, then the
// tree's handler hears of it (onClicked(Item*)).
#include <kest/ButtonEx.h>

namespace kest {

class CheckButton : public ButtonEx {
public:
    static constexpr std::uint8_t Type = 55;

    explicit CheckButton(Item* parent);
    bool onIsA(std::uint8_t type) const override;

    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }

private:
    bool m_checked = false;
};

} // namespace kest
