#pragma once
// Test and host control of the framework's tools, canvas buttons, message boards, main toolbar, title bar
// and hot keys. The library never includes this header.
#include <kest/ItemEvent.h>
#include <kest/MessageBoard.h>
#include <kest/ToolDefinition.h>

#include <functional>
#include <string>
#include <vector>

namespace olta {
class UniqueString;
}

namespace kest::sandbox {

// ---- records --------------------------------------------------------------------------------------------
// Every Utility::setExecutingCommand, in order.
struct ExecutingMark {
    std::wstring commandId;
    bool executing = false;
    const olta::UniqueString* location = nullptr;
};
const std::vector<ExecutingMark>& executingMarks();
// Commands marked executing and not unmarked yet.
std::vector<std::wstring> executingCommands();

// Every message board shown, with its answer once it closed (-1 while open).
struct MessageBoardRecord {
    std::wstring title;
    std::wstring text;
    std::vector<std::wstring> buttons;
    int kind = 0;
    bool closeButtonVisible = true;
    int width = 0;
    int height = 0;
    int placement = 0;
    bool driven = false;  // a modal driver answered it (else it closed at once, unattended)
    int answer = -1;      // the index of the pressed button, -1 when closed without one
};
const std::vector<MessageBoardRecord>& messageBoards();

// The canvas's OK/Cancel calls in order: L"show:" + prompt, or L"hide".
const std::vector<std::wstring>& okCancelButtonCalls();

int hotkeyPromptResets();

// ---- modal driver ---------------------------------------------------------------------------------------
// Installs the one modal driver (<kest/sandbox/Modal.h>) for message boards: it is called inside a shown
// board's own event loop, reads the board and answers it with the helpers below; pallets shown meanwhile are
// closed without an answer. A board that the driver leaves open is closed without an answer. Without a
// driver, on a platform where nobody can answer (offscreen, minimal), a board writes a warning and closes at
// once without an answer.
using MessageBoardDriver = std::function<void(MessageBoard& board)>;
void setMessageBoardDriver(MessageBoardDriver driver);
// Click the board's real button of that index, or its header's close button.
bool pressMessageBoardButton(MessageBoard& board, int index);
bool closeMessageBoard(MessageBoard& board);
// Closes a board that ShowMessageBoard shows and makes ShowMessageBoard answer that code, whatever it is (codes
// that no button gives included); false when the board is not showing or not one of ShowMessageBoard's.
bool answerMessageBoard(MessageBoard& board, int code);

// ---- clicks and item events -----------------------------------------------------------------------------
// The button control of the button tool of that id, or null.
ButtonControl* buttonControlOf(const std::wstring& toolId);
// Clicks the tool's button control as the framework does: without an item event, or inside one sent by the
// item (which may be null). False when there is no such button tool or the control took no click.
bool clickTool(const std::wstring& toolId);
bool clickTool(const std::wstring& toolId, Item* sender);

// An item event sent by the item, current for the guard's lifetime.
class CurrentItemEvent {
public:
    explicit CurrentItemEvent(Item* sender) : m_event(sender), m_dispatch(&m_event) {}
    ItemEvent& event() { return m_event; }

private:
    ItemEvent m_event;
    ItemEvent::Dispatch m_dispatch;
};

// ---- fault switches -------------------------------------------------------------------------------------
enum class Singleton { GraphicsCanvas, MainToolbar, MainTitleBar, HotkeyManager, ViewTabBar };
// The singleton's get() answers null while absent; the objects themselves stay.
void setAbsent(Singleton singleton, bool absent);

// Clears these records, the driver and the switches, and sets every tool's journal flag again.
void resetTools();

} // namespace kest::sandbox
