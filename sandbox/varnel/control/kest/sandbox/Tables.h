#pragma once
// Test and host control of the framework's tables and its balloon. The library never includes this header.
#include <kest/sandbox/BoundedRecords.h>

#include <QRect>

#include <string>

class QWidget;

namespace kest {
class QtTable;
class Table;
class TableRow;
} // namespace kest

namespace kest::sandbox {

// The view that shows the table, or null.
QtTable* qtTableOf(const Table* table);
// The widget that shows the row's header (column -1) or its cell of that index, or null.
QWidget* tableCellWidget(const TableRow* row, int column);

// The user acts on the row's header (column -1) or its cell through the real widgets, as a person does: the
// cell is scrolled into sight, then a press and a release of the left button reach the widget under the middle
// of the cell (the tree's viewport for a cell without a widget), or the pointer enters or leaves the cell's
// widget. False when the row is not shown in a view or the cell is not drawn (hovering: has no widget).
bool clickTableCell(TableRow* row, int column);
bool hoverTableCell(TableRow* row, int column, bool entered);
// A click on the button of that index of the row's header.
bool clickRowHeaderButton(TableRow* row, int index);

// Fault switches, off after reset: the framework refuses (answers null for) rows or header nodes of that
// caption; an empty caption refuses none.
void refuseTableRows(const std::wstring& caption);
void refuseHeaderNodes(const std::wstring& caption);

// Every show and hide of the balloon, latest last.
struct BalloonCall {
    bool shown = false;  // show (true) or hide (false)
    std::wstring caption;
    QRect referenceRect;
    bool placedAtReference = false;
    QRect geometry;  // where the window stood (shows only)
};
const BoundedRecords<BalloonCall>& balloonCalls();

} // namespace kest::sandbox
