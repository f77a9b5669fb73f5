#include "ModalLoop.h"

#include "ControlsState.h"

#include <kest/sandbox/Modal.h>
#include <kest/sandbox/Pallets.h>
#include <kest/sandbox/Tools.h>
#include <olta/DebugMessageMgr.h>

#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <utility>

namespace kest::sandbox {

namespace detail {

bool unattended()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

bool hasModalDriver()
{
    return bool(controlsState().modalDriver);
}

ModalEnd runModal(QDialog& dialog, MessageBoard* board, Pallet* pallet, const char* caller, const std::wstring& what,
                  ColorPicker* colorPicker)
{
    ControlsState& state = controlsState();
    // A copy: the driver may install another one while it runs.
    const ModalDriver driver = state.modalDriver;
    if (!driver && unattended()) {
        olta::DebugMessageMgr::ShowDebugWarn(__FILE__, __LINE__, caller,
                                             L"No one can answer the " + what + L": it closed at once", L"Varnel",
                                             L"2026-12-27");
        return ModalEnd::Unattended;
    }
    ++state.modalDepth;
    // Shared with the driver's call, which must do nothing should it come after the loop.
    struct Run {
        bool finished = false;
        bool leftOpen = false;
    };
    auto run = std::make_shared<Run>();
    if (driver) {
        QPointer<QDialog> window(&dialog);
        const int depth = state.modalDepth;
        QTimer::singleShot(0, &dialog, [window, board, pallet, colorPicker, driver, depth, run] {
            if (run->finished)
                return;
            ModalWindow modal{board, pallet, window.data(), depth, colorPicker};
            driver(modal);
            if (!run->finished && window && window->isVisible()) {
                run->leftOpen = true;
                window->close();
            }
        });
    }
    dialog.exec();
    run->finished = true;
    --state.modalDepth;
    return run->leftOpen ? ModalEnd::DriverLeftOpen : ModalEnd::Closed;
}

} // namespace detail

void setModalDriver(ModalDriver driver)
{
    detail::controlsState().modalDriver = std::move(driver);
}

int modalDepth()
{
    return detail::controlsState().modalDepth;
}

namespace {

// A driver for one kind of modal window; the other kind is left to close without an answer.
template <class Window, class Driver>
void setDriverOf(Window* ModalWindow::*kind, Driver driver)
{
    // An empty driver must clear the setting: wrapped in the lambda below it would still count as
    // set, and hasModalDriver would return true.
    if (!driver) {
        setModalDriver(nullptr);
        return;
    }
    setModalDriver([kind, driver = std::move(driver)](ModalWindow& window) {
        // The member pointer selects the kind. With a message board driver, a pallet's window has
        // a null messageBoard, so the driver is skipped and runModal closes the pallet as left
        // open.
        if (Window* shown = window.*kind)
            driver(*shown);
    });
}

} // namespace

void setMessageBoardDriver(MessageBoardDriver driver)
{
    setDriverOf(&ModalWindow::messageBoard, std::move(driver));
}

void setPalletDriver(PalletDriver driver)
{
    setDriverOf(&ModalWindow::pallet, std::move(driver));
}

} // namespace kest::sandbox
