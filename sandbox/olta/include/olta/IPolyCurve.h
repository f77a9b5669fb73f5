#pragma once
// A chain of straight pieces through points in a plane; closed when its last point is its first.
#include <olta/OwnerPtr.h>
#include <olta/Vector2d.h>
#include <olta/Vector3d.h>

#include <vector>

namespace olta {

class IPolyCurve {
public:
    static OwnerPtr<IPolyCurve> Create(const std::vector<Vector2d>& points);
    virtual ~IPolyCurve() = default;

    virtual const std::vector<Vector2d>& GetPoints() const = 0;
    // At least three distinct points and the last one equal to the first.
    virtual bool IsClosed() const = 0;
};

} // namespace olta
