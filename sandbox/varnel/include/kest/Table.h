#pragma once
// The framework's hierarchical table: a column header of nodes placed on a grid (TableHeaderNode), and a tree
// of rows (TableRow), each with a row header (its caption and buttons) and cells, its child items. A QtTable
// shows it. What the user does to it is told to the handler (RootItem::setEventHandler) as
// onClicked(TableRow*, column) and onHovered(TableRow*, entered, widget, column), where column is the cell's
// index among its row's cells and -1 is the row header.
//
// The grid of the header starts with the row header's column: header column 0 stands over the row headers,
// header column k + 1 over the cells of index k.
//
// Cells that a handler takes away while an event of the table is being told (TableRow::beginToRebuildCells)
// are kept until the event has been told, so that nothing the event still names is gone under it; their
// widgets are let go once control is back in the event loop.
#include <kest/RootItem.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace kest {

class QtTable;
class TableHeaderNode;
class TableRow;

class Table : public RootItem {
public:
    static constexpr std::uint8_t Type = 50;

    // It starts with the pallet's style (eStylePallet); setAppearanceSetting replaces it.
    explicit Table(const olta::UniqueString* key = nullptr);
    ~Table() override;
    bool onIsA(std::uint8_t type) const override;

    // Written directly: how many rows of the header are shown; nodes placed below them are not, and spans are
    // cut at the last one.
    std::int32_t m_headerRowCount = 1;

    // A node of the header's top level, placed at (0, its index) until setPosition; null (creating nothing)
    // when the framework refuses it.
    TableHeaderNode* addHeaderNode(olta::OwnerPtr<Info> info);
    const std::vector<olta::OwnerPtr<TableHeaderNode>>& headerNodes() const { return m_headerNodes; }

    // A top-level row, or null (creating nothing) when the framework refuses it.
    TableRow* addTableRow(olta::OwnerPtr<Info> info);
    const std::vector<olta::OwnerPtr<TableRow>>& tableRows() const { return m_rows; }

protected:
    void onChildChanged(Item& child) override;

private:
    friend class QtTable;
    friend class TableHeaderNode;
    friend class TableRow;

    // The view that shows the table, or null.
    QtTable* view() const;
    void headerChanged();
    void rowAdded(TableRow& row);
    void rowChanged(TableRow& row);
    void cellChanged(TableRow& row, Item& cell);
    // Cells a rebuild took away: kept while an event is being told, destroyed at once otherwise.
    void retireCells(std::vector<olta::OwnerPtr<Item>> cells);

    // What an event of the table being told holds; the view follows it weakly, as the table may go meanwhile.
    struct Events {
        int depth = 0;
        std::vector<olta::OwnerPtr<Item>> retiredCells;
    };

    std::vector<olta::OwnerPtr<TableHeaderNode>> m_headerNodes;
    std::vector<olta::OwnerPtr<TableRow>> m_rows;
    // Last, so that cells still kept go before the rows they stood in.
    std::shared_ptr<Events> m_events;
};

} // namespace kest
