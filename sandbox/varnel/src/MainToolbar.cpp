#include <kest/MainToolbar.h>

#include "Theme.h"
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

// The @ words must be replaced by theme colours before Qt can read this, which is why it goes
// through setThemedStyleSheet. The two labels are selected by object name, so those names must
// match the ones set in the constructor.
const char* const kToolbarStyle = R"(
QToolBar[objectName="kest.MainToolbar"] { background: @bar; border: none; border-bottom: 1px solid @border; }
QLabel { background: transparent; color: @mutedText; font-size: 14px; }
QLabel[objectName="kest.MainToolbar.workspace"] { color: @text; font-weight: 600; }
QLabel[objectName="kest.MainToolbar.breadcrumb"] {
    color: @onAccent; background: @accentFill; border-radius: 4px; padding: 2px 10px;
}
QToolButton {
    background: @panel; color: @text; border: 1px solid @border; border-radius: 4px; padding: 4px 12px;
    font-size: 14px;
}
QToolButton:hover { border-color: @accent; }
QToolButton:pressed { background: @pressedFill; }
QToolButton:disabled { color: @faintText; }
QToolButton[kestSelected="true"] { background: @selectedFill; border-color: @accent; }
)";

ButtonToolDefinition* buttonToolBy(const std::wstring& id)
{
    // Null for an unknown id and also for a tool that is not a button tool, so callers need one
    // check for both.
    ToolDefinition* tool = ToolDefinitionManager::get()->toolDefinitionBy(id);
    return tool ? static_cast<ButtonToolDefinition*>(tool->QueryObject(ButtonToolDefinition::ClassType())) : nullptr;
}

// The button finds its tool again on every click: the tool may be gone by then.
void clickFromToolbar(const std::wstring& toolId, Item* item)
{
    ButtonToolDefinition* tool = buttonToolBy(toolId);
    if (!tool)
        return;
    // Declared outside the try block, so the event is still current while a failure is reported,
    // and is taken off on every way out.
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

// The row has no margins, so nested rows line up with each other. Users reach its box layout
// through layout(), so a row must always be made with one.
QWidget* makeToolRow(QWidget* parent, const QString& objectName)
{
    auto* row = new QWidget(parent);
    row->setObjectName(objectName);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    return row;
}

} // namespace

struct MainToolbar::Widgets {
    QPointer<QToolBar> toolbar;
    QPointer<QLabel> workspace;
    QPointer<QLabel> breadcrumb;
    QPointer<QWidget> tools;
    QPointer<QWidget> commonTools;
    std::vector<std::pair<std::wstring, QPointer<QWidget>>> workspaceTools;  // in the order first used
    // The row of a workspace's own tools, made on first use; an empty name gives the tools of every workspace.
    QWidget* toolRow(const std::wstring& name, const std::wstring& selected)
    {
        // Null once the toolbar's widgets are destroyed, which addToolButton reports as false.
        if (name.empty())
            return commonTools;
        for (const auto& [known, row] : workspaceTools) {
            if (known == name)
                return row;
        }
        if (!tools)
            return nullptr;
        QWidget* row = makeToolRow(tools, QStringLiteral("kest.MainToolbar.tools.") + QString::fromStdWString(name));
        // setWorkspaceSelected reaches only rows that exist already, so a new row must find its
        // own state. A first tool for B while A is selected makes a hidden row, which appears when
        // B is chosen.
        row->setVisible(name == selected);
        tools->layout()->addWidget(row);
        workspaceTools.emplace_back(name, row);
        return row;
    }
    Item root{olta::UniqueString::Find("MainToolbar")};
    // Each entry has root as its parent. Members are destroyed in reverse order of declaration, so
    // the entries go before root, and swapping the two lines would turn that round.
    std::vector<std::unique_ptr<Item>> entries;
    std::vector<std::wstring> toolIds;
};

MainToolbar* MainToolbar::get()
{
    // Absence set in the sandbox state wins over an existing work bench, so callers must expect
    // null even while the application runs.
    if (sandbox::detail::isAbsent(sandbox::Singleton::MainToolbar))
        return nullptr;
    WorkBench* bench = WorkBench::get();
    return bench ? bench->mainToolbar() : nullptr;
}

MainToolbar::MainToolbar(WorkBench* workBench) : m_widgets(std::make_unique<Widgets>()), m_workBench(workBench)
{
    auto* toolbar = new QToolBar(workBench ? workBench->qtWidget() : nullptr);
    m_widgets->toolbar = toolbar;
    toolbar->setObjectName(QStringLiteral("kest.MainToolbar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    detail::setThemedStyleSheet(toolbar, kToolbarStyle);

    // One row widget: widgets put straight into a QToolBar cannot be hidden on their own.
    auto* row = new QWidget(toolbar);
    row->setObjectName(QStringLiteral("kest.MainToolbar.row"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 4, 10, 4);
    layout->setSpacing(12);
    m_widgets->tools = makeToolRow(row, QStringLiteral("kest.MainToolbar.tools"));
    m_widgets->commonTools = makeToolRow(m_widgets->tools, QStringLiteral("kest.MainToolbar.tools.common"));
    // The common row goes in first and toolRow adds at the end, so the common tools stay left of
    // those of any workspace.
    m_widgets->tools->layout()->addWidget(m_widgets->commonTools);
    layout->addWidget(m_widgets->tools);
    // Takes the spare width and so pushes the breadcrumb and the workspace name to the right edge.
    layout->addStretch(1);
    m_widgets->breadcrumb = new QLabel(row);
    m_widgets->breadcrumb->setObjectName(QStringLiteral("kest.MainToolbar.breadcrumb"));
    // Stays hidden until setBreadscrumb brings a text, so that no empty coloured box shows.
    m_widgets->breadcrumb->hide();
    layout->addWidget(m_widgets->breadcrumb);
    m_widgets->workspace = new QLabel(row);
    m_widgets->workspace->setObjectName(QStringLiteral("kest.MainToolbar.workspace"));
    layout->addWidget(m_widgets->workspace);
    toolbar->addWidget(row);
}

MainToolbar::~MainToolbar()
{
    // Deletes the buttons while the items still exist. Their click slots hold plain pointers to
    // items in m_widgets, which is destroyed only after this body. Nothing happens if the window
    // has already deleted the toolbar.
    delete m_widgets->toolbar.data();
}

void MainToolbar::setBreadscrumb(const std::wstring& text)
{
    m_breadscrumb = text;
    if (m_widgets->breadcrumb) {
        m_widgets->breadcrumb->setText(QString::fromStdWString(text));
        // An empty text hides the label, which is the way to take the breadcrumb away.
        m_widgets->breadcrumb->setVisible(!text.empty());
    }
}

void MainToolbar::setWorkspaceSelected(const std::wstring& workspace)
{
    m_selectedWorkspace = workspace;
    if (m_widgets->workspace)
        m_widgets->workspace->setText(QString::fromStdWString(workspace));
    // The rows that go first: for a moment two rows would ask for the room of both, and the window would grow.
    for (const auto& [name, row] : m_widgets->workspaceTools) {
        if (row && name != workspace)
            row->setVisible(false);
    }
    for (const auto& [name, row] : m_widgets->workspaceTools) {
        if (row && name == workspace)
            row->setVisible(true);
    }
    MainTitleBar* titleBar = m_workBench ? m_workBench->windowTitleBar() : nullptr;
    const WorkspaceTab* current = titleBar ? titleBar->currentWorkspaceTab() : nullptr;
    if (titleBar && (!current || current->m_name != workspace))
        titleBar->setCurrentWorkspaceTab(workspace);
}

bool MainToolbar::addToolButton(const std::wstring& toolId, const std::wstring& workspace)
{
    ButtonToolDefinition* tool = buttonToolBy(toolId);
    // The row is asked for only once the tool is found, so an unknown id leaves no empty row
    // behind. Up to the return below no item or id has been recorded either.
    QWidget* row = tool ? m_widgets->toolRow(workspace, m_selectedWorkspace) : nullptr;
    if (!row)
        return false;
    m_widgets->entries.push_back(std::make_unique<Item>(&m_widgets->root));
    // The item is allocated on its own, so this pointer stays valid for the click slot when the
    // vector grows.
    Item* item = m_widgets->entries.back().get();

    auto* button = new QToolButton(row);
    button->setObjectName(QStringLiteral("kest.MainToolbar.tool.") + QString::fromStdWString(toolId));
    button->setText(QString::fromStdWString(tool->info().caption()));
    button->setToolTip(QString::fromStdWString(tool->info().tooltip()));
    const QIcon icon(QString::fromStdWString(tool->info().iconPath()));
    // A null icon gives a text-only button, so no space is kept for a picture.
    if (!icon.isNull()) {
        button->setIcon(icon);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    // The id is copied into the slot and outlives the caller's string. The button is the context
    // object, so the connection ends with it.
    QObject::connect(button, &QToolButton::clicked, button, [toolId, item] { clickFromToolbar(toolId, item); });
    row->layout()->addWidget(button);
    tool->buttonControl()->attach(button);
    // Ids are kept in the order of the calls and not checked for duplicates: adding the same tool
    // twice gives two buttons and lists its id twice.
    m_widgets->toolIds.push_back(toolId);
    return true;
}

std::vector<std::wstring> MainToolbar::toolButtonIds() const
{
    return m_widgets->toolIds;
}

Item* MainToolbar::rootItem() const
{
    // Top of the items that serve as senders of tool clicks. It is part of m_widgets, so the
    // pointer is good only as long as this toolbar object lives.
    return &m_widgets->root;
}

QToolBar* MainToolbar::qtWidget() const
{
    // Null once Qt has destroyed the toolbar with its window.
    return m_widgets->toolbar;
}

} // namespace kest
