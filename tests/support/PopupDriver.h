#pragma once
// Acts inside a popup's own event loop: the journal's popup hook (which a popup calls as it shows) hands the
// popup over, and the step runs once the popup's loop runs. A watchdog closes a popup that is still open after a
// few seconds, so that no test hangs; the test then fails on timedOut(). The driver's timers go with it.
#include <olta/sandbox/Control.h>

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace kest::test {

class PopupDriver : public QObject {
public:
    using Step = std::function<void(QWidget& popup)>;

    explicit PopupDriver(Step step, int watchdogMs = 5000) : m_step(std::move(step))
    {
        olta::sandbox::setPopupHookCondition(true);
        olta::sandbox::setPopupHook([this] {
            QPointer<QWidget> popup = shownPopup();
            ++m_shown;
            QTimer::singleShot(0, this, [this, popup] {
                if (popup && m_step)
                    m_step(*popup);
            });
        });
        m_watchdog.setSingleShot(true);
        m_watchdog.setInterval(watchdogMs);
        QObject::connect(&m_watchdog, &QTimer::timeout, this, [this] {
            m_timedOut = true;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->windowType() == Qt::Popup)
                    widget->close();
            }
        });
        m_watchdog.start();
    }
    ~PopupDriver() override
    {
        olta::sandbox::setPopupHook({});
        olta::sandbox::setPopupHookCondition(false);
    }

    // The popup being shown: the one the application holds as its popup, else the last visible one.
    static QWidget* shownPopup()
    {
        if (QWidget* active = QApplication::activePopupWidget())
            return active;
        QWidget* found = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowType() == Qt::Popup && widget->isVisible())
                found = widget;
        }
        return found;
    }

    // How many popups came to the driver.
    int shown() const { return m_shown; }
    bool timedOut() const { return m_timedOut; }

private:
    Step m_step;
    QTimer m_watchdog;
    int m_shown = 0;
    bool m_timedOut = false;
};

} // namespace kest::test
