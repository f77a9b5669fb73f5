#pragma once
// The geometry that a view draws of one element (a "grep"); add-ins only pass it along.
namespace olta {

class IGraphicsElementShape {
public:
    virtual ~IGraphicsElementShape() = default;
};

} // namespace olta
