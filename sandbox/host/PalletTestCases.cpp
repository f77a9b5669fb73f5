#include "PalletTestCases.h"

#include "TourSteps.h"

#include "Test/TestCase/FillPatternBoardShowCommand.h"
#include "Test/TestCase/MessageBoard/MessageBoardShowCommand.h"
#include "Test/TestCase/TestCase_FormPalletCommand.h"

#include <kest/Pallet.h>
#include <kest/sandbox/Pallets.h>
#include <olta/ICommand.h>
#include <olta/IUiDocumentViewManager.h>

#include <QDialog>
#include <QWindow>

#include <cstdio>

namespace host {

void registerPalletTestCommands()
{
    olta::ICommandManager* commands = olta::ICommandManager::Get();
    if (!commands)
        return;
    olta::ICommand* const made[] = {
        new kest_test::TestCase_FormPalletCommand(),
        new kest_test::FillPatternBoardShowCommand(),
        new kest_test::MessageBoardShowCommand(),
    };
    for (olta::ICommand* command : made) {
        const std::wstring id = command->GetCommandId();
        if (!commands->RegisterCommand(olta::OwnerPtr<olta::ICommand>(command)))
            std::fprintf(stderr, "kest-sandbox: the command %ls could not be registered\n", id.c_str());
    }
}

namespace tour {

namespace {

// The user opens a test's pallet with its tool; it is pictured over the window, then left with its first
// footer button.
bool pictureTestPallet(const QString& directory, const char* picture, const char* tool)
{
    bool shown = false;
    bool left = false;
    kest::sandbox::setPalletDriver([&](kest::Pallet& pallet) {
        QDialog* dialog = pallet.qtWidget();
        if (!dialog || !waitFor([dialog] { return dialog->windowHandle() && dialog->windowHandle()->isExposed(); }))
            return;
        shown = true;
        left = save(directory, picture, dialog) && kest::sandbox::pressPalletFooterButton(pallet, 0);
    });
    const bool clicked = click(tool);
    kest::sandbox::setPalletDriver({});
    if (!clicked || !shown || !left)
        std::fprintf(stderr, "tour: the pallet of %s was not shown and left\n", tool);
    return clicked && shown && left;
}

// The board test reads the current document's patterns: the sample project is opened when none is.
bool openProjectIfNone()
{
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    if (manager && manager->GetCurrentUiDocument())
        return true;
    return click("kest.WelcomePanel.newDocument");
}

} // namespace

std::vector<Step> palletTestSteps(const QString& directory)
{
    return {
        {nullptr,
         [directory] {
             return chooseWorkspace(L"测试面板") &&
                    pictureTestPallet(directory, "23-form-pallet-test.png",
                                      "kest.MainToolbar.tool.TestCase_FormPalletCommand");
         }},
        {nullptr,
         [directory] {
             return openProjectIfNone() && chooseWorkspace(L"测试面板") &&
                    pictureTestPallet(directory, "24-fill-pattern-board-test.png",
                                      "kest.MainToolbar.tool.TestCase_FillPatternShowCommand");
         }},
    };
}

} // namespace tour

} // namespace host
