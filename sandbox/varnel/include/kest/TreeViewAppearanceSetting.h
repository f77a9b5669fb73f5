#pragma once
// How a tree board's grid is drawn (AppearanceSetting::treeViewAppearanceSetting).
#include <kest/Color.h>

#include <cstdint>

namespace kest {

class TreeViewAppearanceSetting {
public:
    TreeViewAppearanceSetting();

    // In declaration order, as add-ins write them.
    std::int32_t m_iconWidth = 16;   // a cell's image is drawn this wide, and one row high less 2
    std::int32_t m_spacing = 4;      // before a cell's contents (kept; this view draws at its style's own)
    std::int32_t m_rowHeight = 24;
    bool m_showHeader = true;        // the column header above the rows
    Color m_backgroundColor;
    Color m_textColor;
    Color m_hoveredColor;            // the cell under the pointer
    Color m_selectedColor;
    Color m_borderColor;
    std::int32_t m_width = -1;       // above 0: the grid's width
    std::int32_t m_height = -1;      // above 0: the grid's greatest height; rows beyond it scroll
};

} // namespace kest
