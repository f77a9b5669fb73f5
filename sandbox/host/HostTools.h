#pragma once

namespace host {

// The library's commands and the host's sample edit mode, registered with the platform by id.
void registerToolCommands();

// The workspaces of the title bar and the tool buttons of the main toolbar: the preference dialog, the sample
// edit mode and the edit mode's commit and cancel tools.
void placeTools();

} // namespace host
