#pragma once

namespace kest {

class Utility {
public:
    // The refresh pass: every tool mirrors the state of its command.
    static void refreshStatus();
};

} // namespace kest
