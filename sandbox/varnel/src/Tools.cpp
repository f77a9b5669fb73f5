/*
 * Reads back what the framework has recorded, and works its tools and message boards as clicks
 * would. Records and switches sit in one ToolsState made on first use; the record lists are
 * answered by reference, so a caller sees later changes and loses the contents at resetTools().
 * Tools are reached by id through the ToolDefinitionManager and their ButtonControl, boards
 * through the object names of their buttons.
 */
#include <kest/sandbox/Tools.h>

#include "ToolsState.h"

#include <QDialog>
#include <QPushButton>

#include <algorithm>

namespace kest::sandbox {

namespace detail {

ToolsState& toolsState()
{
    static auto* const s_state = new ToolsState();
    return *s_state;
}

} // namespace detail

const std::vector<ExecutingMark>& executingMarks()
{
    return detail::toolsState().executingMarks;
}

// Replays the marks in order: a start appends the command, an end takes away its latest start.
// Starts of A, B and A with one end of A leave A, B. An end without a start changes nothing.
std::vector<std::wstring> executingCommands()
{
    std::vector<std::wstring> running;
    for (const ExecutingMark& mark : detail::toolsState().executingMarks) {
        if (mark.executing) {
            running.push_back(mark.commandId);
        } else {
            auto it = std::find(running.rbegin(), running.rend(), mark.commandId);
            // The base of a reverse iterator lies one element behind it, hence the step: for the
            // last of three elements, base() is end(), and after the step it is index 2, the one
            // to erase.
            if (it != running.rend())
                running.erase(std::next(it).base());
        }
    }
    return running;
}

const std::vector<MessageBoardRecord>& messageBoards()
{
    return detail::toolsState().messageBoards.records;
}

const std::vector<std::wstring>& okCancelButtonCalls()
{
    return detail::toolsState().okCancelButtonCalls;
}

int hotkeyPromptResets()
{
    return detail::toolsState().hotkeyPromptResets;
}

namespace {

bool clickBoardButton(MessageBoard& board, const QString& objectName)
{
    QDialog* dialog = board.qtWidget();
    auto* button = dialog ? dialog->findChild<QPushButton*>(objectName) : nullptr;
    // Asks isHidden() rather than isVisible(), so that a hidden dialog does not by itself rule out
    // its buttons.
    if (!button || button->isHidden())
        return false;
    button->click();
    return true;
}

} // namespace

bool pressMessageBoardButton(MessageBoard& board, int index)
{
    return clickBoardButton(board, QStringLiteral("kest.MessageBoard.button%1").arg(index));
}

bool closeMessageBoard(MessageBoard& board)
{
    return clickBoardButton(board, QStringLiteral("kest.MessageBoard.close"));
}

// Null for an unknown id and for a tool that is neither of the two kinds below. The control stays
// owned by its tool and goes with it.
ButtonControl* buttonControlOf(const std::wstring& toolId)
{
    ToolDefinition* tool = ToolDefinitionManager::get()->toolDefinitionBy(toolId);
    if (!tool)
        return nullptr;
    if (auto* button = static_cast<ButtonToolDefinition*>(tool->QueryObject(ButtonToolDefinition::ClassType())))
        return button->buttonControl();
    if (auto* menu =
            static_cast<DropdownMenuToolDefinition*>(tool->QueryObject(DropdownMenuToolDefinition::ClassType())))
        return menu->buttonControl();
    return nullptr;
}

bool clickTool(const std::wstring& toolId)
{
    ButtonControl* control = buttonControlOf(toolId);
    return control && control->click();
}

bool clickTool(const std::wstring& toolId, Item* sender)
{
    ButtonControl* control = buttonControlOf(toolId);
    if (!control)
        return false;
    // A named object, so that it lives until the click has returned; an unnamed temporary would be
    // gone before the handlers run.
    CurrentItemEvent event(sender);
    return control->click();
}

void setAbsent(Singleton singleton, bool absent)
{
    // The enum's value is the index, so a new Singleton needs a place in the array too.
    detail::toolsState().absent[static_cast<int>(singleton)] = absent;
}

void resetTools()
{
    detail::ToolsState& state = detail::toolsState();
    state.executingMarks.clear();
    state.messageBoards.clear();
    state.okCancelButtonCalls.clear();
    state.hotkeyPromptResets = 0;
    std::fill(std::begin(state.absent), std::end(state.absent), false);
    // The tools stay registered and keep their checked and selected states; only their journals
    // are switched on again. A dropdown tool handles both a button and a menu, and the cast picks
    // its button side.
    for (ToolDefinition* tool : ToolDefinitionManager::get()->toolDefinitions()) {
        if (auto* button = static_cast<ButtonToolDefinition*>(tool->QueryObject(ButtonToolDefinition::ClassType())))
            button->setJournalEnabled(true);
        else if (auto* menu = static_cast<DropdownMenuToolDefinition*>(
                     tool->QueryObject(DropdownMenuToolDefinition::ClassType())))
            static_cast<IButtonControlHandler*>(menu)->setJournalEnabled(true);
    }
}

} // namespace kest::sandbox
