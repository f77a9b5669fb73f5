#pragma once
// The Qt widget that shows a Table: its header on top (every node at its place on the header's grid, as many
// rows of it as the table asks for) and a QTreeView over a QStandardItemModel beneath, one model row per table
// row. Tree column 0 holds the row headers (the row's caption and its buttons), tree column k + 1 the widget
// of the row's cell of index k. It follows the table: rows, header nodes and cells added later, and cells
// rebuilt. Clicks (a press and a release in the same cell) and the pointer entering and leaving a cell or a
// row header are told to the table's handler.
//
// The view and the table unlink when either goes, or when the table is disconnected from it
// (Item::disconnectFromQtItem): from then on the view shows nothing and tells nothing.
#include <kest/QtItem.h>

#include <QWidget>

#include <functional>
#include <memory>

class QModelIndex;
class QStandardItemModel;
class QTreeView;

namespace kest {

class IItemEventHandler;
class Item;
class Table;
class TableRow;

class QtTable : public QWidget, public QtItem {
public:
    // With expandsRows every row opens with its child rows shown; without, only the top level shows.
    QtTable(Table* table, bool expandsRows, QWidget* parent = nullptr);
    ~QtTable() override;

    QWidget* castQWidget() override { return this; }
    Table* table() const;

    QTreeView* treeView() const;
    QStandardItemModel* model() const;
    QWidget* headerWidget() const;

    // The model index of the row's header (column -1) or of its cell of that index; invalid when the view
    // does not show it.
    QModelIndex indexOf(const TableRow* row, int column) const;
    // The row a model index stands for, or null.
    TableRow* rowAt(const QModelIndex& index) const;
    // The widget that shows the row's header (column -1) or its cell, or null.
    QWidget* cellWidget(const TableRow* row, int column) const;
    // Scrolls the cell into sight and lays the view out now (as Qt does before the next paint), so that its
    // widget stands where it is drawn.
    void ensureCellShown(const TableRow* row, int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void onItemChanged() override;
    void onItemContentsChanged() override;
    void onItemUnlinked(bool destroyed) override;

private:
    friend class Table;
    void headerChanged();
    void rowAdded(TableRow& row);
    // Tells the table's handler, with the sender's event current; a handler that destroys the table or this view
    // is safe.
    void tell(TableRow* row, Item* sender, const std::function<void(IItemEventHandler&)>& call);
    void rowChanged(TableRow& row);
    void cellChanged(TableRow& row, Item& cell);

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kest
