#pragma once
// Three-dimensional vectors of the platform: points and directions in model space.
namespace olta {

class Vector3d {
public:
    constexpr Vector3d() = default;
    constexpr Vector3d(double x, double y, double z) : m_x(x), m_y(y), m_z(z) {}

    // The platform offers both spellings of the coordinates.
    constexpr double X() const { return m_x; }
    constexpr double Y() const { return m_y; }
    constexpr double Z() const { return m_z; }
    constexpr double GetX() const { return m_x; }
    constexpr double GetY() const { return m_y; }
    constexpr double GetZ() const { return m_z; }
    // This vector times the other: (this x other).
    constexpr Vector3d Cross(const Vector3d& other) const
    {
        return Vector3d(m_y * other.m_z - m_z * other.m_y, m_z * other.m_x - m_x * other.m_z,
                        m_x * other.m_y - m_y * other.m_x);
    }
    friend constexpr bool operator==(const Vector3d& a, const Vector3d& b)
    {
        return a.m_x == b.m_x && a.m_y == b.m_y && a.m_z == b.m_z;
    }
    friend constexpr bool operator!=(const Vector3d& a, const Vector3d& b) { return !(a == b); }

    // Constant-initialised (defined below), so that a library's static objects may copy them while it loads.
    static const Vector3d Zero;
    static const Vector3d UnitX;
    static const Vector3d UnitY;
    static const Vector3d UnitZ;
    static const Vector3d NegaUnitX;
    static const Vector3d NegaUnitY;
    static const Vector3d NegaUnitZ;

private:
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
};

inline constexpr Vector3d Vector3d::Zero{0.0, 0.0, 0.0};
inline constexpr Vector3d Vector3d::UnitX{1.0, 0.0, 0.0};
inline constexpr Vector3d Vector3d::UnitY{0.0, 1.0, 0.0};
inline constexpr Vector3d Vector3d::UnitZ{0.0, 0.0, 1.0};
inline constexpr Vector3d Vector3d::NegaUnitX{-1.0, 0.0, 0.0};
inline constexpr Vector3d Vector3d::NegaUnitY{0.0, -1.0, 0.0};
inline constexpr Vector3d Vector3d::NegaUnitZ{0.0, 0.0, -1.0};

} // namespace olta
