#pragma once
// What the tools, the canvas buttons, the message boards and the hot keys record, and their switches; read
// through <kest/sandbox/Tools.h>. Private to the framework sandbox.
#include <kest/sandbox/Tools.h>
#include <olta/sandbox/RecordLimit.h>

#include <vector>

namespace kest::sandbox::detail {

struct ToolsState {
    std::vector<ExecutingMark> executingMarks;
    olta::sandbox::NumberedRecords<MessageBoardRecord> messageBoards;  // answered when they close
    std::vector<std::wstring> okCancelButtonCalls;
    int hotkeyPromptResets = 0;
    bool absent[5] = {false, false, false, false, false};
};

// Never destroyed, like the rest of the framework's state.
ToolsState& toolsState();

inline bool isAbsent(Singleton singleton)
{
    return toolsState().absent[static_cast<int>(singleton)];
}

} // namespace kest::sandbox::detail
