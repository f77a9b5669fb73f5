#pragma once
// A tree of controls keyed by an interned name; a QtToolbar shows it.
#include <kest/RootItem.h>

namespace kest {

class Toolbar : public RootItem {
public:
    static constexpr std::uint8_t Type = 13;

    explicit Toolbar(const olta::UniqueString* key);
    bool onIsA(std::uint8_t type) const override;
};

} // namespace kest
