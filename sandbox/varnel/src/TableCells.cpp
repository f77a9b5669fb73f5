// The items that table cells hold (widget agents, colour controls, check buttons), the style and badge of
// buttons, and their widgets.
#include "TableCellWidgets.h"

#include "ItemWidgets.h"

#include <kest/AppearanceSetting.h>
#include <kest/ButtonEx.h>
#include <kest/CheckButton.h>
#include <kest/ColorControl.h>
#include <kest/IItemEventHandler.h>
#include <kest/ItemEvent.h>
#include <kest/RootItem.h>
#include <kest/WidgetAgent.h>
#include <olta/DebugMessageMgr.h>

#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>
#include <exception>

namespace kest {

namespace {

// Tells the tree's handler, with the item's event current; nothing escapes into Qt's dispatch. The handler
// may destroy the tree, so nothing is read after.
template <class Call>
void tellHandler(Item* sender, Call call)
{
    Item* top = sender->root();
    IItemEventHandler* handler =
        isItemOf(top, RootItem::Type) ? static_cast<RootItem*>(top)->eventHandler() : nullptr;
    if (!handler)
        return;
    ItemEvent event(sender);
    ItemEvent::Dispatch current(&event);
    try {
        call(*handler);
    } catch (const std::exception& error) {
        olta::DebugMessageMgr::ShowDebugWarn(__FILE__, __LINE__, "kest::TableCells::tellHandler",
                                             L"An item event handler failed: " +
                                                 QString::fromLocal8Bit(error.what()).toStdWString(),
                                             L"Varnel", L"2027-01-04");
    } catch (...) {
        olta::DebugMessageMgr::ShowDebugWarn(__FILE__, __LINE__, "kest::TableCells::tellHandler",
                                             L"An item event handler failed", L"Varnel", L"2027-01-04");
    }
}

std::uint8_t channel(int value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// Lets a widget go once control is back in the event loop: it may be the one whose event is being handled.
void letGo(QWidget* widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->deleteLater();
}

} // namespace

// ---- items --------------------------------------------------------------------------------------------------

void IItemEventHandler::onColorChanged(ColorControl*) {}

WidgetAgent::WidgetAgent(Item* parent) : Item(parent, Type) {}

WidgetAgent::~WidgetAgent()
{
    if (m_isOwnershipTransferred)
        letGo(m_qtWidget);
}

bool WidgetAgent::onIsA(std::uint8_t type) const
{
    return type == Type || Item::onIsA(type);
}

void WidgetAgent::setQtWidget(QWidget* widget)
{
    if (widget == m_qtWidget)
        return;
    if (m_isOwnershipTransferred)
        letGo(m_qtWidget);
    m_qtWidget = widget;
    changed();
}

ColorControl::ColorControl(Item* parent) : Item(parent, Type) {}

bool ColorControl::onIsA(std::uint8_t type) const
{
    return type == Type || Item::onIsA(type);
}

void ColorControl::setColor(int red, int green, int blue, int alpha, bool notify)
{
    const Color color(channel(red), channel(green), channel(blue), channel(alpha));
    if (color != m_color) {
        m_color = color;
        changed();
    }
    if (notify)
        tellHandler(this, [this](IItemEventHandler& handler) { handler.onColorChanged(this); });
}

CheckButton::CheckButton(Item* parent) : ButtonEx(parent, Type) {}

bool CheckButton::onIsA(std::uint8_t type) const
{
    return type == Type || ButtonEx::onIsA(type);
}

void CheckButton::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    changed();
}

const ButtonAppearanceSetting* ButtonEx::effectiveButtonAppearanceSetting() const
{
    if (m_customizeAppearanceSetting)
        return m_customizeAppearanceSetting.get();
    const AppearanceSetting* setting = appearanceSetting();
    return setting ? setting->buttonAppearanceSetting() : nullptr;
}

void ButtonEx::setBadgeVisible(bool visible)
{
    if (visible == m_isBadgeVisible)
        return;
    m_isBadgeVisible = visible;
    changed();
}

// ---- widgets ------------------------------------------------------------------------------------------------

namespace detail {

namespace {

QString hexOf(const Color& color)
{
    return QString::fromStdString(color.hex(true));
}

Color faded(const Color& color, int alpha)
{
    return Color(color.red(), color.green(), color.blue(), channel(alpha));
}

// The one button's sheet, from its own style.
QString buttonSheet(const ButtonAppearanceSetting& style)
{
    const Region& padding = style.padding();
    const auto state = [](const char* selector, const Color& background, const Color& border, const Color& text) {
        return QStringLiteral("%1 { background: %2; border-color: %3; color: %4; }\n")
            .arg(QString::fromLatin1(selector), hexOf(background), hexOf(border), hexOf(text));
    };
    QString sheet = QStringLiteral("QPushButton { background: %1; color: %2; border: %3px solid %4; border-radius: "
                                   "%5px; padding: %6px %7px %8px %9px; }\n")
                        .arg(hexOf(style.backgroundColor()), hexOf(style.textColor()))
                        .arg(style.m_borderWidth)
                        .arg(hexOf(style.borderColor()))
                        .arg(style.m_borderRadius)
                        .arg(padding.m_top)
                        .arg(padding.m_right)
                        .arg(padding.m_bottom)
                        .arg(padding.m_left);
    sheet += state("QPushButton:hover", style.hoverColor(), style.hoveredBorderColor(), style.hoveredTextColor());
    sheet += state("QPushButton:pressed", style.pressedColor(), style.pressedBorderColor(), style.pressedTextColor());
    sheet += state("QPushButton:checked", style.selectedColor(), style.selectedBorderColor(),
                   style.selectedTextColor());
    const int alpha = style.m_disabledAlpha;
    sheet += state("QPushButton:disabled", faded(style.disabledColor(), alpha), faded(style.disabledBorderColor(), alpha),
                   faded(style.disabledTextColor(), alpha));
    return sheet;
}

class ColorSwatch : public QWidget, public ItemWidget {
public:
    ColorSwatch(ColorControl* control, QWidget* parent) : QWidget(parent), ItemWidget(control)
    {
        setMinimumSize(36, 16);
        redraw();
    }
    QWidget* castQWidget() override { return this; }
    void redraw() override
    {
        auto* control = static_cast<ColorControl*>(item());
        if (!control)
            return;
        showCommon(*this, "kest.ColorControl");
        setProperty("kestColor", QString::fromStdString(control->color().hex(true)));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QColor shown(property("kestColor").toString());
        const QRect swatch = rect().adjusted(2, 3, -3, -4);
        painter.fillRect(swatch, shown);
        painter.setPen(QColor(QString::fromStdString(Color::fromCode(13).hex(true))));
        painter.drawRect(swatch);
    }
};

class CheckButtonWidget : public QPushButton, public ItemWidget {
public:
    CheckButtonWidget(CheckButton* button, QWidget* parent) : QPushButton(parent), ItemWidget(button)
    {
        setCheckable(true);
        setAutoDefault(false);
        QObject::connect(this, &QPushButton::clicked, this, [this](bool checked) {
            auto* shown = static_cast<CheckButton*>(item());
            if (!shown)
                return;
            shown->setChecked(checked);
            tellHandler(shown, [shown](IItemEventHandler& handler) { handler.onClicked(static_cast<Item*>(shown)); });
        });
        redraw();
    }
    QWidget* castQWidget() override { return this; }
    void redraw() override
    {
        auto* button = static_cast<CheckButton*>(item());
        if (!button)
            return;
        showCommon(*this, "kest.CheckButton");
        setChecked(button->isChecked());
        setText(button->m_info ? toQString(button->m_info->caption()) : QString());
        setIcon(button->m_info ? QIcon(toQString(button->m_info->iconPath())) : QIcon());
        const ButtonAppearanceSetting* style = button->effectiveButtonAppearanceSetting();
        if (!style)
            return;
        setIconSize(QSize(style->m_iconWidth, style->m_iconHeight));
        if (style->m_width > 0 && style->m_height > 0)
            setFixedSize(style->m_width, style->m_height);
        const QString sheet = buttonSheet(*style);
        if (styleSheet() != sheet)
            setStyleSheet(sheet);
    }
};

// The agent's widget, laid out in its place while the agent lives and names it.
class AgentHost : public QWidget, public ItemWidget {
public:
    AgentHost(WidgetAgent* agent, QWidget* parent) : QWidget(parent), ItemWidget(agent)
    {
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        redraw();
    }
    ~AgentHost() override
    {
        // A widget that its agent (or its maker) still holds outlives this place.
        giveBack(item() != nullptr);
    }
    QWidget* castQWidget() override { return this; }
    void redraw() override
    {
        auto* agent = static_cast<WidgetAgent*>(item());
        if (!agent)
            return;
        showCommon(*this, "kest.WidgetAgent");
        QWidget* hosted = agent->m_qtWidget;
        if (hosted == m_hosted)
            return;
        giveBack(true);
        m_hosted = hosted;
        m_owned = agent->m_isOwnershipTransferred;
        if (hosted) {
            hosted->setParent(this);
            m_layout->addWidget(hosted);
            hosted->show();
        }
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        // Members written directly since the last change are taken now.
        redraw();
        QWidget::showEvent(event);
    }
    void onItemUnlinked(bool destroyed) override
    {
        // An agent that went let go of a widget it owned; any other widget goes back to whoever holds it.
        giveBack(!(destroyed && m_owned));
    }

private:
    void giveBack(bool keep)
    {
        QWidget* hosted = m_hosted;
        m_hosted = nullptr;
        if (!hosted || hosted->parentWidget() != this)
            return;
        m_layout->removeWidget(hosted);
        if (keep) {
            hosted->hide();
            hosted->setParent(nullptr);
        }
    }

    QVBoxLayout* m_layout;
    QPointer<QWidget> m_hosted;
    bool m_owned = false;
};

// The badge on a cell's widget: a dot kept at its place as the widget resizes.
class Badge : public QLabel {
public:
    explicit Badge(QWidget* parent) : QLabel(parent)
    {
        setObjectName(QStringLiteral("kest.Badge"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        parent->installEventFilter(this);
    }
    void place(EPlacement placement, int diameter)
    {
        m_placement = placement;
        m_diameter = std::max(diameter, 1);
        setFixedSize(m_diameter, m_diameter);
        setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                          .arg(hexOf(Color::fromCode(16)))
                          .arg(m_diameter / 2));
        reposition();
        show();
        raise();
    }
    EPlacement placement() const { return m_placement; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            reposition();
        return false;
    }

private:
    void reposition()
    {
        const QRect area = parentWidget()->rect();
        const int right = area.width() - m_diameter;
        const int bottom = area.height() - m_diameter;
        int x = right;
        int y = 0;
        switch (m_placement) {
        case ePlacementTopLeft: x = 0; y = 0; break;
        case ePlacementTop: x = right / 2; y = 0; break;
        case ePlacementLeft: x = 0; y = bottom / 2; break;
        case ePlacementRight: x = right; y = bottom / 2; break;
        case ePlacementBottomLeft: x = 0; y = bottom; break;
        case ePlacementBottom: x = right / 2; y = bottom; break;
        case ePlacementBottomRight: x = right; y = bottom; break;
        case ePlacementCenter: x = right / 2; y = bottom / 2; break;
        case ePlacementTopRight:
        default: break;
        }
        move(x, y);
    }

    EPlacement m_placement = ePlacementTopRight;
    int m_diameter = 6;
};

} // namespace

QWidget* makeTableCellWidget(Item* cell, QWidget* parent)
{
    if (isItemOf(cell, WidgetAgent::Type))
        return new AgentHost(static_cast<WidgetAgent*>(cell), parent);
    if (isItemOf(cell, ColorControl::Type))
        return new ColorSwatch(static_cast<ColorControl*>(cell), parent);
    if (isItemOf(cell, CheckButton::Type))
        return new CheckButtonWidget(static_cast<CheckButton*>(cell), parent);
    return makeItemWidget(cell, parent);
}

void showBadge(QWidget& widget, const Item& cell)
{
    Badge* badge = nullptr;
    for (QObject* child : widget.children()) {
        if (auto* found = dynamic_cast<Badge*>(child))
            badge = found;
    }
    const auto* button = isItemOf(&cell, ButtonEx::Type) ? static_cast<const ButtonEx*>(&cell) : nullptr;
    if (!button || !button->isBadgeVisible()) {
        delete badge;
        return;
    }
    if (!badge)
        badge = new Badge(&widget);
    const ButtonAppearanceSetting* style = button->effectiveButtonAppearanceSetting();
    const BadgeAppearanceSetting fallback;
    const BadgeAppearanceSetting& setting = style ? *style->badgeAppearanceSetting() : fallback;
    badge->place(setting.positionOfBadge(), setting.m_diameter);
}

} // namespace detail

} // namespace kest
