#include <kest/QtToolbar.h>

#include "ItemWidgets.h"

#include <kest/AppearanceSetting.h>
#include <kest/Toolbar.h>

#include <QBoxLayout>
#include <QVariant>

#include <initializer_list>

namespace kest {

namespace detail {

namespace {

// Colours reach the sheet through this text alone, so it has to stay in a form that Qt's style
// sheet parser accepts.
QString hexOf(const Color& color)
{
    return QString::fromStdString(color.hex(true));
}

// A rule that sets only the colours that are there. Every toolbar widget makes its sheet anew: it is written
// with plain appends.
class Rule {
public:
    explicit Rule(const char* selector) : Rule(QString::fromLatin1(selector)) {}
    explicit Rule(const QString& selector) : m_text(selector) { m_text += QLatin1String(" {"); }
    Rule& set(const char* property, const Color& color) { return append(property, QLatin1String(color.hex(true).c_str())); }
    Rule& set(const char* property, const OwnedColor& color)
    {
        return color ? set(property, *color) : *this;
    }
    Rule& set(const char* property, const QString& value) { return append(property, value); }
    QString text() const { return m_text + QLatin1String(" }\n"); }

private:
    template <class Value>
    Rule& append(const char* property, const Value& value)
    {
        m_text += QLatin1Char(' ');
        m_text += QLatin1String(property);
        m_text += QLatin1String(": ");
        m_text += value;
        m_text += QLatin1Char(';');
        return *this;
    }

    QString m_text;
};

Color disabledOf(const Color& color, int alpha)
{
    // Clamping has to come before the cast: an alpha of 300 becomes 255 here, where the bare cast
    // would wrap it to 44.
    return Color(color.red(), color.green(), color.blue(), static_cast<std::uint8_t>(std::clamp(alpha, 0, 255)));
}

// The rules of every button class named, one rule for all of them in each state.
QString buttonRules(std::initializer_list<const char*> classes, const ButtonAppearanceSetting& button)
{
    const Region& padding = button.padding();
    const auto state = [&](const char* suffix) {
        QString selectors;
        for (const char* name : classes) {
            if (!selectors.isEmpty())
                selectors += QLatin1String(", ");
            selectors += QLatin1String(name);
            selectors += QLatin1String(suffix);
        }
        return selectors;
    };
    QString sheet = Rule(state(""))
                        .set("background", button.backgroundColor())
                        .set("color", button.textColor())
                        .set("border", QStringLiteral("%1px solid %2").arg(button.m_borderWidth).arg(hexOf(button.borderColor())))
                        .set("border-radius", QStringLiteral("%1px").arg(button.m_borderRadius))
                        .set("padding", QStringLiteral("%1px %2px %3px %4px")
                                            .arg(padding.m_top)
                                            .arg(padding.m_right)
                                            .arg(padding.m_bottom)
                                            .arg(padding.m_left))
                        .text();
    sheet += Rule(state(":hover"))
                 .set("background", button.hoverColor())
                 .set("color", button.hoveredTextColor())
                 .set("border-color", button.hoveredBorderColor())
                 .text();
    sheet += Rule(state(":pressed"))
                 .set("background", button.pressedColor())
                 .set("color", button.pressedTextColor())
                 .set("border-color", button.pressedBorderColor())
                 .text();
    sheet += Rule(state(":checked"))
                 .set("background", button.selectedColor())
                 .set("color", button.selectedTextColor())
                 .set("border-color", button.selectedBorderColor())
                 .text();
    const int alpha = button.m_disabledAlpha;
    sheet += Rule(state(":disabled"))
                 .set("background", disabledOf(button.disabledColor(), alpha))
                 .set("color", disabledOf(button.disabledTextColor(), alpha))
                 .set("border-color", disabledOf(button.disabledBorderColor(), alpha))
                 .text();
    return sheet;
}

} // namespace

QString buttonStyleSheetOf(const char* selector, const ButtonAppearanceSetting& button)
{
    return buttonRules({selector}, button);
}

QString styleSheetOf(const AppearanceSetting* setting)
{
    // What the setting does not say comes from the theme. Room for the whole sheet at once: it is made anew for
    // every toolbar widget.
    QString sheet;
    sheet.reserve(4096);
    sheet += Rule("QWidget").set("color", Color::fromCode(0)).text();
    sheet += Rule("QLabel[kestRole=\"error\"]").set("color", Color::fromCode(17)).text();
    sheet += Rule("QLineEdit[kestError=\"true\"]").set("border", QStringLiteral("1px solid %1").arg(hexOf(Color::fromCode(17)))).text();
    if (!setting)
        return sheet;
    if (setting->m_fillBackground)
        sheet += Rule("QWidget[kestTree=\"true\"]").set("background", setting->m_backgroundColor).text();
    if (setting->m_wantFrame)
        sheet += Rule("QWidget[kestTree=\"true\"]")
                     .set("border", QStringLiteral("1px solid %1").arg(hexOf(Color::fromCode(13))))
                     .text();
    sheet += Rule("QLabel[kestRole=\"name\"]")
                 .set("background", setting->m_nameBackgroundColor)
                 .set("color", setting->m_nameTextColor)
                 .text();
    sheet += Rule("QLabel[kestRole=\"description\"]")
                 .set("background", setting->m_descriptionBackgroundColor)
                 .set("color", setting->m_descriptionTextColor)
                 .text();
    if (const ButtonAppearanceSetting* button = setting->buttonAppearanceSetting()) {
        sheet += buttonRules({"QPushButton", "QToolButton"}, *button);
    }
    if (const TextAppearanceSetting* text = setting->textAppearanceSetting()) {
        sheet += Rule("QLineEdit")
                     .set("background", text->m_backgroundColor)
                     .set("color", text->m_textColor)
                     .set("border-radius", QStringLiteral("%1px").arg(text->m_borderRadius))
                     .text();
        if (text->m_borderColor)
            sheet += Rule("QLineEdit").set("border", QStringLiteral("1px solid %1").arg(hexOf(*text->m_borderColor))).text();
        sheet += Rule("QLineEdit:focus").set("border-color", text->m_focusedBorderColor).text();
        sheet += Rule("QLineEdit:disabled").set("background", text->m_disabledBackgroundColor).text();
        sheet += Rule("QLabel[kestRole=\"name\"]").set("color", text->m_nameColor).text();
    }
    if (const ListAppearanceSetting* list = setting->listAppearanceSetting()) {
        sheet += Rule("QComboBox")
                     .set("background", list->m_backgroundColor)
                     .set("color", list->m_textColor)
                     .set("border-color", list->m_borderColor)
                     .text();
        sheet += Rule("QComboBox:hover").set("border-color", list->m_hoveredBorderColor).text();
    }
    if (const DropDownBoardAppearanceSetting* board = setting->dropDownBoardAppearanceSetting()) {
        sheet += Rule("QComboBox QAbstractItemView, QMenu")
                     .set("background", board->backgroundColor())
                     .set("border", QStringLiteral("%1px solid %2").arg(board->m_borderWidth).arg(hexOf(board->borderColor())))
                     .text();
        if (const ButtonAppearanceSetting* entry = board->menuItemAppearanceSetting())
            sheet += Rule("QMenu::item:selected")
                         .set("background", entry->hoverColor())
                         .set("color", entry->hoveredTextColor())
                         .text();
    }
    if (const TreeViewAppearanceSetting* tree = setting->treeViewAppearanceSetting()) {
        sheet += Rule("QTreeView")
                     .set("background", tree->m_backgroundColor)
                     .set("color", tree->m_textColor)
                     .set("border", QStringLiteral("1px solid %1").arg(hexOf(tree->m_borderColor)))
                     .text();
        sheet += Rule("QTreeView::item:hover").set("background", tree->m_hoveredColor).text();
        sheet += Rule("QTreeView::item:selected").set("background", tree->m_selectedColor).text();
    }
    return sheet;
}

} // namespace detail

struct QtToolbar::Contents {
    // Owned by the widget through Qt's parent link. Contents goes before the QWidget base does, so
    // the layout still exists while children is destroyed.
    QBoxLayout* layout = nullptr;
    std::unique_ptr<detail::ChildWidgets> children;
};

QtToolbar::QtToolbar(const Toolbar* toolbar, Direction direction, QWidget* parent)
    // The link is no part of the tree's value: a const tree can be shown.
    : QWidget(parent), QtItem(const_cast<Toolbar*>(toolbar)), m_direction(direction),
      m_contents(std::make_unique<Contents>())
{
    setProperty("kestTree", true);
    setAttribute(Qt::WA_StyledBackground);
    m_contents->layout = new QBoxLayout(direction == Direction::Horizontal ? QBoxLayout::LeftToRight
                                                                           : QBoxLayout::TopToBottom,
                                        this);
    m_contents->children = std::make_unique<detail::ChildWidgets>(this, m_contents->layout);
    // The style before the widgets: each is polished once, under the tree's sheet, and drawn once.
    onItemChanged();
    m_contents->children->sync(item());
}

// Defined here, where Contents is complete, as deleting it through a unique_ptr requires.
QtToolbar::~QtToolbar() = default;

void QtToolbar::onItemChanged()
{
    const Item* toolbar = item();
    // The toolbar's name when it has one; else the name the widget's owner gave it, or the kind's.
    if (toolbar && !toolbar->qtObjectName().empty())
        setObjectName(detail::toQString(toolbar->qtObjectName()));
    else if (objectName().isEmpty())
        setObjectName(QStringLiteral("kest.QtToolbar"));
    const AppearanceSetting* setting = toolbar ? toolbar->appearanceSetting() : nullptr;
    if (setting) {
        m_contents->layout->setContentsMargins(setting->m_horizontalMargin, setting->m_verticalMargin,
                                               setting->m_horizontalMargin, setting->m_verticalMargin);
        m_contents->layout->setSpacing(m_direction == Direction::Horizontal ? setting->m_horizontalSpacing
                                                                            : setting->m_verticalSpacing);
    }
    const QString sheet = detail::styleSheetOf(setting);
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
    // The style is the tree's: every widget of it draws again.
    for (QWidget* child : findChildren<QWidget*>()) {
        if (auto* shown = dynamic_cast<detail::ItemWidget*>(child))
            shown->redraw();
    }
}

void QtToolbar::onItemContentsChanged()
{
    // The sheet needs no renewal here, since Qt applies an ancestor's sheet to widgets added
    // later.
    m_contents->children->sync(item());
}

void QtToolbar::onItemUnlinked(bool destroyed)
{
    // A tree that is gone leaves nothing shown; an unlinked one stays as it was.
    if (destroyed)
        m_contents->children->sync(nullptr);
}

} // namespace kest
