#pragma once
#include <olta/ICommand.h>

namespace host {

// The host's own project commands: "zvNewProjectCmd" and "zvOpenProjectCmd" open the sample project.
void registerProjectCommands();

} // namespace host
