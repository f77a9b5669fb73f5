// The tour's steps through the developer tests, with the test switch on.
#include "TourSteps.h"

#include <kest/ColorPicker.h>
#include <kest/sandbox/Modal.h>
#include <kest/sandbox/Pickers.h>

#include <QDialog>
#include <QWindow>

#include <cstdio>

namespace host::tour {

namespace {

// The user opens the colour picker with its test tool; it is pictured over the window and a colour chosen.
bool pickColour(const QString& directory, const char* picture)
{
    bool shown = false;
    bool chosen = false;
    kest::sandbox::setModalDriver([&](kest::sandbox::ModalWindow& window) {
        QDialog* dialog = window.dialog;
        if (!window.colorPicker || !dialog ||
            !waitFor([dialog] { return dialog->windowHandle() && dialog->windowHandle()->isExposed(); }))
            return;
        shown = true;
        chosen = save(directory, picture, dialog) &&
                 kest::sandbox::chooseColor(*window.colorPicker, kest::Color(64, 160, 96));
    });
    const bool clicked = click("kest.MainToolbar.tool.TestCase_ColorPickerCommand");
    kest::sandbox::setModalDriver({});
    if (!clicked || !shown || !chosen)
        std::fprintf(stderr, "tour: the colour picker was not shown and answered\n");
    return clicked && shown && chosen;
}

} // namespace

std::vector<Step> testCaseSteps(const QString& directory)
{
    return {
        // The tests' first workspace and its tools.
        {"18-test-workspace.png", [] { return chooseWorkspace(L"测试"); }},
        {nullptr, [directory] { return pickColour(directory, "19-color-picker.png"); }},
        // The second check-button test checks the third button, which the third test then reports.
        {"20-check-button-3-checked.png",
         [] {
             return chooseWorkspace(L"勾选按钮一") && click("kest.MainToolbar.tool.TestCase_CheckButtonCommand_2") &&
                    click("kest.MainToolbar.tool.TestCase_CheckButtonCommand_3");
         }},
    };
}

} // namespace host::tour
