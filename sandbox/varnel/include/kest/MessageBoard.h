#pragma once
// The framework's modal message board.
#include <memory>
#include <string>
#include <vector>

class QDialog;

namespace kest {

class MessageBoard {
public:
    // The buttons are shown left to right; kind is the icon beside the text (0 none, 1 information,
    // 2 question, 3 warning, 4 error).
    MessageBoard(const std::wstring& title, const std::wstring& text, const std::vector<std::wstring>& buttons,
                 int kind);
    ~MessageBoard();
    MessageBoard(const MessageBoard&) = delete;
    MessageBoard& operator=(const MessageBoard&) = delete;

    // Shows the board modally at that size (placement 0: centred on the active window, 1: at the cursor) and
    // returns after it closed: the index of the pressed button, or -1 when it was closed without one.
    int popup(int width, int height, int placement);

    // The header's close button (shown unless hidden before popup).
    void setCloseButtonVisible(bool visible) { m_closeButtonVisible = visible; }
    bool isCloseButtonVisible() const { return m_closeButtonVisible; }

    const std::wstring& title() const { return m_title; }
    const std::wstring& text() const { return m_text; }
    const std::vector<std::wstring>& buttons() const { return m_buttons; }
    int kind() const { return m_kind; }
    // The board's window while popup runs, else null.
    QDialog* qtWidget() const;

private:
    std::wstring m_title;
    std::wstring m_text;
    std::vector<std::wstring> m_buttons;
    int m_kind;
    bool m_closeButtonVisible = true;
    struct Window;
    std::unique_ptr<Window> m_window;
};

// Result codes of ShowMessageBoard.
enum EMessageBoardResult : int {
    eIDCLOSE = -2,
    eIDOK = 1,
    eIDCANCEL = 2,
    eIDABORT = 3,
    eIDRETRY = 4,
    eIDIGNORE = 5,
    eIDYES = 6,
    eIDNO = 7,
};

// Shows a message board with a set of buttons (0 OK; 1 OK, Cancel; 2 Abort, Retry, Ignore; 3 Yes, No, Cancel;
// 4 Yes, No; 5 Retry, Cancel; another value: OK) and, when asked, the header's close button. Answers the
// pressed button's code, or eIDCLOSE when the board was closed without one.
int ShowMessageBoard(const std::wstring& message, const std::wstring& title, bool withCloseButton, int buttonSet);

} // namespace kest
