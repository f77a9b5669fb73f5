#pragma once
// Buttons of the item trees: what they show (an Info and an optional image) and a click that the tree's
// handler hears (onClicked). ButtonEx::make builds a button of a given kind; a drop-down board's entries are
// MenuItems. A button may be bound to an input control (InputControl.h), which hears its clicks first.
#include <kest/InputControl.h>
#include <kest/Item.h>

#include <string>

namespace kest {

class ButtonAppearanceSetting;

class ButtonEx : public Item, public ButtonControlAdpatation {
public:
    static constexpr std::uint8_t Type = 1;

    explicit ButtonEx(Item* parent);
    bool onIsA(std::uint8_t type) const override;

    // A button of that kind under the parent: ButtonEx, MenuItem (2, an entry of a drop-down board),
    // PushButton, ToolButton or ComboBoxButton; empty for any other kind.
    static olta::OwnerPtr<ButtonEx> make(std::uint8_t kind, Item* parent);

    // What the button shows: the info alone, or with an image (Utility::convertPixmapToWString's form).
    void assignInfo(const Info& info);
    void assignInfo(const Info& info, const std::wstring& image);
    const std::wstring& image() const { return m_image; }

    // A style of the button's own, drawn in place of the tree's button style; replaces the one held before
    // (an empty one gives the tree's style back).
    void assignCustomizeAppearanceSetting(olta::OwnerPtr<ButtonAppearanceSetting> setting);
    ButtonAppearanceSetting* customizeAppearanceSetting() const { return m_customizeAppearanceSetting.get(); }
    // The button's style: its own, else the tree's button style; may be null.
    const ButtonAppearanceSetting* effectiveButtonAppearanceSetting() const;

    // The badge, placed as the button's style says (ButtonAppearanceSetting::badgeAppearanceSetting).
    void setBadgeVisible(bool visible);
    bool isBadgeVisible() const { return m_isBadgeVisible; }

protected:
    ButtonEx(Item* parent, std::uint8_t type);

private:
    std::wstring m_image;
    olta::OwnerPtr<ButtonAppearanceSetting> m_customizeAppearanceSetting;
    bool m_isBadgeVisible = false;
};

// An entry of a drop-down board.
class MenuItem : public ButtonEx {
public:
    static constexpr std::uint8_t Type = 2;

    explicit MenuItem(Item* parent);
    bool onIsA(std::uint8_t type) const override;
};

} // namespace kest
