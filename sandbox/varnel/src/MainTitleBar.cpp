/*
 * Runs the title bar of the main window: the window title, the workspace tabs and, unless the
 * sandbox state leaves it out, a project drop-down. Notices on channel 0 fill the drop-down, and a
 * pick there only asks the project to activate. Tabs and MainToolbar follow each other, and each
 * side compares names before it calls the other, which ends the round trip. The widgets sit behind
 * guarded pointers because Qt may destroy them with the window, while the tab list and the
 * visibility flags belong to the object and work without them.
 */
#include <kest/WorkBench.h>

#include "SandboxState.h"
#include "Theme.h"
#include "ToolsState.h"

#include <kest/Displays.h>
#include <kest/EventArgs.h>
#include <kest/MainToolbar.h>
#include <kest/NotificationCenter.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QTabBar>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace kest {

namespace {

// The @ words stand for theme colours and are no Qt syntax, so this text has to go through
// setThemedStyleSheet. The panel rule selects by object name, which keeps it off the child
// widgets.
const char* const kTitleBarStyle = R"(
QWidget[objectName="kest.MainTitleBar"] { background: @panel; border-bottom: 1px solid @border; }
QLabel { background: transparent; color: @text; font-size: 14px; font-weight: 600; }
QComboBox {
    background: @field; color: @text; border: 1px solid @strongBorder; border-radius: 4px;
    padding: 3px 10px; min-width: 180px;
}
QComboBox:hover { border-color: @accent; }
QComboBox QAbstractItemView { background: @panel; color: @text; selection-background-color: @selectedFill; }
QTabBar { background: transparent; }
QTabBar::tab { background: transparent; color: @mutedText; padding: 6px 14px; border: none; }
QTabBar::tab:selected { color: @strongText; border-bottom: 2px solid @accent; }
)";

} // namespace

namespace {

// The project drop-down lists the add-in's open projects by their captions, in the order they were
// announced on channel 0, with the activated one current. Picking another asks it to activate.
struct ProjectList : INotificationCenterEventHandler {
    void onEvent(INotificationCenterEventArgs* args) override
    {
        // Other kinds of notice may arrive on the same channel. QueryObject yields null for those
        // and they are dropped, as is everything once the drop-down is destroyed.
        auto* notice = args ? static_cast<ProjectDisplayEventArgs*>(args->QueryObject(ProjectDisplayEventArgs::ClassType()))
                            : nullptr;
        if (!notice || !notice->projectDisplay() || !dropdown)
            return;
        IProjectDisplay* project = notice->projectDisplay();
        // Position in the vector equals position in the drop-down. Each case that adds or removes
        // must change both, or picks would reach the wrong project.
        const int index = indexOf(project);
        switch (notice->type()) {
        case ProjectDisplayEventArgs::Created:
            // A repeated announcement of a listed project adds no second entry.
            if (index < 0) {
                projects.push_back(project);
                dropdown->addItem(QString::fromStdWString(project->onGetCaption()));
            }
            break;
        case ProjectDisplayEventArgs::CaptionChanged:
            if (index >= 0)
                dropdown->setItemText(index, QString::fromStdWString(project->onGetCaption()));
            break;
        case ProjectDisplayEventArgs::Activated:
            // Setting the index from code does not emit activated, so this cannot lead back into
            // pick.
            if (index >= 0)
                dropdown->setCurrentIndex(index);
            break;
        case ProjectDisplayEventArgs::Closed:
            // Gone before anything else can reach the display: it may be destroyed right after.
            if (index >= 0) {
                // Both lists drop the same position: closing the second of A, B, C leaves A, C in
                // each, with C now at index 1.
                projects.erase(projects.begin() + index);
                dropdown->removeItem(index);
            }
            break;
        default:
            break;
        }
    }

    // Compares addresses without following them. The result is -1 for a project that was never
    // announced or is already closed.
    int indexOf(const IProjectDisplay* project) const
    {
        const auto found = std::find(projects.begin(), projects.end(), project);
        return found == projects.end() ? -1 : static_cast<int>(found - projects.begin());
    }

    // The user's pick; the activated notice then makes it current.
    void pick(int index)
    {
        if (index < 0 || index >= static_cast<int>(projects.size()))
            return;
        IProjectDisplay* project = projects[static_cast<std::size_t>(index)];
        // The drop-down also signals when the current entry is picked again, so a project that is
        // already active is not asked a second time.
        if (!project->onIsActive())
            project->onActivate();
    }

    QPointer<QComboBox> dropdown;
    std::vector<IProjectDisplay*> projects;  // one per entry of the drop-down, never followed once closed
};

} // namespace

// The notification centre is given the address of projectList, so this struct lives on the heap,
// where it stays put until the destructor has unsubscribed it.
struct MainTitleBar::Widgets {
    QPointer<QWidget> bar;
    QPointer<QLabel> windowTitle;
    QPointer<QComboBox> projectDropdown;
    QPointer<QTabBar> workspaceTabs;
    ProjectList projectList;
};

// Null when the sandbox state marks the title bar as absent or when there is no work bench, so
// callers have to check the result.
MainTitleBar* MainTitleBar::get()
{
    if (sandbox::detail::isAbsent(sandbox::Singleton::MainTitleBar))
        return nullptr;
    WorkBench* bench = WorkBench::get();
    return bench ? bench->windowTitleBar() : nullptr;
}

MainTitleBar::MainTitleBar(WorkBench* workBench) : m_widgets(std::make_unique<Widgets>()), m_workBench(workBench)
{
    QMainWindow* window = workBench ? workBench->qtWidget() : nullptr;
    // The window becomes the parent and may delete the bar before this object goes. Without a work
    // bench the bar has no parent and the destructor alone frees it.
    auto* bar = new QWidget(window);
    m_widgets->bar = bar;
    bar->setObjectName(QStringLiteral("kest.MainTitleBar"));
    // Lets a plain QWidget paint the background and border that its style sheet gives it.
    bar->setAttribute(Qt::WA_StyledBackground);
    detail::setThemedStyleSheet(bar, kTitleBarStyle);
    bar->setFixedHeight(40);

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(14, 0, 14, 0);
    layout->setSpacing(16);

    // The title is taken once, at construction, and later changes of the window's title are not
    // followed here. The fixed text serves only when there is no window.
    m_widgets->windowTitle = new QLabel(window ? window->windowTitle() : QString::fromStdWString(L"族编辑器"), bar);
    m_widgets->windowTitle->setObjectName(QStringLiteral("kest.MainTitleBar.windowTitle"));
    layout->addWidget(m_widgets->windowTitle);

    m_widgets->workspaceTabs = new QTabBar(bar);
    m_widgets->workspaceTabs->setObjectName(QStringLiteral("kest.MainTitleBar.workspaceTabs"));
    m_widgets->workspaceTabs->setDrawBase(false);
    m_widgets->workspaceTabs->setExpanding(false);
    layout->addWidget(m_widgets->workspaceTabs);
    // currentChanged fires for clicks and for changes made by code alike, so
    // setCurrentWorkspaceTab and the first addTab also pass through onTabChosen. With the bar as
    // context the connection ends when the bar does.
    QObject::connect(m_widgets->workspaceTabs, &QTabBar::currentChanged, bar,
                     [this](int index) { onTabChosen(index); });

    // Read once, so changing the sandbox state later does not add or remove the drop-down of an
    // existing bar.
    m_hasProjectDropdown = !sandbox::detail::state().projectDropdownAbsent;
    if (m_hasProjectDropdown) {
        m_widgets->projectDropdown = new QComboBox(bar);
        m_widgets->projectDropdown->setObjectName(QStringLiteral("kest.MainTitleBar.projectDropdown"));
        layout->addWidget(m_widgets->projectDropdown);
        // Must be set before the subscription below, because onEvent ignores notices as long as
        // the list has no drop-down.
        m_widgets->projectList.dropdown = m_widgets->projectDropdown;
        QObject::connect(m_widgets->projectDropdown, QOverload<int>::of(&QComboBox::activated), bar,
                         [this](int index) { m_widgets->projectList.pick(index); });
        NotificationCenter::get()->subscribe(NotificationChannel0, &m_widgets->projectList);
    }
    layout->addStretch(1);

    // Brings the new widgets in line with the flags' initial values. Both setters cope with a
    // widget that was not made.
    setWindowTitleVisible(m_windowTitleVisible);
    setProjectDropdownVisible(m_projectDropdownVisible);
}

MainTitleBar::~MainTitleBar()
{
    // Comes first, so that no notice can reach the list while its drop-down is being destroyed.
    NotificationCenter::get()->unsubscribe(NotificationChannel0, &m_widgets->projectList);
    // The pointer is null if the window has already deleted the bar, and deleting null does
    // nothing.
    delete m_widgets->bar.data();
}

bool MainTitleBar::hasProjectDropdown() const
{
    return m_hasProjectDropdown;
}

void MainTitleBar::setWindowTitleVisible(bool visible)
{
    // The flag is kept even when the label is gone, and isWindowTitleVisible answers from it
    // rather than from the widget.
    m_windowTitleVisible = visible;
    if (m_widgets->windowTitle)
        m_widgets->windowTitle->setVisible(visible);
}

void MainTitleBar::setProjectDropdownVisible(bool visible)
{
    // Stored also when no drop-down was made, so a true flag does not prove that there is one.
    // hasProjectDropdown tells that.
    m_projectDropdownVisible = visible;
    if (m_widgets->projectDropdown)
        m_widgets->projectDropdown->setVisible(visible);
}

bool MainTitleBar::isWindowTitleVisible() const
{
    return m_windowTitleVisible;
}

bool MainTitleBar::isProjectDropdownVisible() const
{
    return m_projectDropdownVisible;
}

WorkspaceTab* MainTitleBar::addWorkspaceTab(const std::wstring& name)
{
    // Each tab is allocated on its own, so the returned pointer and m_currentWorkspaceTab stay
    // valid when the vector grows. Names are not checked for duplicates, and a search by name
    // finds the first.
    m_workspaceTabs.push_back(std::make_unique<WorkspaceTab>(WorkspaceTab{name}));
    WorkspaceTab* tab = m_workspaceTabs.back().get();
    // The first tab becomes current here and not only through the tab bar's signal, so this holds
    // without the widget too.
    if (!m_currentWorkspaceTab)
        m_currentWorkspaceTab = tab;
    // The bar reports the first tab as current while it is added; the tab is already listed by then.
    if (m_widgets->workspaceTabs)
        m_widgets->workspaceTabs->addTab(QString::fromStdWString(name));
    return tab;
}

bool MainTitleBar::setCurrentWorkspaceTab(const std::wstring& name)
{
    for (std::size_t i = 0; i < m_workspaceTabs.size(); ++i) {
        if (m_workspaceTabs[i]->m_name == name) {
            // Set before the tab bar changes, because setCurrentIndex calls onTabChosen before it
            // returns. An unknown name leaves the current tab as it is and gives false.
            m_currentWorkspaceTab = m_workspaceTabs[i].get();
            if (m_widgets->workspaceTabs)
                m_widgets->workspaceTabs->setCurrentIndex(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

WorkspaceTab* MainTitleBar::currentWorkspaceTab() const
{
    return m_currentWorkspaceTab;
}

std::vector<std::wstring> MainTitleBar::workspaceTabNames() const
{
    std::vector<std::wstring> names;
    for (const auto& tab : m_workspaceTabs)
        names.push_back(tab->m_name);
    return names;
}

void MainTitleBar::onTabChosen(int index)
{
    // Qt reports -1 when the bar has no current tab.
    if (index < 0 || index >= static_cast<int>(m_workspaceTabs.size()))
        return;
    m_currentWorkspaceTab = m_workspaceTabs[static_cast<std::size_t>(index)].get();
    MainToolbar* toolbar = m_workBench ? m_workBench->mainToolbar() : nullptr;
    // Ends the round trip with the toolbar. When a click moves from A to B, the toolbar still has
    // A and is told B. It then finds B already current here and does not call back.
    if (toolbar && toolbar->selectedWorkspace() != m_currentWorkspaceTab->m_name)
        toolbar->setWorkspaceSelected(m_currentWorkspaceTab->m_name);
}

QWidget* MainTitleBar::qtWidget() const
{
    // Null once Qt has destroyed the bar.
    return m_widgets->bar;
}

} // namespace kest
