#pragma once
// Layout values of the item trees' Qt side.
#include <cstdint>

namespace kest {

// How a container lays its children out.
enum class Direction : std::int32_t { Horizontal = 0, Vertical = 1 };

// Space inside an item's edges, in pixels.
struct Region {
    Region() = default;
    Region(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
        : m_left(left), m_top(top), m_right(right), m_bottom(bottom) {}

    std::int32_t m_left = 0;
    std::int32_t m_top = 0;
    std::int32_t m_right = 0;
    std::int32_t m_bottom = 0;

    friend bool operator==(const Region& x, const Region& y)
    {
        return x.m_left == y.m_left && x.m_top == y.m_top && x.m_right == y.m_right && x.m_bottom == y.m_bottom;
    }
    friend bool operator!=(const Region& x, const Region& y) { return !(x == y); }
};

// How a control takes its size: from its contents, fixed at the width and height of its setting (where they
// are above 0), or at least that size.
enum class ELayoutSizeConstraint : std::int32_t { Default = 0, Fixed = 1, Minimum = 2 };

} // namespace kest
