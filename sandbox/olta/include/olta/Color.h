/*
 * An RGBA colour with eight bits per channel that starts as opaque black and compares by all four
 * channels, alpha included.
 */
#pragma once
#include <cstdint>

namespace olta {

struct Color {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    std::uint8_t A = 255;

    constexpr Color() = default;
    constexpr Color(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) : R(r), G(g), B(b), A(a) {}
    friend constexpr bool operator==(const Color& x, const Color& y)
    {
        return x.R == y.R && x.G == y.G && x.B == y.B && x.A == y.A;
    }
    friend constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }

    // These can only be declared here, because Color is still incomplete inside its own body.
    static const Color DarkBackGround;
    static const Color LightBackGround;
};

} // namespace olta
