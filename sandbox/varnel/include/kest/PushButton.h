/*
 * Declares the ButtonEx item that carries type number 3 for onIsA checks.
 */
#pragma once
#include <kest/ButtonEx.h>

namespace kest {

class PushButton : public ButtonEx {
public:
    static constexpr std::uint8_t Type = 3;

    explicit PushButton(Item* parent);
    bool onIsA(std::uint8_t type) const override;
};

} // namespace kest
