#pragma once
#include <olta/OwnerPtr.h>
#include <map>
#include <string>
#include <vector>

namespace olta {

class CommandParameterValue {
public:
    CommandParameterValue() = default;
    explicit CommandParameterValue(std::wstring text) : m_text(std::move(text)) {}
    const std::wstring& AsString() const { return m_text; }
    friend bool operator==(const CommandParameterValue& a, const CommandParameterValue& b) { return a.m_text == b.m_text; }
    friend bool operator!=(const CommandParameterValue& a, const CommandParameterValue& b) { return !(a == b); }

private:
    std::wstring m_text;
};

using CommandParameters = std::map<std::wstring, CommandParameterValue>;

// A running action of the platform (an edit mode, a pick, a drawing tool).
class IAction {
public:
    virtual ~IAction() = default;
    virtual std::wstring GetCommandId() const = 0;
    // The prompt that the view shows while the action runs.
    virtual std::wstring GetTextForView() const = 0;
};

class IActionManager {
public:
    // The innermost running action, or null.
    static IAction* CurrentAction();
};

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual const std::wstring& GetCommandId() const = 0;
    virtual bool IsEnabled() const = 0;
    virtual bool IsVisible() const = 0;
    // An action that goes on after the command returned, or an empty owner.
    virtual OwnerPtr<IAction> ExecuteCommand(const CommandParameters& parameters) = 0;
    virtual bool HasCommandData() const = 0;
    virtual bool ShouldPopExistingActionsBeforeExecution() const = 0;
    virtual bool ShouldClearSelectionBeforeExecution() const = 0;
    virtual bool ShouldClearNotificationMessagesBeforeExecution() const = 0;
    virtual bool ShouldEnableTransactionBackupBeforeExecution() const = 0;
};

class CommandBase : public ICommand {
public:
    // The flag tells whether the command can be repeated by the platform's repeat-last-command.
    CommandBase(const std::wstring& commandId, bool isRepeatable);
    const std::wstring& GetCommandId() const override { return m_commandId; }
    bool IsEnabled() const override { return true; }
    bool IsVisible() const override { return true; }
    OwnerPtr<IAction> ExecuteCommand(const CommandParameters& parameters) override;
    bool HasCommandData() const override { return false; }
    bool ShouldPopExistingActionsBeforeExecution() const override { return true; }
    bool ShouldClearSelectionBeforeExecution() const override { return false; }
    bool ShouldClearNotificationMessagesBeforeExecution() const override { return true; }
    bool ShouldEnableTransactionBackupBeforeExecution() const override { return false; }
    bool IsRepeatable() const { return m_isRepeatable; }

private:
    std::wstring m_commandId;
    bool m_isRepeatable;
};

class ICommandManager {
public:
    static ICommandManager* Get();
    virtual ~ICommandManager() = default;
    // Null when no command has that id.
    virtual ICommand* FindCommand(const std::wstring& commandId) = 0;
    // Synchronous: the command has run when these return; false when it is unknown or disabled.
    virtual bool SendCommand(const std::wstring& commandId) = 0;
    virtual bool SendCommandWithParameters(const std::wstring& commandId, const CommandParameters& parameters) = 0;
    // Takes the command; false (and the command is destroyed) when its id is already registered.
    virtual bool RegisterCommand(OwnerPtr<ICommand> command) = 0;
    virtual bool UnregisterCommand(const std::wstring& commandId) = 0;
};

} // namespace olta
