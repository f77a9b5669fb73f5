/*
 * Wraps a 64-bit number as a type of its own that can be compared, ordered and hashed, so it works
 * as a key in ordered and unordered containers.
 */
#pragma once
#include <cstdint>
#include <functional>

namespace olta {

class ElementId {
public:
    constexpr ElementId() = default;
    constexpr explicit ElementId(std::int64_t id) : m_id(id) {}
    constexpr std::int64_t AsInt64() const { return m_id; }
    // Zero is a valid id; a negative number is not, whether it is the default -1 or, say, -5.
    constexpr bool IsValid() const { return m_id >= 0; }
    friend constexpr bool operator==(ElementId a, ElementId b) { return a.m_id == b.m_id; }
    friend constexpr bool operator!=(ElementId a, ElementId b) { return a.m_id != b.m_id; }
    friend constexpr bool operator<(ElementId a, ElementId b) { return a.m_id < b.m_id; }

    static const ElementId InvalidID;

private:
    std::int64_t m_id = -1;
};

} // namespace olta

template <>
struct std::hash<olta::ElementId> {
    std::size_t operator()(olta::ElementId id) const noexcept { return std::hash<std::int64_t>()(id.AsInt64()); }
};
