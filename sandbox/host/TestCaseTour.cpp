// The tour's steps through the developer tests, with the test switch on.
#include "TourSteps.h"

#include <kest/BottomToolbar.h>
#include <kest/ColorPicker.h>
#include <kest/sandbox/Modal.h>
#include <kest/sandbox/Pickers.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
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

// The window of the line-edit combo-box test that the last run opened, or null.
QWidget* lineEditComboBoxWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->findChild<QComboBox*>(QStringLiteral("kest.LineEditComboBox.box")))
            return window;
    }
    return nullptr;
}

// The user opens the line-edit combo-box test, types 1001 and confirms it: the box refuses it. The window is
// pictured over the desktop, then closed.
bool refuseTooLargeNumber(const QString& directory, const char* picture)
{
    if (!chooseWorkspace(L"测试控件") || !click("kest.MainToolbar.tool.TestCase_LineEditComboBoxMenu"))
        return false;
    const QPointer<QWidget> window = lineEditComboBoxWindow();
    auto* box = window ? window->findChild<QComboBox*>(QStringLiteral("kest.LineEditComboBox.box")) : nullptr;
    if (!box || !waitFor([&window] { return window && window->windowHandle() && window->windowHandle()->isExposed(); })) {
        std::fprintf(stderr, "tour: the line-edit combo box did not show\n");
        return false;
    }
    box->lineEdit()->setFocus();
    box->lineEdit()->selectAll();
    box->lineEdit()->insert(QStringLiteral("1001"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(box->lineEdit(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(box->lineEdit(), &release);
    auto* error = window->findChild<QWidget*>(QStringLiteral("kest.LineEditComboBox.error"));
    if (!error || !waitFor([error] { return error->isVisible(); })) {
        std::fprintf(stderr, "tour: the line-edit combo box did not refuse 1001\n");
        return false;
    }
    const bool saved = save(directory, picture, window);
    window->close();
    return saved;
}

// The user asks for the high-degree notice; it is pictured and answered with its button 确定.
bool answerHighDegreeNotice(const QString& directory, const char* picture)
{
    if (!chooseWorkspace(L"测试") || !click("kest.MainToolbar.tool.TestCase_NotifyHighDegreeAnnouncementCommand"))
        return false;
    kest::BottomToolbar* bottom = kest::BottomToolbar::get();
    QWidget* notice = bottom ? bottom->noticeWidget() : nullptr;
    if (!notice) {
        std::fprintf(stderr, "tour: the high-degree notice did not show\n");
        return false;
    }
    return save(directory, picture) && click(notice, "kest.BottomToolbar.notice.button1");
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
        {nullptr, [directory] { return refuseTooLargeNumber(directory, "21-line-edit-refuses-1001.png"); }},
        {nullptr, [directory] { return answerHighDegreeNotice(directory, "22-high-degree-announcement.png"); }},
    };
}

} // namespace host::tour
