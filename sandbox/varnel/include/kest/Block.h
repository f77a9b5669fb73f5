#pragma once
// A row of items side by side, such as the value of a name-value pair that holds several controls.
#include <kest/Item.h>

namespace kest {

class Block : public Item {
public:
    static constexpr std::uint8_t Type = 8;

    explicit Block(Item* parent);
    bool onIsA(std::uint8_t type) const override;
};

} // namespace kest
