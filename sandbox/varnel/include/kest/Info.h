/*
 * Holds three strings as a plain value, given at construction or through setters, read back by
 * reference and compared as a whole; it keeps no link to the control that shows them.
 */
#pragma once
// What a control shows: caption, tooltip and icon path.
#include <string>
#include <utility>

namespace kest {

class Info {
public:
    Info() = default;
    // Explicit, so that a bare string does not silently convert to an Info.
    explicit Info(std::wstring caption) : m_caption(std::move(caption)) {}
    Info(std::wstring caption, std::wstring tooltip) : m_caption(std::move(caption)), m_tooltip(std::move(tooltip)) {}
    Info(std::wstring caption, std::wstring tooltip, std::wstring iconPath)
        : m_caption(std::move(caption)), m_tooltip(std::move(tooltip)), m_iconPath(std::move(iconPath)) {}

    // The reference points into this object: a later setter changes the text behind it, and it
    // must not outlive the Info.
    const std::wstring& caption() const { return m_caption; }
    const std::wstring& tooltip() const { return m_tooltip; }
    const std::wstring& iconPath() const { return m_iconPath; }
    // An Info with only an icon path is not empty.
    bool isEmpty() const { return m_caption.empty() && m_tooltip.empty() && m_iconPath.empty(); }

    void setCaption(std::wstring caption) { m_caption = std::move(caption); }
    void setTooltip(std::wstring tooltip) { m_tooltip = std::move(tooltip); }
    void setIconPath(std::wstring iconPath) { m_iconPath = std::move(iconPath); }

    // Exact and case-sensitive: equal captions with different tooltips compare unequal.
    friend bool operator==(const Info& x, const Info& y)
    {
        return x.m_caption == y.m_caption && x.m_tooltip == y.m_tooltip && x.m_iconPath == y.m_iconPath;
    }
    friend bool operator!=(const Info& x, const Info& y) { return !(x == y); }

private:
    std::wstring m_caption;
    std::wstring m_tooltip;
    std::wstring m_iconPath;
};

} // namespace kest
