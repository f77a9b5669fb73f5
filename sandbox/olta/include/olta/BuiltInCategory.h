#pragma once
// The platform's built-in element categories.
#include <olta/UniIdentity.h>

namespace olta {

struct BuiltInCategoryUniIdentities {
    // Constant-initialised, so that static objects of a library may use them while it loads.
    static constexpr UniIdentity BICU_MODEL_VIEW{UniIdentity::BuiltIn, 1};
    static constexpr UniIdentity BICU_HATCH_PATTERN{UniIdentity::BuiltIn, 2};
    static constexpr UniIdentity BICU_GRAPHICS_STYLE{UniIdentity::BuiltIn, 3};
    static constexpr UniIdentity BICU_LINE_TYPE{UniIdentity::BuiltIn, 20};
};

} // namespace olta
