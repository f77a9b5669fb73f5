#pragma once
// A row of a Table: its Info (the caption the row header shows; may be null), its row-header buttons, its
// child rows and its cells. The cells are the row's child items, in order (appendChildItem<T>(row)); child
// rows are kept apart from them.
#include <kest/Item.h>

#include <vector>

namespace kest {

class Table;

// A button of a row header. With a second Info it is a switch between the two (the first shown at first);
// without one it always shows the first.
struct RowHeaderButton {
    olta::OwnerPtr<Info> m_first;
    olta::OwnerPtr<Info> m_second;
    bool m_showsSecond = false;

    // What the button shows now (null when it has nothing).
    const Info* shown() const { return m_showsSecond && m_second ? m_second.get() : m_first.get(); }
};

class TableRow : public Item {
public:
    static constexpr std::uint8_t Type = 51;

    // Made by Table::addTableRow and TableRow::addTableRow.
    TableRow(Item* parent, olta::OwnerPtr<Info> info);
    ~TableRow() override;
    bool onIsA(std::uint8_t type) const override;

    // The table the row belongs to, or null once taken out of it.
    Table* table() const;
    // The row above, or null for a top-level row.
    TableRow* parentRow() const;

    // A child row, or null (creating nothing) when the framework refuses it.
    TableRow* addTableRow(olta::OwnerPtr<Info> info);
    const std::vector<olta::OwnerPtr<TableRow>>& tableRows() const { return m_rows; }

    // A button at the end of the row header; the second Info may be empty.
    void addRowHeaderButton(olta::OwnerPtr<Info> first, olta::OwnerPtr<Info> second);
    const std::vector<RowHeaderButton>& rowHeaderButtons() const { return m_rowHeaderButtons; }
    // What a click on the button does: a switch shows its other Info. False for no such button.
    bool switchRowHeaderButton(int index);

    // Between the two, the cells appended replace those the row held: begin takes the old ones away (the
    // view keeps showing them), end shows the new ones and lets the old ones go. A begin inside a begin, or an
    // end without one, does nothing.
    void beginToRebuildCells();
    void endToRebuildCells();
    bool isRebuildingCells() const { return m_rebuilding; }

protected:
    void onChildChanged(Item& child) override;

private:
    std::vector<olta::OwnerPtr<TableRow>> m_rows;
    std::vector<RowHeaderButton> m_rowHeaderButtons;
    std::vector<olta::OwnerPtr<Item>> m_takenCells;
    bool m_rebuilding = false;
};

} // namespace kest
