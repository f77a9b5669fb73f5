#include "KestCommandCall.h"

#include <olta/StringUtil.h>

#include <exception>

namespace kest::detail {

namespace {

void warn(const CallSite& caller, const std::wstring& message)
{
    olta::DebugMessageMgr::ShowDebugWarn(caller.file, caller.line, caller.function, message, warningAuthor,
                                         warningDate);
}

template <class Send>
void send(const CallSite& caller, const std::wstring& commandId, Send sendThrough)
{
    olta::ICommandManager* commands = olta::ICommandManager::Get();
    if (!commands) {
        warn(caller, L"pCommandManager为空");
        return;
    }
    try {
        sendThrough(*commands);
    } catch (const std::exception& error) {
        warn(caller, L"The command " + commandId + L" failed: " + olta::StringUtil::ToWString(error.what()));
    } catch (...) {
        warn(caller, L"The command " + commandId + L" failed");
    }
}

} // namespace

void sendCommand(const CallSite& caller, const std::wstring& commandId)
{
    send(caller, commandId, [&](olta::ICommandManager& commands) { commands.SendCommand(commandId); });
}

void sendCommandWithParameters(const CallSite& caller, const std::wstring& commandId,
                               const olta::CommandParameters& parameters)
{
    send(caller, commandId,
         [&](olta::ICommandManager& commands) { commands.SendCommandWithParameters(commandId, parameters); });
}

} // namespace kest::detail
