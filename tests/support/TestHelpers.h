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

// A mark in the platform's warning records.
inline std::size_t warningMark()
{
    return olta::sandbox::warnings().size();
}

// One field of each warning written since a mark.
template <class Field>
std::vector<Field> warningFieldSince(std::size_t from, Field olta::sandbox::WarningRecord::*field)
{
    std::vector<Field> values;
    const auto& warnings = olta::sandbox::warnings();
    for (std::size_t i = from; i < warnings.size(); ++i)
        values.push_back(warnings[i].*field);
    return values;
}

// The messages of the warnings written since a mark.
inline std::vector<std::wstring> warningsSince(std::size_t from)
{
    return warningFieldSince(from, &olta::sandbox::WarningRecord::message);
}

// The functions that the warnings written since a mark name.
inline std::vector<std::string> warningFunctionsSince(std::size_t from)
{
    return warningFieldSince(from, &olta::sandbox::WarningRecord::function);
}

} // namespace kest::test
