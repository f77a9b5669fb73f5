#pragma once
// Test and host control of the framework's modal windows (message boards and pallets): one driver answers
// them all. The library never includes this header.
#include <functional>

class QDialog;

namespace kest {
class ColorPicker;
class MessageBoard;
class Pallet;
} // namespace kest

namespace kest::sandbox {

// A modal window handed to the driver, inside the window's own event loop.
struct ModalWindow {
    MessageBoard* messageBoard = nullptr;  // one of the three is set
    Pallet* pallet = nullptr;
    QDialog* dialog = nullptr;  // the real window; it may go while the driver runs (when its pallet does)
    int depth = 1;              // 1 for the outermost modal window, 2 for one opened from inside it, ...
    ColorPicker* colorPicker = nullptr;  // answered through <kest/sandbox/Pickers.h>
};

// Called once for every modal window shown from now on, after the window is shown and inside its event loop;
// the driver answers it through the window's real widgets (see Tools.h for message boards, Pallets.h for
// pallets) and may open further modal windows, which come to the driver again. A window the driver leaves
// open is closed without an answer. Without a driver, on a platform where nobody can answer (offscreen,
// minimal), a modal window writes a warning and closes at once without an answer. Replaces the driver set
// before, also one set with setMessageBoardDriver or setPalletDriver.
using ModalDriver = std::function<void(ModalWindow& window)>;
void setModalDriver(ModalDriver driver);

// Modal windows open now.
int modalDepth();

} // namespace kest::sandbox
