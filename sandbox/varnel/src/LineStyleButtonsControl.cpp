// The control API of line-style buttons.
#include "LineStyleButtonWidget.h"

#include <kest/CommonLineStyleButton.h>
#include <kest/sandbox/Items.h>
#include <kest/sandbox/LineStyleButtons.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QWidgetAction>

namespace kest::sandbox {

namespace {

detail::LineStyleButtonWidget* widgetOf(const CommonLineStyleButton* button)
{
    return dynamic_cast<detail::LineStyleButtonWidget*>(qtWidgetOf(button));
}

// The rows of the drop-down, in the order of its entries.
std::vector<detail::LineStyleRow*> rowsOf(const CommonLineStyleButton* button)
{
    std::vector<detail::LineStyleRow*> rows;
    QMenu* menu = lineStyleBoardMenu(button);
    if (!menu)
        return rows;
    for (QAction* action : menu->actions()) {
        auto* widgetAction = qobject_cast<QWidgetAction*>(action);
        if (auto* row = widgetAction ? dynamic_cast<detail::LineStyleRow*>(widgetAction->defaultWidget()) : nullptr)
            rows.push_back(row);
    }
    return rows;
}

} // namespace

bool openLineStyleBoard(CommonLineStyleButton* button)
{
    detail::LineStyleButtonWidget* widget = widgetOf(button);
    if (!widget || !widget->isEnabled())
        return false;
    widget->click();
    return true;
}

QMenu* lineStyleBoardMenu(const CommonLineStyleButton* button)
{
    detail::LineStyleButtonWidget* widget = widgetOf(button);
    return widget ? widget->board() : nullptr;
}

std::vector<LineStyleRowView> lineStyleRows(const CommonLineStyleButton* button)
{
    std::vector<LineStyleRowView> views;
    for (detail::LineStyleRow* row : rowsOf(button))
        views.push_back({row->caption(), row->picture().toImage(), row->isCurrent(), row});
    return views;
}

bool clickLineStyleRow(CommonLineStyleButton* button, int index)
{
    QMenu* menu = lineStyleBoardMenu(button);
    const std::vector<detail::LineStyleRow*> rows = rowsOf(button);
    if (!menu || !menu->isVisible() || index < 0 || index >= static_cast<int>(rows.size()))
        return false;
    detail::LineStyleRow* row = rows[static_cast<std::size_t>(index)];
    // A press and a release on the row, as the mouse gives them.
    const QPoint centre = row->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, row->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    const QPointer<QWidget> alive(row);
    QCoreApplication::sendEvent(row, &press);
    if (!alive)
        return true;
    QMouseEvent release(QEvent::MouseButtonRelease, centre, row->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(row, &release);
    return true;
}

} // namespace kest::sandbox
