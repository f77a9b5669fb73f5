#pragma once
#include <cstdint>

namespace kest {

// The side of a square icon, in pixels; any value is taken.
enum EIconSize : std::int32_t {
    eIconSize12 = 12,
    eIconSize16 = 16,
    eIconSize20 = 20,
    eIconSize24 = 24,
    eIconSize32 = 32,
};

} // namespace kest
