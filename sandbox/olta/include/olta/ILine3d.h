#pragma once
// A straight line segment of model space.
#include <olta/OwnerPtr.h>
#include <olta/Vector3d.h>

namespace olta {

class ILine3d {
public:
    virtual ~ILine3d() = default;
    // The segment from start to end (both may be the same point).
    static OwnerPtr<ILine3d> Create(const Vector3d& start, const Vector3d& end);

    virtual Vector3d GetStartPoint() const = 0;
    virtual Vector3d GetEndPoint() const = 0;
    virtual double GetLength() const = 0;
};

} // namespace olta
