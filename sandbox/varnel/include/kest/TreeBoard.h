#pragma once
// A tree board: rows (TreeNodes) of cells, each cell an Info and an optional image, shown as a grid. Hovering
// over a cell and clicking one are told to the tree's handler: onTreeItemHovered (while hovering is enabled),
// onTreeItemIconButtonClicked for a click on a cell that shows an image (its icon button), onTreeItemClicked for
// a click on any other cell.
#include <kest/Item.h>

#include <string>
#include <vector>

namespace kest {

class TreeBoard;

class TreeNode : public Item {
public:
    static constexpr std::uint8_t Type = 16;

    explicit TreeNode(Item* parent);
    bool onIsA(std::uint8_t type) const override;

    // The cell of that column (from 0) shows the info and the image (Utility::convertPixmapToWString's form);
    // cells before it that were never set stay empty. A negative column is ignored.
    void setInfo(int column, const Info& info, const std::wstring& image);
    // Null for an empty cell (or a column past the last set).
    const Info* nodeInfo(int column) const;
    // Empty for a cell without an image.
    const std::wstring& image(int column) const;
    // One past the last column set.
    int columnCount() const { return static_cast<int>(m_cells.size()); }

    // The board the node is a row of, or null.
    TreeBoard* board() const;

private:
    struct Cell {
        olta::OwnerPtr<Info> info;
        std::wstring image;
    };
    std::vector<Cell> m_cells;
};

class TreeBoard : public Item {
public:
    static constexpr std::uint8_t Type = 15;

    explicit TreeBoard(Item* parent);
    bool onIsA(std::uint8_t type) const override;

    // Lines from a row to its parent row (there are no nested rows here: the flag is only kept and shown).
    void setHasLinkLine(bool hasLinkLine);
    bool hasLinkLine() const { return m_hasLinkLine; }
    void setEnableHovered(bool enabled);
    bool isHoveredEnabled() const { return m_hoveredEnabled; }

    // Appends an empty row and answers it.
    TreeNode* addTree();
    int treeCount() const { return static_cast<int>(rawContents().size()); }
    // Null for a row out of range.
    TreeNode* tree(int row) const;
    // The row of the node, or -1.
    int rowOf(const TreeNode* node) const;
    // The most columns of any row.
    int columnCount() const;

protected:
    void onChildChanged(Item& child) override;

private:
    bool m_hasLinkLine = true;
    bool m_hoveredEnabled = false;
};

} // namespace kest
