#pragma once
#include "VarnelExtensionExport.h"

#include "KestDisplayWatch.h"

#include <kest/Pallet.h>

#include <QPointer>

#include <string>

namespace kest {

class KestLeftListWidgetSection;
class KestRightTableSection;
class KestTopToolBarSection;
class QtViewTemplateManager;

// The view-template manager: a modal dialog of three sections that the host derives and fills (a row of
// buttons, the groups and templates, the table of the current template). The first popup wires the sections
// to one another; each popup shows them in a pallet with OK and cancel, and remembers the group and the
// template that were current when it closed, for the whole process.
class VARNELEXTENSION_EXPORT KestViewTemplateManager : public IPalletEventHandler {
public:
    KestViewTemplateManager();
    // A copy shares the sections (and whether they are wired) with its source.
    KestViewTemplateManager(const KestViewTemplateManager& other);
    KestViewTemplateManager& operator=(const KestViewTemplateManager& other);
    ~KestViewTemplateManager() override;

    // Not owned; they must outlive the manager's last popup.
    void setTopToolBar(KestTopToolBarSection* top) { m_topSection = top; }
    void setLeftTreeWidget(KestLeftListWidgetSection* left) { m_leftSection = left; }
    void setRightTabelSection(KestRightTableSection* right) { m_rightSection = right; }
    KestTopToolBarSection* getTopToolBarData() const { return m_topSection; }
    KestLeftListWidgetSection* getLeftTreeWidgetData() const { return m_leftSection; }
    KestRightTableSection* getRightTabelSectionData() const { return m_rightSection; }

    // Shows the dialog and returns once it closed: 0 for OK, 1 for cancel or any other way out, -1 (showing
    // nothing) while a section is missing.
    int popup(const std::wstring& caption);

    static std::wstring getLastSelectedGroupName();
    static std::wstring getLastSelectedItemName();

    // The group and the template current when the latest popup closed; empty at load.
    static std::wstring s_lastSelectedGroupName;
    static std::wstring s_lastSelectedItemName;

protected:
    void onHeaderButtonClicked(Pallet* pallet) override;
    bool onFooterButtonClicked(Pallet* pallet) override;

private:
    friend class QtViewTemplateManager;

    void wireSections();

    KestTopToolBarSection* m_topSection = nullptr;
    KestLeftListWidgetSection* m_leftSection = nullptr;
    KestRightTableSection* m_rightSection = nullptr;
    // The latest popup's content. Each popup's pallet disposes of its content, so each popup builds it afresh
    // from the sections, which hold what the user left.
    QPointer<QtViewTemplateManager> m_widget;
    bool m_wired = false;
    // A section's hook may destroy the manager while its dialog shows.
    detail::WatchedLife m_life;
};

} // namespace kest
