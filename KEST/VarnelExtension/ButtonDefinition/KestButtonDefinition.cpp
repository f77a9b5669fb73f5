/*
 * Ties a toolbar button to a platform command that is looked up by id at the moment of use. A
 * click finds the command, writes it to the journal, lets the owning definition's hook fill the
 * parameters, and then sends the command while it is marked as executing. The refresh pass looks
 * the same command up again and copies its visibility, enabled state and running state to the
 * control. The public class holds the implementation object, which points back to it through
 * m_owner so that a click can reach the virtual hook.
 */
#include "KestButtonDefinition.h"

#include "KestDebug.h"

#include <kest/DebugModes.h>
#include <kest/ItemEvent.h>
#include <kest/MessageBoard.h>
#include <kest/ToolDefinition.h>
#include <kest/Utility.h>
#include <olta/ICommand.h>
#include <olta/Journal.h>

#include <string>
#include <vector>

namespace kest {

namespace {

std::wstring textOf(const wchar_t* text)
{
    // A null text becomes an empty string, since building a std::wstring from a null pointer is
    // undefined.
    return text ? std::wstring(text) : std::wstring();
}

// The key of the toolbar that holds the item the user acted on, while the framework dispatches an item event.
const olta::UniqueString* clickLocation()
{
    ItemEvent* event = ItemEvent::current();
    Item* sender = event ? event->sender() : nullptr;
    // Null when no item event is being dispatched or the event has no sender.
    return sender ? sender->root()->key() : nullptr;
}

// Clears the executing mark however the launch ends.
class ExecutingMark {
public:
    explicit ExecutingMark(std::wstring commandId) : m_commandId(std::move(commandId))
    {
        Utility::setExecutingCommand(m_commandId, true, nullptr);
    }
    // The location is read when the launch ends, not when it starts, so it is null if no item
    // event is current by then.
    ~ExecutingMark() { Utility::setExecutingCommand(m_commandId, false, clickLocation()); }
    ExecutingMark(const ExecutingMark&) = delete;
    ExecutingMark& operator=(const ExecutingMark&) = delete;

private:
    std::wstring m_commandId;
};

} // namespace

// Defined here only: the definition's header names it for its owner pointer, nothing else does.
class KestButtonDefinitionImpl : public ButtonToolDefinition {
public:
    KestButtonDefinitionImpl(const wchar_t* id, bool checkable, Info info, Info checkedInfo, bool checked,
                             bool withoutCommand)
        : ButtonToolDefinition(textOf(id), checkable, std::move(info), std::move(checkedInfo), checked),
          m_withoutCommand(withoutCommand)
    {
    }

    void onRefreshStatus() override;
    void onClicked() override;

    std::wstring m_overriddenCommandId;
    // Set by the owner's constructor once this object exists, hence null for a short while; a
    // click tests it before calling the hook.
    KestButtonDefinition* m_owner = nullptr;
    bool m_withoutCommand;

private:
    const std::wstring& effectiveCommandId() const
    {
        // Launch and refresh both take the id from here, so an override switches them together:
        // with id "A" and override "B" both use "B", and after an override with an empty id both
        // use "A" again.
        return m_overriddenCommandId.empty() ? id() : m_overriddenCommandId;
    }
    // False when the record could not be made: the click ends there.
    bool recordInJournal(const olta::ICommand& command) const;
};

void KestButtonDefinitionImpl::onClicked()
{
    olta::ICommandManager* commands = nullptr;
    std::wstring commandId;
    // A button without command skips the lookup and the journal; commands then stays null, and the
    // return after the hook comes before its use.
    if (!m_withoutCommand) {
        commands = olta::ICommandManager::Get();
        if (!commands) {
            KEST_WARN(L"pCommandManager为空");
            return;
        }
        olta::ICommand* command = commands->FindCommand(effectiveCommandId());
        if (!command) {
            MessageBoard board(KEST_TR(L"命令启动失败"), effectiveCommandId() + KEST_TR(L"命令没有实现!"),
                               {KEST_TR(L"确定")}, 0);
            board.popup(300, 150, 0);
            return;
        }
        // The record is made before the hook runs, so it is given the command's id and none of the
        // parameters the hook adds.
        if (!recordInJournal(*command)) {
            KEST_WARN(L"CREATE_JOURNAL_DATA(IJournalCommandData, JOURNAL_COMMAND_DATA)返回空指针");
            return;
        }
        // The command's own id, taken now: the hook below may unregister the command.
        commandId = command->GetCommandId();
    }

    olta::CommandParameters parameters;
    // Without a current event or a sender the hook is skipped, but the command is still launched,
    // with an empty parameter set.
    if (ItemEvent* event = ItemEvent::current(); event && event->sender() && m_owner)
        m_owner->onPreClicked(event->sender()->root()->key(), parameters);
    if (m_withoutCommand)
        return;

    // Lives to the end of the function, so the send below runs inside the mark.
    ExecutingMark mark(commandId);
    commands->SendCommandWithParameters(commandId, parameters);
}

bool KestButtonDefinitionImpl::recordInJournal(const olta::ICommand& command) const
{
    // Nothing to record counts as success, or switching the journal off would stop the click.
    if (!isJournalEnabled() || olta::DEBUG_MODE_Family_RecordQtCanvasKeyReleaseEvent.IsEnabled())
        return true;
    olta::OwnerPtr<olta::IJournalCommandData> data = olta::IJournalCommandData::Create();
    if (!data)
        return false;
    data->SetCommandName(command.GetCommandId());
    // Both branches give the data away, so it must be filled completely before this point.
    if (command.HasCommandData())
        olta::JournalUtils::StartRecordCommand(std::move(data));
    else
        olta::JournalUtils::RecordCommand(std::move(data));
    return true;
}

void KestButtonDefinitionImpl::onRefreshStatus()
{
    std::wstring runningCommandId;
    // With no current action the id stays empty, and the comparison at the end then leaves a
    // button with a non-empty id unselected.
    if (olta::IAction* action = olta::IActionManager::CurrentAction())
        runningCommandId = action->GetCommandId();
    olta::ICommandManager* commands = olta::ICommandManager::Get();
    if (!commands) {
        KEST_WARN(L"pCommandManager为空");
        return;
    }
    olta::ICommand* command = commands->FindCommand(effectiveCommandId());
    // An id without a registered command leaves the control untouched and writes no warning,
    // whereas a click on it shows a message.
    if (!command)
        return;
    // The refresh pass is the framework's: a command that cannot say its state leaves the control as it was.
    bool visible = false;
    bool enabled = false;
    try {
        // Both answers are taken before the control is touched, so a throw from the second cannot
        // leave it half updated.
        visible = command->IsVisible();
        enabled = command->IsEnabled();
    } catch (...) {
        KEST_WARN(L"The state of the command " + effectiveCommandId() + L" is unknown" + detail::whatWasThrown());
        return;
    }
    ButtonControl* control = buttonControl();
    control->setVisible(visible);
    control->setEnabled(enabled);
    control->setSelected(effectiveCommandId() == runningCommandId);
}

KestButtonDefinition::KestButtonDefinition(const wchar_t* id, bool checkable, bool withoutCommand,
                                           const wchar_t* caption, const wchar_t* tooltip, const wchar_t* iconPath)
    : m_impl(olta::MakeOwner<KestButtonDefinitionImpl>(id, checkable,
                                                       Info(textOf(caption), textOf(tooltip), textOf(iconPath)),
                                                       Info(), false, withoutCommand))
{
    // The back pointer stays valid because the definition can be neither copied nor moved.
    m_impl->m_owner = this;
}

KestButtonDefinition::KestButtonDefinition(const wchar_t* id, bool checkable, bool withoutCommand,
                                           const wchar_t* caption, const wchar_t* tooltip, const wchar_t* iconPath,
                                           const wchar_t* checkedCaption, const wchar_t* checkedTooltip,
                                           const wchar_t* checkedIconPath, bool checked)
{
    Info checkedInfo(textOf(checkedCaption), textOf(checkedTooltip), textOf(checkedIconPath));
    m_impl = olta::MakeOwner<KestButtonDefinitionImpl>(id, checkable,
                                                       Info(textOf(caption), textOf(tooltip), textOf(iconPath)),
                                                       std::move(checkedInfo), checked, withoutCommand);
    m_impl->m_owner = this;
}

// Defined here, where the implementation class is complete, so that the owner pointer can destroy
// it.
KestButtonDefinition::~KestButtonDefinition() = default;

void KestButtonDefinition::overrideCommandId(const std::wstring& commandId)
{
    // A caller may hand back the very reference that overriddenCommandId returns; there is nothing
    // to copy then.
    if (&commandId != &m_impl->m_overriddenCommandId)
        m_impl->m_overriddenCommandId = commandId;
}

const std::wstring& KestButtonDefinition::overriddenCommandId() const
{
    return m_impl->m_overriddenCommandId;
}

// The default hook adds nothing, so a plain button launches its command with an empty parameter
// set.
void KestButtonDefinition::onPreClicked(const olta::UniqueString*, olta::CommandParameters&) {}

} // namespace kest
