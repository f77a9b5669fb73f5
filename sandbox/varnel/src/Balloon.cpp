#include <kest/Balloon.h>

#include "TablesState.h"

#include <QCursor>
#include <QLabel>
#include <QPointer>

namespace kest {

namespace {

// The balloon's window while it shows. Followed weakly: Qt may take it down first.
QPointer<QLabel>& window()
{
    static auto* const s_window = new QPointer<QLabel>();
    return *s_window;
}

} // namespace

Balloon* Balloon::get()
{
    // Never destroyed, so that it may be asked for while static objects go.
    static auto* const s_balloon = new Balloon();
    return s_balloon;
}

void Balloon::show()
{
    QPointer<QLabel>& shown = window();
    if (!shown) {
        shown = new QLabel();
        shown->setObjectName(QStringLiteral("kest.Balloon"));
        shown->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
        shown->setAttribute(Qt::WA_ShowWithoutActivating);
        shown->setMargin(6);
    }
    shown->setText(QString::fromStdWString(m_caption));
    shown->adjustSize();
    const QPoint at = m_isPlacedAtReference ? QPoint(m_referenceRect.left(), m_referenceRect.bottom() + 2)
                                            : QCursor::pos() + QPoint(12, 16);
    shown->move(at);
    shown->show();
    sandbox::detail::tablesState().balloonCalls.push(
        {true, m_caption, m_referenceRect, m_isPlacedAtReference != 0, shown->geometry()});
}

void Balloon::hide()
{
    sandbox::detail::tablesState().balloonCalls.push({false, m_caption, m_referenceRect, m_isPlacedAtReference != 0, {}});
    QPointer<QLabel>& shown = window();
    if (!shown)
        return;
    // Later: the pointer may be leaving it right now.
    shown->hide();
    shown->deleteLater();
    shown = nullptr;
}

bool Balloon::isVisible() const
{
    const QPointer<QLabel>& shown = window();
    return shown && shown->isVisible();
}

QWidget* Balloon::qtWidget() const
{
    return window();
}

} // namespace kest
