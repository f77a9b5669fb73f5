#include <kest/MessageBoard.h>

#include "SandboxState.h"
#include "ToolsState.h"

#include <olta/DebugMessageMgr.h>

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kest {

namespace {

const char* const kBoardStyle = R"(
QDialog[objectName="kest.MessageBoard"] { background: #2b2f36; border: 1px solid #4a505a; }
QLabel { color: #e8ebf0; background: transparent; }
QLabel[objectName="kest.MessageBoard.title"] { font-weight: 600; }
QPushButton {
    background: #353a42; color: #e8ebf0; border: 1px solid #4a505a; border-radius: 4px;
    padding: 4px 16px; min-width: 64px;
}
QPushButton:hover { border-color: #4c8bf5; }
QPushButton[objectName="kest.MessageBoard.close"] { min-width: 0px; padding: 0px 6px; border: none; }
)";

// Nobody can press a button on these platforms, so a board without a driver would wait for ever.
bool unattended()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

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

} // namespace

struct MessageBoard::Window {
    QPointer<QDialog> dialog;
};

MessageBoard::MessageBoard(const std::wstring& title, const std::wstring& text,
                           const std::vector<std::wstring>& buttons, int kind)
    : m_title(title), m_text(text), m_buttons(buttons), m_kind(kind), m_window(std::make_unique<Window>())
{
}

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

    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("kest.MessageBoard"));
    dialog.setWindowTitle(QString::fromStdWString(m_title));
    dialog.setStyleSheet(QString::fromLatin1(kBoardStyle));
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

    int answer = -1;
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        auto* button = new QPushButton(QString::fromStdWString(m_buttons[i]), &dialog);
        button->setObjectName(QStringLiteral("kest.MessageBoard.button%1").arg(i));
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &answer, i] {
            answer = static_cast<int>(i);
            dialog.accept();
        });
        row->addWidget(button);
    }
    layout->addLayout(row);
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);

    if (placement == 1)
        dialog.move(QCursor::pos());
    else if (QWidget* parent = dialog.parentWidget())
        dialog.move(parent->geometry().center() - dialog.rect().center());

    m_window->dialog = &dialog;
    sandbox::MessageBoardDriver driver = sandbox::detail::toolsState().messageBoardDriver;
    if (driver) {
        if (sandbox::MessageBoardRecord* kept = sandbox::detail::toolsState().messageBoards.find(record))
            kept->driven = true;
        QTimer::singleShot(0, &dialog, [this, &dialog, driver] {
            driver(*this);
            if (dialog.isVisible())
                dialog.reject();
        });
        dialog.exec();
    } else if (unattended()) {
        olta::DebugMessageMgr::ShowDebugWarn(__FILE__, __LINE__, "kest::MessageBoard::popup",
                                             L"No one can answer the message board \"" + m_title +
                                                 L"\": it closed at once",
                                             L"Varnel", L"2026-12-27");
    } else {
        dialog.exec();
    }
    m_window->dialog = nullptr;
    if (sandbox::MessageBoardRecord* kept = sandbox::detail::toolsState().messageBoards.find(record))
        kept->answer = answer;
    return answer;
}

int ShowMessageBoard(const std::wstring& message, const std::wstring& title, bool withCloseButton, int buttonSet)
{
    MessageBoard board(title, message, buttonsOfSet(buttonSet), 0);
    board.setCloseButtonVisible(withCloseButton);
    const int pressed = board.popup(360, 160, 0);
    const std::vector<int> codes = codesOfSet(buttonSet);
    return pressed >= 0 && pressed < static_cast<int>(codes.size()) ? codes[static_cast<std::size_t>(pressed)]
                                                                    : eIDCLOSE;
}

} // namespace kest
