#pragma once
// The framework's own developer switches.
#include <olta/DebugMode.h>

namespace olta {

// On: the canvas records key releases itself, so that the tools write no journal record of their clicks.
extern DebugMode DEBUG_MODE_Family_RecordQtCanvasKeyReleaseEvent;

} // namespace olta
