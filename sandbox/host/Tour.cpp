#include "Tour.h"

#include "HatchPatterns.h"
#include "KestMainWindow.h"
#include "LineStyles.h"
#include "Test/TestCase/TestCaseExtension.h"
#include "PalletTestCases.h"
#include "TourSteps.h"

#include <kest/MessageBoard.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/Displays.h>
#include <kest/sandbox/Pallets.h>
#include <kest/sandbox/Tools.h>
#include <olta/DebugMode.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTabBar>
#include <QTreeWidget>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <vector>

namespace host {

namespace {

struct Step {
    const char* picture;  // null: the step takes its own picture
    std::function<bool()> act;  // false: the step could not be done
};

QMainWindow* benchWindow()
{
    kest::WorkBench* bench = kest::KestMainWindow::workBench();
    return bench ? bench->qtWidget() : nullptr;
}

template <class T>
T* find(QWidget* parent, const char* objectName)
{
    T* child = parent ? parent->findChild<T*>(QString::fromLatin1(objectName)) : nullptr;
    if (!child)
        std::fprintf(stderr, "tour: no %s\n", objectName);
    return child;
}

// A press and a release at the point, as the mouse gives them. The pointer goes there first, so that what
// looks at where it is (the window system, on a real display) sees it there too.
void clickAt(QWidget* widget, const QPoint& point)
{
    const QPoint global = widget->mapToGlobal(point);
    QCursor::setPos(global);
    QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    const QPointer<QWidget> alive(widget);
    QApplication::sendEvent(widget, &press);
    if (!alive)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

bool click(QWidget* parent, const char* objectName)
{
    auto* button = find<QAbstractButton>(parent, objectName);
    if (!button)
        return false;
    if (!button->isVisible() || !button->isEnabled()) {
        std::fprintf(stderr, "tour: %s cannot be clicked\n", objectName);
        return false;
    }
    clickAt(button, button->rect().center());
    return true;
}

bool click(const char* objectName)
{
    return click(benchWindow(), objectName);
}

bool chooseWorkspaceTab(int index)
{
    auto* tabs = find<QTabBar>(benchWindow(), "kest.MainTitleBar.workspaceTabs");
    if (!tabs || index >= tabs->count())
        return false;
    clickAt(tabs, tabs->tabRect(index).center());
    return true;
}

// By its name: add-ins' further workspaces may come before the product's own.
bool chooseWorkspaceTab(const wchar_t* name)
{
    auto* tabs = find<QTabBar>(benchWindow(), "kest.MainTitleBar.workspaceTabs");
    for (int index = 0; tabs && index < tabs->count(); ++index) {
        if (tabs->tabText(index) == QString::fromWCharArray(name))
            return chooseWorkspaceTab(index);
    }
    std::fprintf(stderr, "tour: no workspace %ls\n", name);
    return false;
}

// Until the condition holds, or a few seconds went by on a slow display.
bool waitFor(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(5000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The window as it looks, with the windows shown over it drawn where they lie, in order.
QPixmap pictureOf(QMainWindow* window, const std::vector<QWidget*>& over)
{
    QPixmap picture = window->grab();
    QPainter painter(&picture);
    for (QWidget* widget : over) {
        if (widget && widget->isVisible())
            painter.drawPixmap(window->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0))), widget->grab());
    }
    return picture;
}

bool save(const QString& directory, const char* picture, const std::vector<QWidget*>& over)
{
    QMainWindow* window = benchWindow();
    if (!window)
        return false;
    // Widgets shown or hidden by the step lay out their parents one level a pass.
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents();
    const QString path = QDir(directory).filePath(QString::fromLatin1(picture));
    if (!pictureOf(window, over).save(path)) {
        std::fprintf(stderr, "tour: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool save(const QString& directory, const char* picture, QWidget* over = nullptr)
{
    return save(directory, picture, std::vector<QWidget*>{over});
}

// The user opens the preference dialog with its tool, picks the light theme and closes the dialog.
bool chooseLightTheme()
{
    if (!click("kest.MainToolbar.tool.Family_KestPreferenceSettingCommand"))
        return false;
    kest::WorkBench* bench = kest::KestMainWindow::workBench();
    QWidget* dialog = bench ? bench->preferenceSettingDialog() : nullptr;
    auto* theme = find<QComboBox>(dialog, "kest.PreferenceSettingDialog.theme");
    const int light = theme ? theme->findText(QString::fromStdWString(L"浅色")) : -1;
    if (light < 0)
        return false;
    theme->setCurrentIndex(light);
    return click(dialog, "kest.PreferenceSettingDialog.close");
}

// The user opens the project's information on the workspace 创建, types a new name into the form and confirms it
// with the mouse; the form is pictured over the window once the name is typed.
bool renameProjectInForm(const QString& directory, const char* formPicture)
{
    bool shown = false;
    bool confirmed = false;
    kest::sandbox::setPalletDriver([&](kest::Pallet& pallet) {
        shown = true;
        QDialog* dialog = pallet.qtWidget();
        if (!dialog || !waitFor([dialog] { return dialog->windowHandle() && dialog->windowHandle()->isExposed(); }))
            return;
        auto* name = find<QLineEdit>(dialog, "kest.Text.edit");
        if (!name)
            return;
        name->setFocus();
        name->selectAll();
        name->insert(QString::fromStdWString(L"示例项目（改）"));  // as typed: the form follows the edit
        confirmed = save(directory, formPicture, dialog) && click(dialog, "kest.Pallet.footer0");
    });
    const bool asked = chooseWorkspaceTab(L"创建") && click("kest.MainToolbar.tool.HostProjectInfoCmd");
    kest::sandbox::setPalletDriver({});
    if (!asked || !shown || !confirmed)
        std::fprintf(stderr, "tour: the project information form was not shown and confirmed\n");
    return asked && shown && confirmed;
}

// The user opens the view templates on the workspace 修改 and picks a template with the mouse; the manager, its
// table showing every kind of cell, is pictured over the window, then closed with OK. The step pictures itself.
bool showViewTemplates(const QString& directory, const char* picture)
{
    bool shown = false;
    bool closed = false;
    kest::sandbox::setPalletDriver([&](kest::Pallet& pallet) {
        shown = true;
        QDialog* dialog = pallet.qtWidget();
        if (!dialog || !waitFor([dialog] { return dialog->windowHandle() && dialog->windowHandle()->isExposed(); }))
            return;
        auto* templates = find<QListWidget>(dialog, "KestViewTemplateManager.templates");
        if (!templates || templates->count() < 2)
            return;
        clickAt(templates->viewport(), templates->visualItemRect(templates->item(1)).center());
        closed = templates->currentRow() == 1 && save(directory, picture, dialog) && click(dialog, "kest.Pallet.footer0");
    });
    const bool asked = chooseWorkspaceTab(L"修改") && click("kest.MainToolbar.tool.HostViewTemplateCmd");
    kest::sandbox::setPalletDriver({});
    if (!asked || !shown || !closed)
        std::fprintf(stderr, "tour: the view templates were not shown and closed\n");
    return asked && shown && closed;
}

// The user closes the project's views one by one with their tabs' close buttons; the last one closes the
// modified project, which asks first. The board is pictured and answered with the mouse.
bool closeEveryViewTab(const QString& directory, const char* questionPicture)
{
    bool asked = false;
    bool answered = false;
    kest::sandbox::setMessageBoardDriver([&](kest::MessageBoard& board) {
        asked = true;
        QDialog* dialog = board.qtWidget();
        // A person answers what is shown.
        if (!dialog || !waitFor([dialog] { return dialog->windowHandle() && dialog->windowHandle()->isExposed(); }))
            return;
        answered = save(directory, questionPicture, dialog) && click(dialog, "kest.MessageBoard.button0");
    });
    bool closed = true;
    while (closed && !kest::sandbox::viewTabs().empty()) {
        closed = kest::sandbox::clickViewTabCloseButton(0);
        QCoreApplication::processEvents();
    }
    kest::sandbox::setMessageBoardDriver({});
    if (!closed)
        std::fprintf(stderr, "tour: cannot close the first view tab\n");
    else if (!asked || !answered)
        std::fprintf(stderr, "tour: the modified project did not ask before it closed\n");
    return closed && asked && answered;
}

// The shown pallet's window of that caption, if any.
QDialog* shownPallet(const QString& caption)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog && dialog->isVisible() && dialog->objectName() == QLatin1String("kest.Pallet") &&
            dialog->windowTitle() == caption)
            return dialog;
    }
    return nullptr;
}

// The user previews the plan with the tool 预览 on the workspace 创建, and closes the preview's pallet with its close
// button; the pallet is pictured over the window.
bool previewAndClose(const QString& directory, const char* palletPicture)
{
    const QString caption = QString::fromStdWString(L"预览");
    if (!chooseWorkspaceTab(L"创建") || !click("kest.MainToolbar.tool.HostPreviewCmd"))
        return false;
    QDialog* pallet = nullptr;
    if (!waitFor([&] { return (pallet = shownPallet(caption)) && pallet->windowHandle()->isExposed(); })) {
        std::fprintf(stderr, "tour: the preview was not shown\n");
        return false;
    }
    if (!save(directory, palletPicture, pallet) || !click(pallet, "kest.Pallet.header0"))
        return false;
    if (!waitFor([&] { return !shownPallet(caption); })) {
        std::fprintf(stderr, "tour: the preview did not close\n");
        return false;
    }
    return true;
}

// The user chooses the views that go along with an upload (the tool 上传): the 3D view too, then submits with the
// mouse; the selector is pictured over the window once the 3D view is checked.
bool chooseViewsForUpload(const QString& directory, const char* selectorPicture)
{
    bool shown = false;
    bool submitted = false;
    kest::sandbox::setPalletDriver([&](kest::Pallet& pallet) {
        shown = true;
        QDialog* dialog = pallet.qtWidget();
        if (!dialog || !waitFor([dialog] { return dialog->windowHandle() && dialog->windowHandle()->isExposed(); }))
            return;
        auto* tree = find<QTreeWidget>(dialog, "QtKestUploadSelector.tree");
        QTreeWidgetItem* views3D = nullptr;
        for (int index = 0; tree && index < tree->topLevelItemCount(); ++index) {
            if (tree->topLevelItem(index)->text(0) == QString::fromStdWString(L"三维视图"))
                views3D = tree->topLevelItem(index);
        }
        if (!views3D)
            return;
        views3D->setCheckState(0, Qt::Checked);  // as clicked: the selector follows the row
        submitted = save(directory, selectorPicture, dialog) && click(dialog, "kest.Pallet.footer0");
    });
    const bool asked = chooseWorkspaceTab(L"创建") && click("kest.MainToolbar.tool.HostUploadCmd");
    kest::sandbox::setPalletDriver({});
    if (!asked || !shown || !submitted)
        std::fprintf(stderr, "tour: the upload selector was not shown and submitted\n");
    return asked && shown && submitted;
}

} // namespace

namespace tour {

bool click(const char* objectName)
{
    return host::click(objectName);
}

bool click(QWidget* parent, const char* objectName)
{
    return host::click(parent, objectName);
}

bool chooseWorkspace(const wchar_t* name)
{
    return chooseWorkspaceTab(name);
}

bool waitFor(const std::function<bool()>& condition)
{
    return host::waitFor(condition);
}

bool save(const QString& directory, const char* picture, QWidget* over)
{
    return host::save(directory, picture, over);
}

bool save(const QString& directory, const char* picture, const std::vector<QWidget*>& over)
{
    return host::save(directory, picture, over);
}

void clickAt(QWidget* widget, const QPoint& point)
{
    host::clickAt(widget, point);
}

bool isOnScreen(QWidget* widget)
{
    return widget && widget->isVisible() && widget->windowHandle() && widget->windowHandle()->isExposed();
}

} // namespace tour

int runTour(const QString& directory)
{
    if (!QDir().mkpath(directory)) {
        std::fprintf(stderr, "tour: cannot make %s\n", qPrintable(directory));
        return 2;
    }
    std::vector<Step> steps = {
        {"01-welcome.png", [] { return true; }},
        {"02-new-project.png", [] { return click("kest.WelcomePanel.newDocument"); }},
        // The workspace 修改 and its sample edit mode: its prompt with OK and Cancel on the canvas.
        {"03-edit-mode.png",
         [] { return chooseWorkspaceTab(L"修改") && click("kest.MainToolbar.tool.HostSampleEditModeCmd"); }},
        // The edit mode's own commit tool: the edit is applied, the prompt goes and the project is modified.
        {"04-edit-mode-applied.png", [] { return click("kest.MainToolbar.tool.jaqCmdAgentCommitEditMode"); }},
        // The project's second view, picked on its tab.
        {"05-second-view.png", [] { return kest::sandbox::clickViewTab(1); }},
        // The 3D view, with the view house over it.
        {"06-view-house.png", [] { return kest::sandbox::clickViewTab(2); }},
        // The project renamed in its information form: the title bar and the tabs follow.
        {"08-project-renamed.png", [&directory] { return renameProjectInForm(directory, "07-project-info.png"); }},
        // The hatch-pattern button on the workspace 创建: its board open with the thumbnails, then the pattern picked.
        {"12-hatch-pattern-picked.png",
         [&directory] {
             return chooseWorkspaceTab(L"创建") && click("kest.MainToolbar.tool.HostHatchPatternCmd") &&
                    pickHatchPattern(
                        [&directory](const char* picture, QWidget* over) { return save(directory, picture, over); },
                        "13-hatch-pattern-board.png");
         }},
        // The project's line styles, dropped down in the tool 线型.
        {nullptr, [&directory] { return tourLineStyleDropDown(directory, "14-line-style-dropdown.png"); }},
        // A preview of the plan in a pallet, closed again: the project is as it was.
        {"15-preview-ended.png", [&directory] { return previewAndClose(directory, "15-preview-pallet.png"); }},
        // The views chosen for an upload; the choice is announced.
        {"16-upload-announced.png",
         [&directory] { return chooseViewsForUpload(directory, "16-upload-selector.png"); }},
        // The light theme, chosen in the preference dialog.
        {"09-light-theme.png", chooseLightTheme},
        {nullptr, [&directory] { return showViewTemplates(directory, "17-view-templates.png"); }},
        // Closing the last view closes the project, which asks first, and brings back the welcome page.
        {"11-welcome-after-close.png", [&directory] { return closeEveryViewTab(directory, "10-close-question.png"); }},
    };
    // With the test switch on, the developer tests' steps follow.
    if (olta::DEBUG_MODE_Family_KestTestCase.IsEnabled()) {
        for (tour::Step& step : tour::testCaseSteps(directory))
            steps.push_back({step.picture, std::move(step.act)});
        for (tour::Step& step : tour::palletTestSteps(directory))
            steps.push_back({step.picture, std::move(step.act)});
    }
    for (const Step& step : steps) {
        // A step without a picture of its own has taken its pictures while it ran.
        if (!step.act() || (step.picture && !save(directory, step.picture)))
            return 1;
    }
    // The user closes the desktop: the add-in agrees and the platform's command runs.
    QMainWindow* window = benchWindow();
    if (!window || !window->close()) {
        std::fprintf(stderr, "tour: the desktop did not close\n");
        return 1;
    }
    return 0;
}

} // namespace host
