#pragma once
#include <cstdint>

namespace olta {

// A 128-bit identity of the platform's kinds (categories, parameter groups). The default one is the null
// identity; Create makes one that no other identity of the process equals.
class UniIdentity {
public:
    constexpr UniIdentity() = default;
    static UniIdentity Create();

    // The high word of the platform's built-in identities; Create never makes one of them.
    static constexpr std::uint64_t BuiltIn = 2;
    constexpr UniIdentity(std::uint64_t high, std::uint64_t low) : m_high(high), m_low(low) {}

    friend bool operator==(const UniIdentity& a, const UniIdentity& b)
    {
        return a.m_high == b.m_high && a.m_low == b.m_low;
    }
    friend bool operator!=(const UniIdentity& a, const UniIdentity& b) { return !(a == b); }
    friend bool operator<(const UniIdentity& a, const UniIdentity& b)
    {
        return a.m_high != b.m_high ? a.m_high < b.m_high : a.m_low < b.m_low;
    }

private:
    std::uint64_t m_high = 0;
    std::uint64_t m_low = 0;
};

} // namespace olta
