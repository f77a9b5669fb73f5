#include <kest/WorkBench.h>

#include "SandboxState.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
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
)";

} // namespace

struct MainTitleBar::Widgets {
    QPointer<QWidget> bar;
    QPointer<QLabel> windowTitle;
    QPointer<QComboBox> projectDropdown;
};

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

QWidget* MainTitleBar::qtWidget() const
{
    return m_widgets->bar;
}

} // namespace kest
