#pragma once
// What the drop-down tests report of a pick. Internal to the library.
#include <kest/Item.h>

#include <string>

namespace kest_test::detail {

// " index <index> item content is <caption>"; an entry that is missing or shows nothing gives an empty caption.
inline std::wstring pickReport(int index, const kest::Item* entry)
{
    const std::wstring caption = entry && entry->m_info ? entry->m_info->caption() : std::wstring();
    return L" index " + std::to_wstring(index) + L" item content is " + caption;
}

} // namespace kest_test::detail
