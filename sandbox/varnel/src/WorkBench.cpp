#include <kest/WorkBench.h>

#include "SandboxState.h"
#include "Theme.h"

#include <kest/BaseUtil.h>
#include <kest/BottomToolbar.h>
#include <kest/DynamicPanel.h>
#include <kest/EventArgs.h>
#include <kest/GraphicsCanvas.h>
#include <kest/MainToolbar.h>
#include <kest/StyleSheetComposer.h>
#include <kest/NotificationCenter.h>
#include <kest/ViewTabBar.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QToolBar>
#include <QPointer>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStringList>
#include <QStyle>
#include <QVariant>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace kest {

namespace {

// Object names with a dot are matched by attribute here, because in a # selector the dot would end
// the name and begin a class selector.
const char* const kWindowStyle = R"(
QMainWindow { background: @window; }
QStackedWidget[objectName="kest.WorkBench.stages"] { background: @window; }
QWidget[objectName="kest.WorkArea"] { background: @workArea; border-top: 1px solid @border; }
QLabel { color: @text; background: transparent; }
QLabel[kestRole="stageNote"] { color: @faintText; font-size: 16px; }
QToolTip { background: @panel; color: @text; border: 1px solid @strongBorder; }
)";

const char* const kPreferenceDialogStyle = R"(
QDialog { background: @panel; }
QLabel { color: @text; }
QComboBox, QPushButton {
    background: @field; color: @text; border: 1px solid @strongBorder; border-radius: 4px; padding: 3px 10px;
}
QComboBox:hover, QPushButton:hover { border-color: @accent; }
QComboBox QAbstractItemView { background: @panel; color: @text; selection-background-color: @selectedFill; }
)";

// Live work benches in construction order; get() answers the newest.
std::vector<WorkBench*>& liveWorkBenches()
{
    // Allocated once and never freed, so the list still exists if a work bench is destroyed during
    // static destruction.
    static auto* const s_benches = new std::vector<WorkBench*>();
    return *s_benches;
}

// A page that shows one note, centred. The note fills the page without a layout: a layout would measure (and
// shape) its text each time the page is shown, also while the window is still hidden, as at start-up.
class NotePage final : public QWidget {
public:
    NotePage(const char* objectName, const wchar_t* note)
    {
        setObjectName(QString::fromLatin1(objectName));
        m_note = new QLabel(QString::fromStdWString(note), this);
        m_note->setObjectName(QString::fromLatin1(objectName) + QStringLiteral(".note"));
        m_note->setProperty("kestRole", QStringLiteral("stageNote"));
        m_note->setAlignment(Qt::AlignCenter);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The margins a layout of the style would leave.
        const int margin = style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this);
        m_note->setGeometry(rect().adjusted(margin, margin, -margin, -margin));
    }

private:
    QLabel* m_note = nullptr;
};

QWidget* makeNotePage(const char* objectName, const wchar_t* note)
{
    return new NotePage(objectName, note);
}

// The numbers are the order in which the constructor adds pages to the stack: startup 0, welcome
// 1, work area 2, closing 3. Adding or moving a page there means changing this switch too. Invalid
// gives -1, which setWorkStage takes as "leave the page as it is".
int pageIndex(EWorkStage stage)
{
    switch (stage) {
    case EWorkStage::Startup:
        return 0;
    case EWorkStage::Welcome:
        return 1;
    case EWorkStage::Working:
        return 2;
    case EWorkStage::Closing:
        return 3;
    case EWorkStage::Invalid:
        break;
    }
    return -1;
}

// The user closes the window: the add-ins are asked on channel 1, and the window closes only when one of them
// answers that the desktop may close.
class DesktopCloseRequest : public QObject {
public:
    explicit DesktopCloseRequest(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // QWidget::close() called from code sends this event as well and is put to the add-ins in
        // the same way; deleting the window, as ~WorkBench does, sends none.
        if (event->type() != QEvent::Close)
            return QObject::eventFilter(watched, event);
        CloseDesktopEventArgs request;
        NotificationCenter::get()->send(NotificationChannel1, &request);
        if (request.wantToCloseDesktop())
            return false;
        // A close event starts out accepted, and Qt closes the window unless it is ignored.
        // Returning true alone would keep the event from the window but still let it close.
        event->ignore();
        return true;
    }
};

// The dialog's drop-down shows the theme in force, without choosing it again.
void showCurrentTheme(QComboBox* theme)
{
    const QSignalBlocker quiet(theme);
    // The entry is found by its data, not its position: theme 1 selects the entry added with 1. If
    // no entry matches, findData gives -1 and the drop-down shows no selection.
    theme->setCurrentIndex(theme->findData(BaseUtil::currentTheme()));
}

// The interface-style page of the framework's preferences: not modal, one per work bench.
QDialog* makePreferenceSettingDialog(QWidget* parent)
{
    // WA_DeleteOnClose is not set, so closing the dialog only hides it and
    // showPreferenceSettingDialog can show the same one again. The parent window deletes it in the
    // end.
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("kest.PreferenceSettingDialog"));
    dialog->setWindowTitle(QString::fromStdWString(L"界面风格设置"));
    dialog->setModal(false);
    dialog->setAttribute(Qt::WA_StyledBackground);
    detail::setThemedStyleSheet(dialog, kPreferenceDialogStyle);
    dialog->resize(360, 160);
    auto* layout = new QVBoxLayout(dialog);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QString::fromStdWString(L"界面风格"), dialog);
    label->setObjectName(QStringLiteral("kest.PreferenceSettingDialog.themeLabel"));
    row->addWidget(label);
    auto* theme = new QComboBox(dialog);
    theme->setObjectName(QStringLiteral("kest.PreferenceSettingDialog.theme"));
    // Each entry carries the theme it chooses (BaseUtil::currentTheme's values).
    theme->addItem(QString::fromStdWString(L"浅色"), 0);
    theme->addItem(QString::fromStdWString(L"深色"), 1);
    showCurrentTheme(theme);
    // Connected only after the entries are in. Adding the first item to an empty combo box selects
    // it and emits currentIndexChanged, which would choose theme 0 each time a dialog is built.
    QObject::connect(theme, QOverload<int>::of(&QComboBox::currentIndexChanged), theme,
                     [theme](int index) { detail::chooseTheme(theme->itemData(index).toInt()); });
    row->addWidget(theme, 1);
    layout->addLayout(row);
    layout->addStretch(1);
    auto* close = new QPushButton(QString::fromStdWString(L"关闭"), dialog);
    close->setObjectName(QStringLiteral("kest.PreferenceSettingDialog.close"));
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::close);
    layout->addWidget(close, 0, Qt::AlignRight);
    return dialog;
}

} // namespace

struct WorkBench::Widgets {
    QPointer<QMainWindow> window;
    QPointer<QStackedWidget> stages;
    QPointer<QWidget> workArea;
    QPointer<QDialog> preferenceSettingDialog;
};

// Owns the panels taken in initialize(). Members are destroyed after the destructor's body, so the
// panels go after the window has been deleted.
struct WorkBench::Panels {
    std::vector<olta::OwnerPtr<DynamicPanel>> panels;
};

WorkBench::WorkBench()
    : m_widgets(std::make_unique<Widgets>()), m_styleSheetComposer(std::make_unique<StyleSheetComposer>()),
      m_panels(std::make_unique<Panels>())
{
    auto* window = new QMainWindow;
    m_widgets->window = window;
    window->setObjectName(QStringLiteral("kest.WorkBench"));
    window->setWindowTitle(QString::fromStdWString(L"族编辑器"));
    window->resize(1280, 800);
    QFont font = window->font();
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("DejaVu Sans")});
    font.setPixelSize(13);
    window->setFont(font);
    detail::setThemedStyleSheet(window, kWindowStyle);

    if (!sandbox::detail::state().titleBarAbsent) {
        m_titleBar = std::make_unique<MainTitleBar>(this);
        window->setMenuWidget(m_titleBar->qtWidget());
    }
    m_mainToolbar = std::make_unique<MainToolbar>(this);
    window->addToolBar(Qt::TopToolBarArea, m_mainToolbar->qtWidget());

    auto* stages = new QStackedWidget(window);
    m_widgets->stages = stages;
    stages->setObjectName(QStringLiteral("kest.WorkBench.stages"));
    stages->addWidget(makeNotePage("kest.StartupPage", L"正在启动…"));
    m_welcomePanel = std::make_unique<WelcomePanel>(this);
    stages->addWidget(m_welcomePanel->qtWidget());
    // The view tabs and the active view come into the work area: the canvas is its main child, the tab bar
    // goes above it at index 0.
    auto* workArea = new QWidget;
    m_widgets->workArea = workArea;
    workArea->setObjectName(QStringLiteral("kest.WorkArea"));
    workArea->setAttribute(Qt::WA_StyledBackground);
    auto* workLayout = new QVBoxLayout(workArea);
    workLayout->setContentsMargins(0, 0, 0, 0);
    workLayout->setSpacing(0);
    m_canvas = std::make_unique<GraphicsCanvas>(this);
    workLayout->addWidget(m_canvas->qtWidget(), 1);
    auto* viewTabs = new ViewTabBar(workArea);
    viewTabs->setContentShower([this](QWidget* widget) { if (m_canvas) m_canvas->showContent(widget); });
    workLayout->insertWidget(0, viewTabs);
    stages->addWidget(workArea);
    stages->addWidget(makeNotePage("kest.ClosingPage", L"正在关闭…"));
    window->setCentralWidget(stages);
    m_bottomToolbar = std::make_unique<BottomToolbar>(this);
    window->setStatusBar(static_cast<QStatusBar*>(m_bottomToolbar->qtWidget()));
    window->installEventFilter(new DesktopCloseRequest(window));

    liveWorkBenches().push_back(this);
}

WorkBench::~WorkBench()
{
    auto& live = liveWorkBenches();
    // Removes by value, so work benches may go in any order. With A and then B alive, destroying B
    // makes get() answer A again, while destroying A leaves B as the answer.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // The pieces take their widgets out of the window first; then the window goes with what is left.
    m_titleBar.reset();
    m_welcomePanel.reset();
    m_mainToolbar.reset();
    m_canvas.reset();
    m_bottomToolbar.reset();
    // Takes the stack, the work area, the tab bar and the preference dialog with it; does nothing
    // if the window has already been deleted.
    delete m_widgets->window.data();
}

WorkBench* WorkBench::get()
{
    const auto& live = liveWorkBenches();
    return live.empty() ? nullptr : live.back();
}

void WorkBench::initialize()
{
    ++sandbox::detail::state().calls.initialize;
    NotificationCenter* center = NotificationCenter::get();

    ConfigurationsEventArgs configurations;
    center->send(NotificationChannel1, &configurations);
    m_configurationsDirectory = configurations.isAnswered() ? configurations.configurationsDirectory() : std::wstring();

    ProductConfigurationsEventArgs titleBars(0);
    center->send(NotificationChannel1, &titleBars);
    m_titleBarFiles = titleBars.filePaths();

    ProductDesktopLayoutConfigurationsEventArgs layouts(1);
    center->send(NotificationChannel1, &layouts);
    m_layoutFiles = layouts.filePaths();

    m_minorFiles.clear();
    for (int kind : {0, 1}) {
        MinorConfigurationsEventArgs minor(kind);
        center->send(NotificationChannel1, &minor);
        m_minorFiles.insert(m_minorFiles.end(), minor.filePaths().begin(), minor.filePaths().end());
    }
    applyMinorConfigurations();

    GetDynamicPanelEventArgs panels;
    center->send(NotificationChannel1, &panels);
    m_panels->panels = panels.takePanels();

    m_initialized = true;
}

// The stage is stored and the page switched before the notice goes out, so receivers find the new
// state in place. Setting the current stage again is not filtered out: it is recorded and
// announced once more. Invalid is stored and announced too, but the visible page stays.
void WorkBench::setWorkStage(EWorkStage stage)
{
    m_workStage = stage;
    const int index = pageIndex(stage);
    if (m_widgets->stages && index >= 0)
        m_widgets->stages->setCurrentIndex(index);
    sandbox::detail::keep(sandbox::detail::state().workStageHistory, stage);
    WorkStagePostSwitchedEventArgs args(this, stage);
    NotificationCenter::get()->send(NotificationChannel1, &args);
}

void WorkBench::show()
{
    if (m_widgets->window)
        m_widgets->window->show();
}

void WorkBench::showMaximized()
{
    ++sandbox::detail::state().calls.showMaximized;
    if (m_widgets->window)
        m_widgets->window->showMaximized();
}

void WorkBench::showMinimized()
{
    ++sandbox::detail::state().calls.showMinimized;
    if (m_widgets->window)
        m_widgets->window->showMinimized();
}

void WorkBench::activateWindow()
{
    ++sandbox::detail::state().calls.activateWindow;
    if (m_widgets->window) {
        // raise() only changes the stacking order; activateWindow() asks for the keyboard focus,
        // so both are needed.
        m_widgets->window->raise();
        m_widgets->window->activateWindow();
    }
}

// winId() creates the native window if there is none yet, so asking for the id can have that
// effect even before show(). The answer is 0 once the window is gone.
std::uint64_t WorkBench::windowId() const
{
    return m_widgets->window ? static_cast<std::uint64_t>(m_widgets->window->winId()) : 0;
}

// The dialog is built on the first call and reused afterwards. A reused one has its drop-down set
// again, since the theme may have changed elsewhere in the meantime. The call is counted even when
// there is no window to show the dialog for.
void WorkBench::showPreferenceSettingDialog()
{
    ++sandbox::detail::state().calls.showPreferenceSettingDialog;
    if (!m_widgets->window)
        return;
    if (!m_widgets->preferenceSettingDialog)
        m_widgets->preferenceSettingDialog = makePreferenceSettingDialog(m_widgets->window);
    else if (auto* theme = m_widgets->preferenceSettingDialog->findChild<QComboBox*>(
                 QStringLiteral("kest.PreferenceSettingDialog.theme")))
        showCurrentTheme(theme);
    m_widgets->preferenceSettingDialog->show();
    // A dialog that is already open is not affected by show(), so this brings it to the front.
    m_widgets->preferenceSettingDialog->raise();
}

// Null until showPreferenceSettingDialog() has run for the first time; after that it answers the
// dialog even while it is hidden.
QWidget* WorkBench::preferenceSettingDialog() const
{
    return m_widgets->preferenceSettingDialog;
}

QWidget* WorkBench::workArea() const
{
    return m_widgets->workArea;
}

QMainWindow* WorkBench::qtWidget() const
{
    return m_widgets->window;
}

// Answers the names in the order in which the panels were taken, and an empty list before
// initialize(). Each entry is dereferenced, so the list must hold no null panel.
std::vector<std::wstring> WorkBench::dynamicPanelNames() const
{
    std::vector<std::wstring> names;
    for (const olta::OwnerPtr<DynamicPanel>& panel : m_panels->panels)
        names.push_back(panel->name());
    return names;
}

} // namespace kest
