#include <kest/MainToolbar.h>

#include "ToolsState.h"

#include <kest/ItemEvent.h>
#include <kest/ToolDefinition.h>
#include <kest/WorkBench.h>
#include <olta/DebugMessageMgr.h>
#include <olta/UniqueString.h>

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

#include <exception>

namespace kest {

namespace {

const char* const kToolbarStyle = R"(
QToolBar[objectName="kest.MainToolbar"] { background: #23262c; border: none; border-bottom: 1px solid #3a3f47; }
QLabel { background: transparent; color: #c9ced6; font-size: 14px; }
QLabel[objectName="kest.MainToolbar.workspace"] { color: #e8ebf0; font-weight: 600; }
QLabel[objectName="kest.MainToolbar.breadcrumb"] {
    color: #e8ebf0; background: #2f5fb3; border-radius: 4px; padding: 2px 10px;
}
QToolButton {
    background: #2b2f36; color: #e8ebf0; border: 1px solid #3b424d; border-radius: 4px; padding: 4px 12px;
    font-size: 14px;
}
QToolButton:hover { border-color: #4c8bf5; }
QToolButton:pressed { background: #25406b; }
QToolButton:disabled { color: #6b727d; }
QToolButton[kestSelected="true"] { background: #3d5f99; border-color: #4c8bf5; }
)";

ButtonToolDefinition* buttonToolBy(const std::wstring& id)
{
    ToolDefinition* tool = ToolDefinitionManager::get()->toolDefinitionBy(id);
    return tool ? static_cast<ButtonToolDefinition*>(tool->QueryObject(ButtonToolDefinition::ClassType())) : nullptr;
}

// The button finds its tool again on every click: the tool may be gone by then.
void clickFromToolbar(const std::wstring& toolId, Item* item)
{
    ButtonToolDefinition* tool = buttonToolBy(toolId);
    if (!tool)
        return;
    ItemEvent event(item);
    ItemEvent::Dispatch dispatch(&event);
    // Nothing may leave a Qt slot; the framework keeps the failure as a warning.
    try {
        tool->buttonControl()->click();
    } catch (const std::exception& error) {
        olta::DebugMessageMgr::ShowDebugWarn(__FILE__, __LINE__, "kest::MainToolbar::clickFromToolbar",
                                             L"The click of " + toolId + L" failed: " +
                                                 QString::fromLocal8Bit(error.what()).toStdWString(),
                                             L"Varnel", L"2026-12-27");
    } catch (...) {
        olta::DebugMessageMgr::ShowDebugWarn(__FILE__, __LINE__, "kest::MainToolbar::clickFromToolbar",
                                             L"The click of " + toolId + L" failed", L"Varnel", L"2026-12-27");
    }
}

} // namespace

struct MainToolbar::Widgets {
    QPointer<QToolBar> toolbar;
    QPointer<QLabel> workspace;
    QPointer<QLabel> breadcrumb;
    QPointer<QWidget> tools;
    Item root{olta::UniqueString::Find("MainToolbar")};
    std::vector<std::unique_ptr<Item>> entries;
    std::vector<std::wstring> toolIds;
};

MainToolbar* MainToolbar::get()
{
    if (sandbox::detail::isAbsent(sandbox::Singleton::MainToolbar))
        return nullptr;
    WorkBench* bench = WorkBench::get();
    return bench ? bench->mainToolbar() : nullptr;
}

MainToolbar::MainToolbar(WorkBench* workBench) : m_widgets(std::make_unique<Widgets>())
{
    auto* toolbar = new QToolBar(workBench ? workBench->qtWidget() : nullptr);
    m_widgets->toolbar = toolbar;
    toolbar->setObjectName(QStringLiteral("kest.MainToolbar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setStyleSheet(QString::fromLatin1(kToolbarStyle));

    // One row widget: widgets put straight into a QToolBar cannot be hidden on their own.
    auto* row = new QWidget(toolbar);
    row->setObjectName(QStringLiteral("kest.MainToolbar.row"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 4, 10, 4);
    layout->setSpacing(12);
    m_widgets->workspace = new QLabel(row);
    m_widgets->workspace->setObjectName(QStringLiteral("kest.MainToolbar.workspace"));
    layout->addWidget(m_widgets->workspace);
    m_widgets->breadcrumb = new QLabel(row);
    m_widgets->breadcrumb->setObjectName(QStringLiteral("kest.MainToolbar.breadcrumb"));
    m_widgets->breadcrumb->hide();
    layout->addWidget(m_widgets->breadcrumb);
    m_widgets->tools = new QWidget(row);
    m_widgets->tools->setObjectName(QStringLiteral("kest.MainToolbar.tools"));
    auto* toolsLayout = new QHBoxLayout(m_widgets->tools);
    toolsLayout->setContentsMargins(0, 0, 0, 0);
    toolsLayout->setSpacing(6);
    layout->addWidget(m_widgets->tools);
    layout->addStretch(1);
    toolbar->addWidget(row);
}

MainToolbar::~MainToolbar()
{
    delete m_widgets->toolbar.data();
}

void MainToolbar::setBreadscrumb(const std::wstring& text)
{
    m_breadscrumb = text;
    if (m_widgets->breadcrumb) {
        m_widgets->breadcrumb->setText(QString::fromStdWString(text));
        m_widgets->breadcrumb->setVisible(!text.empty());
    }
}

void MainToolbar::setWorkspaceSelected(const std::wstring& workspace)
{
    m_selectedWorkspace = workspace;
    if (m_widgets->workspace)
        m_widgets->workspace->setText(QString::fromStdWString(workspace));
}

bool MainToolbar::addToolButton(const std::wstring& toolId)
{
    ButtonToolDefinition* tool = buttonToolBy(toolId);
    if (!tool || !m_widgets->tools)
        return false;
    m_widgets->entries.push_back(std::make_unique<Item>(&m_widgets->root));
    Item* item = m_widgets->entries.back().get();

    auto* button = new QToolButton(m_widgets->tools);
    button->setObjectName(QStringLiteral("kest.MainToolbar.tool.") + QString::fromStdWString(toolId));
    button->setText(QString::fromStdWString(tool->info().caption()));
    button->setToolTip(QString::fromStdWString(tool->info().tooltip()));
    const QIcon icon(QString::fromStdWString(tool->info().iconPath()));
    if (!icon.isNull()) {
        button->setIcon(icon);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    QObject::connect(button, &QToolButton::clicked, button, [toolId, item] { clickFromToolbar(toolId, item); });
    m_widgets->tools->layout()->addWidget(button);
    tool->buttonControl()->attach(button);
    m_widgets->toolIds.push_back(toolId);
    return true;
}

std::vector<std::wstring> MainToolbar::toolButtonIds() const
{
    return m_widgets->toolIds;
}

Item* MainToolbar::rootItem() const
{
    return &m_widgets->root;
}

QToolBar* MainToolbar::qtWidget() const
{
    return m_widgets->toolbar;
}

} // namespace kest
