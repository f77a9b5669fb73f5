#pragma once
#include "VarnelExtensionExport.h"

#include <string>

namespace kest {

// The decimal text of a number, as a wide output stream writes it by default: a leading minus sign for
// negative values, no digit grouping.
VARNELEXTENSION_EXPORT std::wstring toWString(int value);

} // namespace kest
