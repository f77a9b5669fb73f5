/*
 * Tells whether the application is silent, from a debug mode or a flag, and derives the running
 * executable's directory from Linux's /proc/self/exe link.
 */
#include "KestExtensionUtils.h"

#include "KestDebug.h"

#include <olta/DebugMode.h>

#include <QFile>
#include <string>
#include <unistd.h>
#include <vector>

namespace olta {
DebugMode DEBUG_MODE_Family_application_is_silent(L"Family_application_is_silent", L"设置程序处于静默模式",
                                                  static_cast<DebugModeGroup::EnDebugModeGroupType>(0),
                                                  kest::detail::warningAuthor, kest::detail::warningDate,
                                                  L"设置程序处于静默模式");
} // namespace olta

void InitializeAddin() {}
void UnInitializeAddin() {}

namespace kest {

namespace {
bool s_silent = false;
}

bool KestExtensionUtils::isApplicationSilent()
{
    // Either source is enough: setApplicationSilent(false) clears only the flag, not the debug
    // mode.
    return olta::DEBUG_MODE_Family_application_is_silent.IsEnabled() || s_silent;
}

void KestExtensionUtils::setApplicationSilent(bool silent)
{
    s_silent = silent;
}

std::wstring applicationDirectoryOf(const std::wstring& executablePath)
{
    const std::size_t last = executablePath.rfind(L'/');
    // For "/opt/app/run" the last slash is at index 8, so the first 9 characters, "/opt/app/", are
    // kept.
    return last == std::wstring::npos ? std::wstring() : executablePath.substr(0, last + 1);
}

std::wstring applicationDirectory()
{
    // The link's target may be of any length: grow the buffer until it holds it whole.
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        // readlink cuts a long target without an error and writes no terminator: a full buffer,
        // 256 of 256, may hold a cut path, so only a shorter length is accepted.
        if (static_cast<std::size_t>(length) < buffer.size())
            return applicationDirectoryOf(QFile::decodeName(QByteArray(buffer.data(), int(length))).toStdWString());
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace kest
