#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QThread>
#include <string>

namespace kest::test {

// The child of that class and object name, or null.
template <class T = QObject>
T* findChild(const QObject* parent, const char* objectName)
{
    return parent ? parent->findChild<T*>(QString::fromLatin1(objectName)) : nullptr;
}

// Processes events until the condition holds or the time is up; answers the condition.
template <class Condition>
bool waitFor(Condition condition, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

inline std::wstring wide(const QString& text) { return text.toStdWString(); }

} // namespace kest::test
