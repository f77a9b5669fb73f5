#include "LineStyleButtonWidget.h"

#include <kest/AppearanceSetting.h>
#include <kest/CommonLineStyleButton.h>
#include <kest/DropDownBoard.h>
#include <kest/Utility.h>

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QWidgetAction>

#include <algorithm>

namespace kest::detail {

namespace {

QColor qtColour(const Color& colour)
{
    return QColor(colour.red(), colour.green(), colour.blue(), colour.alpha());
}

QString captionOf(const Item& item)
{
    return item.m_info ? toQString(item.m_info->caption()) : QString();
}

QPixmap pictureOf(const Item& item)
{
    const auto* button = isItemOf(&item, ButtonEx::Type) ? static_cast<const ButtonEx*>(&item) : nullptr;
    return button ? Utility::convertWStringToPixmap(button->image()) : QPixmap();
}

} // namespace

// ---- a row of the drop-down ---------------------------------------------------------------------------------

LineStyleRow::LineStyleRow(QMenu* menu, QAction* action, const QString& caption, const QPixmap& picture,
                           bool current, const DropDownBoardAppearanceSetting* board)
    : m_menu(menu), m_action(action), m_caption(caption), m_picture(picture), m_current(current)
{
    setMouseTracking(true);
    const ButtonAppearanceSetting* entry = board ? board->menuItemAppearanceSetting() : nullptr;
    if (board)
        m_minimumWidth = board->m_minimumWidth;
    if (entry) {
        m_height = entry->m_height;
        m_spacing = entry->m_spacing;
        m_textAlignment = entry->m_textAlignment;
        const Region& padding = entry->padding();
        m_padding = QMargins(padding.m_left, padding.m_top, padding.m_right, padding.m_bottom);
        m_background = qtColour(entry->backgroundColor());
        m_hoverBackground = qtColour(entry->hoverColor());
        m_currentBackground = qtColour(entry->selectedColor());
        m_text = qtColour(entry->textColor());
        m_hoverText = qtColour(entry->hoveredTextColor());
        m_currentText = qtColour(entry->selectedTextColor());
    } else {
        // Without a menu-item appearance the row takes the theme's colours.
        m_background = qtColour(Color::fromCode(10));
        m_hoverBackground = qtColour(Color::fromCode(22));
        m_currentBackground = qtColour(Color::fromCode(19));
        m_text = m_hoverText = qtColour(Color::fromCode(0));
        m_currentText = qtColour(Color::fromCode(3));
    }
    if (m_menu)
        QObject::connect(m_menu, &QMenu::hovered, this, [this] { update(); });
}

QSize LineStyleRow::sizeHint() const
{
    const int pictureWidth = m_picture.isNull() ? 0 : m_picture.width();
    const int pictureHeight = m_picture.isNull() ? 0 : m_picture.height();
    const int gap = pictureWidth > 0 && !m_caption.isEmpty() ? m_spacing : 0;
    const int width = m_padding.left() + pictureWidth + gap + fontMetrics().horizontalAdvance(m_caption) +
                      m_padding.right();
    const int height = m_height > 0 ? m_height
                                    : std::max(pictureHeight, fontMetrics().height()) + m_padding.top() +
                                          m_padding.bottom();
    return QSize(std::max(width, m_minimumWidth), height);
}

bool LineStyleRow::isHighlighted() const
{
    return m_hovered || (m_menu && m_menu->activeAction() == m_action);
}

void LineStyleRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool highlighted = isHighlighted();
    painter.fillRect(rect(), m_current ? m_currentBackground : highlighted ? m_hoverBackground : m_background);
    int left = m_padding.left();
    if (!m_picture.isNull()) {
        painter.drawPixmap(left, (height() - m_picture.height()) / 2, m_picture);
        left += m_picture.width() + m_spacing;
    }
    painter.setPen(m_current ? m_currentText : highlighted ? m_hoverText : m_text);
    const QRect text(left, m_padding.top(), std::max(0, width() - left - m_padding.right()),
                     std::max(0, height() - m_padding.top() - m_padding.bottom()));
    painter.drawText(text, m_textAlignment, m_caption);
}

void LineStyleRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->pos()))
        return;
    // The drop-down closes first: what the pick sets off may take the button and its menu away.
    const QPointer<QAction> action(m_action);
    if (m_menu)
        m_menu->hide();
    if (action)
        action->trigger();
}

void LineStyleRow::enterEvent(QEvent*)
{
    m_hovered = true;
    update();
}

void LineStyleRow::leaveEvent(QEvent*)
{
    m_hovered = false;
    update();
}

// ---- the button ---------------------------------------------------------------------------------------------

LineStyleButtonWidget::LineStyleButtonWidget(CommonLineStyleButton* button, QWidget* parent)
    : QToolButton(parent), ItemWidget(button)
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("kest.CommonLineStyleButton.board"));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QObject::connect(this, &QToolButton::clicked, this, [this] { openBoard(); });
    redraw();
}

CommonLineStyleButton* LineStyleButtonWidget::shown() const
{
    return static_cast<CommonLineStyleButton*>(item());
}

void LineStyleButtonWidget::redraw()
{
    const CommonLineStyleButton* button = shown();
    if (!button)
        return;
    showCommon(*this, "kest.CommonLineStyleButton");
    setText(captionOf(*button));
    const QPixmap picture = pictureOf(*button);
    setIcon(picture.isNull() ? QIcon() : QIcon(picture));
    if (!picture.isNull())
        setIconSize(picture.size());
}

void LineStyleButtonWidget::paintEvent(QPaintEvent*)
{
    // A tool button with a drop-down arrow, though the drop-down is opened by a click of its own.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.features |= QStyleOptionToolButton::HasMenu;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

void LineStyleButtonWidget::openBoard()
{
    CommonLineStyleButton* button = shown();
    if (!button)
        return;
    const QPointer<LineStyleButtonWidget> alive(this);
    button->refreshFromModel();
    if (!alive || !shown())
        return;
    fillMenu(*shown());
    // Not exec: the drop-down must not hold the caller in a loop of its own.
    m_menu->popup(mapToGlobal(QPoint(0, height())));
}

void LineStyleButtonWidget::fillMenu(const CommonLineStyleButton& button)
{
    m_menu->clear();
    const DropDownBoard* board = button.dropDownBoard();
    if (!board)
        return;
    const AppearanceSetting* setting = button.appearanceSetting();
    const DropDownBoardAppearanceSetting* style = setting ? setting->dropDownBoardAppearanceSetting() : nullptr;
    for (int index = 0; index < board->menuItemCount(); ++index) {
        const Item* entry = board->menuItem(index);
        auto* action = new QWidgetAction(m_menu);
        action->setText(captionOf(*entry));
        auto* row = new LineStyleRow(m_menu, action, captionOf(*entry), pictureOf(*entry),
                                     index == board->currentIndex(), style);
        row->setObjectName(QStringLiteral("kest.CommonLineStyleButton.entry%1").arg(index));
        action->setDefaultWidget(row);
        QObject::connect(action, &QAction::triggered, this, [this, index] {
            if (CommonLineStyleButton* picked = shown())
                pickEntry(*picked, index);
        });
        m_menu->addAction(action);
    }
}

QWidget* makeLineStyleButtonWidget(CommonLineStyleButton* button, QWidget* parent)
{
    return new LineStyleButtonWidget(button, parent);
}

} // namespace kest::detail
