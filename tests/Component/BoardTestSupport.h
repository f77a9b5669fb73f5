#pragma once
// What the fill-pattern board's tests share: patterns of their own, the singleton board set back to its
// defaults, and the items of its latest popup reached through the popup's real widgets.
#include "KestFilledRegionBoard.h"

#include <kest/PushButton.h>
#include <kest/QtItem.h>
#include <kest/TreeBoard.h>
#include <olta/sandbox/Control.h>

#include <QPushButton>
#include <QTreeView>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace kest::test {

struct Patterns {
    std::vector<std::unique_ptr<olta::sandbox::FillPatternData>> owned;
    std::vector<const olta::IFillPatternData*> list;

    olta::sandbox::FillPatternData* add(const std::wstring& name, double angle = 45.0)
    {
        owned.push_back(std::make_unique<olta::sandbox::FillPatternData>(
            name, olta::sandbox::FillPatternData::Kind::Lines, angle, 3.0));
        list.push_back(owned.back().get());
        return owned.back().get();
    }
    // "P0", "P1", ...
    static Patterns named(int count)
    {
        Patterns patterns;
        for (int i = 0; i < count; ++i)
            patterns.add(L"P" + std::to_wstring(i), 15.0 * i);
        return patterns;
    }
};

// The item a real widget of the popup shows.
template <class ItemType, class Widget>
ItemType* shownItem(QWidget* popup)
{
    auto* link = dynamic_cast<QtItem*>(popup ? popup->findChild<Widget*>() : nullptr);
    Item* item = link ? link->item() : nullptr;
    return isItemOf(item, ItemType::Type) ? static_cast<ItemType*>(item) : nullptr;
}

inline TreeBoard* gridOf(QWidget* popup) { return shownItem<TreeBoard, QTreeView>(popup); }
inline PushButton* previewOf(QWidget* popup) { return shownItem<PushButton, QPushButton>(popup); }

// Back to a fresh board's state: every test of the process shares the one board.
inline void resetBoard(KestFilledPatternBoard& board)
{
    delete board.getQtImpl();
    board.setPatternDatas({});
    board.setCurrentPattern(L"\x1");
    board.setCurrentPattern(L"");
    board.setThumbnailIconSize(24, 16);
    board.setWidth(500);
    board.setHeight(572);
    board.setMaximumColumn(0);
    board.setReference(nullptr);
    board.setReferencePosition(EReferencePosition::Below);
}

// The captions of the grid's cells, column by column, each column from the top until its first empty cell.
inline std::vector<std::vector<std::wstring>> columnsOf(const TreeBoard* grid)
{
    std::vector<std::vector<std::wstring>> columns;
    if (!grid)
        return columns;
    columns.resize(static_cast<std::size_t>(grid->columnCount()));
    for (std::size_t column = 0; column < columns.size(); ++column) {
        for (int row = 0; row < grid->treeCount(); ++row) {
            const Info* info = grid->tree(row)->nodeInfo(static_cast<int>(column));
            if (!info)
                break;
            columns[column].push_back(info->caption());
        }
    }
    return columns;
}

} // namespace kest::test
