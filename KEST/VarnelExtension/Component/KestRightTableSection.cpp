#include "KestRightTableSection.h"

#include "KestDebug.h"
#include "KestViewTemplateSectionWatcher.h"
#include "Qt/QtViewTemplateManager.h"

#include <kest/AppearanceSetting.h>
#include <kest/ButtonEx.h>
#include <kest/List.h>
#include <kest/PushButton.h>
#include <kest/Toolbar.h>
#include <olta/Any.h>
#include <olta/UniqueString.h>

#include <string>
#include <utility>

namespace kest {

namespace {

KEST_WARNING_SOURCE_FILE("KEST\\VarnelExtension\\Component\\KestRightTableSection");

using Cell = std::pair<int, int>;

const wchar_t* const notPossible = L"not possible situation";

// Every holder of every section gets a key of its own.
int s_holderCounter = 0;

olta::OwnerPtr<Toolbar> makeHolder(const char* keyPrefix, IItemEventHandler* handler)
{
    const std::string key = keyPrefix + std::to_string(s_holderCounter++);
    auto holder = olta::MakeOwner<Toolbar>(olta::UniqueString::Find(key, true));
    holder->setAppearanceSetting(olta::MakeOwner<AppearanceSetting>(eStylePallet));
    holder->setEventHandler(handler);
    return holder;
}

olta::OwnerPtr<KestTableCellCustomData> cloneOf(const olta::OwnerPtr<KestTableCellCustomData>& data)
{
    return data ? data->clone() : olta::OwnerPtr<KestTableCellCustomData>();
}

} // namespace

KestRightTableSection::TableCellData::TableCellData(const TableCellData& other)
    : kind(other.kind), text(other.text), selectedIndex(other.selectedIndex), options(other.options),
      checkStatus(other.checkStatus), customData(cloneOf(other.customData))
{
}

KestRightTableSection::TableCellData& KestRightTableSection::TableCellData::operator=(const TableCellData& other)
{
    if (this == &other)
        return *this;
    kind = other.kind;
    text = other.text;
    selectedIndex = other.selectedIndex;
    options = other.options;
    checkStatus = other.checkStatus;
    // As a copy does: a source without a payload leaves none, so that no older payload comes back.
    customData = cloneOf(other.customData);
    return *this;
}

KestRightTableSection::KestRightTableSection() = default;

KestRightTableSection::~KestRightTableSection()
{
    disconnectFromQtWidget();
    if (m_widget)
        m_widget->unlinkOwner();
}

void KestRightTableSection::setHeaderInfo(const std::vector<std::wstring>& headers)
{
    m_headerInfos = headers;
}

void KestRightTableSection::setTabelData(const Rows& rows)
{
    // A copy first: the argument may be these very rows.
    Rows copied = rows;
    m_tableDatas.clear();
    releaseHolders();
    m_tableDatas = std::move(copied);
    for (std::size_t r = 0; r < m_tableDatas.size(); ++r) {
        for (std::size_t c = 0; c < m_tableDatas[r].size(); ++c) {
            const TableCellData& cell = m_tableDatas[r][c];
            const olta::Any position(Cell(static_cast<int>(r), static_cast<int>(c)));
            if (cell.kind == eListCell) {
                olta::OwnerPtr<Toolbar> holder = makeHolder("ViewTemplateManagerLeftTreeWidgetList", this);
                List* list = appendChildItem<List>(holder.get());
                if (!list)
                    continue;
                list->setUserData(position);
                // The entries before the index, so that the list shows the option whatever it does with an
                // index that names none yet. Building tells nobody: the rows are told once, below.
                for (const std::wstring& option : cell.options)
                    list->AddItem(olta::MakeOwner<Info>(option));
                list->SetSelectedIndex(cell.selectedIndex, false);
                m_listHolders.push_back(std::move(holder));
            } else if (cell.kind == eButtonCell) {
                olta::OwnerPtr<Toolbar> holder = makeHolder("ViewTemplateManagerLeftTreeWidgetButton", this);
                PushButton* button = appendChildItem<PushButton>(holder.get());
                if (!button)
                    continue;
                button->setUserData(position);
                button->assignInfo(Info(cell.text));
                m_buttonHolders.push_back(std::move(holder));
            }
        }
    }
    if (m_widget)
        m_widget->fillTable();
    if (!m_tableDatas.empty())
        notifyDataChanged();
}

void KestRightTableSection::addWatcher(KestViewTemplateSectionWatcher* watcher)
{
    m_watchers.push_back(watcher);
}

void KestRightTableSection::onCurrentIndexChanged(List* list, int index)
{
    try {
        int row = 0;
        int column = 0;
        TableCellData* cell = cellOf(list, eListCell, row, column, KEST_FUNCTION_NAME());
        if (!cell)
            return;
        cell->selectedIndex = index;
        notifyDataChanged();
    } catch (...) {
        KEST_WARN(L"A watcher of the table failed" + detail::whatWasThrown());
    }
}

void KestRightTableSection::onCheckStatusChanged(int row, int column, bool status)
{
    TableCellData* cell = cellAt(row, column, eCheckCell);
    if (!cell) {
        KEST_WARN(notPossible);
        return;
    }
    cell->checkStatus = status;
    notifyDataChanged();
}

void KestRightTableSection::onDialogButtonClicked(int, int, olta::OwnerPtr<KestTableCellCustomData>&) {}

void KestRightTableSection::onClicked(Item* item)
{
    if (!isItemOf(item, ButtonEx::Type))
        return;
    try {
        int row = 0;
        int column = 0;
        if (!cellOf(item, eButtonCell, row, column, KEST_FUNCTION_NAME()))
            return;
        olta::OwnerPtr<KestTableCellCustomData> data;
        const detail::DisplayWatch watch(m_life);
        onDialogButtonClicked(row, column, data);
        if (watch.gone())
            return;
        // The hook may have replaced the table: only the same kind of cell at the same place takes the payload.
        TableCellData* cell = cellAt(row, column, eButtonCell);
        if (!cell) {
            KEST_WARN(L"the table changed while its dialog button was handled");
            return;
        }
        cell->customData = std::move(data);
        notifyDataChanged();
    } catch (...) {
        KEST_WARN(L"A dialog button of the table failed" + detail::whatWasThrown());
    }
}

void KestRightTableSection::disconnectFromQtWidget()
{
    for (const olta::OwnerPtr<Toolbar>& holder : m_listHolders)
        holder->disconnectFromQtItem();
    for (const olta::OwnerPtr<Toolbar>& holder : m_buttonHolders)
        holder->disconnectFromQtItem();
}

void KestRightTableSection::releaseHolders()
{
    disconnectFromQtWidget();
    // Out of the lists before they go.
    std::vector<olta::OwnerPtr<Toolbar>> lists;
    std::vector<olta::OwnerPtr<Toolbar>> buttons;
    lists.swap(m_listHolders);
    buttons.swap(m_buttonHolders);
}

void KestRightTableSection::notifyDataChanged()
{
    detail::tellWhileThere(m_life, m_watchers,
                           [](KestViewTemplateSectionWatcher& watcher) { watcher.onDataChanged(); });
}

KestRightTableSection::TableCellData* KestRightTableSection::cellOf(const Item* item, std::uint8_t kind, int& row,
                                                                    int& column, const char* caller)
{
    if (!item || !item->userData().holds<Cell>()) {
        KEST_WARN_AS(caller, L"the item's user data names no cell of the table");
        return nullptr;
    }
    const Cell& position = olta::any_cast<Cell>(item->userData());
    row = position.first;
    column = position.second;
    TableCellData* cell = cellAt(row, column, kind);
    if (!cell)
        KEST_WARN_AS(caller, notPossible);
    return cell;
}

KestRightTableSection::TableCellData* KestRightTableSection::cellAt(int row, int column, std::uint8_t kind)
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_tableDatas.size())
        return nullptr;
    std::vector<TableCellData>& cells = m_tableDatas[static_cast<std::size_t>(row)];
    if (column < 0 || static_cast<std::size_t>(column) >= cells.size())
        return nullptr;
    TableCellData& cell = cells[static_cast<std::size_t>(column)];
    return cell.kind == kind ? &cell : nullptr;
}

} // namespace kest
