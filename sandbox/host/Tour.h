#pragma once
#include <QString>

namespace host {

// Drives the editor through its first steps and writes a picture of each into the directory.
// Answers the process's exit code.
int runTour(const QString& directory);

} // namespace host
