#pragma once

namespace host {

// The library's preference command and the editor's edit-mode commands, registered with the platform by id.
void registerToolCommands();

// The workspaces of the title bar and the tool buttons of the main toolbar: the preference dialog and the
// edit mode's commit and cancel tools in every workspace, the sample edit mode in "修改". The tools show
// what their commands can do at once.
void placeTools();

} // namespace host
