#pragma once
#include <olta/ICommand.h>

namespace host {

// The host's own commands: "zvNewProjectCmd" and "zvOpenProjectCmd" open the sample project,
// "dovCloseApplication" ends the application. A modified project asks before it closes.
void registerProjectCommands();

} // namespace host
