#pragma once
// Test and host control of tree boards and popup placement. The library never includes this header.
#include <kest/ItemPositionCalculator.h>

class QTreeView;

namespace kest {
class TreeBoard;
class TreeNode;
} // namespace kest

namespace kest::sandbox {

// The real view that shows the board (its rows brought up to date), or null.
QTreeView* treeViewOf(const TreeBoard* board);

// The user moves the pointer onto a cell of the node's row, or clicks it, in the board's real view. False when the
// node's board has no view or the view has no such cell.
bool hoverTreeCell(TreeNode* node, int column);
bool clickTreeCell(TreeNode* node, int column);

// The last placement calculated (ItemPositionCalculator::calculate) since reset, and how many there were.
struct Placement {
    ItemPositionContext context;
    int x = 0;
    int y = 0;
};
const Placement& lastPlacement();
int placementCount();

} // namespace kest::sandbox
