// kest-sandbox: plays the editor that loads the add-in, on the project's own platform and framework.
#include "HostTools.h"
#include "KestIntegration.h"
#include "KestMainWindow.h"
#include "KestViewHouse.h"
#include "PlatformMessages.h"
#include "SampleProject.h"
#include "Tour.h"

#include <kest/ArrangementArea.h>
#include <kest/GraphicsCanvas.h>
#include <kest/NotificationCenter.h>
#include <kest/WorkBench.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/IUiManager.h>
#include <olta/sandbox/Control.h>

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <memory>

namespace {

// The editor joins the bridge itself; the library leaves it when it unloads.
void joinIntegration()
{
    kest::KestIntegration* bridge = kest::KestIntegration::get();
    kest::NotificationCenter::get()->subscribe(kest::NotificationChannel1, bridge);
    if (olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get()) {
        if (olta::IUiDocumentEvent* documents = manager->GetUiDocumentEvent())
            documents->Add(bridge);
        if (olta::IUiViewEvent* views = manager->GetUiViewEvent())
            views->Add(bridge);
    }
}

// The view house sits over the canvas; the bridge shows it on 3D views only.
void placeViewHouse()
{
    kest::WorkBench* bench = kest::KestMainWindow::workBench();
    kest::GraphicsCanvas* canvas = bench ? bench->graphicsCanvas() : nullptr;
    if (canvas && kest::KestViewHouse::get())
        canvas->addArrangementArea(L"ViewHouse")->setContent(kest::KestViewHouse::get());
}

} // namespace

int main(int argc, char** argv)
{
    host::hideKnownPlatformMessages();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kest-sandbox"));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption tour(QStringLiteral("tour"), QStringLiteral("Run the scripted tour, writing pictures to <dir>."),
                                  QStringLiteral("dir"));
    parser.addOption(tour);
    parser.process(app);

    olta::sandbox::setEchoWarnings(true);
    std::vector<std::wstring> arguments;
    for (const QString& argument : QCoreApplication::arguments())
        arguments.push_back(argument.toStdWString());
    olta::sandbox::setCommandLineArguments(arguments);

    // The paths are relative to the executable's directory, as the editor installs them.
    auto window = std::make_unique<kest::KestMainWindow>(L"Configurations", L"", L"Product");
    if (olta::IUiManager* ui = olta::IUiManager::Get())
        ui->SetApplicationWindow(window.get());
    host::registerProjectCommands();
    host::registerToolCommands();
    window->Initialize();
    joinIntegration();
    placeViewHouse();
    host::placeTools();
    window->Show();

    int result = 0;
    if (parser.isSet(tour))
        result = host::runTour(parser.value(tour));
    else
        result = QApplication::exec();

    // The platform closes what is open before the window goes.
    olta::sandbox::closeEverything();
    if (olta::IUiManager* ui = olta::IUiManager::Get())
        ui->SetApplicationWindow(nullptr);
    window.reset();
    return result;
}
