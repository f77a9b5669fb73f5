#include "TreeBoardWidget.h"

#include "ControlsState.h"

#include <kest/AppearanceSetting.h>
#include <kest/IItemEventHandler.h>
#include <kest/TreeBoard.h>
#include <kest/Utility.h>
#include <kest/sandbox/TreeBoards.h>

#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <algorithm>

namespace kest {

namespace detail {

namespace {

const TreeViewAppearanceSetting* treeStyleOf(const Item& item)
{
    const AppearanceSetting* setting = item.appearanceSetting();
    return setting ? setting->treeViewAppearanceSetting() : nullptr;
}

int rowHeightOf(const Item& item)
{
    const TreeViewAppearanceSetting* style = treeStyleOf(item);
    return style && style->m_rowHeight > 0 ? style->m_rowHeight : 24;
}

// Every row is as high as the style says.
class RowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(m_height);
        return size;
    }
    int m_height = 24;
};

} // namespace

TreeBoardWidget::TreeBoardWidget(TreeBoard* board, QWidget* parent)
    : QTreeView(parent), ItemWidget(board), m_model(new QStandardItemModel(this)), m_rows(new RowDelegate(this))
{
    // The model and the rows' delegate join the view once it is first brought up to date (see ensureCurrent):
    // until then the view has nothing to show, and a popup built but never opened does not pay for their wiring.
    setUniformRowHeights(true);
    setMouseTracking(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The columns share the width between them; only rows beyond the height scroll.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header()->setSectionResizeMode(QHeaderView::Stretch);
    QObject::connect(this, &QAbstractItemView::entered, this, [this](const QModelIndex& index) { told(index, false); });
    QObject::connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { told(index, true); });
    redraw();
}

TreeBoard* TreeBoardWidget::board() const
{
    return static_cast<TreeBoard*>(item());
}

void TreeBoardWidget::redraw()
{
    TreeBoard* shown = board();
    if (!shown)
        return;
    showCommon(*this, "kest.TreeBoard");
    const TreeViewAppearanceSetting* style = treeStyleOf(*shown);
    const int rowHeight = rowHeightOf(*shown);
    static_cast<RowDelegate*>(m_rows)->m_height = rowHeight;
    setIconSize(QSize(style && style->m_iconWidth > 0 ? style->m_iconWidth : 16, std::max(1, rowHeight - 2)));
    setHeaderHidden(!style || !style->m_showHeader);
    setRootIsDecorated(shown->hasLinkLine());
    if (style && style->m_width > 0)
        setFixedWidth(style->m_width);
    updateGeometry();
}

QSize TreeBoardWidget::sizeHint() const
{
    const TreeBoard* shown = board();
    if (!shown)
        return QTreeView::sizeHint();
    const TreeViewAppearanceSetting* style = treeStyleOf(*shown);
    const int width = style && style->m_width > 0 ? style->m_width : QTreeView::sizeHint().width();
    // From the board itself, so that the size is right before the model catches up.
    int height = std::max(1, shown->treeCount()) * rowHeightOf(*shown) + 2 * frameWidth();
    if (!isHeaderHidden())
        height += header()->sizeHint().height();
    if (style && style->m_height > 0)
        height = std::min(height, std::max(style->m_height, rowHeightOf(*shown) + 2 * frameWidth()));
    return QSize(width, height);
}

void TreeBoardWidget::onItemContentsChanged()
{
    m_stale = true;
    if (isVisible())
        ensureCurrent();
    updateGeometry();
}

void TreeBoardWidget::onItemUnlinked(bool destroyed)
{
    if (destroyed)
        m_model->clear();
}

void TreeBoardWidget::showEvent(QShowEvent* event)
{
    ensureCurrent();
    QTreeView::showEvent(event);
}

void TreeBoardWidget::rowChanged(int row)
{
    if (m_stale || !isVisible() || row < 0 || row >= m_model->rowCount()) {
        m_stale = true;
        if (isVisible())
            ensureCurrent();
        return;
    }
    fillRow(row);
}

void TreeBoardWidget::ensureCurrent()
{
    if (!m_stale)
        return;
    m_stale = false;
    if (model() != m_model) {
        setItemDelegate(m_rows);
        setModel(m_model);
    }
    TreeBoard* shown = board();
    m_model->clear();
    if (!shown)
        return;
    m_model->setColumnCount(std::max(1, shown->columnCount()));
    m_model->setRowCount(shown->treeCount());
    for (int row = 0; row < shown->treeCount(); ++row)
        fillRow(row);
}

void TreeBoardWidget::fillRow(int row)
{
    const TreeNode* node = board() ? board()->tree(row) : nullptr;
    if (!node)
        return;
    if (node->columnCount() > m_model->columnCount())
        m_model->setColumnCount(node->columnCount());
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const Info* info = node->nodeInfo(column);
        if (!info) {
            m_model->setItem(row, column, new QStandardItem());
            continue;
        }
        auto* cell = new QStandardItem(toQString(info->caption()));
        cell->setToolTip(toQString(info->tooltip().empty() ? info->caption() : info->tooltip()));
        const QPixmap picture = Utility::convertWStringToPixmap(node->image(column));
        if (!picture.isNull())
            cell->setIcon(QIcon(picture));
        m_model->setItem(row, column, cell);
    }
}

void TreeBoardWidget::told(const QModelIndex& index, bool click)
{
    TreeBoard* shown = board();
    TreeNode* node = shown && index.isValid() ? shown->tree(index.row()) : nullptr;
    if (!node || (!click && !shown->isHoveredEnabled()))
        return;
    const int column = index.column();
    const bool onImage = !node->image(column).empty();
    tellHandlerOf(node, [node, column, click, onImage](IItemEventHandler& handler) {
        if (!click)
            handler.onTreeItemHovered(node, column);
        else if (onImage)
            handler.onTreeItemIconButtonClicked(node, column);
        else
            handler.onTreeItemClicked(node, column);
    });
}

QWidget* makeTreeBoardWidget(TreeBoard* board, QWidget* parent)
{
    return new TreeBoardWidget(board, parent);
}

} // namespace detail

namespace sandbox {

namespace {

kest::detail::TreeBoardWidget* viewOf(const TreeBoard* board)
{
    auto* view = board ? dynamic_cast<kest::detail::TreeBoardWidget*>(board->qtItem()) : nullptr;
    if (view)
        view->ensureCurrent();
    return view;
}

// The cell's index in the board's view, or an invalid one.
QModelIndex cellOf(TreeNode* node, int column, kest::detail::TreeBoardWidget*& view)
{
    TreeBoard* board = node ? node->board() : nullptr;
    view = viewOf(board);
    if (!view)
        return {};
    return view->cells()->index(board->rowOf(node), column);
}

} // namespace

QTreeView* treeViewOf(const TreeBoard* board)
{
    return viewOf(board);
}

bool hoverTreeCell(TreeNode* node, int column)
{
    kest::detail::TreeBoardWidget* view = nullptr;
    const QModelIndex index = cellOf(node, column, view);
    if (!index.isValid())
        return false;
    // What the view says as the pointer comes onto the cell.
    emit view->entered(index);
    return true;
}

bool clickTreeCell(TreeNode* node, int column)
{
    kest::detail::TreeBoardWidget* view = nullptr;
    const QModelIndex index = cellOf(node, column, view);
    if (!index.isValid())
        return false;
    emit view->clicked(index);
    return true;
}

} // namespace sandbox
} // namespace kest
