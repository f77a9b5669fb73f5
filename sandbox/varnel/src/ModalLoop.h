#pragma once
// The one modal loop of the framework's modal windows: the test's driver answers inside it. Private to the
// framework sandbox.
#include <string>

class QDialog;

namespace kest {
class ColorPicker;
class MessageBoard;
class Pallet;
} // namespace kest

namespace kest::sandbox::detail {

// Nobody can press a button on these platforms, so a window without a driver would wait for ever.
bool unattended();

enum class ModalEnd {
    Closed,          // the user (or the driver through the window's widgets) closed it
    DriverLeftOpen,  // the driver returned with the window open: it was closed without an answer
    Unattended,      // no driver where nobody can answer: the loop never ran
};

// Runs the dialog's modal loop and returns once the dialog is closed (or gone). The driver, when one is set,
// gets the window first thing inside the loop. Unattended, the warning names the caller and the window.
ModalEnd runModal(QDialog& dialog, MessageBoard* board, Pallet* pallet, const char* caller,
                  const std::wstring& what, ColorPicker* colorPicker = nullptr);

// Whether a driver is set (the loop will hand the window to it).
bool hasModalDriver();

} // namespace kest::sandbox::detail
