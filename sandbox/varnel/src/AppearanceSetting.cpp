#include <kest/AppearanceSetting.h>

#include "ControlsState.h"

namespace kest {

namespace {

// Stays -1 until setFontFamilyId stores an id.
int g_fontFamilyId = -1;

Color code(int value, bool disabled = false)
{
    return Color::fromCode(value, disabled);
}

// The theme's colours for buttons: plain, hovered, pressed, selected, disabled.
void presetButtonColours(ButtonAppearanceSetting& button, int background)
{
    button.setBackgroundColor(code(background));
    button.setHoverColor(code(22));
    button.setPressedColor(code(9));
    button.setSelectedColor(code(19));
    // Takes the same code as the plain background but in its disabled form: a background of 8
    // gives code(8, true).
    button.setDisabledColor(code(background, true));
    button.setBorderColor(code(13));
    button.setHoveredBorderColor(code(21));
    button.setPressedBorderColor(code(21));
    button.setSelectedBorderColor(code(14));
    button.setDisabledBorderColor(code(13, true));
    button.setTextColor(code(0));
    button.setHoveredTextColor(code(0));
    button.setPressedTextColor(code(0));
    button.setSelectedTextColor(code(3));
    button.setDisabledTextColor(code(2, true));
}

} // namespace

// Each call makes a separate Color, so no two settings share one.
OwnedColor makeOwnedColor(const Color& color)
{
    return olta::MakeOwner<Color>(color);
}

ButtonAppearanceSetting::ButtonAppearanceSetting()
{
    presetButtonColours(*this, 8);
}

TextAppearanceSetting::TextAppearanceSetting()
    : m_borderColor(makeOwnedColor(code(13))), m_focusedBorderColor(makeOwnedColor(code(21))),
      m_disabledBackgroundColor(makeOwnedColor(code(11))), m_backgroundColor(makeOwnedColor(code(10))),
      m_textColor(makeOwnedColor(code(0))), m_nameColor(makeOwnedColor(code(1)))
{
}

ListAppearanceSetting::ListAppearanceSetting()
    : m_borderColor(makeOwnedColor(code(13))), m_hoveredBorderColor(makeOwnedColor(code(21))),
      m_backgroundColor(makeOwnedColor(code(10))), m_textColor(makeOwnedColor(code(0)))
{
}

DropDownBoardAppearanceSetting::DropDownBoardAppearanceSetting()
    : m_padding(1, 1, 1, 1), m_backgroundColor(code(10)), m_borderColor(code(13))
{
    // The padding and colours are already set by the initialiser list, so returning here leaves
    // out only the menu entry setting.
    if (sandbox::detail::isAbsent(sandbox::AppearancePart::MenuItem))
        return;
    m_menuItem = olta::MakeOwner<ButtonAppearanceSetting>();
    m_menuItem->m_height = 28;
    m_menuItem->m_borderWidth = 0;
    m_menuItem->m_textAlignment = 0x81;  // Qt::AlignLeft | Qt::AlignVCenter
    // The button constructor has already applied background 8. This second pass makes it 10, the
    // board's own background code, for the plain and disabled states; the other colours come out
    // the same.
    presetButtonColours(*m_menuItem, 10);
}

DropDownBoardAppearanceSetting::~DropDownBoardAppearanceSetting() = default;

ColorControlAppearanceSetting::ColorControlAppearanceSetting()
    : m_backgroundColor(makeOwnedColor(code(10))), m_hoveredBackgroundColor(makeOwnedColor(code(22))),
      m_borderColor(makeOwnedColor(code(13))), m_textColor(makeOwnedColor(code(0)))
{
}

TreeViewAppearanceSetting::TreeViewAppearanceSetting()
    : m_backgroundColor(code(10)), m_textColor(code(0)), m_hoveredColor(code(22)), m_selectedColor(code(19)),
      m_borderColor(code(13))
{
}

AppearanceSetting::AppearanceSetting(EStyle style) : m_style(style)
{
    using sandbox::AppearancePart;
    using sandbox::detail::isAbsent;
    if (!isAbsent(AppearancePart::Button))
        m_button = olta::MakeOwner<ButtonAppearanceSetting>();
    if (!isAbsent(AppearancePart::Text))
        m_text = olta::MakeOwner<TextAppearanceSetting>();
    if (!isAbsent(AppearancePart::List))
        m_list = olta::MakeOwner<ListAppearanceSetting>();
    if (!isAbsent(AppearancePart::DropDownBoard))
        m_dropDownBoard = olta::MakeOwner<DropDownBoardAppearanceSetting>();
    if (!isAbsent(AppearancePart::ColorControl))
        m_colorControl = olta::MakeOwner<ColorControlAppearanceSetting>();
    if (!isAbsent(AppearancePart::TreeView))
        m_treeView = olta::MakeOwner<TreeViewAppearanceSetting>();
    m_nameTextColor = code(1);
    m_descriptionTextColor = code(1);
    applyPresetMembers();
}

void AppearanceSetting::setStyle(EStyle style, bool applyPreset)
{
    m_style = style;
    if (applyPreset)
        applyPresetMembers();
}

void AppearanceSetting::applyPresetMembers()
{
    m_horizontalMargin = 6;
    m_verticalMargin = 6;
    m_backgroundColor = OwnedColor();
    m_fillBackground = false;
    if (m_style == eStylePallet) {
        // A pallet's content sits on the control background, a little away from the pallet's edges.
        m_horizontalMargin = 10;
        m_verticalMargin = 10;
        m_backgroundColor = makeOwnedColor(code(10));
        m_fillBackground = true;
    }
}

AppearanceSetting::~AppearanceSetting() = default;

int AppearanceSetting::s_fontSize = 12;
bool AppearanceSetting::s_isInReplay = false;

void AppearanceSetting::setFontFamilyId(int id)
{
    g_fontFamilyId = id;
}

int AppearanceSetting::fontFamilyId()
{
    return g_fontFamilyId;
}

} // namespace kest
