#pragma once
// The badge of a button: a small dot at one of nine places of the button's edge (ButtonEx::setBadgeVisible).
#include <cstdint>

namespace kest {

// Places on a control's edge. Any other value counts as the top right corner.
enum EPlacement : std::int32_t {
    ePlacementTopLeft = 1,
    ePlacementTop = 2,
    ePlacementTopRight = 4,
    ePlacementLeft = 8,
    ePlacementRight = 16,
    ePlacementBottomLeft = 32,
    ePlacementBottom = 64,
    ePlacementBottomRight = 128,
    ePlacementCenter = 256,
};

class BadgeAppearanceSetting {
public:
    void setPositionOfBadge(EPlacement position) { m_position = position; }
    EPlacement positionOfBadge() const { return m_position; }

    // Written directly: the dot's diameter in pixels; its colour is the theme's warning colour.
    std::int32_t m_diameter = 6;

private:
    EPlacement m_position = ePlacementTopRight;
};

} // namespace kest
