#pragma once
#include <cstdint>

namespace kest {

// How a form was left: submitted through its first footer button and accepted, or any other way.
enum class FormAction : std::int32_t { Submit = 0, Cancel = 1 };

} // namespace kest
