#pragma once
// Test and host control of the framework's pallets. The library never includes this header.
#include <kest/Pallet.h>
#include <kest/sandbox/BoundedRecords.h>
#include <kest/sandbox/Modal.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace kest::sandbox {

// Installs the one modal driver (Modal.h) for pallets: each modal pallet is handed to the function; message
// boards shown meanwhile are closed without an answer.
using PalletDriver = std::function<void(Pallet& pallet)>;
void setPalletDriver(PalletDriver driver);

// The user clicks the pallet's real footer button of that index, or its header button; false when the pallet
// is not shown or has no such button.
bool pressPalletFooterButton(Pallet& pallet, int index);
bool pressPalletHeaderButton(Pallet& pallet, int index);
// A key pressed in the pallet (a Qt key code, such as Qt::Key_Escape).
bool pressPalletKey(Pallet& pallet, int qtKey);
// The window manager closes the pallet (no button of the pallet is clicked).
bool closePallet(Pallet& pallet);

// What the pallet shows, read from its real widgets.
struct PalletView {
    bool exists = false;   // it has a window
    bool visible = false;
    bool modal = false;
    bool frameless = false;
    bool stayOnTop = false;
    std::wstring windowTitle;
    std::wstring caption;
    bool captionCentered = false;
    std::wstring headerIcon;                  // the icon path of the header's info, when it shows it
    std::wstring headerIconTooltip;
    bool headerShown = false;                 // false for a plain window (m_isPallet false)
    std::vector<std::wstring> headerButtons;  // their tooltips
    std::vector<std::wstring> footerButtons;  // their texts
    QWidget* content = nullptr;               // the widget shown in the content area
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int minimumWidth = 0;
    int minimumHeight = 0;
};
PalletView palletView(const Pallet& pallet);

// How a shown pallet ended.
enum class PalletEnd {
    Open,            // still showing (or shown without a loop)
    Closed,          // a footer or header click or hide closed it
    External,        // the window manager closed it, or Escape without a handler
    DriverLeftOpen,  // the modal driver returned with the pallet open: closed without an answer
    Unattended,      // shown modally with no driver where nobody can answer: closed at once
    Destroyed,       // the pallet was destroyed while it showed
};
struct PalletShowRecord {
    std::wstring caption;
    bool modal = false;
    bool driven = false;
    int depth = 0;  // modal depth while it showed
    PalletEnd end = PalletEnd::Open;
    int footerIndex = -1;  // the footer's and the header's clicked indices when it ended
    int headerIndex = -1;
};
// The latest pallet shows, in order.
const BoundedRecords<PalletShowRecord>& palletShows();

struct PalletCall {
    std::wstring caption;
    bool show = false;  // show (true) or hide (false)
    bool flag = false;  // modal, or dispose
};
const BoundedRecords<PalletCall>& palletCalls();

} // namespace kest::sandbox
