#pragma once
// The framework's main desktop window: a welcome page, the work area of open projects, the title bar.
#include <olta/Any.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class QMainWindow;

namespace kest {

// 1 the window is built, 2 the welcome page, 3 a project is open, 4 the application is closing.
enum class EWorkStage : std::uint8_t { Invalid = 0, Startup = 1, Welcome = 2, Working = 3, Closing = 4 };

class WorkBench;
class MainToolbar;
class GraphicsCanvas;
class BottomToolbar;
class StyleSheetComposer;

// The welcome page's two buttons; a click sends WelcomePanelEventArgs with the button's payload on channel 1.
class WelcomePanel {
public:
    explicit WelcomePanel(WorkBench* workBench);
    ~WelcomePanel();
    WelcomePanel(const WelcomePanel&) = delete;
    WelcomePanel& operator=(const WelcomePanel&) = delete;

    void setButtonNewDocument(const std::wstring& caption, const std::wstring& description, const olta::Any& payload);
    void setButtonOpenLocalDocument(const std::wstring& caption, const std::wstring& description,
                                    const olta::Any& payload);

    QWidget* qtWidget() const;
    const olta::Any& newDocumentPayload() const { return m_newDocumentPayload; }
    const olta::Any& openLocalDocumentPayload() const { return m_openLocalDocumentPayload; }

    // The framework's current texts; add-ins may read them and hand them back.
    std::wstring m_newDocumentCaption = L"新建";
    std::wstring m_newDocumentDescription = L"从样板新建一个项目";
    std::wstring m_openLocalDocumentCaption = L"打开";
    std::wstring m_openLocalDocumentDescription = L"打开本地的项目文件";

private:
    void refresh();
    struct Widgets;
    std::unique_ptr<Widgets> m_widgets;
    olta::Any m_newDocumentPayload;
    olta::Any m_openLocalDocumentPayload;
};

// A workspace of the title bar: a set of tools the user switches to by its tab.
struct WorkspaceTab {
    std::wstring m_name;
};

// The window title, the workspace tabs and the project drop-down of the work bench's title bar.
class MainTitleBar {
public:
    // The title bar of the live work bench, or null.
    static MainTitleBar* get();

    explicit MainTitleBar(WorkBench* workBench);
    ~MainTitleBar();
    MainTitleBar(const MainTitleBar&) = delete;
    MainTitleBar& operator=(const MainTitleBar&) = delete;

    bool hasProjectDropdown() const;
    void setWindowTitleVisible(bool visible);
    void setProjectDropdownVisible(bool visible);
    bool isWindowTitleVisible() const;
    bool isProjectDropdownVisible() const;

    // The workspaces come from the product's configuration; the first one added becomes current. The current
    // tab and the main toolbar's selected workspace follow each other.
    WorkspaceTab* addWorkspaceTab(const std::wstring& name);
    // False when no tab has that name.
    bool setCurrentWorkspaceTab(const std::wstring& name);
    // The tab the user is on, or null while there is none.
    WorkspaceTab* currentWorkspaceTab() const;
    std::vector<std::wstring> workspaceTabNames() const;

    QWidget* qtWidget() const;

private:
    friend class WorkBench;
    void onTabChosen(int index);
    struct Widgets;
    std::unique_ptr<Widgets> m_widgets;
    WorkBench* m_workBench;
    std::vector<std::unique_ptr<WorkspaceTab>> m_workspaceTabs;
    WorkspaceTab* m_currentWorkspaceTab = nullptr;
    bool m_hasProjectDropdown = true;
    bool m_windowTitleVisible = true;
    bool m_projectDropdownVisible = false;
};

class WorkBench {
public:
    WorkBench();
    ~WorkBench();
    WorkBench(const WorkBench&) = delete;
    WorkBench& operator=(const WorkBench&) = delete;

    // The live work bench, or null.
    static WorkBench* get();

    // Collects the add-ins' configuration files and dynamic panels over channel 1 and builds the desktop.
    void initialize();
    bool isInitialized() const { return m_initialized; }

    // Shows the stage's page and announces the switch (WorkStagePostSwitchedEventArgs on channel 1).
    void setWorkStage(EWorkStage stage);
    EWorkStage workStage() const { return m_workStage; }

    WelcomePanel* welcomePanel() const { return m_welcomePanel.get(); }
    MainTitleBar* windowTitleBar() const { return m_titleBar.get(); }
    // Under the title bar on every page.
    MainToolbar* mainToolbar() const { return m_mainToolbar.get(); }
    // The main child of the work area.
    GraphicsCanvas* graphicsCanvas() const { return m_canvas.get(); }
    // At the foot of the window on every page.
    BottomToolbar* bottomToolbar() const { return m_bottomToolbar.get(); }
    // The page of stage 3. Its QVBoxLayout holds the canvas; a view tab bar goes above it, at index 0.
    QWidget* workArea() const;

    // Closing the window asks the add-ins first (CloseDesktopEventArgs on channel 1): it closes only when one of
    // them answers that it may.
    void show();
    void showMaximized();
    void showMinimized();
    void activateWindow();
    std::uint64_t windowId() const;
    // Opens the non-modal preference dialog (the interface style), or brings it forward when it is open.
    void showPreferenceSettingDialog();
    QWidget* preferenceSettingDialog() const;

    QMainWindow* qtWidget() const;
    // The style sheets of plain Qt widgets that add-ins show; it lives as long as the work bench.
    StyleSheetComposer* styleSheetComposer() const { return m_styleSheetComposer.get(); }
    const std::wstring& configurationsDirectory() const { return m_configurationsDirectory; }
    const std::vector<std::wstring>& titleBarFiles() const { return m_titleBarFiles; }
    const std::vector<std::wstring>& layoutFiles() const { return m_layoutFiles; }
    // The add-ins' further title-bar and toolbar files: workspace tabs of the title bar (<MainTitleBar> with
    // <WorkspaceTab name=".."/>) and the button tools of workspaces (<MainToolBar> with <Workspace name="..">
    // holding <Tool id=".."/>; drop-down tools of the bottom bar in <BottomBar>), placed once each, when
    // initialize first gets the file.
    const std::vector<std::wstring>& minorFiles() const { return m_minorFiles; }
    std::vector<std::wstring> dynamicPanelNames() const;

    // Read and written directly by add-ins.
    EWorkStage m_workStage = EWorkStage::Invalid;
    bool m_inHouse = false;

private:
    void applyMinorConfigurations();
    struct Widgets;
    std::unique_ptr<Widgets> m_widgets;
    std::unique_ptr<WelcomePanel> m_welcomePanel;
    std::unique_ptr<MainTitleBar> m_titleBar;
    std::unique_ptr<MainToolbar> m_mainToolbar;
    std::unique_ptr<GraphicsCanvas> m_canvas;
    std::unique_ptr<BottomToolbar> m_bottomToolbar;
    std::unique_ptr<StyleSheetComposer> m_styleSheetComposer;
    bool m_initialized = false;
    std::wstring m_configurationsDirectory;
    std::vector<std::wstring> m_titleBarFiles;
    std::vector<std::wstring> m_layoutFiles;
    std::vector<std::wstring> m_minorFiles;
    std::vector<std::wstring> m_appliedMinorFiles;
    struct Panels;
    std::unique_ptr<Panels> m_panels;
};

} // namespace kest
