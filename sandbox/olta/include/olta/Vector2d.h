#pragma once
// Two-dimensional vectors of the platform: points and directions in a plane.
namespace olta {

class Vector2d {
public:
    constexpr Vector2d() = default;
    constexpr Vector2d(double x, double y) : m_x(x), m_y(y) {}
    constexpr double X() const { return m_x; }
    constexpr double Y() const { return m_y; }
    friend constexpr bool operator==(const Vector2d& a, const Vector2d& b) { return a.m_x == b.m_x && a.m_y == b.m_y; }
    friend constexpr bool operator!=(const Vector2d& a, const Vector2d& b) { return !(a == b); }

private:
    double m_x = 0;
    double m_y = 0;
};

} // namespace olta
