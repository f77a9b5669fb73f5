#pragma once
// User data that an add-in stores on items of a property palette: which element, which kind of row and which
// parameter an item stands for.
#include <olta/ElementId.h>

#include <cstdint>

namespace kest {

struct ItemInfo {
    ItemInfo() = default;
    ItemInfo(olta::ElementId elementId, std::uint8_t flag, std::int32_t id)
        : m_elementId(elementId), m_flag(flag), m_id(id) {}

    olta::ElementId m_elementId;
    std::uint8_t m_flag = 0;  // 1 a list row, 0 a button or a text row
    std::int32_t m_id = 0;    // the displayed parameter
};

} // namespace kest
