/*
 * Both public functions pass a shared helper a lambda with their own platform call, so the manager
 * check and the exception barrier stand in one place.
 */
#include "KestCommandCall.h"

#include "KestDebug.h"

namespace kest::detail {

namespace {

// The callable runs before this returns and is not kept, so the callers' lambdas may capture their
// arguments by reference.
template <class Send>
void send(const char* caller, const std::wstring& commandId, Send sendThrough)
{
    olta::ICommandManager* commands = olta::ICommandManager::Get();
    if (!commands) {
        KEST_WARN_AS(caller, L"pCommandManager为空");
        return;
    }
    try {
        sendThrough(*commands);
    } catch (...) {
        KEST_WARN_AS(caller, L"The command " + commandId + L" failed" + whatWasThrown());
    }
}

} // namespace

void sendCommand(const char* caller, const std::wstring& commandId)
{
    send(caller, commandId, [&](olta::ICommandManager& commands) { commands.SendCommand(commandId); });
}

void sendCommandWithParameters(const char* caller, const std::wstring& commandId,
                               const olta::CommandParameters& parameters)
{
    send(caller, commandId,
         [&](olta::ICommandManager& commands) { commands.SendCommandWithParameters(commandId, parameters); });
}

} // namespace kest::detail
