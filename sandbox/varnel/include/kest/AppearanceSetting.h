#pragma once
// The style of an item tree: set on its root (RootItem::setAppearanceSetting), read by the widgets that show
// the tree. A setting starts from a preset; add-ins then write its members directly or through the setters.
// Each part (buttons, texts, lists, drop-down boards, colour controls) may be missing: readers check for null.
#include <kest/Color.h>
#include <kest/Layout.h>
#include <kest/TreeViewAppearanceSetting.h>
#include <olta/OwnerPtr.h>

#include <cstdint>

namespace kest {

// The presets a setting starts from. Any value is taken; those without a preset of their own start from the
// default one.
enum EStyle : std::int32_t {
    eStyleDefault = 0,
    eStylePallet = 14,  // the content of a pallet or a popup
};

// A colour a part may lack (null: the widget keeps its theme's colour).
using OwnedColor = olta::OwnerPtr<Color>;
OwnedColor makeOwnedColor(const Color& color);

class ButtonAppearanceSetting {
public:
    ButtonAppearanceSetting();
    ButtonAppearanceSetting(const ButtonAppearanceSetting&) = default;
    ButtonAppearanceSetting& operator=(const ButtonAppearanceSetting&) = default;

    // In declaration order, as add-ins write them.
    std::int16_t m_iconWidth = 16;
    std::int16_t m_iconHeight = 16;
    std::int32_t m_imageExtent = 16;  // the longer side an image is drawn at
    std::int32_t m_width = -1;        // -1 or 0: from the contents
    std::int32_t m_height = -1;
    std::int32_t m_spacing = 4;       // between icon and text
    std::int32_t m_borderWidth = 1;
    std::int32_t m_borderRadius = 2;
    ELayoutSizeConstraint m_sizeConstraint = ELayoutSizeConstraint::Default;
    std::int32_t m_textAlignment = 0x84;  // Qt::AlignHCenter | Qt::AlignVCenter
    std::int32_t m_disabledAlpha = 128;   // the alpha of the three disabled colours when drawn

    void setWidth(std::int32_t width) { m_width = width; }
    void setHeight(std::int32_t height) { m_height = height; }
    void setPadding(const Region& padding) { m_padding = padding; }
    const Region& padding() const { return m_padding; }

    void setBackgroundColor(const Color& color) { m_backgroundColor = color; }
    void setHoverColor(const Color& color) { m_hoverColor = color; }
    void setPressedColor(const Color& color) { m_pressedColor = color; }
    void setSelectedColor(const Color& color) { m_selectedColor = color; }
    void setDisabledColor(const Color& color) { m_disabledColor = color; }
    void setBorderColor(const Color& color) { m_borderColor = color; }
    void setHoveredBorderColor(const Color& color) { m_hoveredBorderColor = color; }
    void setPressedBorderColor(const Color& color) { m_pressedBorderColor = color; }
    void setSelectedBorderColor(const Color& color) { m_selectedBorderColor = color; }
    void setDisabledBorderColor(const Color& color) { m_disabledBorderColor = color; }
    void setTextColor(const Color& color) { m_textColor = color; }
    void setHoveredTextColor(const Color& color) { m_hoveredTextColor = color; }
    void setPressedTextColor(const Color& color) { m_pressedTextColor = color; }
    void setSelectedTextColor(const Color& color) { m_selectedTextColor = color; }
    void setDisabledTextColor(const Color& color) { m_disabledTextColor = color; }

    const Color& backgroundColor() const { return m_backgroundColor; }
    const Color& hoverColor() const { return m_hoverColor; }
    const Color& pressedColor() const { return m_pressedColor; }
    const Color& selectedColor() const { return m_selectedColor; }
    const Color& disabledColor() const { return m_disabledColor; }
    const Color& borderColor() const { return m_borderColor; }
    const Color& hoveredBorderColor() const { return m_hoveredBorderColor; }
    const Color& pressedBorderColor() const { return m_pressedBorderColor; }
    const Color& selectedBorderColor() const { return m_selectedBorderColor; }
    const Color& disabledBorderColor() const { return m_disabledBorderColor; }
    const Color& textColor() const { return m_textColor; }
    const Color& hoveredTextColor() const { return m_hoveredTextColor; }
    const Color& pressedTextColor() const { return m_pressedTextColor; }
    const Color& selectedTextColor() const { return m_selectedTextColor; }
    const Color& disabledTextColor() const { return m_disabledTextColor; }

private:
    Region m_padding{4, 2, 4, 2};
    Color m_backgroundColor;
    Color m_hoverColor;
    Color m_pressedColor;
    Color m_selectedColor;
    Color m_disabledColor;
    Color m_borderColor;
    Color m_hoveredBorderColor;
    Color m_pressedBorderColor;
    Color m_selectedBorderColor;
    Color m_disabledBorderColor;
    Color m_textColor;
    Color m_hoveredTextColor;
    Color m_pressedTextColor;
    Color m_selectedTextColor;
    Color m_disabledTextColor;
};

// Text fields, and the names of a form's rows.
class TextAppearanceSetting {
public:
    TextAppearanceSetting();

    std::int32_t m_nameWidth = 90;  // the least width of a row's name
    std::int32_t m_height = 24;
    std::int32_t m_borderRadius = 2;
    OwnedColor m_borderColor;
    OwnedColor m_focusedBorderColor;
    OwnedColor m_disabledBackgroundColor;
    OwnedColor m_backgroundColor;
    OwnedColor m_textColor;
    OwnedColor m_nameColor;
};

class ListAppearanceSetting {
public:
    ListAppearanceSetting();

    OwnedColor m_borderColor;
    OwnedColor m_hoveredBorderColor;
    OwnedColor m_backgroundColor;
    OwnedColor m_textColor;
};

class DropDownBoardAppearanceSetting {
public:
    DropDownBoardAppearanceSetting();
    ~DropDownBoardAppearanceSetting();

    std::int32_t m_borderWidth = 1;
    std::int32_t m_spacing = 0;  // between entries
    std::int32_t m_minimumWidth = 80;

    void setPadding(const Region& padding) { m_padding = padding; }
    const Region& padding() const { return m_padding; }
    void setBackgroundColor(const Color& color) { m_backgroundColor = color; }
    void setBorderColor(const Color& color) { m_borderColor = color; }
    const Color& backgroundColor() const { return m_backgroundColor; }
    const Color& borderColor() const { return m_borderColor; }

    // How the entries are drawn; null when the preset has none.
    ButtonAppearanceSetting* menuItemAppearanceSetting() { return m_menuItem.get(); }
    const ButtonAppearanceSetting* menuItemAppearanceSetting() const { return m_menuItem.get(); }

private:
    friend class AppearanceSetting;
    Region m_padding;
    Color m_backgroundColor;
    Color m_borderColor;
    olta::OwnerPtr<ButtonAppearanceSetting> m_menuItem;
};

class ColorControlAppearanceSetting {
public:
    ColorControlAppearanceSetting();

    OwnedColor m_backgroundColor;
    OwnedColor m_hoveredBackgroundColor;
    OwnedColor m_borderColor;
    OwnedColor m_textColor;
};

class AppearanceSetting {
public:
    explicit AppearanceSetting(EStyle style = eStyleDefault);
    ~AppearanceSetting();
    AppearanceSetting(const AppearanceSetting&) = delete;
    AppearanceSetting& operator=(const AppearanceSetting&) = delete;

    EStyle style() const { return m_style; }
    // Takes another preset; with applyPreset the members it sets (margins, background) take its values again,
    // otherwise they stay as they are.
    void setStyle(EStyle style, bool applyPreset);

    // In declaration order, as add-ins write them.
    std::int32_t m_horizontalSpacing = 6;  // between items side by side
    std::int32_t m_verticalSpacing = 6;    // between rows
    std::int32_t m_horizontalMargin = 6;   // inside the left and right edges of a tree's widget
    std::int32_t m_verticalMargin = 6;     // inside its top and bottom edges
    OwnedColor m_backgroundColor;          // null: the theme's
    bool m_fillBackground = false;         // the tree's widget paints its background
    bool m_wantFrame = false;              // the tree's widget draws a frame of its border colour
    Color m_nameBackgroundColor;           // the names of a form's rows ...
    Color m_nameTextColor;
    Color m_descriptionBackgroundColor;    // ... and their descriptions
    Color m_descriptionTextColor;

    // The sub-settings; null when the preset has none (see the sandbox's fault switches).
    ButtonAppearanceSetting* buttonAppearanceSetting() { return m_button.get(); }
    const ButtonAppearanceSetting* buttonAppearanceSetting() const { return m_button.get(); }
    TextAppearanceSetting* textAppearanceSetting() { return m_text.get(); }
    const TextAppearanceSetting* textAppearanceSetting() const { return m_text.get(); }
    ListAppearanceSetting* listAppearanceSetting() { return m_list.get(); }
    const ListAppearanceSetting* listAppearanceSetting() const { return m_list.get(); }
    DropDownBoardAppearanceSetting* dropDownBoardAppearanceSetting() { return m_dropDownBoard.get(); }
    const DropDownBoardAppearanceSetting* dropDownBoardAppearanceSetting() const { return m_dropDownBoard.get(); }
    ColorControlAppearanceSetting* colorControlAppearanceSetting() { return m_colorControl.get(); }
    const ColorControlAppearanceSetting* colorControlAppearanceSetting() const { return m_colorControl.get(); }
    TreeViewAppearanceSetting* treeViewAppearanceSetting() { return m_treeView.get(); }
    const TreeViewAppearanceSetting* treeViewAppearanceSetting() const { return m_treeView.get(); }

    // The application font's family, as QFontDatabase::addApplicationFont gave it (-1 when it failed).
    static void setFontFamilyId(int id);
    static int fontFamilyId();

    static int s_fontSize;      // pixels
    static bool s_isInReplay;   // a journal is being replayed

private:
    void applyPresetMembers();
    EStyle m_style;
    olta::OwnerPtr<ButtonAppearanceSetting> m_button;
    olta::OwnerPtr<TextAppearanceSetting> m_text;
    olta::OwnerPtr<ListAppearanceSetting> m_list;
    olta::OwnerPtr<DropDownBoardAppearanceSetting> m_dropDownBoard;
    olta::OwnerPtr<ColorControlAppearanceSetting> m_colorControl;
    olta::OwnerPtr<TreeViewAppearanceSetting> m_treeView;
};

} // namespace kest
