#include "Tour.h"

#include "KestMainWindow.h"

#include <kest/WorkBench.h>
#include <kest/sandbox/Displays.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QMainWindow>
#include <QPixmap>
#include <cstdio>
#include <functional>
#include <vector>

namespace host {

namespace {

struct Step {
    const char* picture;
    std::function<bool()> act;  // false: the step could not be done
};

QMainWindow* benchWindow()
{
    kest::WorkBench* bench = kest::KestMainWindow::workBench();
    return bench ? bench->qtWidget() : nullptr;
}

bool click(const char* objectName)
{
    QMainWindow* window = benchWindow();
    auto* button = window ? window->findChild<QAbstractButton*>(QString::fromLatin1(objectName)) : nullptr;
    if (!button) {
        std::fprintf(stderr, "tour: no button %s\n", objectName);
        return false;
    }
    button->click();
    return true;
}

bool save(const QString& directory, const char* picture)
{
    QMainWindow* window = benchWindow();
    if (!window)
        return false;
    QCoreApplication::processEvents();
    const QString path = QDir(directory).filePath(QString::fromLatin1(picture));
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "tour: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The user closes the project's views one by one with their tabs' close buttons.
bool closeEveryViewTab()
{
    while (!kest::sandbox::viewTabs().empty()) {
        if (!kest::sandbox::clickViewTabCloseButton(0)) {
            std::fprintf(stderr, "tour: cannot close the first view tab\n");
            return false;
        }
        QCoreApplication::processEvents();
    }
    return true;
}

} // namespace

int runTour(const QString& directory)
{
    if (!QDir().mkpath(directory)) {
        std::fprintf(stderr, "tour: cannot make %s\n", qPrintable(directory));
        return 2;
    }
    const std::vector<Step> steps = {
        {"01-welcome.png", [] { return true; }},
        {"02-new-project.png", [] { return click("kest.WelcomePanel.newDocument"); }},
        // The sample edit mode's tool: its prompt with OK and Cancel on the canvas.
        {"03-edit-mode.png", [] { return click("kest.MainToolbar.tool.HostSampleEditModeCmd"); }},
        // The canvas's OK: the edit is applied and the prompt goes.
        {"04-edit-mode-applied.png", [] { return click("kest.GraphicsCanvas.ok"); }},
        // The project's second view, picked on its tab.
        {"05-second-view.png", [] { return kest::sandbox::clickViewTab(1); }},
        // The 3D view, with the view house over it.
        {"06-view-house.png", [] { return kest::sandbox::clickViewTab(2); }},
        // Closing the last view closes the project and brings back the welcome page.
        {"07-welcome-after-close.png", closeEveryViewTab},
    };
    for (const Step& step : steps) {
        if (!step.act() || !save(directory, step.picture))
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
