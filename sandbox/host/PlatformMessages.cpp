/*
 * Puts a filter in front of Qt's message handler and passes on what it does not drop.
 */
#include "PlatformMessages.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

namespace host {

namespace {

QtMessageHandler s_next = nullptr;

bool isKnownPlatformMessage(const QString& message)
{
    return QGuiApplication::platformName() == QLatin1String("offscreen") &&
           message.startsWith(QLatin1String("This plugin does not support"));
}

void filter(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!isKnownPlatformMessage(message) && s_next)
        s_next(type, context, message);
}

} // namespace

void hideKnownPlatformMessages()
{
    // Installed once: a second install would return filter itself as s_next, and each forwarded
    // message would recurse endlessly.
    if (!s_next)
        s_next = qInstallMessageHandler(filter);
}

} // namespace host
