#pragma once
// What the colour picker and the font loading record, and their switch; read through <kest/sandbox/Pickers.h>.
// Private to the framework sandbox.
#include <kest/sandbox/Pickers.h>

namespace kest::sandbox::detail {

struct PickersState {
    BoundedRecords<ColorPickerShow> colorPickerShows{256};
    BoundedRecords<CustomizeFont> customizeFonts{256};
    bool colorPickerAbsent = false;
};

// Never destroyed, like the rest of the framework's state.
PickersState& pickersState();

// Clears the records and the switch, and closes an open picker.
void resetPickers();

} // namespace kest::sandbox::detail
