#pragma once
// For timing a start: once the window has been painted and the event loop has nothing left to do, prints
// "idle" on stdout and quits. Qt only, so that a bare Qt program reports the same moment the same way.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace host {

class IdleReport : public QObject {
public:
    // Watches the window from before it is shown; reports at most once.
    explicit IdleReport(QWidget* window) : QObject(window), m_window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
        // Not a zero timer: one that is always due would always count as something left to do.
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { reportWhenIdle(); });
        m_timer.start();
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && object->isWidgetType() &&
            static_cast<QWidget*>(object)->window() == m_window)
            m_painted = true;
        return false;
    }

private:
    void reportWhenIdle()
    {
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        if (!m_painted || !dispatcher || dispatcher->hasPendingEvents())
            return;
        m_timer.stop();
        QCoreApplication::instance()->removeEventFilter(this);
        std::fputs("idle\n", stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    QWidget* m_window;
    QTimer m_timer;
    bool m_painted = false;
};

} // namespace host
