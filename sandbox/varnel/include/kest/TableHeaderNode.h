#pragma once
// A node of a Table's column header: its Info (the caption) and its place on the header's grid, in rows and
// columns with their spans. Child nodes stand under their parent (their place is still their own).
#include <kest/Item.h>

#include <cstdint>
#include <vector>

namespace kest {

class Table;

class TableHeaderNode : public Item {
public:
    static constexpr std::uint8_t Type = 52;

    // Made by Table::addHeaderNode and TableHeaderNode::addHeaderNode.
    TableHeaderNode(Item* parent, olta::OwnerPtr<Info> info);
    ~TableHeaderNode() override;
    bool onIsA(std::uint8_t type) const override;

    // A child node, placed at (its depth, its index) until setPosition; null (creating nothing) when the
    // framework refuses it.
    TableHeaderNode* addHeaderNode(olta::OwnerPtr<Info> info);
    const std::vector<olta::OwnerPtr<TableHeaderNode>>& headerNodes() const { return m_nodes; }

    // Spans below 1 count as 1; a negative row or column places the node nowhere (it is not shown).
    void setPosition(int row, int column, int rowSpan, int columnSpan);
    int row() const { return m_row; }
    int column() const { return m_column; }
    int rowSpan() const { return m_rowSpan; }
    int columnSpan() const { return m_columnSpan; }

    Table* table() const;

private:
    std::vector<olta::OwnerPtr<TableHeaderNode>> m_nodes;
    std::int32_t m_row = 0;
    std::int32_t m_column = 0;
    std::int32_t m_rowSpan = 1;
    std::int32_t m_columnSpan = 1;
};

} // namespace kest
