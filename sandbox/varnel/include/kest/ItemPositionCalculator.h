#pragma once
// Where a popup opens next to the item it belongs to, on the screen that holds that item.
#include <cstdint>

namespace kest {

struct ItemPositionContext {
    std::int32_t m_referenceLeft = 0;   // global coordinates of the reference's top-left corner
    std::int32_t m_referenceTop = 0;
    std::int32_t m_referenceWidth = 0;
    std::int32_t m_referenceHeight = 0;
    // 1 above, 2 to the right, 3 to the left, 4 below or, when the screen has too little room below and more
    // above, above; any other value as 4.
    std::int32_t m_direction = 4;
    std::int32_t m_popupWidth = 0;
    std::int32_t m_popupHeight = 0;
};

class ItemPositionCalculator {
public:
    explicit ItemPositionCalculator(const ItemPositionContext& context) : m_context(context) {}
    // The popup's top-left corner, in global coordinates, kept on the screen where it fits.
    void calculate(int& x, int& y);

private:
    ItemPositionContext m_context;
};

} // namespace kest
