#pragma once
// Two-dimensional integer vectors of the platform (window positions, pixel offsets).
namespace olta {

class Vector2i {
public:
    constexpr Vector2i() = default;
    constexpr Vector2i(int x, int y) : m_x(x), m_y(y) {}

    constexpr int GetX() const { return m_x; }
    constexpr int GetY() const { return m_y; }
    friend constexpr bool operator==(const Vector2i& a, const Vector2i& b) { return a.m_x == b.m_x && a.m_y == b.m_y; }
    friend constexpr bool operator!=(const Vector2i& a, const Vector2i& b) { return !(a == b); }

private:
    int m_x = 0;
    int m_y = 0;
};

} // namespace olta
