#pragma once
// The framework's colours: a value type, and the theme palette that every control draws with.
#include <cstdint>
#include <string>

namespace kest {

class Color {
public:
    constexpr Color() = default;
    constexpr Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
        : m_red(red), m_green(green), m_blue(blue), m_alpha(alpha) {}

    // The palette colour of a code under the current theme (BaseUtil::currentTheme()): every code has a
    // colour of its own in each theme, and its disabled colour is that colour half transparent, so that it
    // shows faded over what lies beneath it. Codes outside the palette give transparent black.
    //  0 text                 1 secondary text      2 disabled text       3 highlighted text
    //  4 window background    5 panel background    6 title-bar background 7 canvas background
    //  8 button background    9 button pressed      10 control background  11 control disabled
    // 12 separator            13 border             14 accent             15 accent hovered
    // 16 warning              17 error              18 success            19 selection
    // 20 tooltip background   21 hovered border     22 hovered background 23 tab background
    // 24 current tab          25 scroll bar
    static Color fromCode(int code, bool disabled = false);
    static constexpr int paletteSize() { return 26; }

    std::uint8_t red() const { return m_red; }
    std::uint8_t green() const { return m_green; }
    std::uint8_t blue() const { return m_blue; }
    std::uint8_t alpha() const { return m_alpha; }

    // "#rrggbb" with the sign, "rrggbb" without; a colour that is not opaque puts its alpha first
    // ("#aarrggbb"), as Qt's colour names have it.
    std::string hex(bool withNumberSign) const;

    friend constexpr bool operator==(const Color& x, const Color& y)
    {
        return x.m_red == y.m_red && x.m_green == y.m_green && x.m_blue == y.m_blue && x.m_alpha == y.m_alpha;
    }
    friend constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }

private:
    std::uint8_t m_red = 0;
    std::uint8_t m_green = 0;
    std::uint8_t m_blue = 0;
    std::uint8_t m_alpha = 0;
};

} // namespace kest
