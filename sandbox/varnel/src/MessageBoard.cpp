#include <kest/MessageBoard.h>

#include "ModalLoop.h"
#include "SandboxState.h"
#include "Theme.h"
#include "ToolsState.h"

#include <kest/sandbox/Tools.h>

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>
#include <optional>

namespace kest {

namespace {

const char* const kBoardStyle = R"(
QDialog[objectName="kest.MessageBoard"] { background: @panel; border: 1px solid @strongBorder; }
QLabel { color: @text; background: transparent; }
QLabel[objectName="kest.MessageBoard.title"] { font-weight: 600; }
QPushButton {
    background: @field; color: @text; border: 1px solid @strongBorder; border-radius: 4px;
    padding: 4px 16px; min-width: 64px;
}
QPushButton:hover { border-color: @accent; }
QPushButton[objectName="kest.MessageBoard.close"] { min-width: 0px; padding: 0px 6px; border: none; }
)";

// The order must match codesOfSet, because a pressed button is known just by its position. A
// number outside 1 to 5 gives a single confirm button, and codesOfSet falls back to one code in
// the same way.
std::vector<std::wstring> buttonsOfSet(int buttonSet)
{
    switch (buttonSet) {
    case 1:
        return {L"确定", L"取消"};
    case 2:
        return {L"中止", L"重试", L"忽略"};
    case 3:
        return {L"是", L"否", L"取消"};
    case 4:
        return {L"是", L"否"};
    case 5:
        return {L"重试", L"取消"};
    default:
        return {L"确定"};
    }
}

// Runs parallel to buttonsOfSet: for set 3 the second button has index 1 and so yields eIDNO.
// Change both tables together.
std::vector<int> codesOfSet(int buttonSet)
{
    switch (buttonSet) {
    case 1:
        return {eIDOK, eIDCANCEL};
    case 2:
        return {eIDABORT, eIDRETRY, eIDIGNORE};
    case 3:
        return {eIDYES, eIDNO, eIDCANCEL};
    case 4:
        return {eIDYES, eIDNO};
    case 5:
        return {eIDRETRY, eIDCANCEL};
    default:
        return {eIDOK};
    }
}

// The boards ShowMessageBoard shows now, with the code a test answered one with. Never destroyed.
std::map<const MessageBoard*, std::optional<int>>& shownByFunction()
{
    static auto* const s_boards = new std::map<const MessageBoard*, std::optional<int>>();
    return *s_boards;
}

} // namespace

struct MessageBoard::Window {
    // Points at a dialog on popup's stack. It is set just before the loop and cleared right after
    // it, so qtWidget gives null when no popup is running.
    QPointer<QDialog> dialog;
};

MessageBoard::MessageBoard(const std::wstring& title, const std::wstring& text,
                           const std::vector<std::wstring>& buttons, int kind)
    : m_title(title), m_text(text), m_buttons(buttons), m_kind(kind), m_window(std::make_unique<Window>())
{
}

// Defaulted here because unique_ptr needs the complete Window type to delete it.
MessageBoard::~MessageBoard() = default;

QDialog* MessageBoard::qtWidget() const
{
    return m_window->dialog;
}

int MessageBoard::popup(int width, int height, int placement)
{
    // A number, not a reference: a driver may show another board meanwhile.
    const std::uint64_t record = sandbox::detail::toolsState().messageBoards.keep(
        sandbox::detail::state().recordLimit,
        {m_title, m_text, m_buttons, m_kind, m_closeButtonVisible, width, height, placement, false, -1});

    // The board draws its own title and close button. It is also kept out of the window manager's hands: Qt
    // looks for the window under the pointer when a modal window hides, and a window manager's frame of the
    // board may vanish in the middle of that search (an X error, BadWindow on TranslateCoords).
    const QPointer<QWidget> owner = QApplication::activeWindow();
    QDialog dialog(owner.data(), Qt::Dialog | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    dialog.setObjectName(QStringLiteral("kest.MessageBoard"));
    dialog.setWindowTitle(QString::fromStdWString(m_title));
    detail::setThemedStyleSheet(&dialog, kBoardStyle);
    dialog.setAttribute(Qt::WA_StyledBackground);
    dialog.resize(width, height);

    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(14, 8, 14, 12);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QString::fromStdWString(m_title), &dialog);
    title->setObjectName(QStringLiteral("kest.MessageBoard.title"));
    header->addWidget(title, 1);
    auto* close = new QPushButton(QStringLiteral("×"), &dialog);
    close->setObjectName(QStringLiteral("kest.MessageBoard.close"));
    close->setVisible(m_closeButtonVisible);
    header->addWidget(close);
    layout->addLayout(header);
    auto* text = new QLabel(QString::fromStdWString(m_text), &dialog);
    text->setObjectName(QStringLiteral("kest.MessageBoard.text"));
    text->setProperty("kestKind", m_kind);
    text->setWordWrap(true);
    layout->addWidget(text, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);

    // The click lambdas write to this local by reference, which holds because the loop returns
    // before popup's frame ends. It stays -1 when the board closes in another way.
    int answer = -1;
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        auto* button = new QPushButton(QString::fromStdWString(m_buttons[i]), &dialog);
        button->setObjectName(QStringLiteral("kest.MessageBoard.button%1").arg(i));
        // The index is captured by value, so the button keeps its own number after the loop
        // variable moves on. accept then ends the modal loop.
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &answer, i] {
            answer = static_cast<int>(i);
            dialog.accept();
        });
        row->addWidget(button);
    }
    layout->addLayout(row);
    // Rejecting ends the loop without touching the answer, so the close button reports -1.
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);

    // Placement 1 puts the top left corner at the pointer; other values centre the board on its
    // parent, if it has one. With a parent at (100, 100) of 800 x 600 and a board of 360 x 160,
    // the centres are (499, 399) and (179, 79), so the board goes to (320, 320).
    if (placement == 1)
        dialog.move(QCursor::pos());
    else if (QWidget* parent = dialog.parentWidget())
        dialog.move(parent->geometry().center() - dialog.rect().center());

    m_window->dialog = &dialog;
    if (sandbox::MessageBoardRecord* kept = sandbox::detail::toolsState().messageBoards.find(record))
        kept->driven = sandbox::detail::hasModalDriver();
    // The way the loop ended is not used: an unattended board and one its driver left open both
    // come out as answer -1.
    sandbox::detail::runModal(dialog, this, nullptr, "kest::MessageBoard::popup", L"message board \"" + m_title + L"\"");
    m_window->dialog = nullptr;
    // No window manager hands the focus back from a window it never managed.
    if (owner && owner->isVisible())
        owner->activateWindow();
    // Looked up again by number, since the record may have moved or gone during the loop.
    if (sandbox::MessageBoardRecord* kept = sandbox::detail::toolsState().messageBoards.find(record))
        kept->answer = answer;
    return answer;
}

int ShowMessageBoard(const std::wstring& message, const std::wstring& title, bool withCloseButton, int buttonSet)
{
    MessageBoard board(title, message, buttonsOfSet(buttonSet), 0);
    board.setCloseButtonVisible(withCloseButton);
    shownByFunction()[&board];
    const int pressed = board.popup(360, 160, 0);
    const auto answered = shownByFunction().find(&board);
    const std::optional<int> code = answered->second;
    shownByFunction().erase(answered);
    if (code)
        return *code;
    const std::vector<int> codes = codesOfSet(buttonSet);
    return pressed >= 0 && pressed < static_cast<int>(codes.size()) ? codes[static_cast<std::size_t>(pressed)]
                                                                    : eIDCLOSE;
}

namespace sandbox {

bool answerMessageBoard(MessageBoard& board, int code)
{
    const auto shown = shownByFunction().find(&board);
    QDialog* dialog = board.qtWidget();
    if (shown == shownByFunction().end() || !dialog || !dialog->isVisible())
        return false;
    shown->second = code;
    dialog->reject();
    return true;
}

} // namespace sandbox

} // namespace kest
