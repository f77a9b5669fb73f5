/*
 * Maps numbered colour codes to a dark or a light palette and writes colours as hex text. The
 * theme number is one process-wide value, which fromCode() reads at each call, so a Color obtained
 * earlier keeps its shade after a switch. The sandbox functions that set or change the theme hand
 * the number on to the detail functions, while resetDisplays() writes it directly.
 */
#include <kest/BaseUtil.h>

#include "Theme.h"

#include <kest/sandbox/Displays.h>

#include <array>
#include <cstdio>

namespace kest {

namespace {

int& theme()
{
    static int s_theme = 1;
    return s_theme;
}

using Palette = std::array<Color, Color::paletteSize()>;

// The order of the codes is the one documented at Color::fromCode.
const Palette& darkPalette()
{
    static const Palette s_palette{{
        {0xdc, 0xdf, 0xe4}, {0x9a, 0xa1, 0xad}, {0x5c, 0x63, 0x6e}, {0xff, 0xff, 0xff},
        {0x1e, 0x21, 0x27}, {0x25, 0x29, 0x30}, {0x1a, 0x1d, 0x22}, {0x15, 0x17, 0x1b},
        {0x2e, 0x33, 0x3b}, {0x3a, 0x40, 0x4a}, {0x23, 0x27, 0x2e}, {0x1f, 0x22, 0x28},
        {0x2c, 0x30, 0x38}, {0x4a, 0x50, 0x5a}, {0x3d, 0x8b, 0xfd}, {0x5a, 0x9e, 0xff},
        {0xe8, 0xa3, 0x3d}, {0xe5, 0x4d, 0x4d}, {0x4c, 0xb0, 0x6c}, {0x2f, 0x5a, 0x9e},
        {0x2b, 0x2f, 0x36}, {0x6a, 0x72, 0x7e}, {0x34, 0x3a, 0x44}, {0x22, 0x25, 0x2b},
        {0x30, 0x35, 0x3e}, {0x44, 0x4a, 0x54},
    }};
    return s_palette;
}

const Palette& lightPalette()
{
    static const Palette s_palette{{
        {0x26, 0x2a, 0x30}, {0x5f, 0x66, 0x70}, {0xa8, 0xad, 0xb5}, {0x00, 0x00, 0x00},
        {0xf3, 0xf4, 0xf6}, {0xff, 0xff, 0xff}, {0xe8, 0xea, 0xee}, {0xfa, 0xfa, 0xfb},
        {0xe6, 0xe8, 0xec}, {0xd2, 0xd6, 0xdc}, {0xff, 0xff, 0xff}, {0xf0, 0xf1, 0xf3},
        {0xdd, 0xe0, 0xe5}, {0xc4, 0xc9, 0xd0}, {0x1f, 0x6f, 0xeb}, {0x3d, 0x85, 0xf5},
        {0xc7, 0x7c, 0x0e}, {0xd0, 0x32, 0x32}, {0x2e, 0x8b, 0x4a}, {0xcc, 0xdf, 0xfb},
        {0xff, 0xff, 0xe8}, {0x8f, 0x96, 0xa1}, {0xe3, 0xe7, 0xed}, {0xe9, 0xeb, 0xef},
        {0xff, 0xff, 0xff}, {0xc9, 0xcd, 0xd3},
    }};
    return s_palette;
}

std::uint8_t halfway(std::uint8_t from, std::uint8_t to)
{
    // The sum is formed as int, so it does not wrap at 255; an odd sum rounds down.
    return static_cast<std::uint8_t>((from + to) / 2);
}

// Position, in both palettes, of the colour that disabled colours are mixed with; the palettes
// have to agree on it.
constexpr int kBackgroundCode = 4;

} // namespace

int BaseUtil::currentTheme()
{
    return theme();
}

// A code outside the palette gives a default Color. Theme 1 selects the dark palette, any other
// number the light one. A disabled colour lies halfway to the background: dark code 0 has red 220
// and the background 30, which makes 125. Alpha stays as it was.
Color Color::fromCode(int code, bool disabled)
{
    if (code < 0 || code >= paletteSize())
        return Color();
    const Palette& palette = theme() == 1 ? darkPalette() : lightPalette();
    const Color colour = palette[static_cast<std::size_t>(code)];
    if (!disabled)
        return colour;
    const Color background = palette[kBackgroundCode];
    return Color(halfway(colour.red(), background.red()), halfway(colour.green(), background.green()),
                 halfway(colour.blue(), background.blue()), colour.alpha());
}

std::string Color::hex(bool withNumberSign) const
{
    // Room for eight digits and the terminator. Alpha comes first and only when the colour is not
    // opaque: alpha 128 with pure red gives 80ff0000.
    char text[10];
    if (m_alpha == 255)
        std::snprintf(text, sizeof text, "%02x%02x%02x", m_red, m_green, m_blue);
    else
        std::snprintf(text, sizeof text, "%02x%02x%02x%02x", m_alpha, m_red, m_green, m_blue);
    return (withNumberSign ? "#" : "") + std::string(text);
}

namespace detail {

void storeTheme(int value)
{
    theme() = value;
}

} // namespace detail

namespace sandbox {

void setCurrentTheme(int value)
{
    detail::applyTheme(value);
}

void changeTheme(int value)
{
    detail::chooseTheme(value);
}

void resetDisplays()
{
    theme() = 1;
}

} // namespace sandbox

} // namespace kest
