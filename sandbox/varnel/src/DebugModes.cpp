/*
 * Defines one debug mode at namespace scope, constructed during static initialisation with its
 * name, texts and group value 0.
 */
#include <kest/DebugModes.h>

namespace olta {

DebugMode DEBUG_MODE_Family_RecordQtCanvasKeyReleaseEvent(
    L"Family_RecordQtCanvasKeyReleaseEvent", L"Record the canvas's key releases",
    static_cast<DebugModeGroup::EnDebugModeGroupType>(0), L"Varnel", L"2026-12-27",
    L"On: the journal takes the canvas's key releases, and tool clicks are not recorded as commands.");

} // namespace olta
