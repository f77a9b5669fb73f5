#pragma once
#include "VarnelExtensionExport.h"

#include "KestDisplayWatch.h"
#include "KestTableCellCustomData.h"

#include <kest/IItemEventHandler.h>
#include <olta/OwnerPtr.h>

#include <QPointer>

#include <cstdint>
#include <string>
#include <vector>

namespace kest {

class KestViewTemplateManager;
class KestViewTemplateSectionWatcher;
class QtRightTableSection;
class Toolbar;

// The right-hand section of the view-template manager: the table of settings of the current template, rows
// of text, drop-down, check-box and dialog-button cells. The user's edits come back into the rows, and the
// watchers hear of every change. The host derives from it.
class VARNELEXTENSION_EXPORT KestRightTableSection : public IItemEventHandler {
public:
    struct VARNELEXTENSION_EXPORT TableCellData {
        TableCellData() = default;
        // Both copies clone the source's payload, or have none when it has none.
        TableCellData(const TableCellData& other);
        TableCellData& operator=(const TableCellData& other);
        TableCellData(TableCellData&&) = default;
        TableCellData& operator=(TableCellData&&) = default;
        ~TableCellData() = default;

        // 0 text, 1 drop-down list, 2 check box, 3 dialog button; any other kind is an empty cell.
        std::uint8_t kind = 0;
        // A text cell's text; a dialog button's caption.
        std::wstring text;
        // The selected option of a drop-down cell.
        std::int32_t selectedIndex = -1;
        std::vector<std::wstring> options;
        bool checkStatus = false;
        // A dialog button's payload; empty when there is none.
        olta::OwnerPtr<KestTableCellCustomData> customData;
    };
    using Rows = std::vector<std::vector<TableCellData>>;

    enum : std::uint8_t { eTextCell = 0, eListCell = 1, eCheckCell = 2, eButtonCell = 3 };

    KestRightTableSection();
    ~KestRightTableSection() override;
    KestRightTableSection(const KestRightTableSection&) = delete;
    KestRightTableSection& operator=(const KestRightTableSection&) = delete;

    // The column headers; the widget reads them when it builds its table.
    void setHeaderInfo(const std::vector<std::wstring>& headers);
    const std::vector<std::wstring>& headerInfo() const { return m_headerInfos; }
    // Replaces the table; a non-empty one is told to every watcher.
    void setTabelData(const Rows& rows);
    const Rows& tabelDatas() const { return m_tableDatas; }
    void addWatcher(KestViewTemplateSectionWatcher* watcher);

    using IItemEventHandler::onClicked;
    using IItemEventHandler::onCurrentIndexChanged;

protected:
    // The user picked an option of a drop-down cell.
    void onCurrentIndexChanged(List* list, int index) override;
    // The user toggled a check-box cell.
    virtual void onCheckStatusChanged(int row, int column, bool status);
    // Called once, on the manager's first popup: the derived section sets its headers and rows.
    virtual void onInitialize() = 0;
    // A dialog button of the cell was clicked: `data` comes empty, and what the hook leaves in it becomes the
    // cell's payload (also when it stays empty).
    virtual void onDialogButtonClicked(int row, int column, olta::OwnerPtr<KestTableCellCustomData>& data);

private:
    friend class KestViewTemplateManager;
    friend class QtRightTableSection;

    void onClicked(Item* item) override;
    void disconnectFromQtWidget();
    void releaseHolders();
    void notifyDataChanged();
    // The cell of a list or button of a holder, when its user data names a cell of that kind; else a warning
    // of the caller's.
    TableCellData* cellOf(const Item* item, std::uint8_t kind, int& row, int& column, const char* caller);
    TableCellData* cellAt(int row, int column, std::uint8_t kind);
    const std::vector<olta::OwnerPtr<Toolbar>>& listHolders() const { return m_listHolders; }
    const std::vector<olta::OwnerPtr<Toolbar>>& buttonHolders() const { return m_buttonHolders; }

    std::vector<std::wstring> m_headerInfos;
    std::vector<KestViewTemplateSectionWatcher*> m_watchers;
    std::vector<olta::OwnerPtr<Toolbar>> m_listHolders;
    std::vector<olta::OwnerPtr<Toolbar>> m_buttonHolders;
    // Followed: the widget belongs to the dialog it is shown in.
    QPointer<QtRightTableSection> m_widget;
    Rows m_tableDatas;
    // A watcher or a hook may destroy the section while it is telling them.
    detail::WatchedLife m_life;
};

} // namespace kest
