#pragma once
#include "VarnelExtensionExport.h"

#include <olta/OwnerPtr.h>

namespace kest {

// The host's payload of a dialog-button cell of the view-template table: whatever its dialog edits.
class VARNELEXTENSION_EXPORT KestTableCellCustomData {
public:
    virtual ~KestTableCellCustomData();
    // A new copy of the payload: copied cells never share one.
    virtual olta::OwnerPtr<KestTableCellCustomData> clone() const = 0;

protected:
    KestTableCellCustomData() = default;
    KestTableCellCustomData(const KestTableCellCustomData&) = default;
    KestTableCellCustomData& operator=(const KestTableCellCustomData&) = default;
};

} // namespace kest
