#pragma once
#include <string>

namespace olta {

namespace BehaviorConfigRecordNames {
inline const std::wstring ProductType = L"ProductType";
}
namespace ProductTypeRecordValues {
inline const std::wstring InHourseMode = L"InHourseMode";
}

// The product's behaviour configuration: named records with text values.
class IBehaviorConfig {
public:
    // Empty when the record is not configured.
    static std::wstring GetConfigRecordValueAsString(const std::wstring& recordName);
};

} // namespace olta
