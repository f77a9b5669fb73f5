// The control API of the tables and the balloon.
#include "TablesState.h"

#include <kest/Balloon.h>
#include <kest/QtTable.h>
#include <kest/Table.h>
#include <kest/TableRow.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTreeView>

namespace kest::sandbox {

namespace detail {

TablesState& tablesState()
{
    static auto* const s_state = new TablesState();
    return *s_state;
}

void resetTables()
{
    TablesState& state = tablesState();
    state.balloonCalls.clear();
    state.refusedRowCaption.clear();
    state.refusedHeaderNodeCaption.clear();
    if (QWidget* shown = Balloon::get()->qtWidget())
        delete shown;
    Balloon* balloon = Balloon::get();
    balloon->setCaption({});
    balloon->m_referenceRect = QRect();
    balloon->m_isPlacedAtReference = 0;
}

} // namespace detail

namespace {

QtTable* viewOf(const TableRow* row)
{
    return row ? qtTableOf(row->table()) : nullptr;
}

// The widget of the cell, scrolled into sight and laid out where the tree draws it; null when there is none.
QWidget* shownCell(TableRow* row, int column)
{
    QtTable* view = viewOf(row);
    if (!view)
        return nullptr;
    view->ensureCellShown(row, column);
    QWidget* widget = view->cellWidget(row, column);
    return widget && widget->isVisible() ? widget : nullptr;
}

// A press and a release of the left button at the point, reaching the deepest widget there, as Qt delivers a
// person's click.
bool clickAt(QWidget* widget, QPoint point)
{
    if (!widget || !widget->isVisible() || !widget->isEnabled())
        return false;
    QWidget* target = widget->childAt(point);
    if (!target)
        target = widget;
    const QPoint global = widget->mapToGlobal(point);
    const QPoint local = target->mapFromGlobal(global);
    QPointer<QWidget> watched(target);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    if (!watched)
        return true;
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    return true;
}

} // namespace

QtTable* qtTableOf(const Table* table)
{
    return table ? dynamic_cast<QtTable*>(table->qtItem()) : nullptr;
}

QWidget* tableCellWidget(const TableRow* row, int column)
{
    QtTable* view = viewOf(row);
    return view ? view->cellWidget(row, column) : nullptr;
}

bool clickTableCell(TableRow* row, int column)
{
    QWidget* widget = shownCell(row, column);
    if (widget)
        return clickAt(widget, widget->rect().center());
    // An empty cell: the tree's own viewport, where the cell is drawn.
    QtTable* view = viewOf(row);
    const QModelIndex index = view ? view->indexOf(row, column) : QModelIndex();
    if (!index.isValid())
        return false;
    const QRect drawn = view->treeView()->visualRect(index);
    return drawn.isValid() && clickAt(view->treeView()->viewport(), drawn.center());
}

bool hoverTableCell(TableRow* row, int column, bool entered)
{
    QWidget* widget = shownCell(row, column);
    if (!widget)
        return false;
    if (entered) {
        const QPoint middle = widget->rect().center();
        QEnterEvent enter(middle, widget->mapTo(widget->window(), middle), widget->mapToGlobal(middle));
        QApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    }
    return true;
}

bool clickRowHeaderButton(TableRow* row, int index)
{
    QWidget* header = shownCell(row, -1);
    if (!header || index < 0)
        return false;
    int found = 0;
    for (QAbstractButton* button : header->findChildren<QAbstractButton*>()) {
        if (found++ == index)
            return clickAt(button, button->rect().center());
    }
    return false;
}

void refuseTableRows(const std::wstring& caption)
{
    detail::tablesState().refusedRowCaption = caption;
}

void refuseHeaderNodes(const std::wstring& caption)
{
    detail::tablesState().refusedHeaderNodeCaption = caption;
}

const BoundedRecords<BalloonCall>& balloonCalls()
{
    return detail::tablesState().balloonCalls;
}

} // namespace kest::sandbox
