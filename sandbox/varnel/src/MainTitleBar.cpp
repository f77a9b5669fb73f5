#include <kest/WorkBench.h>

#include "SandboxState.h"
#include "ToolsState.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QTabBar>
#include <QWidget>

namespace kest {

namespace {

const char* const kTitleBarStyle = R"(
QWidget[objectName="kest.MainTitleBar"] { background: #2b2f36; border-bottom: 1px solid #3a3f47; }
QLabel { background: transparent; color: #e8ebf0; font-size: 14px; font-weight: 600; }
QComboBox {
    background: #353a42; color: #e8ebf0; border: 1px solid #4a505a; border-radius: 4px;
    padding: 3px 10px; min-width: 180px;
}
QComboBox:hover { border-color: #4c8bf5; }
QComboBox QAbstractItemView { background: #2b2f36; color: #e8ebf0; selection-background-color: #3d5f99; }
QTabBar { background: transparent; }
QTabBar::tab { background: transparent; color: #aab1bc; padding: 6px 14px; border: none; }
QTabBar::tab:selected { color: #ffffff; border-bottom: 2px solid #4c8bf5; }
)";

} // namespace

struct MainTitleBar::Widgets {
    QPointer<QWidget> bar;
    QPointer<QLabel> windowTitle;
    QPointer<QComboBox> projectDropdown;
    QPointer<QTabBar> workspaceTabs;
};

MainTitleBar* MainTitleBar::get()
{
    if (sandbox::detail::isAbsent(sandbox::Singleton::MainTitleBar))
        return nullptr;
    WorkBench* bench = WorkBench::get();
    return bench ? bench->windowTitleBar() : nullptr;
}

MainTitleBar::MainTitleBar(WorkBench* workBench) : m_widgets(std::make_unique<Widgets>())
{
    QMainWindow* window = workBench ? workBench->qtWidget() : nullptr;
    auto* bar = new QWidget(window);
    m_widgets->bar = bar;
    bar->setObjectName(QStringLiteral("kest.MainTitleBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QString::fromLatin1(kTitleBarStyle));
    bar->setFixedHeight(40);

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(14, 0, 14, 0);
    layout->setSpacing(16);

    m_widgets->windowTitle = new QLabel(window ? window->windowTitle() : QString::fromStdWString(L"族编辑器"), bar);
    m_widgets->windowTitle->setObjectName(QStringLiteral("kest.MainTitleBar.windowTitle"));
    layout->addWidget(m_widgets->windowTitle);

    m_widgets->workspaceTabs = new QTabBar(bar);
    m_widgets->workspaceTabs->setObjectName(QStringLiteral("kest.MainTitleBar.workspaceTabs"));
    m_widgets->workspaceTabs->setDrawBase(false);
    m_widgets->workspaceTabs->setExpanding(false);
    layout->addWidget(m_widgets->workspaceTabs);
    QObject::connect(m_widgets->workspaceTabs, &QTabBar::currentChanged, bar,
                     [this](int index) { onTabChosen(index); });

    m_hasProjectDropdown = !sandbox::detail::state().projectDropdownAbsent;
    if (m_hasProjectDropdown) {
        m_widgets->projectDropdown = new QComboBox(bar);
        m_widgets->projectDropdown->setObjectName(QStringLiteral("kest.MainTitleBar.projectDropdown"));
        layout->addWidget(m_widgets->projectDropdown);
    }
    layout->addStretch(1);

    setWindowTitleVisible(m_windowTitleVisible);
    setProjectDropdownVisible(m_projectDropdownVisible);
}

MainTitleBar::~MainTitleBar()
{
    delete m_widgets->bar.data();
}

bool MainTitleBar::hasProjectDropdown() const
{
    return m_hasProjectDropdown;
}

void MainTitleBar::setWindowTitleVisible(bool visible)
{
    m_windowTitleVisible = visible;
    if (m_widgets->windowTitle)
        m_widgets->windowTitle->setVisible(visible);
}

void MainTitleBar::setProjectDropdownVisible(bool visible)
{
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
    m_workspaceTabs.push_back(std::make_unique<WorkspaceTab>(WorkspaceTab{name}));
    WorkspaceTab* tab = m_workspaceTabs.back().get();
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
    if (index >= 0 && index < static_cast<int>(m_workspaceTabs.size()))
        m_currentWorkspaceTab = m_workspaceTabs[static_cast<std::size_t>(index)].get();
}

QWidget* MainTitleBar::qtWidget() const
{
    return m_widgets->bar;
}

} // namespace kest
