#pragma once
// Fill (hatch) patterns: the pattern element's object and the data that draws it.
#include <olta/IPolygon.h>
#include <olta/Vector2d.h>
#include <olta/Vector3d.h>
#include <olta/WeakReferenceable.h>

#include <string>
#include <vector>

namespace olta {

class IFillPatternData {
public:
    virtual ~IFillPatternData() = default;
    virtual std::wstring GetName() const = 0;
    // Cuts the pattern's lines and fills to the region at the scale (the pattern's own lengths times the scale,
    // in the region's units) and appends what shows: every three triangle entries one filled triangle, every two
    // line entries one segment, every point entry one dot (Z is 0). False, appending nothing, when the pattern
    // cannot be cut there: no region, no closed loop, a scale not above 0, or more pieces than the platform cuts.
    virtual bool Discretize(const IPolygon* region, double scale, std::vector<Vector3d>& triangles,
                            std::vector<Vector3d>& lines, std::vector<Vector3d>& points) const = 0;
};

// The object a hatch-pattern element carries (IGenericElement::GetExternalObject).
class IFillPattern : public IObject {
public:
    static const char* ClassType();
    const char* ObjectKind() const override;
    void* QueryObject(const char* kind) const override;

    // Null when the pattern has no data.
    virtual const IFillPatternData* GetFillPatternData() const = 0;
};

} // namespace olta
