#pragma once
// How the item widgets tell an item's bound input control what the user did. Private to the framework
// sandbox.
#include <kest/InputControl.h>

namespace kest::detail {

class InputDispatch {
public:
    // Tells the control bound to the item (if any) of the pick or the click, under the item event current now;
    // a failing control leaves a warning. Answers whether the item still exists afterwards.
    static bool picked(InputControlAdpatation& adaptation, int index);
    static bool clicked(InputControlAdpatation& adaptation);
};

} // namespace kest::detail
