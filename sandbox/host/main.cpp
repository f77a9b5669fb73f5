// kest-sandbox: plays the editor that loads the add-in, on the project's own platform and framework.
#include "HostTools.h"
#include "KestMainWindow.h"
#include "SampleProject.h"
#include "Tour.h"

#include <kest/WorkBench.h>
#include <olta/IUiManager.h>
#include <olta/sandbox/Control.h>

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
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
