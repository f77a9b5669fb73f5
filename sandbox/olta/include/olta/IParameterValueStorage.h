#pragma once
// The value a parameter holds, in a storage that knows its own kind.
#include <olta/OwnerPtr.h>
#include <olta/WeakReferenceable.h>
#include <string>

namespace olta {

class IParameterValueStorage : public IObject {
public:
    static const char* ClassType();
    const char* ObjectKind() const override;
    void* QueryObject(const char* kind) const override;

    // A new storage of the same kind holding the same value.
    virtual OwnerPtr<IParameterValueStorage> Clone() const = 0;
};

class IParameterValueString : public IParameterValueStorage {
public:
    static const char* ClassType();
    static OwnerPtr<IParameterValueString> Create(const std::wstring& value);
    const char* ObjectKind() const override;
    void* QueryObject(const char* kind) const override;

    virtual std::wstring GetValue() const = 0;
};

} // namespace olta
