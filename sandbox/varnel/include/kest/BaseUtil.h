#pragma once
#include <kest/Color.h>

namespace kest {

class BaseUtil {
public:
    // The user's theme: 1 dark, 0 light.
    static int currentTheme();
};

} // namespace kest
