// kest-sandbox: plays the editor that loads the add-in, on the project's own platform and framework.
#include "HostConfiguration.h"
#include "IdleReport.h"
#include "KestMainWindow.h"
#include "PlatformMessages.h"
#include "TestCaseCommands.h"
#include "Test/TestCase/TestCaseExtension.h"
#include "Tour.h"

#include <olta/DebugMode.h>
#include <olta/sandbox/Control.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QWidget>
#include <cstdio>
#include <memory>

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
    const QCommandLineOption reportIdle(QStringLiteral("report-idle"),
                                        QStringLiteral("Print \"idle\" and quit once the started editor is idle."));
    parser.addOption(reportIdle);
    const QCommandLineOption testCases(QStringLiteral("test-cases"),
                                       QStringLiteral("Start with the developer tests' workspaces (also KEST_TEST_CASES=1)."));
    parser.addOption(testCases);
    parser.process(app);
    // Before the editor starts: the framework asks for the tests' title bar and toolbar once, as it starts.
    olta::DEBUG_MODE_Family_KestTestCase.SetEnabled(host::testCasesWanted(parser.isSet(testCases)));

    olta::sandbox::setEchoWarnings(true);
    std::vector<std::wstring> arguments;
    for (const QString& argument : QCoreApplication::arguments())
        arguments.push_back(argument.toStdWString());
    olta::sandbox::setCommandLineArguments(arguments);

    std::unique_ptr<kest::KestMainWindow> window = host::startEditor();
    if (parser.isSet(reportIdle))
        new host::IdleReport(QWidget::find(static_cast<WId>(window->GetApplicationWindowId())));
    window->Show();

    int result = 0;
    if (parser.isSet(tour))
        result = host::runTour(parser.value(tour));
    else
        result = QApplication::exec();

    host::stopEditor(std::move(window));
    return result;
}
