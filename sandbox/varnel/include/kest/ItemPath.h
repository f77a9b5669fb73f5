#pragma once
// Where an item sits in its tree (Item::path): the key of the tree's root, then, level by level down to the
// item, its place among its parent's children (from 0). An item not yet handed to its parent takes -1 there.
#include <string>
#include <utility>
#include <vector>

namespace kest {

class ItemPath {
public:
    ItemPath() = default;
    explicit ItemPath(std::vector<std::string> segments) : m_segments(std::move(segments)) {}

    // The root's key first (empty for a root without one).
    const std::vector<std::string>& segments() const { return m_segments; }
    // The segments joined by "/": "Palette" for the root keyed so, "Palette/2/0" for the first child of its
    // third child.
    std::string str() const;

    friend bool operator==(const ItemPath& x, const ItemPath& y) { return x.m_segments == y.m_segments; }
    friend bool operator!=(const ItemPath& x, const ItemPath& y) { return !(x == y); }

private:
    std::vector<std::string> m_segments;
};

} // namespace kest
