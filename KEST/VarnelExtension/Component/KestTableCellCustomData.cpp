#include "KestTableCellCustomData.h"

namespace kest {

KestTableCellCustomData::~KestTableCellCustomData() = default;

} // namespace kest
