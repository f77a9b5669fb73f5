#include "QtViewTemplateManager.h"

#include "../KestDebug.h"
#include "../KestLeftListWidgetSection.h"
#include "../KestNewTemplateDialog.h"
#include "../KestRightTableSection.h"
#include "../KestTableCellDialog.h"
#include "../KestTopToolBarSection.h"
#include "../KestViewTemplateManager.h"

#include <kest/ButtonEx.h>
#include <kest/List.h>
#include <kest/QtItem.h>
#include <kest/QtToolbar.h>
#include <kest/StyleSheetComposer.h>
#include <kest/Toolbar.h>
#include <kest/WorkBench.h>

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kest {

namespace {

KEST_WARNING_SOURCE_FILE("KEST\\VarnelExtension\\Component\\Qt\\QtViewTemplateManager");

// Marks a check-box cell and holds its alignment.
constexpr int checkCellRole = Qt::UserRole + 17;
constexpr int centred = Qt::AlignCenter;

// Centres the check boxes of the cells that ask for it.
class CenteredBoxProxy : public QProxyStyle {
public:
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        const QRect r = QProxyStyle::subElementRect(element, option, widget);
        if (!option || option->version < 4 || option->type != QStyleOption::SO_ViewItem)
            return r;
        const auto* item = static_cast<const QStyleOptionViewItem*>(option);
        const QVariant mark = item->index.data(checkCellRole);
        if (mark.isNull() || !(mark.toUInt() & Qt::AlignHCenter))
            return r;
        switch (element) {
        case SE_ItemViewItemCheckIndicator:
            return QRect(option->rect.x() + option->rect.width() / 2 - r.width() / 2, r.y(), r.width(), r.height());
        case SE_ItemViewItemFocusRect:
            return QRect(0, r.y(), r.x() + r.width(), r.height());
        default:
            return r;
        }
    }
};

// The widget that shows the first item of a holder, once a Qt toolbar shows the holder.
QWidget* firstItemWidget(const Toolbar& holder, std::uint8_t kind)
{
    const auto& contents = holder.rawContents();
    Item* first = contents.empty() ? nullptr : contents.front().get();
    QtItem* shown = isItemOf(first, kind) ? first->qtItem() : nullptr;
    QWidget* widget = shown ? shown->castQWidget() : nullptr;
    return widget && widget->isWidgetType() ? widget : nullptr;
}

} // namespace

// ---- the manager --------------------------------------------------------------------------------------------

QtViewTemplateManager::QtViewTemplateManager(KestViewTemplateManager* owner, QWidget* parent)
    : QWidget(parent), m_owner(owner)
{
    if (m_owner)
        m_owner->m_widget = this;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->setSpacing(8);
    layout->addWidget(new QtTopToolBarSection(m_owner ? m_owner->m_topSection : nullptr, nullptr));
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("KestViewTemplateManager.row"));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(8);
    rowLayout->addWidget(new QtLeftListWidgetSection(m_owner ? m_owner->m_leftSection : nullptr, nullptr));
    rowLayout->addWidget(new QtRightTableSection(m_owner ? m_owner->m_rightSection : nullptr, nullptr));
    layout->addWidget(row);

    WorkBench* bench = WorkBench::get();
    if (StyleSheetComposer* composer = bench ? bench->styleSheetComposer() : nullptr) {
        composer->addStyleSheet(eStyleSheetItemList, nullptr);
        composer->addStyleSheet(eStyleSheetTable, nullptr);
        setStyleSheet(QString::fromStdString(composer->toString()));
    }
}

// ---- the top section ----------------------------------------------------------------------------------------

QtTopToolBarSection::QtTopToolBarSection(KestTopToolBarSection* owner, QWidget* parent)
    : QWidget(parent), m_owner(owner)
{
    setObjectName(QStringLiteral("KestViewTemplateManager.top"));
    if (m_owner)
        m_owner->m_widget = this;
    buildToolbar();
}

void QtTopToolBarSection::buildToolbar()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new QtToolbar(m_owner ? m_owner->toolbar() : nullptr, Direction::Horizontal), 0,
                      Qt::AlignLeft);
    layout->addStretch(0);
}

// ---- the left section ---------------------------------------------------------------------------------------

QtLeftListWidgetSection::QtLeftListWidgetSection(KestLeftListWidgetSection* owner, QWidget* parent)
    : QWidget(parent), m_owner(owner)
{
    setObjectName(QStringLiteral("KestViewTemplateManager.left"));
    if (m_owner)
        m_owner->m_widget = this;
    buildList();
}

void QtLeftListWidgetSection::buildList()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(new QtToolbar(m_owner ? m_owner->toolbar() : nullptr, Direction::Horizontal), 0,
                      Qt::AlignTop);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("KestViewTemplateManager.templates"));
    layout->addWidget(m_list, 0, Qt::AlignTop);
    fillList();
    m_list->setFixedSize(256, 461);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { onCurrentRowChanged(row); });
}

void QtLeftListWidgetSection::refreshList()
{
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    fillList();
}

void QtLeftListWidgetSection::fillList()
{
    if (!m_owner)
        return;
    // A group out of range holds no templates.
    if (const std::vector<std::wstring>* names = m_owner->currentNames()) {
        for (const std::wstring& name : *names)
            m_list->addItem(QString::fromStdWString(name));
    }
    m_list->setCurrentRow(m_owner->currentItem());
}

void QtLeftListWidgetSection::onCurrentRowChanged(int row)
{
    if (!m_owner)
        return;
    // Nothing goes back into Qt's dispatch.
    try {
        m_owner->onCurrentItemChanged(m_owner->currentGroup(), row);
    } catch (...) {
        KEST_WARN(L"The choice of a template failed" + detail::whatWasThrown());
    }
}

// ---- the right section --------------------------------------------------------------------------------------

QtRightTableSection::QtRightTableSection(KestRightTableSection* owner, QWidget* parent)
    : QWidget(parent), m_owner(owner)
{
    setObjectName(QStringLiteral("KestViewTemplateManager.right"));
    if (m_owner)
        m_owner->m_widget = this;
    buildTable();
    fillTable();
}

void QtRightTableSection::buildTable()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_table = new QTableWidget;
    m_table->setObjectName(QStringLiteral("KestViewTemplateManager.table"));
    layout->addWidget(m_table);

    const std::vector<std::wstring> headers = m_owner ? m_owner->headerInfo() : std::vector<std::wstring>();
    m_table->setColumnCount(static_cast<int>(headers.size()));
    m_table->setRowCount(m_owner ? static_cast<int>(m_owner->tabelDatas().size()) : 0);
    QStringList labels;
    for (const std::wstring& header : headers)
        labels << QString::fromStdWString(header);
    m_table->setHorizontalHeaderLabels(labels);
    for (int column = 0; column < labels.size(); ++column)
        m_table->model()->setHeaderData(column, Qt::Horizontal, labels.at(column), Qt::AccessibleDescriptionRole);

    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionsClickable(false);
    m_table->verticalHeader()->setDefaultSectionSize(25);
    m_table->setFixedWidth(456);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setGridStyle(Qt::DotLine);
    // The style is not the table's to own: it goes with this widget, after the table.
    auto* proxy = new CenteredBoxProxy;
    proxy->setParent(this);
    m_table->setStyle(proxy);

    connect(m_table, &QTableWidget::cellChanged, this, [this](int row, int column) { onCellChanged(row, column); });
}

void QtRightTableSection::fillTable()
{
    // Filling reports nothing: the rows already hold what the cells show.
    const QSignalBlocker blocker(m_table);
    m_table->clearContents();
    for (const QPointer<QtToolbar>& earlier : m_holderWidgets)
        delete earlier.data();
    m_holderWidgets.clear();
    if (!m_owner) {
        m_table->setRowCount(0);
        return;
    }
    const KestRightTableSection::Rows& rows = m_owner->tabelDatas();
    m_table->setRowCount(static_cast<int>(rows.size()));
    QAbstractItemModel* model = m_table->model();
    const auto& listHolders = m_owner->listHolders();
    const auto& buttonHolders = m_owner->buttonHolders();
    std::size_t nextList = 0;
    std::size_t nextButton = 0;
    // The holder's widget stays hidden under this one; the table takes the item's own widget into its cell.
    const auto holderWidget = [this](const olta::OwnerPtr<Toolbar>& holder, std::uint8_t kind) -> QWidget* {
        auto* shown = new QtToolbar(holder.get(), Direction::Horizontal, this);
        shown->hide();
        m_holderWidgets.emplace_back(shown);
        return firstItemWidget(*holder, kind);
    };
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        m_table->setVerticalHeaderItem(r, new QTableWidgetItem);
        model->setHeaderData(r, Qt::Vertical, r, Qt::AccessibleDescriptionRole);
        const std::vector<KestRightTableSection::TableCellData>& cells = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
            const KestRightTableSection::TableCellData& cell = cells[static_cast<std::size_t>(c)];
            switch (cell.kind) {
            case KestRightTableSection::eTextCell: {
                auto* item = new QTableWidgetItem(QString::fromStdWString(cell.text));
                item->setTextAlignment(centred);
                // Shown, not edited: an edit here would never reach the rows.
                item->setFlags(Qt::ItemIsEnabled);
                m_table->setItem(r, c, item);
                break;
            }
            case KestRightTableSection::eListCell:
                if (nextList < listHolders.size()) {
                    if (QWidget* widget = holderWidget(listHolders[nextList], List::Type))
                        m_table->setCellWidget(r, c, widget);
                }
                ++nextList;
                break;
            case KestRightTableSection::eCheckCell: {
                const QModelIndex index = model->index(r, c);
                model->setData(index, cell.checkStatus ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
                model->setData(index, centred, checkCellRole);
                if (QTableWidgetItem* item = m_table->item(r, c))
                    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                break;
            }
            case KestRightTableSection::eButtonCell:
                if (nextButton < buttonHolders.size()) {
                    if (QWidget* widget = holderWidget(buttonHolders[nextButton], ButtonEx::Type))
                        m_table->setCellWidget(r, c, widget);
                }
                ++nextButton;
                break;
            default:
                break;
            }
        }
    }
}

void QtRightTableSection::onCellChanged(int row, int column)
{
    if (!m_owner)
        return;
    const QModelIndex index = m_table->model()->index(row, column);
    if (index.data(checkCellRole).isNull())
        return;
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // Nothing goes back into Qt's dispatch.
    try {
        m_owner->onCheckStatusChanged(row, column, checked);
    } catch (...) {
        KEST_WARN(L"The check box of a cell failed" + detail::whatWasThrown());
    }
}

// ---- the dialogs --------------------------------------------------------------------------------------------

QtTableCellDialog::QtTableCellDialog(KestTableCellDialog* owner, QWidget* parent) : QWidget(parent), m_owner(owner)
{
    setObjectName(QStringLiteral("KestTableCellDialog"));
    if (m_owner)
        m_owner->m_widget = this;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addWidget(new QtToolbar(m_owner ? m_owner->toolbar() : nullptr, Direction::Vertical));
}

QtNewTemplateDialog::QtNewTemplateDialog(KestNewTemplateDialog* owner, QWidget* parent)
    : QWidget(parent), m_owner(owner)
{
    setObjectName(QStringLiteral("KestNewTemplateDialog"));
    if (m_owner)
        m_owner->m_widget = this;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    auto* toolbar = new QtToolbar(m_owner ? m_owner->toolbar() : nullptr, Direction::Vertical);
    toolbar->setFixedWidth(200);
    layout->addWidget(toolbar);
}

} // namespace kest
