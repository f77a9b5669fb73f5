#pragma once
// The view that shows a tree board: a QTreeView over a QStandardItemModel, one model row per node and one column
// per cell. Private to the framework sandbox.
#include "ItemWidgets.h"

#include <QTreeView>

class QStandardItemModel;
class QStyledItemDelegate;

namespace kest {

class TreeBoard;

namespace detail {

class TreeBoardWidget : public QTreeView, public ItemWidget {
public:
    TreeBoardWidget(TreeBoard* board, QWidget* parent);

    QWidget* castQWidget() override { return this; }
    void redraw() override;
    // A node's cells changed: that row is drawn again (at once while shown, else when next shown).
    void rowChanged(int row);
    // Brings the model up to the board's rows and cells now.
    void ensureCurrent();
    QStandardItemModel* cells() const { return m_model; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void onItemContentsChanged() override;
    void onItemUnlinked(bool destroyed) override;
    void showEvent(QShowEvent* event) override;

private:
    TreeBoard* board() const;
    void fillRow(int row);
    void told(const QModelIndex& index, bool click);

    QStandardItemModel* m_model;
    QStyledItemDelegate* m_rows;  // every row as high as the style says
    // The model lags behind the board while the view is hidden: pictures are decoded only to be seen.
    bool m_stale = true;
};

} // namespace detail
} // namespace kest
