#pragma once
// Points and directions of the platform's geometry.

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

class Vector3d {
public:
    constexpr Vector3d() = default;
    constexpr Vector3d(double x, double y, double z) : m_x(x), m_y(y), m_z(z) {}
    constexpr double X() const { return m_x; }
    constexpr double Y() const { return m_y; }
    constexpr double Z() const { return m_z; }
    friend constexpr bool operator==(const Vector3d& a, const Vector3d& b)
    {
        return a.m_x == b.m_x && a.m_y == b.m_y && a.m_z == b.m_z;
    }
    friend constexpr bool operator!=(const Vector3d& a, const Vector3d& b) { return !(a == b); }

private:
    double m_x = 0;
    double m_y = 0;
    double m_z = 0;
};

} // namespace olta
