#include <kest/Table.h>

#include "TablesState.h"

#include <kest/AppearanceSetting.h>
#include <kest/ItemEvent.h>
#include <kest/QtTable.h>
#include <kest/TableHeaderNode.h>
#include <kest/TableRow.h>

#include <QCoreApplication>

#include <utility>

namespace kest {

namespace {

// Widgets hear of their items only while Qt runs (as in Item.cpp).
bool widgetsListen()
{
    return QCoreApplication::instance() != nullptr;
}

bool refused(const olta::OwnerPtr<Info>& info, const std::wstring& caption)
{
    return !caption.empty() && info && info->caption() == caption;
}

Table* tableAbove(const Item* item)
{
    for (Item* up = item ? item->parent() : nullptr; up; up = up->parent()) {
        if (isItemOf(up, Table::Type))
            return static_cast<Table*>(up);
    }
    return nullptr;
}

} // namespace

// ---- Table --------------------------------------------------------------------------------------------------

Table::Table(const olta::UniqueString* key) : RootItem(key, Type), m_events(std::make_shared<Events>())
{
    // Its cells are drawn with a style from the start (drop-downs fill their boards with its entries' style).
    setAppearanceSetting(olta::MakeOwner<AppearanceSetting>(eStylePallet));
}

Table::~Table()
{
    // The view lets go of every row before any of them goes: nothing it still shows is reached meanwhile.
    disconnectFromQtItem();
}

bool Table::onIsA(std::uint8_t type) const
{
    return type == Type || RootItem::onIsA(type);
}

TableHeaderNode* Table::addHeaderNode(olta::OwnerPtr<Info> info)
{
    if (refused(info, sandbox::detail::tablesState().refusedHeaderNodeCaption))
        return nullptr;
    auto node = olta::MakeOwner<TableHeaderNode>(this, std::move(info));
    TableHeaderNode* made = node.get();
    made->setPosition(0, static_cast<int>(m_headerNodes.size()), 1, 1);
    m_headerNodes.push_back(std::move(node));
    headerChanged();
    return made;
}

TableRow* Table::addTableRow(olta::OwnerPtr<Info> info)
{
    if (refused(info, sandbox::detail::tablesState().refusedRowCaption))
        return nullptr;
    m_rows.push_back(olta::MakeOwner<TableRow>(this, std::move(info)));
    rowAdded(*m_rows.back());
    return m_rows.back().get();
}

void Table::onChildChanged(Item& child)
{
    // A row's cells were appended or taken away, or the row changed itself.
    if (isItemOf(&child, TableRow::Type) && !static_cast<TableRow&>(child).isRebuildingCells())
        rowChanged(static_cast<TableRow&>(child));
}

QtTable* Table::view() const
{
    return widgetsListen() ? dynamic_cast<QtTable*>(qtItem()) : nullptr;
}

void Table::headerChanged()
{
    if (QtTable* shown = view())
        shown->headerChanged();
}

void Table::rowAdded(TableRow& row)
{
    if (QtTable* shown = view())
        shown->rowAdded(row);
}

void Table::rowChanged(TableRow& row)
{
    if (QtTable* shown = view())
        shown->rowChanged(row);
}

void Table::cellChanged(TableRow& row, Item& cell)
{
    if (QtTable* shown = view())
        shown->cellChanged(row, cell);
}

void Table::retireCells(std::vector<olta::OwnerPtr<Item>> cells)
{
    // Any item event may still name one of them (its sender): they go once no event is being told.
    if (m_events->depth > 0 || ItemEvent::current()) {
        for (olta::OwnerPtr<Item>& cell : cells)
            m_events->retiredCells.push_back(std::move(cell));
        return;
    }
    std::vector<olta::OwnerPtr<Item>> kept;
    kept.swap(m_events->retiredCells);
    while (!kept.empty())
        kept.pop_back();
    while (!cells.empty())
        cells.pop_back();
}

// ---- TableRow -----------------------------------------------------------------------------------------------

TableRow::TableRow(Item* parent, olta::OwnerPtr<Info> info) : Item(parent, Type)
{
    m_info = std::move(info);
}

TableRow::~TableRow()
{
    // Child rows first, then the cells (with the item), each unlinking its own widget.
    std::vector<olta::OwnerPtr<TableRow>> rows;
    rows.swap(m_rows);
    while (!rows.empty())
        rows.pop_back();
}

bool TableRow::onIsA(std::uint8_t type) const
{
    return type == Type || Item::onIsA(type);
}

Table* TableRow::table() const
{
    return tableAbove(this);
}

TableRow* TableRow::parentRow() const
{
    return isItemOf(parent(), TableRow::Type) ? static_cast<TableRow*>(parent()) : nullptr;
}

TableRow* TableRow::addTableRow(olta::OwnerPtr<Info> info)
{
    if (refused(info, sandbox::detail::tablesState().refusedRowCaption))
        return nullptr;
    m_rows.push_back(olta::MakeOwner<TableRow>(this, std::move(info)));
    TableRow* made = m_rows.back().get();
    if (Table* owner = table())
        owner->rowAdded(*made);
    return made;
}

void TableRow::addRowHeaderButton(olta::OwnerPtr<Info> first, olta::OwnerPtr<Info> second)
{
    RowHeaderButton button;
    button.m_first = std::move(first);
    button.m_second = std::move(second);
    m_rowHeaderButtons.push_back(std::move(button));
    if (Table* owner = table())
        owner->rowChanged(*this);
}

bool TableRow::switchRowHeaderButton(int index)
{
    if (index < 0 || index >= static_cast<int>(m_rowHeaderButtons.size()))
        return false;
    RowHeaderButton& button = m_rowHeaderButtons[static_cast<std::size_t>(index)];
    if (button.m_second) {
        button.m_showsSecond = !button.m_showsSecond;
        if (Table* owner = table())
            owner->rowChanged(*this);
    }
    return true;
}

void TableRow::beginToRebuildCells()
{
    if (m_rebuilding)
        return;
    m_rebuilding = true;
    m_takenCells = takeContents();
}

void TableRow::endToRebuildCells()
{
    if (!m_rebuilding)
        return;
    m_rebuilding = false;
    std::vector<olta::OwnerPtr<Item>> taken;
    taken.swap(m_takenCells);
    Table* owner = table();
    // The view shows the new cells first (its widgets of the old ones go later), then the old cells go.
    if (owner)
        owner->rowChanged(*this);
    if (owner) {
        owner->retireCells(std::move(taken));
        return;
    }
    while (!taken.empty())
        taken.pop_back();
}

void TableRow::onChildChanged(Item& child)
{
    // A child row's cells were appended or taken away (or it changed itself), or a cell of this row changed;
    // quiet while the cells in question are being rebuilt.
    Table* owner = table();
    if (!owner)
        return;
    if (isItemOf(&child, TableRow::Type)) {
        if (!static_cast<TableRow&>(child).isRebuildingCells())
            owner->rowChanged(static_cast<TableRow&>(child));
        return;
    }
    if (!m_rebuilding)
        owner->cellChanged(*this, child);
}

// ---- TableHeaderNode ----------------------------------------------------------------------------------------

TableHeaderNode::TableHeaderNode(Item* parent, olta::OwnerPtr<Info> info) : Item(parent, Type)
{
    m_info = std::move(info);
}

TableHeaderNode::~TableHeaderNode() = default;

bool TableHeaderNode::onIsA(std::uint8_t type) const
{
    return type == Type || Item::onIsA(type);
}

TableHeaderNode* TableHeaderNode::addHeaderNode(olta::OwnerPtr<Info> info)
{
    if (refused(info, sandbox::detail::tablesState().refusedHeaderNodeCaption))
        return nullptr;
    int depth = 1;
    for (Item* up = parent(); isItemOf(up, TableHeaderNode::Type); up = up->parent())
        ++depth;
    auto node = olta::MakeOwner<TableHeaderNode>(this, std::move(info));
    TableHeaderNode* made = node.get();
    made->m_row = depth;
    made->m_column = static_cast<int>(m_nodes.size());
    m_nodes.push_back(std::move(node));
    if (Table* owner = table())
        owner->headerChanged();
    return made;
}

void TableHeaderNode::setPosition(int row, int column, int rowSpan, int columnSpan)
{
    m_row = row;
    m_column = column;
    m_rowSpan = rowSpan < 1 ? 1 : rowSpan;
    m_columnSpan = columnSpan < 1 ? 1 : columnSpan;
    if (Table* owner = table())
        owner->headerChanged();
}

Table* TableHeaderNode::table() const
{
    return tableAbove(this);
}

} // namespace kest
