#pragma once
// What a model view is made with and what its presets set. Part of <olta/sandbox/Control.h>.
#include <olta/Vector3d.h>
#include <vector>

namespace olta::sandbox {

struct PresetNumber {
    int number = 0;  // 1 to 4, as ApplyPresetNumber1 to ApplyPresetNumber4
    double value = 0.0;
    bool relative = false;  // the flag of numbers 1 and 2
    friend bool operator==(const PresetNumber& a, const PresetNumber& b)
    {
        return a.number == b.number && a.value == b.value && a.relative == b.relative;
    }
};

struct ModelViewShape {
    Vector3d direction;
    Vector3d origin;
    Vector3d right;
    Vector3d up;
    int options = 0;
    std::vector<PresetNumber> presets;  // in the order they were applied
};

} // namespace olta::sandbox
