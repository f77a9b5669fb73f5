#pragma once
// An element that stands for an object of another kind (a hatch pattern's fill pattern, ...).
#include <olta/IElement.h>

namespace olta {

class IGenericElement : public IElement {
public:
    static const char* ClassType();
    const char* ObjectKind() const override;
    void* QueryObject(const char* kind) const override;

    // Null when the element carries no object.
    virtual IObject* GetExternalObject() const = 0;
};

} // namespace olta
