#include <kest/Pallet.h>

#include "ControlsState.h"
#include "ModalLoop.h"

#include <kest/BaseUtil.h>
#include <kest/Color.h>
#include <kest/Icon.h>
#include <olta/DebugMessageMgr.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <functional>
#include <map>
#include <memory>

namespace kest {

void IPalletEventHandler::onHeaderTabChanged(Pallet*, int) {}
void IPalletEventHandler::onHeaderButtonClicked(Pallet*) {}
// The default lets a footer click close the pallet.
bool IPalletEventHandler::onFooterButtonClicked(Pallet*)
{
    return true;
}
void IPalletEventHandler::onRefreshStyle() {}
void IPalletEventHandler::onKeyEvent(Pallet*, int) {}

namespace {

// As large as its content wants and at least as large as the content's minimum, however large they are (a plain
// scroll area caps the one and knows nothing of the other); a bar shows only when the pallet is given less room
// than the content wants.
class ContentScroll final : public QScrollArea {
public:
    explicit ContentScroll(QWidget* parent) : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("kest.Pallet.scroll"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    QSize sizeHint() const override
    {
        if (!widget())
            return QSize();
        return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()).expandedTo(widget()->minimumSize());
    }
    QSize minimumSizeHint() const override
    {
        return widget() ? widget()->minimumSizeHint().expandedTo(widget()->minimumSize()) : QSize();
    }
};

QString hexOf(int code)
{
    return QString::fromStdString(Color::fromCode(code).hex(true));
}

// One style sheet per theme for every pallet.
const QString& themeSheet()
{
    // Sheets are cached by theme number and built when a theme is first used. Returning a
    // reference is sound because a map's elements stay in place when others are added.
    static std::map<int, QString> s_sheets;
    const int theme = BaseUtil::currentTheme();
    auto found = s_sheets.find(theme);
    if (found != s_sheets.end())
        return found->second;
    // The first arg call fills %1 to %9, the most it takes at once; the second fills %10, the one
    // marker left.
    const QString sheet =
        QStringLiteral("QDialog[objectName=\"kest.Pallet\"] { background: %1; }\n"
                       "QWidget[objectName=\"kest.Pallet.header\"] { background: %2; }\n"
                       "QLabel[objectName=\"kest.Pallet.caption\"] { color: %3; font-weight: 600; }\n"
                       "QFrame[objectName=\"kest.Pallet.separator\"] { background: %4; }\n"
                       "QToolButton[kestRole=\"header\"] { background: transparent; border: none; color: %5;"
                       " padding: 2px 6px; }\n"
                       "QToolButton[kestRole=\"header\"]:hover { background: %6; }\n"
                       "QPushButton[kestRole=\"footer\"] { background: %7; color: %3; border: 1px solid %8;"
                       " border-radius: 4px; padding: 4px 16px; min-width: 64px; }\n"
                       "QPushButton[kestRole=\"footer\"]:hover { background: %6; border-color: %9; }\n"
                       "QPushButton[kestRole=\"footer\"]:pressed { background: %10; }\n")
            .arg(hexOf(5), hexOf(6), hexOf(0), hexOf(12), hexOf(1), hexOf(22), hexOf(8), hexOf(13), hexOf(21))
            .arg(hexOf(9));
    return s_sheets.emplace(theme, sheet).first->second;
}

void warn(const char* function, const std::wstring& message)
{
    olta::DebugMessageMgr::ShowDebugWarn(__FILE__, __LINE__, function, message, L"Varnel", L"2026-12-27");
}

// Runs a handler's call; nothing escapes into Qt's dispatch.
template <class Call>
bool guarded(const char* function, Call call)
{
    // A failed call returns false, which footerClicked takes as a refusal to close.
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        warn(function, L"The pallet's handler failed: " + QString::fromLocal8Bit(error.what()).toStdWString());
    } catch (...) {
        warn(function, L"The pallet's handler failed");
    }
    return false;
}

class PalletDialog : public QDialog {
public:
    explicit PalletDialog(bool stayOnTop)
        // Out of the window manager's hands, as a message board: the pallet draws its own header, and a managed
        // frame destroyed while Qt looks for the window under the pointer is an X error.
        : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint |
                               (stayOnTop ? Qt::WindowStaysOnTopHint : Qt::Widget))
    {
        setObjectName(QStringLiteral("kest.Pallet"));
        setAttribute(Qt::WA_StyledBackground);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->setSpacing(0);

        header = new QWidget(this);
        header->setObjectName(QStringLiteral("kest.Pallet.header"));
        header->setAttribute(Qt::WA_StyledBackground);
        header->installEventFilter(this);
        auto* headerLayout = new QHBoxLayout(header);
        headerLayout->setContentsMargins(12, 6, 6, 6);
        infoIcon = new QLabel(header);
        infoIcon->setObjectName(QStringLiteral("kest.Pallet.headerIcon"));
        infoIcon->hide();
        headerLayout->addWidget(infoIcon);
        caption = new QLabel(header);
        caption->setObjectName(QStringLiteral("kest.Pallet.caption"));
        headerLayout->addWidget(caption, 1);
        headerButtons = new QHBoxLayout;
        headerButtons->setSpacing(2);
        headerLayout->addLayout(headerButtons);
        layout->addWidget(header);

        separator = new QFrame(this);
        separator->setObjectName(QStringLiteral("kest.Pallet.separator"));
        separator->setFixedHeight(1);
        layout->addWidget(separator);

        // A pallet given a size smaller than its content scrolls it, so that nothing runs under the footer.
        auto* scroll = new ContentScroll(this);
        contentHost = new QWidget(scroll);
        contentHost->setObjectName(QStringLiteral("kest.Pallet.content"));
        contentLayout = new QVBoxLayout(contentHost);
        contentLayout->setContentsMargins(0, 0, 0, 0);
        scroll->setWidget(contentHost);
        // The pallet's own background shows through, as before there was a scroll area.
        contentHost->setAutoFillBackground(false);
        scroll->viewport()->setAutoFillBackground(false);
        layout->addWidget(scroll, 1);

        footer = new QWidget(this);
        footer->setObjectName(QStringLiteral("kest.Pallet.footer"));
        footerButtons = new QHBoxLayout(footer);
        footerButtons->setContentsMargins(12, 8, 12, 10);
        footerButtons->addStretch(1);
        layout->addWidget(footer);
    }

    // Set by the pallet; cleared when it goes.
    std::function<bool(int qtKey)> keyPressed;  // true: the key was taken
    std::function<void()> closedByUser;
    std::function<void(const QPoint&)> movedTo;
    bool wantBorder = false;
    bool draggable = false;

    QWidget* header;
    QLabel* infoIcon;
    QLabel* caption;
    QHBoxLayout* headerButtons;
    QFrame* separator;
    QWidget* contentHost;
    QVBoxLayout* contentLayout;
    QWidget* footer;
    QHBoxLayout* footerButtons;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The base class paints first, so the border lies on top of the background.
        QDialog::paintEvent(event);
        if (!wantBorder)
            return;
        QPainter painter(this);
        painter.setPen(QColor(QString::fromStdString(Color::fromCode(13).hex(true))));
        // A one pixel outline reaches one pixel beyond the given size, hence the - 1: at a width
        // of 200 it covers columns 0 to 199.
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        const bool known = key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
        if (!known) {
            QDialog::keyPressEvent(event);
            return;
        }
        event->accept();
        // A key is taken whenever the pallet has a handler, so with a handler Escape does not
        // close the window by itself.
        if (keyPressed && keyPressed(key))
            return;
        // No default button: Return does nothing; Escape closes as the window manager would.
        if (key == Qt::Key_Escape)
            close();
    }

    void moveEvent(QMoveEvent* event) override
    {
        QDialog::moveEvent(event);
        if (movedTo)
            movedTo(pos());
    }

    void closeEvent(QCloseEvent* event) override
    {
        // This runs before the base class, which rejects and thereby hides the dialog. A close
        // event that reaches a hidden window is not reported.
        if (closedByUser && isVisible())
            closedByUser();
        QDialog::closeEvent(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != header || !draggable)
            return QDialog::eventFilter(watched, event);
        const QEvent::Type type = event->type();
        // The cast below is valid just for mouse events, so other types leave first.
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            return QDialog::eventFilter(watched, event);
        auto* mouse = static_cast<QMouseEvent*>(event);
        switch (type) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton) {
                // Keeps the distance from the window's corner to the pointer. With the window at
                // (100, 100) and a press at (130, 110) it is (30, 10); moving the pointer to (200,
                // 150) puts the window at (170, 140).
                m_dragOffset = mouse->globalPos() - frameGeometry().topLeft();
                m_dragging = true;
                return true;
            }
            break;
        case QEvent::MouseMove:
            if (m_dragging) {
                move(mouse->globalPos() - m_dragOffset);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            // The release of whichever button ends the drag; the event then goes on to the base
            // class.
            m_dragging = false;
            break;
        default:
            break;
        }
        return QDialog::eventFilter(watched, event);
    }

private:
    QPoint m_dragOffset;
    bool m_dragging = false;
};

// Takes the buttons out of a row (they may be the ones whose click is being handled).
void clearButtons(QHBoxLayout* row)
{
    // Goes backwards, since removing an item shifts the ones after it.
    for (int index = row->count() - 1; index >= 0; --index) {
        QWidget* widget = row->itemAt(index)->widget();
        // Layout items without a widget, such as the footer's stretch, stay in the row.
        if (!widget)
            continue;
        row->removeWidget(widget);
        widget->hide();
        // Nobody finds it by its name while it waits to go.
        widget->setObjectName(QString());
        // Deleting at once could destroy the button whose click signal is still being sent.
        widget->deleteLater();
    }
}

} // namespace

// A call from the window's widgets that reaches the pallet only while it lives.
template <class Call>
auto whileAlive(const std::shared_ptr<bool>& alive, Call call)
{
    // Both tests are needed: a click in progress holds its own copy of the shared flag, so the
    // lock can still succeed after the pallet has gone, and then the value tells.
    return [watch = std::weak_ptr<bool>(alive), call]() {
        const std::shared_ptr<bool> living = watch.lock();
        if (living && *living)
            call();
    };
}

struct Pallet::Window {
    // Created by the first show and kept when the pallet is merely hidden, until dispose lets it
    // go.
    QPointer<PalletDialog> dialog;
    // The content placed in the window, and its address, to know it again after it went.
    QPointer<QWidget> content;
    QWidget* contentAddress = nullptr;
    bool contentOwned = false;
    bool modal = false;          // the modal loop runs
    // A count rather than a flag, because a handler may run events that call a handler again.
    int dispatching = 0;         // a handler called from the window's widgets runs
    bool disposeAfterLoop = false;
    bool closedByUser = false;
    // The largest value stands until the first show; finish does nothing when no record is found.
    std::size_t showRecord = static_cast<std::size_t>(-1);
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    void build(Pallet& pallet);
    void adoptContent(Pallet& pallet);
    // The content leaves the window: an owned one is deleted, another given back without a parent.
    void releaseContent(Pallet& pallet);
    void dispose(Pallet& pallet);
    void finish(sandbox::PalletEnd end, const Pallet& pallet);
    void footerClicked(Pallet& pallet, int index);
    void headerClicked(Pallet& pallet, int index);
    bool keyPressed(Pallet& pallet, int qtKey);
    // The pallet closes itself (a click its handler allowed, or hide): a modal show records how it ended.
    void closeWindow(const Pallet& pallet)
    {
        // done hides the dialog and, in a modal show, ends its loop.
        if (dialog)
            dialog->done(QDialog::Accepted);
        // Without a loop there is no later point that records the end, so it happens here.
        if (!modal)
            finish(sandbox::PalletEnd::Closed, pallet);
    }
    // Deletes at once unless a handler called from the window is still on the stack.
    void letGo(QWidget* widget) const
    {
        // A running modal loop counts as well, because exec is still working on the dialog.
        if (dispatching > 0 || modal) {
            widget->hide();
            widget->deleteLater();
        } else {
            delete widget;
        }
    }
};

void Pallet::Window::build(Pallet& pallet)
{
    if (!dialog) {
        dialog = new PalletDialog(pallet.m_stayOnTop);
        std::weak_ptr<bool> watch = alive;
        dialog->keyPressed = [this, &pallet, watch](int qtKey) {
            const std::shared_ptr<bool> living = watch.lock();
            return living && *living && keyPressed(pallet, qtKey);
        };
        dialog->movedTo = [&pallet, watch](const QPoint& position) {
            const std::shared_ptr<bool> living = watch.lock();
            if (!living || !*living)
                return;
            // Where the window went (dragged by its header, say) is where the pallet is.
            pallet.m_x = position.x();
            pallet.m_y = position.y();
        };
        dialog->closedByUser = whileAlive(alive, [this, &pallet] {
            closedByUser = true;
            if (!modal)
                finish(sandbox::PalletEnd::External, pallet);
        });
    }
    PalletDialog& window = *dialog;
    window.setStyleSheet(themeSheet());
    window.wantBorder = pallet.m_wantBorder;
    window.draggable = pallet.m_header.m_isDraggable;
    const QString caption = QString::fromStdWString(pallet.m_caption);
    window.setWindowTitle(caption);
    window.caption->setText(caption);
    const PalletHeader& header = pallet.m_header;
    window.caption->setAlignment(header.m_isCaptionCentered ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    const bool showsIcon = header.m_showsInfoIcon && header.m_info && !header.m_info->iconPath().empty();
    window.infoIcon->setPixmap(showsIcon ? QIcon(QString::fromStdWString(header.m_info->iconPath())).pixmap(16, 16)
                                         : QPixmap());
    window.infoIcon->setProperty("kestIcon", showsIcon ? QString::fromStdWString(header.m_info->iconPath()) : QString());
    window.infoIcon->setToolTip(showsIcon ? QString::fromStdWString(header.m_info->tooltip()) : QString());
    window.infoIcon->setVisible(showsIcon);
    window.header->setVisible(pallet.m_isPallet);
    window.separator->setVisible(pallet.m_isPallet && pallet.m_header.m_hasSeparator);

    clearButtons(window.headerButtons);
    const std::vector<Info>& buttons = pallet.m_header.buttons();
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        const Info& info = buttons[index];
        auto* button = new QToolButton(window.header);
        button->setObjectName(QStringLiteral("kest.Pallet.header%1").arg(index));
        button->setProperty("kestRole", QStringLiteral("header"));
        // The framework's own icons are there whatever the application's resources hold.
        const QPixmap image = Icon(info.iconPath()).get(16, 0, true);
        const QIcon icon = image.isNull() ? QIcon() : QIcon(image);
        button->setIcon(icon);
        button->setText(!info.caption().empty() ? QString::fromStdWString(info.caption())
                                                : icon.isNull() ? QStringLiteral("×") : QString());
        button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
        button->setToolTip(QString::fromStdWString(info.tooltip()));
        const int clicked = static_cast<int>(index);
        QObject::connect(button, &QToolButton::clicked, button,
                         whileAlive(alive, [this, &pallet, clicked] { headerClicked(pallet, clicked); }));
        window.headerButtons->addWidget(button);
    }

    clearButtons(window.footerButtons);
    int footerIndex = 0;
    for (const std::wstring& text : pallet.m_footer.m_captions) {
        auto* button = new QPushButton(QString::fromStdWString(text), window.footer);
        button->setObjectName(QStringLiteral("kest.Pallet.footer%1").arg(footerIndex));
        button->setProperty("kestRole", QStringLiteral("footer"));
        button->setAutoDefault(false);
        const int clicked = footerIndex++;
        QObject::connect(button, &QPushButton::clicked, button,
                         whileAlive(alive, [this, &pallet, clicked] { footerClicked(pallet, clicked); }));
        window.footerButtons->addWidget(button);
    }
    window.footer->setVisible(pallet.m_isPallet && !pallet.m_footer.m_captions.empty());

    adoptContent(pallet);

    window.setMinimumSize(std::max(pallet.m_minWidth, 0), std::max(pallet.m_minHeight, 0));
    window.contentHost->setMinimumSize(std::max(pallet.m_contentWidth, 0), std::max(pallet.m_contentHeight, 0));
    window.adjustSize();
    QSize size = window.size();
    if (pallet.m_width > 0)
        size.setWidth(pallet.m_width);
    if (pallet.m_height > 0)
        size.setHeight(pallet.m_height);
    window.resize(size.expandedTo(window.minimumSize()));

    if (pallet.m_placed) {
        window.move(pallet.m_x, pallet.m_y);
        return;
    }
    QWidget* over = QApplication::activeWindow();
    const QRect area = over && over != &window ? over->frameGeometry()
                       : QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect();
    if (area.isValid())
        window.move(area.center() - window.rect().center());
    pallet.m_x = window.x();
    pallet.m_y = window.y();
}

// Brings the window in line with the content set on the pallet. If the address is the same, the
// layout is left alone and just the ownership is refreshed.
void Pallet::Window::adoptContent(Pallet& pallet)
{
    // A content deleted by its caller while the pallet kept its address is no content any more.
    if (pallet.m_qtContent && pallet.m_qtContent == contentAddress && !content) {
        pallet.m_qtContent = nullptr;
        pallet.m_ownsQtContent = false;
    }
    // Compared with the remembered address, since the QPointer becomes null when the old content
    // is deleted elsewhere.
    QWidget* wanted = pallet.m_qtContent;
    if (wanted != contentAddress) {
        if (content) {
            dialog->contentLayout->removeWidget(content);
            if (contentOwned)
                letGo(content);
            else {
                // Without a parent the widget no longer belongs to the dialog and is not deleted
                // with it; the caller has it back.
                content->hide();
                content->setParent(nullptr);
            }
        }
        content = wanted;
        contentAddress = wanted;
        if (wanted) {
            dialog->contentLayout->addWidget(wanted);
            wanted->show();
        }
    }
    // Updated last, because the code above needs the ownership of the old content to decide
    // whether to delete it.
    contentOwned = pallet.m_ownsQtContent;
}

void Pallet::Window::releaseContent(Pallet& pallet)
{
    // A borrowed widget must leave before the dialog is deleted, or it would be deleted as a
    // child. The pallet keeps its address, so the next show places it again.
    if (content && !contentOwned) {
        if (dialog)
            dialog->contentLayout->removeWidget(content);
        content->hide();
        content->setParent(nullptr);
    } else if (content) {
        // It goes with the window.
        if (pallet.m_qtContent == contentAddress) {
            pallet.m_qtContent = nullptr;
            pallet.m_ownsQtContent = false;
        }
    }
    content = nullptr;
    contentAddress = nullptr;
    // An owned content that was never shown goes too.
    if (pallet.m_qtContent && pallet.m_ownsQtContent) {
        QWidget* unshown = pallet.m_qtContent;
        pallet.m_qtContent = nullptr;
        pallet.m_ownsQtContent = false;
        letGo(unshown);
    }
}

void Pallet::Window::dispose(Pallet& pallet)
{
    releaseContent(pallet);
    if (dialog) {
        PalletDialog* window = dialog;
        dialog = nullptr;
        window->keyPressed = nullptr;
        window->closedByUser = nullptr;
        window->movedTo = nullptr;
        letGo(window);
    }
}

void Pallet::Window::finish(sandbox::PalletEnd end, const Pallet& pallet)
{
    sandbox::PalletShowRecord* record = sandbox::detail::controlsState().palletShows.find(showRecord);
    // The first end wins. If the user closed the pallet and it is destroyed later, the record
    // keeps External and does not change to Destroyed.
    if (!record || record->end != sandbox::PalletEnd::Open)
        return;
    record->end = end;
    record->footerIndex = pallet.m_footer.m_clickedIndex;
    record->headerIndex = pallet.m_header.m_clickedIndex;
}

void Pallet::Window::footerClicked(Pallet& pallet, int index)
{
    // A copy of the shared pointer keeps the flag readable even if the handler destroys the pallet
    // and this Window with it.
    const std::shared_ptr<bool> watch = alive;
    // Stored before the handler runs, so the index is already current during the call.
    pallet.m_footer.m_clickedIndex = index;
    bool close = true;
    if (IPalletEventHandler* handler = pallet.eventHandler()) {
        ++dispatching;
        const bool ran = guarded("kest::Pallet::onFooterButtonClicked",
                                 [&] { close = handler->onFooterButtonClicked(&pallet); });
        // After a destruction the counter is gone as well, so the function must leave without
        // touching a member.
        if (!*watch)
            return;
        --dispatching;
        // A handler that threw keeps the pallet open, whatever it had decided. Without a handler,
        // close stays true.
        close = ran && close;
    }
    if (close)
        closeWindow(pallet);
}

// With a handler the click does not close the pallet; the handler calls hide if it wants that.
// Without one, a header button closes it.
void Pallet::Window::headerClicked(Pallet& pallet, int index)
{
    const std::shared_ptr<bool> watch = alive;
    pallet.m_header.m_clickedIndex = index;
    IPalletEventHandler* handler = pallet.eventHandler();
    if (!handler) {
        closeWindow(pallet);
        return;
    }
    ++dispatching;
    guarded("kest::Pallet::onHeaderButtonClicked", [&] { handler->onHeaderButtonClicked(&pallet); });
    if (*watch)
        --dispatching;
}

bool Pallet::Window::keyPressed(Pallet& pallet, int qtKey)
{
    IPalletEventHandler* handler = pallet.eventHandler();
    if (!handler)
        return false;
    const std::shared_ptr<bool> watch = alive;
    // The dialog passes on just Escape, Return and Enter, so what is not Escape means confirm.
    const int key = qtKey == Qt::Key_Escape ? ePalletKeyCancel : ePalletKeyConfirm;
    ++dispatching;
    guarded("kest::Pallet::onKeyEvent", [&] { handler->onKeyEvent(&pallet, key); });
    if (*watch)
        --dispatching;
    // The key counts as taken even when the handler threw.
    return true;
}

Pallet::Pallet(bool stayOnTop) : m_stayOnTop(stayOnTop), m_window(std::make_unique<Window>()) {}

Pallet::~Pallet()
{
    *m_window->alive = false;
    // The flag is already false here, so pending widget calls do nothing. The record is finished
    // next, while the clicked indices are still there. During a modal show, dispose hides the
    // dialog, which ends its loop, and show then leaves without using the pallet.
    m_window->finish(sandbox::PalletEnd::Destroyed, *this);
    m_window->dispose(*this);
}

// A modal call returns when the window has closed, a non-modal one at once. The pallet may be
// destroyed before a modal call returns.
void Pallet::show(bool modal)
{
    sandbox::detail::ControlsState& state = sandbox::detail::controlsState();
    state.palletCalls.push({m_caption, true, modal});
    // A second loop on the same dialog is not started: a modal request just warns, and a non-modal
    // one raises the window.
    if (m_window->modal) {
        if (modal)
            warn("kest::Pallet::show", L"The pallet \"" + m_caption + L"\" is showing modally already");
        else if (m_window->dialog)
            m_window->dialog->raise();
        return;
    }
    // Closes the record of an earlier show that is still open, before showRecord is overwritten
    // with the new one.
    m_window->finish(sandbox::PalletEnd::Closed, *this);
    m_window->build(*this);
    QDialog& dialog = *m_window->dialog;
    m_window->closedByUser = false;
    // runModal raises the depth later, so a modal show adds 1 itself. Inside one running loop, a
    // modal pallet records 2 and a non-modal one records 1.
    m_window->showRecord = state.palletShows.push(
        {m_caption, modal, modal && sandbox::detail::hasModalDriver(), state.modalDepth + (modal ? 1 : 0)});
    if (!modal) {
        dialog.show();
        dialog.raise();
        dialog.activateWindow();  // no window manager gives it the keyboard
        return;
    }
    // Set before the loop, because hide, clicks and letGo behave differently while it runs.
    m_window->modal = true;
    const std::shared_ptr<bool> watch = m_window->alive;
    const QPointer<QWidget> owner = QApplication::activeWindow();
    const sandbox::detail::ModalEnd end =
        sandbox::detail::runModal(dialog, nullptr, this, "kest::Pallet::show", L"pallet \"" + m_caption + L"\"");
    // Nor does one hand the keyboard back from a window it never managed.
    if (owner && owner->isVisible())
        owner->activateWindow();
    // The focus was handed back first, since that needs just locals. From here on members are
    // used, so a pallet destroyed in the loop must stop now.
    if (!*watch)
        return;
    m_window->modal = false;
    switch (end) {
    case sandbox::detail::ModalEnd::Unattended:
        m_window->finish(sandbox::PalletEnd::Unattended, *this);
        break;
    case sandbox::detail::ModalEnd::DriverLeftOpen:
        m_window->finish(sandbox::PalletEnd::DriverLeftOpen, *this);
        break;
    case sandbox::detail::ModalEnd::Closed:
        // A close through the window itself set closedByUser; a button click or hide ends the
        // dialog through done and leaves it false. The flag is also set when runModal closes a
        // window its driver left open, but that case has its own value above.
        m_window->finish(m_window->closedByUser ? sandbox::PalletEnd::External : sandbox::PalletEnd::Closed, *this);
        break;
    }
    // Carries out a disposal that hide put off, now that the loop has let go of the dialog.
    if (m_window->disposeAfterLoop) {
        m_window->disposeAfterLoop = false;
        m_window->dispose(*this);
    }
}

void Pallet::hide(bool dispose)
{
    sandbox::detail::controlsState().palletCalls.push({m_caption, false, dispose});
    if (m_window->modal) {
        // The loop ends; what goes, goes once it has.
        m_window->closeWindow(*this);
        // A request to dispose stays in force when hide is called again without one before the
        // loop ends.
        m_window->disposeAfterLoop = m_window->disposeAfterLoop || dispose;
        return;
    }
    // Without dispose the dialog is kept hidden, and the next show uses it again.
    if (m_window->dialog)
        m_window->closeWindow(*this);
    if (dispose)
        m_window->dispose(*this);
}

void Pallet::resize(int width, int height)
{
    // The size is remembered for later shows, and an existing dialog, even a hidden one, is
    // resized now but not below its minimum.
    m_width = width;
    m_height = height;
    if (m_window->dialog)
        m_window->dialog->resize(QSize(width, height).expandedTo(m_window->dialog->minimumSize()));
}

void Pallet::moveTo(int x, int y)
{
    m_x = x;
    m_y = y;
    m_placed = true;
    if (m_window->dialog)
        m_window->dialog->move(x, y);
}

void Pallet::setEventHander(IPalletEventHandler* handler)
{
    // Held weakly, so setting a handler does not keep it alive. The click and key paths therefore
    // test for null.
    m_handler = olta::WeakPtr<IPalletEventHandler>(handler);
}

void Pallet::setQtContent(QWidget* content, bool owned)
{
    m_qtContent = content;
    m_ownsQtContent = owned;
    // A visible window swaps its content at once; otherwise the swap waits for the next show.
    if (m_window->dialog && m_window->dialog->isVisible())
        m_window->adoptContent(*this);
}

bool Pallet::isVisible() const
{
    return m_window->dialog && m_window->dialog->isVisible();
}

bool Pallet::isShowingModally() const
{
    return m_window->modal;
}

QDialog* Pallet::qtWidget() const
{
    // Not a sign that the pallet is visible: the dialog remains after a hide that does not dispose
    // it.
    return m_window->dialog;
}

} // namespace kest
