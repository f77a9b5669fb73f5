#pragma once
// A plane region bounded by closed poly-curves (its loops).
#include <olta/IPolyCurve.h>
#include <olta/OwnerPtr.h>

namespace olta {

class IPolygon {
public:
    static OwnerPtr<IPolygon> Create();
    virtual ~IPolygon() = default;

    // The polygon owns the loop from now on; false (taking nothing) for an empty owner.
    virtual bool AddPolyCurve(OwnerPtr<IPolyCurve> loop) = 0;
    virtual int GetPolyCurveCount() const = 0;
    // Null for an index out of range.
    virtual const IPolyCurve* GetPolyCurve(int index) const = 0;
};

} // namespace olta
