#include <kest/TreeBoard.h>

#include "TreeBoardWidget.h"

#include <QCoreApplication>

#include <algorithm>

namespace kest {

TreeNode::TreeNode(Item* parent) : Item(parent, Type) {}

bool TreeNode::onIsA(std::uint8_t type) const
{
    return type == Type || Item::onIsA(type);
}

void TreeNode::setInfo(int column, const Info& info, const std::wstring& image)
{
    if (column < 0)
        return;
    if (static_cast<std::size_t>(column) >= m_cells.size())
        m_cells.resize(static_cast<std::size_t>(column) + 1);
    Cell& cell = m_cells[static_cast<std::size_t>(column)];
    cell.info = olta::MakeOwner<Info>(info);
    cell.image = image;
    changed();
}

const Info* TreeNode::nodeInfo(int column) const
{
    return column >= 0 && column < columnCount() ? m_cells[static_cast<std::size_t>(column)].info.get() : nullptr;
}

const std::wstring& TreeNode::image(int column) const
{
    static const std::wstring s_none;
    return column >= 0 && column < columnCount() ? m_cells[static_cast<std::size_t>(column)].image : s_none;
}

TreeBoard* TreeNode::board() const
{
    return isItemOf(parent(), TreeBoard::Type) ? static_cast<TreeBoard*>(parent()) : nullptr;
}

TreeBoard::TreeBoard(Item* parent) : Item(parent, Type) {}

bool TreeBoard::onIsA(std::uint8_t type) const
{
    return type == Type || Item::onIsA(type);
}

void TreeBoard::setHasLinkLine(bool hasLinkLine)
{
    if (m_hasLinkLine == hasLinkLine)
        return;
    m_hasLinkLine = hasLinkLine;
    changed();
}

void TreeBoard::setEnableHovered(bool enabled)
{
    if (m_hoveredEnabled == enabled)
        return;
    m_hoveredEnabled = enabled;
    changed();
}

TreeNode* TreeBoard::addTree()
{
    return appendChildItem<TreeNode>(this);
}

TreeNode* TreeBoard::tree(int row) const
{
    if (row < 0 || row >= treeCount())
        return nullptr;
    Item* node = rawContents()[static_cast<std::size_t>(row)].get();
    return isItemOf(node, TreeNode::Type) ? static_cast<TreeNode*>(node) : nullptr;
}

int TreeBoard::rowOf(const TreeNode* node) const
{
    const auto& rows = rawContents();
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [node](const olta::OwnerPtr<Item>& row) { return row.get() == node; });
    return node && found != rows.end() ? static_cast<int>(found - rows.begin()) : -1;
}

int TreeBoard::columnCount() const
{
    int columns = 0;
    for (int row = 0; row < treeCount(); ++row) {
        if (const TreeNode* node = tree(row))
            columns = std::max(columns, node->columnCount());
    }
    return columns;
}

void TreeBoard::onChildChanged(Item& child)
{
    // Only the row that changed is drawn again; the widget hears nothing once Qt is gone.
    auto* view = dynamic_cast<detail::TreeBoardWidget*>(qtItem());
    if (view && QCoreApplication::instance() && isItemOf(&child, TreeNode::Type))
        view->rowChanged(rowOf(static_cast<const TreeNode*>(&child)));
}

} // namespace kest
