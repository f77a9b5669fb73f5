#pragma once
// A colour swatch of an item tree.
#include <kest/Color.h>
#include <kest/Item.h>

namespace kest {

class ColorControl : public Item {
public:
    static constexpr std::uint8_t Type = 54;

    explicit ColorControl(Item* parent);
    bool onIsA(std::uint8_t type) const override;

    // Channels are cut to 0..255. With notify the tree's handler hears of it (onColorChanged).
    void setColor(int red, int green, int blue, int alpha, bool notify);
    const Color& color() const { return m_color; }

private:
    Color m_color{0, 0, 0, 255};
};

} // namespace kest
