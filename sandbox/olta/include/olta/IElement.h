#pragma once
// Elements of a document and the parameters they carry.
#include <olta/ElementId.h>
#include <olta/IParameterValueStorage.h>
#include <olta/OwnerPtr.h>
#include <olta/WeakReferenceable.h>
#include <string>

namespace olta {

class IDocument;

class IParameter {
public:
    virtual ~IParameter() = default;
    virtual std::wstring GetDisplayName() const = 0;
    // Null when the parameter holds no value; owned by the parameter.
    virtual const IParameterValueStorage* GetParameterValueStorage() const = 0;
};

class IElementParameters {
public:
    virtual ~IElementParameters() = default;
    // A parameter object of its own for the caller, or an empty owner when the element has no parameter
    // with that id.
    virtual OwnerPtr<IParameter> GetParameterById(int parameterId) const = 0;
};

class IElement : public IObject {
public:
    static const char* ClassType();
    const char* ObjectKind() const override;
    void* QueryObject(const char* kind) const override;

    virtual ElementId GetElementId() const = 0;
    // Null when the element belongs to no document.
    virtual IDocument* GetDocument() const = 0;
    // Null when the element has no parameters.
    virtual IElementParameters* GetElementParameters() = 0;
    virtual const IElementParameters* GetElementParameters() const = 0;
};

} // namespace olta
