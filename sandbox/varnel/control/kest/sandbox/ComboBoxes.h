#pragma once
// Test and host control of the framework's editable combo boxes. The library never includes this header.
#include <kest/LineEditComboBox.h>

#include <string>

namespace kest::sandbox {

// The user types a whole new text into the box's real line edit and presses Return. False when the box has
// no widget.
bool enterText(LineEditComboBox* combo, const std::wstring& text);

} // namespace kest::sandbox
