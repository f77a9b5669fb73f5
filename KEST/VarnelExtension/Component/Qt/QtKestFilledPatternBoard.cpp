#include "QtKestFilledPatternBoard.h"

#include "../KestFilledRegionBoard.h"
#include "KestDebug.h"

#include <kest/ButtonEx.h>
#include <kest/ItemPositionCalculator.h>
#include <kest/QtItem.h>
#include <kest/QtToolbar.h>
#include <kest/Toolbar.h>
#include <olta/IJournalManager.h>

#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QPointer>
#include <QShowEvent>

namespace kest {
namespace {

KEST_WARNING_SOURCE_FILE("KEST\\VarnelExtension\\Component\\Qt\\QtKestFilledPatternBoard");

bool isButton(const Item* item)
{
    return item && (item->type() == ButtonEx::Type || item->onIsA(ButtonEx::Type));
}

} // namespace

QtKestFilledPatternBoard::QtKestFilledPatternBoard(KestFilledPatternBoard* board, QWidget* parent)
    : QWidget(parent), m_board(board)
{
    setWindowFlags(Qt::Popup);
    setWindowModality(Qt::WindowModal);
    setObjectName(QStringLiteral("QtKestFilledPatternBoard"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QtToolbar(board ? board->getToolbar() : nullptr, Direction::Vertical, this));
}

QtKestFilledPatternBoard::~QtKestFilledPatternBoard()
{
    // Deleted while it runs (by an embedding parent): its exec returns.
    if (m_eventLoop)
        m_eventLoop->exit(0);
}

void QtKestFilledPatternBoard::exec()
{
    if (m_eventLoop) {
        KEST_WARN(L"the popup is already running");
        return;
    }
    // The loop is there before the popup shows, so that a close while it shows (the journal's hook may close it)
    // ends it; a popup no longer shown once show returns is not run at all.
    QEventLoop loop;
    m_eventLoop = &loop;
    const QPointer<QtKestFilledPatternBoard> alive(this);
    show();
    if (alive && isVisible())
        loop.exec();
    if (!alive)
        return;
    m_eventLoop = nullptr;
    if (m_deleteWhenDone)
        deleteLater();
}

void QtKestFilledPatternBoard::forgetBoard()
{
    m_board = nullptr;
    if (m_eventLoop)
        close();
}

void QtKestFilledPatternBoard::closeEvent(QCloseEvent* event)
{
    if (m_eventLoop)
        m_eventLoop->exit(0);
    event->accept();
}

void QtKestFilledPatternBoard::hideEvent(QHideEvent* event)
{
    // Hidden without a close: the loop would wait for a popup nobody can see.
    if (m_eventLoop)
        m_eventLoop->exit(0);
    QWidget::hideEvent(event);
}

void QtKestFilledPatternBoard::showEvent(QShowEvent* event)
{
    placeNextToReference(KEST_FUNCTION_NAME());
    offerToJournal(KEST_FUNCTION_NAME());
    QWidget::showEvent(event);
}

void QtKestFilledPatternBoard::placeNextToReference(const char* caller)
{
    Item* reference = m_board ? m_board->getReference() : nullptr;
    if (!isButton(reference))
        return;
    QtItem* shown = reference->qtItem();
    QWidget* widget = shown ? shown->castQWidget() : nullptr;
    if (!widget) {
        KEST_WARN_AS(caller, L"reference qt widget is nullptr");
        return;
    }
    ItemPositionContext context;
    const QPoint topLeft = widget->mapToGlobal(widget->rect().topLeft());
    context.m_referenceLeft = topLeft.x();
    context.m_referenceTop = topLeft.y();
    context.m_referenceWidth = widget->width();
    context.m_referenceHeight = widget->height();
    context.m_direction = 4;
    adjustSize();
    context.m_popupWidth = width();
    context.m_popupHeight = height();
    int x = 0;
    int y = 0;
    ItemPositionCalculator(context).calculate(x, y);
    move(x, y);
}

void QtKestFilledPatternBoard::offerToJournal(const char* caller)
{
    olta::IJournalManager* journal = olta::IJournalManager::Get();
    if (!journal) {
        KEST_WARN_AS(caller, L"journal manager is nullptr");
        return;
    }
    // The journal's hook runs from Qt's show: nothing it throws may go on into Qt.
    try {
        if (journal->PopupHookCondition())
            journal->PopupHook();
    } catch (...) {
        KEST_WARN_AS(caller, L"The journal's popup hook failed" + detail::whatWasThrown());
    }
}

} // namespace kest
