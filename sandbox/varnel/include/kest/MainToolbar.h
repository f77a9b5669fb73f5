#pragma once
// The work bench's main toolbar, under the title bar: a row of tool buttons (those of every workspace, then
// those of the selected workspace), and at its end the breadcrumb of an edit mode and the selected workspace,
// so that neither moves a tool. The selected workspace and the title bar's workspace tab follow each other.
#include <memory>
#include <string>
#include <vector>

class QToolBar;

namespace kest {

class Item;
class WorkBench;

class MainToolbar {
public:
    // The toolbar of the live work bench, or null.
    static MainToolbar* get();

    explicit MainToolbar(WorkBench* workBench);
    ~MainToolbar();
    MainToolbar(const MainToolbar&) = delete;
    MainToolbar& operator=(const MainToolbar&) = delete;

    // The path shown while an edit mode runs; empty hides it.
    void setBreadscrumb(const std::wstring& text);
    const std::wstring& breadscrumb() const { return m_breadscrumb; }
    // Shows the workspace's tools; the title bar's tab of that name, when it has one, becomes current.
    void setWorkspaceSelected(const std::wstring& workspace);
    const std::wstring& selectedWorkspace() const { return m_selectedWorkspace; }

    // Places a real button for the button tool of that id at the end of the workspace's tools, or, for an
    // empty workspace, at the end of the tools of every workspace; a click on it is an item event of the
    // toolbar. False when no button tool has that id.
    bool addToolButton(const std::wstring& toolId, const std::wstring& workspace = std::wstring());
    std::vector<std::wstring> toolButtonIds() const;

    // The root item of the toolbar's entries, keyed "MainToolbar".
    Item* rootItem() const;
    QToolBar* qtWidget() const;

private:
    struct Widgets;
    std::unique_ptr<Widgets> m_widgets;
    WorkBench* m_workBench;
    std::wstring m_breadscrumb;
    std::wstring m_selectedWorkspace;
};

} // namespace kest
