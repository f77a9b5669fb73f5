#include <kest/QtTable.h>

#include "ItemWidgets.h"
#include "TableCellWidgets.h"

#include <kest/Color.h>
#include <kest/IItemEventHandler.h>
#include <kest/ItemEvent.h>
#include <kest/Table.h>
#include <kest/TableHeaderNode.h>
#include <kest/TableRow.h>
#include <olta/DebugMessageMgr.h>

#include <QChildEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kest {

namespace {

constexpr int kRowRole = Qt::UserRole + 1;
constexpr int kRowHeaderWidth = 220;
constexpr int kCellWidth = 90;

// The view's own tree: it lays its index widgets out on request, as it does before it paints.
class TreeView : public QTreeView {
public:
    explicit TreeView(QWidget* parent) : QTreeView(parent) {}
    void layoutNow()
    {
        executeDelayedItemsLayout();
        updateEditorGeometries();
    }
};

QString textOf(const std::wstring& text)
{
    return QString::fromStdWString(text);
}

// A row's header: its caption, then its buttons.
class RowHeader : public QWidget {
public:
    explicit RowHeader(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("kest.QtTable.rowHeader"));
        // Over the caption the model holds for the row, which the tree draws beneath.
        setAutoFillBackground(true);
        m_layout = new QHBoxLayout(this);
        m_layout->setContentsMargins(2, 0, 2, 0);
        m_layout->setSpacing(2);
        m_caption = new QLabel(this);
        m_caption->setObjectName(QStringLiteral("kest.QtTable.rowCaption"));
        m_layout->addWidget(m_caption, 1);
    }

    template <class Clicked>
    void draw(const TableRow& row, Clicked clicked)
    {
        m_caption->setText(row.m_info ? textOf(row.m_info->caption()) : QString());
        setToolTip(row.m_info ? textOf(row.m_info->tooltip()) : QString());
        const std::vector<RowHeaderButton>& buttons = row.rowHeaderButtons();
        while (m_buttons.size() > buttons.size()) {
            delete m_buttons.back();
            m_buttons.pop_back();
        }
        while (m_buttons.size() < buttons.size()) {
            auto* button = new QToolButton(this);
            button->setObjectName(QStringLiteral("kest.QtTable.rowHeaderButton"));
            button->setAutoRaise(true);
            button->setFixedSize(20, 18);
            const int index = static_cast<int>(m_buttons.size());
            QObject::connect(button, &QToolButton::clicked, this, [clicked, index] { clicked(index); });
            m_layout->addWidget(button);
            button->show();
            m_buttons.push_back(button);
        }
        for (std::size_t index = 0; index < buttons.size(); ++index) {
            const RowHeaderButton& shown = buttons[index];
            const Info* info = shown.shown();
            QToolButton* button = m_buttons[index];
            const QIcon icon(info ? textOf(info->iconPath()) : QString());
            button->setIcon(icon);
            button->setToolTip(info ? textOf(info->tooltip()) : QString());
            // Without a picture the button still shows what it is: its caption, or a mark of its state.
            QString text = info ? textOf(info->caption()) : QString();
            if (text.isEmpty() && icon.availableSizes().isEmpty())
                text = shown.m_showsSecond ? QStringLiteral("○") : QStringLiteral("●");
            button->setText(text);
            button->setToolButtonStyle(icon.availableSizes().isEmpty() ? Qt::ToolButtonTextOnly
                                                                       : Qt::ToolButtonIconOnly);
            button->setProperty("kestShowsSecond", shown.m_showsSecond);
        }
    }

private:
    QHBoxLayout* m_layout;
    QLabel* m_caption;
    std::vector<QToolButton*> m_buttons;
};

// Where a widget or a point of the view stands.
struct Place {
    const TableRow* row = nullptr;
    int column = -1;
    bool operator==(const Place& other) const { return row == other.row && column == other.column; }
};

struct HeaderCell {
    QPointer<QLabel> label;
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
};

} // namespace

struct QtTable::Impl {
    QtTable* q = nullptr;
    bool expandsRows = false;
    bool closing = false;
    int telling = 0;  // events of the view being told now
    bool widthsSet = false;
    TreeView* tree = nullptr;
    QStandardItemModel* model = nullptr;
    QWidget* header = nullptr;
    int columns = 1;
    std::vector<HeaderCell> headerCells;
    // The rows shown, and the model index of each row's header.
    std::unordered_set<const TableRow*> rows;
    std::unordered_map<const TableRow*, QPersistentModelIndex> rowIndex;
    // The widgets placed in the tree (row headers and cells), and where they stand.
    std::unordered_map<const QObject*, Place> hosts;
    // Where the left button went down, while it is down.
    Place pressed;
    bool isPressed = false;

    TableRow* live(const TableRow* row) const
    {
        return rows.count(row) ? const_cast<TableRow*>(row) : nullptr;
    }

    QModelIndex indexOf(const TableRow* row, int column) const
    {
        auto it = rowIndex.find(row);
        if (it == rowIndex.end() || !it->second.isValid() || column < -1)
            return {};
        const QModelIndex first = it->second;
        if (column == -1)
            return first;
        return first.sibling(first.row(), column + 1);
    }

    TableRow* rowAt(const QModelIndex& index) const
    {
        if (!index.isValid() || index.model() != model)
            return nullptr;
        const QModelIndex first = index.sibling(index.row(), 0);
        return live(reinterpret_cast<const TableRow*>(first.data(kRowRole).value<quintptr>()));
    }

    bool placeAt(const QPoint& global, Place& place) const
    {
        const QModelIndex index = tree->indexAt(tree->viewport()->mapFromGlobal(global));
        place.row = rowAt(index);
        place.column = index.column() - 1;
        return place.row != nullptr;
    }

    // ---- building -------------------------------------------------------------------------------------------

    void forget()
    {
        isPressed = false;
        hosts.clear();
        rows.clear();
        rowIndex.clear();
    }

    int headerColumns(const std::vector<olta::OwnerPtr<TableHeaderNode>>& nodes) const
    {
        int most = 0;
        for (const olta::OwnerPtr<TableHeaderNode>& node : nodes) {
            most = std::max(most, node->column() + node->columnSpan());
            most = std::max(most, headerColumns(node->headerNodes()));
        }
        return most;
    }

    int cellColumns(const std::vector<olta::OwnerPtr<TableRow>>& list) const
    {
        int most = 0;
        for (const olta::OwnerPtr<TableRow>& row : list) {
            most = std::max(most, 1 + static_cast<int>(row->rawContents().size()));
            most = std::max(most, cellColumns(row->tableRows()));
        }
        return most;
    }

    void rebuild()
    {
        forget();
        model->clear();
        Table* table = q->table();
        if (!table) {
            columns = 1;
            buildHeader();
            return;
        }
        columns = std::max({1, headerColumns(table->headerNodes()), cellColumns(table->tableRows())});
        model->setColumnCount(columns);
        for (const olta::OwnerPtr<TableRow>& row : table->tableRows())
            appendRow(nullptr, *row);
        for (const olta::OwnerPtr<TableRow>& row : table->tableRows())
            install(*row);
        if (!widthsSet) {
            widthsSet = true;
            tree->setColumnWidth(0, kRowHeaderWidth);
            for (int column = 1; column < columns; ++column)
                tree->setColumnWidth(column, kCellWidth);
        }
        if (expandsRows)
            tree->expandAll();
        buildHeader();
    }

    void appendRow(QStandardItem* parent, const TableRow& row)
    {
        QList<QStandardItem*> items;
        for (int column = 0; column < columns; ++column) {
            auto* cell = new QStandardItem();
            cell->setEditable(false);
            items.append(cell);
        }
        items[0]->setText(row.m_info ? textOf(row.m_info->caption()) : QString());
        items[0]->setData(QVariant::fromValue(reinterpret_cast<quintptr>(&row)), kRowRole);
        if (parent)
            parent->appendRow(items);
        else
            model->appendRow(items);
        rows.insert(&row);
        rowIndex[&row] = QPersistentModelIndex(items[0]->index());
        for (const olta::OwnerPtr<TableRow>& child : row.tableRows())
            appendRow(items[0], *child);
    }

    // The row's header and cells, then those of its child rows.
    void install(TableRow& row)
    {
        auto* rowHeader = new RowHeader(tree->viewport());
        place(indexOf(&row, -1), rowHeader, {&row, -1});
        drawRowHeader(row);
        syncCells(row);
        for (const olta::OwnerPtr<TableRow>& child : row.tableRows())
            install(*child);
    }

    void place(const QModelIndex& index, QWidget* widget, const Place& where)
    {
        if (QWidget* earlier = tree->indexWidget(index)) {
            hosts.erase(earlier);
            earlier->hide();
        }
        // Qt lets the earlier widget go later (deleteLater): it may be the one whose event is being handled.
        tree->setIndexWidget(index, widget);
        if (!widget)
            return;
        hosts[widget] = where;
        QObject::connect(widget, &QObject::destroyed, q, [this, widget] { hosts.erase(widget); });
        watch(widget);
    }

    void watch(QWidget* widget)
    {
        widget->installEventFilter(q);
        for (QWidget* child : widget->findChildren<QWidget*>())
            child->installEventFilter(q);
    }

    void drawRowHeader(TableRow& row)
    {
        auto* rowHeader = dynamic_cast<RowHeader*>(tree->indexWidget(indexOf(&row, -1)));
        if (!rowHeader)
            return;
        QPointer<RowHeader> watched(rowHeader);
        QPointer<QtTable> shownBy(q);
        rowHeader->draw(row, [shownBy, watched](int index) {
            // The row is reached again through the view: the view, or the row, may have gone since.
            if (!shownBy || !watched)
                return;
            Impl& impl = *shownBy->d;
            auto it = impl.hosts.find(watched.data());
            if (it == impl.hosts.end())
                return;
            if (TableRow* shown = impl.live(it->second.row))
                shown->switchRowHeaderButton(index);
        });
        watch(rowHeader);
    }

    // Brings the cell widgets of the row up to its cells: a widget is kept while it still shows its cell.
    void syncCells(TableRow& row)
    {
        const std::vector<olta::OwnerPtr<Item>>& cells = row.rawContents();
        if (static_cast<int>(cells.size()) + 1 > columns) {
            rebuild();
            return;
        }
        for (int column = 0; column + 1 < columns; ++column) {
            const QModelIndex index = indexOf(&row, column);
            if (!index.isValid())
                continue;
            Item* cell = column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)].get()
                                                                  : nullptr;
            QWidget* shown = tree->indexWidget(index);
            auto* link = dynamic_cast<QtItem*>(shown);
            if (cell && link && link->item() == cell) {
                detail::showBadge(*shown, *cell);
                continue;
            }
            if (!cell) {
                if (shown)
                    place(index, nullptr, {});
                continue;
            }
            QWidget* made = detail::makeTableCellWidget(cell, tree->viewport());
            place(index, made, {&row, column});
            if (made)
                detail::showBadge(*made, *cell);
        }
    }

    // ---- the header -----------------------------------------------------------------------------------------

    void collectHeader(const std::vector<olta::OwnerPtr<TableHeaderNode>>& nodes)
    {
        for (const olta::OwnerPtr<TableHeaderNode>& node : nodes) {
            HeaderCell cell;
            cell.label = new QLabel(node->m_info ? textOf(node->m_info->caption()) : QString(), header);
            cell.label->setObjectName(QStringLiteral("kest.QtTable.headerNode"));
            cell.label->setAlignment(Qt::AlignCenter);
            cell.label->setToolTip(node->m_info ? textOf(node->m_info->tooltip()) : QString());
            cell.row = node->row();
            cell.column = node->column();
            cell.rowSpan = node->rowSpan();
            cell.columnSpan = node->columnSpan();
            headerCells.push_back(cell);
            collectHeader(node->headerNodes());
        }
    }

    void buildHeader()
    {
        for (HeaderCell& cell : headerCells)
            delete cell.label;
        headerCells.clear();
        if (Table* table = q->table())
            collectHeader(table->headerNodes());
        layoutHeader();
    }

    int headerRows() const
    {
        const Table* table = q->table();
        return table ? std::max(0, table->m_headerRowCount) : 0;
    }

    void layoutHeader()
    {
        const int rowHeight = header->fontMetrics().height() + 10;
        const int shownRows = headerRows();
        header->setFixedHeight(shownRows * rowHeight);
        const int origin = tree->viewport()->mapTo(q, QPoint(0, 0)).x() - header->x();
        QHeaderView* sections = tree->header();
        for (HeaderCell& cell : headerCells) {
            if (!cell.label)
                continue;
            const bool placed = cell.row >= 0 && cell.column >= 0 && cell.row < shownRows && cell.column < columns;
            cell.label->setVisible(placed);
            if (!placed)
                continue;
            int width = 0;
            for (int column = cell.column; column < std::min(columns, cell.column + cell.columnSpan); ++column)
                width += sections->sectionSize(column);
            const int rowsSpanned = std::min(cell.rowSpan, shownRows - cell.row);
            cell.label->setGeometry(origin + sections->sectionViewportPosition(cell.column), cell.row * rowHeight,
                                    width, rowsSpanned * rowHeight);
        }
    }
};

QtTable::QtTable(Table* table, bool expandsRows, QWidget* parent)
    : QWidget(parent), QtItem(table), d(std::make_unique<Impl>())
{
    d->q = this;
    d->expandsRows = expandsRows;
    setObjectName(QStringLiteral("kest.QtTable"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    d->header = new QWidget(this);
    d->header->setObjectName(QStringLiteral("kest.QtTable.header"));
    d->header->setStyleSheet(QStringLiteral("QLabel { border: 1px solid %1; background: %2; }")
                                 .arg(QString::fromStdString(Color::fromCode(13).hex(true)),
                                      QString::fromStdString(Color::fromCode(5).hex(true))));
    layout->addWidget(d->header);
    d->tree = new TreeView(this);
    d->tree->setObjectName(QStringLiteral("kest.QtTable.tree"));
    d->tree->setHeaderHidden(true);
    d->tree->setSelectionMode(QAbstractItemView::NoSelection);
    d->tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->tree->setFocusPolicy(Qt::NoFocus);
    d->tree->header()->setStretchLastSection(false);
    d->model = new QStandardItemModel(this);
    d->model->setObjectName(QStringLiteral("kest.QtTable.model"));
    d->tree->setModel(d->model);
    d->tree->viewport()->installEventFilter(this);
    d->tree->installEventFilter(this);
    layout->addWidget(d->tree, 1);
    QObject::connect(d->tree->header(), &QHeaderView::sectionResized, this, [this] { d->layoutHeader(); });
    QObject::connect(d->tree->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { d->layoutHeader(); });
    d->rebuild();
    onItemChanged();
}

QtTable::~QtTable()
{
    // The tree and its widgets go while this view still stands, hearing nothing more; later when one of them
    // may be receiving the event being told (the handler destroyed the view).
    d->closing = true;
    d->forget();
    if (d->telling > 0) {
        d->tree->hide();
        d->tree->setParent(nullptr);
        d->tree->deleteLater();
    } else {
        delete d->tree;
    }
    d->tree = nullptr;
}

Table* QtTable::table() const
{
    Item* shown = item();
    return isItemOf(shown, Table::Type) ? static_cast<Table*>(shown) : nullptr;
}

QTreeView* QtTable::treeView() const
{
    return d->tree;
}

QStandardItemModel* QtTable::model() const
{
    return d->model;
}

QWidget* QtTable::headerWidget() const
{
    return d->header;
}

QModelIndex QtTable::indexOf(const TableRow* row, int column) const
{
    return d->indexOf(row, column);
}

TableRow* QtTable::rowAt(const QModelIndex& index) const
{
    return d->rowAt(index);
}

QWidget* QtTable::cellWidget(const TableRow* row, int column) const
{
    const QModelIndex index = d->indexOf(row, column);
    return index.isValid() ? d->tree->indexWidget(index) : nullptr;
}

void QtTable::ensureCellShown(const TableRow* row, int column)
{
    const QModelIndex index = d->indexOf(row, column);
    if (!index.isValid())
        return;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        d->tree->expand(up);
    d->tree->scrollTo(index);
    d->tree->layoutNow();
    d->layoutHeader();
}

bool QtTable::eventFilter(QObject* watched, QEvent* event)
{
    if (d->closing || !table())
        return false;
    if (watched == d->tree) {
        // The header follows the tree's columns wherever the tree now stands.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            d->layoutHeader();
        return false;
    }
    switch (event->type()) {
    case QEvent::ChildAdded: {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child && child->isWidgetType() && watched != d->tree->viewport())
            child->installEventFilter(this);
        break;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Seen once by each widget the press goes up through: the first one counts.
        if (mouse->button() == Qt::LeftButton && !d->isPressed)
            d->isPressed = d->placeAt(mouse->globalPos(), d->pressed);
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !d->isPressed)
            break;
        d->isPressed = false;
        Place released;
        if (!d->placeAt(mouse->globalPos(), released) || !(released == d->pressed))
            break;
        TableRow* row = d->live(released.row);
        const int column = released.column;
        Item* sender = row;
        if (column >= 0 && column < static_cast<int>(row->rawContents().size()))
            sender = row->rawContents()[static_cast<std::size_t>(column)].get();
        tell(row, sender, [row, column](IItemEventHandler& handler) { handler.onClicked(row, column); });
        break;
    }
    case QEvent::Enter:
    case QEvent::Leave: {
        auto it = d->hosts.find(watched);
        if (it == d->hosts.end())
            break;
        TableRow* row = d->live(it->second.row);
        const int column = it->second.column;
        const bool entered = event->type() == QEvent::Enter;
        auto* widget = static_cast<QWidget*>(watched);
        Item* sender = row;
        if (row && column >= 0 && column < static_cast<int>(row->rawContents().size()))
            sender = row->rawContents()[static_cast<std::size_t>(column)].get();
        tell(row, sender, [row, entered, widget, column](IItemEventHandler& handler) {
            handler.onHovered(row, entered, widget, column);
        });
        break;
    }
    default:
        break;
    }
    return false;
}

void QtTable::tell(TableRow* row, Item* sender, const std::function<void(IItemEventHandler&)>& call)
{
    Table* shown = table();
    IItemEventHandler* handler = shown ? shown->eventHandler() : nullptr;
    if (!row || !handler)
        return;
    // The handler may destroy the table, this view, or both: the table's event state is followed weakly.
    std::weak_ptr<Table::Events> events = shown->m_events;
    ++shown->m_events->depth;
    QPointer<QtTable> self(this);
    ++d->telling;
    {
        ItemEvent event(sender);
        ItemEvent::Dispatch current(&event);
        try {
            call(*handler);
        } catch (const std::exception& error) {
            olta::DebugMessageMgr::ShowDebugWarn(__FILE__, __LINE__, "kest::QtTable::tell",
                                                 L"A table event handler failed: " +
                                                     QString::fromLocal8Bit(error.what()).toStdWString(),
                                                 L"Varnel", L"2027-01-04");
        } catch (...) {
            olta::DebugMessageMgr::ShowDebugWarn(__FILE__, __LINE__, "kest::QtTable::tell",
                                                 L"A table event handler failed", L"Varnel", L"2027-01-04");
        }
    }
    if (self)
        --d->telling;
    std::shared_ptr<Table::Events> state = events.lock();
    if (!state || --state->depth > 0 || ItemEvent::current())
        return;
    // The event has been told: the cells taken away meanwhile go now (their widgets later, in the event loop).
    std::vector<olta::OwnerPtr<Item>> retired;
    retired.swap(state->retiredCells);
    while (!retired.empty())
        retired.pop_back();
}

void QtTable::onItemChanged()
{
    Table* shown = table();
    const QString sheet = detail::styleSheetOf(shown ? shown->appearanceSetting() : nullptr);
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
    if (shown)
        d->layoutHeader();
}

void QtTable::onItemContentsChanged() {}

void QtTable::onItemUnlinked(bool)
{
    // A table that is gone, or was disconnected, leaves nothing shown.
    d->rebuild();
}

void QtTable::headerChanged()
{
    Table* shown = table();
    if (!shown)
        return;
    if (d->headerColumns(shown->headerNodes()) > d->columns) {
        d->rebuild();
        return;
    }
    d->buildHeader();
}

void QtTable::rowAdded(TableRow& row)
{
    // Appended under a row the view shows (or at the top level), with room for its cells: shown in place.
    TableRow* above = row.parentRow();
    const QModelIndex parentIndex = above ? d->indexOf(above, -1) : QModelIndex();
    const bool fits = static_cast<int>(row.rawContents().size()) + 1 <= d->columns;
    if ((above && !parentIndex.isValid()) || !fits) {
        d->rebuild();
        return;
    }
    QStandardItem* parentItem = above ? d->model->itemFromIndex(parentIndex) : nullptr;
    d->appendRow(parentItem, row);
    d->install(row);
    if (d->expandsRows && parentIndex.isValid())
        d->tree->expand(parentIndex);
}

void QtTable::rowChanged(TableRow& row)
{
    if (!d->live(&row))
        return;
    const QModelIndex index = d->indexOf(&row, -1);
    if (QStandardItem* first = d->model->itemFromIndex(index))
        first->setText(row.m_info ? textOf(row.m_info->caption()) : QString());
    d->drawRowHeader(row);
    d->syncCells(row);
}

void QtTable::cellChanged(TableRow& row, Item& cell)
{
    if (!d->live(&row))
        return;
    const auto& cells = row.rawContents();
    for (std::size_t column = 0; column < cells.size(); ++column) {
        if (cells[column].get() != &cell)
            continue;
        if (QWidget* shown = cellWidget(&row, static_cast<int>(column)))
            detail::showBadge(*shown, cell);
    }
}

} // namespace kest
