#pragma once

namespace host {

// The editor's edit modes and their commands. At most one edit mode runs, in the document that was current
// when it began. The agent commands "jaqCmdAgentCommitEditMode" and "jaqCmdAgentCancelEditMode" (the
// library's commit and cancel tools) end it, and are unavailable while none runs; a document that closes
// ends its edit mode. The host's own sample edit mode ("HostSampleEditModeCmd") is available while a
// document is current; committing it modifies the document.
void registerEditModeCommands();

} // namespace host
