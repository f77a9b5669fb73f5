#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QThread>
#include <olta/sandbox/Control.h>
#include <string>
#include <vector>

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

// A mark in the platform's warning records, and the messages written since a mark.
inline std::size_t warningMark()
{
    return olta::sandbox::warnings().size();
}

inline std::vector<std::wstring> warningsSince(std::size_t from)
{
    std::vector<std::wstring> messages;
    const auto& warnings = olta::sandbox::warnings();
    for (std::size_t i = from; i < warnings.size(); ++i)
        messages.push_back(warnings[i].message);
    return messages;
}

} // namespace kest::test
