// The command manager, the commands the tests and the host make, and the current action.
#include "SandboxState.h"

#include <olta/ICommand.h>

namespace olta {

CommandBase::CommandBase(const std::wstring& commandId, bool isRepeatable)
    : m_commandId(commandId), m_isRepeatable(isRepeatable)
{
}

// The base does nothing and returns an empty owner, which the manager takes as no new action.
OwnerPtr<IAction> CommandBase::ExecuteCommand(const CommandParameters&) { return {}; }

// Borrowed: the pointer holds until the current action is replaced, and is null when there is
// none.
IAction* IActionManager::CurrentAction() { return sandbox::detail::state().currentAction.get(); }

namespace {

using sandbox::CommandCall;
using sandbox::detail::keep;
using sandbox::detail::state;

// Owns the registered commands and runs them by id. Lookups and sends made through the interface
// leave a record; the private find does not.
class CommandManager final : public ICommandManager {
public:
    ICommand* FindCommand(const std::wstring& commandId) override
    {
        ICommand* command = find(commandId);
        // A failed lookup is recorded too; the last field tells whether the command was there.
        keep(state().commandCalls, CommandCall{CommandCall::Kind::Find, commandId, {}, command != nullptr});
        return command;
    }
    bool SendCommand(const std::wstring& commandId) override
    {
        return send(CommandCall::Kind::Send, commandId, {});
    }
    bool SendCommandWithParameters(const std::wstring& commandId, const CommandParameters& parameters) override
    {
        return send(CommandCall::Kind::SendWithParameters, commandId, parameters);
    }
    bool RegisterCommand(OwnerPtr<ICommand> command) override
    {
        // Ids are unique: a null command or a taken id is refused, and the refused command is
        // destroyed with the parameter.
        if (!command || find(command->GetCommandId()))
            return false;
        m_commands.push_back(std::move(command));
        return true;
    }
    bool UnregisterCommand(const std::wstring& commandId) override
    {
        for (auto it = m_commands.begin(); it != m_commands.end(); ++it) {
            if ((*it)->GetCommandId() == commandId) {
                // Ownership leaves the slot first, so the erase removes only an empty owner and
                // cannot destroy a command that is still running.
                retire(std::move(*it));
                m_commands.erase(it);
                return true;
            }
        }
        return false;
    }

    void unregisterAll()
    {
        // The list is taken out before any command is destroyed, so a command's destructor that
        // calls the manager does not disturb this loop.
        std::vector<OwnerPtr<ICommand>> commands = std::move(m_commands);
        m_commands.clear();
        for (OwnerPtr<ICommand>& command : commands)
            retire(std::move(command));
    }

private:
    ICommand* find(const std::wstring& commandId) const
    {
        for (const OwnerPtr<ICommand>& command : m_commands) {
            if (command->GetCommandId() == commandId)
                return command.get();
        }
        return nullptr;
    }

    // Records the attempt, then checks, then runs. A disabled command leaves an entry in
    // commandCalls with found true, none in commandsExecuted, and the result is false.
    bool send(CommandCall::Kind kind, const std::wstring& commandId, const CommandParameters& parameters)
    {
        ICommand* command = find(commandId);
        keep(state().commandCalls, CommandCall{kind, commandId, parameters, command != nullptr});
        if (!command || !command->IsEnabled())
            return false;
        // Written before the command runs, so a command that sends another one stands ahead of it
        // in the list.
        keep(state().commandsExecuted, CommandCall{kind, commandId, parameters, true});
        // Must exist before the command runs: it makes retire keep an unregistered command alive
        // until the call has returned.
        Running running(*this);
        OwnerPtr<IAction> action = command->ExecuteCommand(parameters);
        // An empty result leaves the current action as it was; true means that the command ran,
        // not that it made an action.
        if (action)
            state().currentAction = std::move(action);
        return true;
    }

    // A command unregistered while any command runs (itself, say) is destroyed once the outermost one returns.
    void retire(OwnerPtr<ICommand> command)
    {
        // With nothing running, the parameter goes out of scope here and destroys the command at
        // once.
        if (m_running > 0)
            m_retired.push_back(std::move(command));
    }

    // Counts nested runs. A command that sends another takes the count 1, 2, 1, 0, and the retired
    // commands are destroyed at 0.
    class Running {
    public:
        explicit Running(CommandManager& manager) : m_manager(manager) { ++m_manager.m_running; }
        ~Running()
        {
            if (--m_manager.m_running == 0)
                m_manager.m_retired.clear();
        }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        CommandManager& m_manager;
    };

    std::vector<OwnerPtr<ICommand>> m_commands;  // registration order
    std::vector<OwnerPtr<ICommand>> m_retired;
    int m_running = 0;
};

// Made on first use and never deleted, so it can still be called while static objects are
// destroyed at exit.
CommandManager& commandManager()
{
    static auto* s_manager = new CommandManager;
    return *s_manager;
}

} // namespace

ICommandManager* ICommandManager::Get()
{
    // The switch affects this accessor alone; registerCommand and unregisterAllCommands reach the
    // manager directly.
    return sandbox::detail::serviceAbsent(sandbox::Service::CommandManager) ? nullptr : &commandManager();
}

namespace sandbox {

FunctionCommand::FunctionCommand(const std::wstring& id, Body body) : CommandBase(id, false), m_body(std::move(body)) {}

OwnerPtr<IAction> FunctionCommand::ExecuteCommand(const CommandParameters& parameters)
{
    // An empty body is allowed: the command then runs, does nothing and yields no action.
    return m_body ? m_body(parameters) : OwnerPtr<IAction>();
}

FunctionCommand* registerCommand(const std::wstring& id, FunctionCommand::Body body)
{
    auto command = MakeOwner<FunctionCommand>(id, std::move(body));
    // Taken before the move, which empties the owner. The manager owns the command, so the pointer
    // ends with its unregistration; a refused id gives null.
    FunctionCommand* registered = command.get();
    return commandManager().RegisterCommand(std::move(command)) ? registered : nullptr;
}

// Null is accepted and clears the action; the previous one is destroyed by the assignment.
void setCurrentAction(OwnerPtr<IAction> action) { detail::state().currentAction = std::move(action); }

namespace detail {
void unregisterAllCommands() { commandManager().unregisterAll(); }
} // namespace detail

} // namespace sandbox
} // namespace olta
