#pragma once
// Makes an item of a kind under a parent: what name-value pairs make their values with, and ButtonEx::make its
// buttons. Private to the framework sandbox.
#include <kest/Item.h>

#include <cstdint>

namespace kest::detail {

// Empty for a kind that is not made this way (roots, pairs, the progress display, unknown kinds).
olta::OwnerPtr<Item> makeItem(std::uint8_t kind, Item* parent);

} // namespace kest::detail
