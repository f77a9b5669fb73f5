// Elements, their parameters and the parameters' value storages.
#include <olta/IDocument.h>
#include <olta/IElement.h>
#include <olta/IParameterValueStorage.h>
#include <olta/UniqueString.h>
#include <olta/sandbox/Elements.h>

#include <initializer_list>

namespace olta {

namespace {

// Equal names give the same address, which is what makes comparing kinds by pointer work.
const char* kindOf(const char* name) { return UniqueString::Find(name)->GetContent(); }

// The object itself for one of its own kinds; otherwise what the plain object answers.
template <class T>
void* answerFor(const T* object, const char* kind, std::initializer_list<const char*> kinds)
{
    // Compares addresses, so each entry must be an interned name. A null kind matches none and
    // ends as null in the plain object's answer too.
    for (const char* own : kinds) {
        if (kind && kind == own)
            return static_cast<void*>(const_cast<T*>(object));
    }
    // The qualified call skips virtual dispatch. A plain QueryObject call would land in the
    // override that called this function and recurse without end.
    return object->IObject::QueryObject(kind);
}

class ParameterValueString final : public IParameterValueString {
public:
    explicit ParameterValueString(std::wstring value) : m_value(std::move(value)) {}
    // The copy is a separate object with the same text, so its owner can outlive this one.
    OwnerPtr<IParameterValueStorage> Clone() const override { return IParameterValueString::Create(m_value); }
    std::wstring GetValue() const override { return m_value; }

private:
    std::wstring m_value;
};

// A snapshot of one parameter that owns its value storage. The storage may be null, and
// GetParameterValueStorage then returns null.
class Parameter final : public IParameter {
public:
    Parameter(std::wstring displayName, OwnerPtr<IParameterValueStorage> storage)
        : m_displayName(std::move(displayName)), m_storage(std::move(storage))
    {
    }
    std::wstring GetDisplayName() const override { return m_displayName; }
    // Borrowed: the storage goes when the parameter does, so a caller who needs it longer must
    // clone it.
    const IParameterValueStorage* GetParameterValueStorage() const override { return m_storage.get(); }

private:
    std::wstring m_displayName;
    OwnerPtr<IParameterValueStorage> m_storage;
};

} // namespace

const char* IParameterValueStorage::ClassType()
{
    // Interned once and then reused, so later calls need neither the registry nor its lock.
    static const char* s_type = kindOf("olta::IParameterValueStorage");
    return s_type;
}
const char* IParameterValueStorage::ObjectKind() const { return ClassType(); }
void* IParameterValueStorage::QueryObject(const char* kind) const { return answerFor(this, kind, {ClassType()}); }

const char* IParameterValueString::ClassType()
{
    static const char* s_type = kindOf("olta::IParameterValueString");
    return s_type;
}
const char* IParameterValueString::ObjectKind() const { return ClassType(); }
void* IParameterValueString::QueryObject(const char* kind) const
{
    // A string storage answers for its own kind, for the general storage kind and, through the
    // fallback, for IObject.
    return answerFor(this, kind, {ClassType(), IParameterValueStorage::ClassType()});
}

OwnerPtr<IParameterValueString> IParameterValueString::Create(const std::wstring& value)
{
    // The deleter is made for the interface type, so destroying the string relies on the virtual
    // destructor inherited from WeakReferenceable.
    return OwnerPtr<IParameterValueString>(new ParameterValueString(value));
}

const char* IElement::ClassType()
{
    static const char* s_type = kindOf("olta::IElement");
    return s_type;
}
const char* IElement::ObjectKind() const { return ClassType(); }

const char* IModelView::ClassType()
{
    static const char* s_type = kindOf("olta::IModelView");
    return s_type;
}
void* IElement::QueryObject(const char* kind) const { return answerFor(this, kind, {ClassType()}); }

namespace sandbox {

OwnerPtr<IParameter> ElementParameters::GetParameterById(int parameterId) const
{
    const auto found = m_parameters.find(parameterId);
    // An unknown id gives an empty owner, which the caller must test before use.
    if (found == m_parameters.end())
        return OwnerPtr<IParameter>();
    const Entry& entry = found->second;
    // Each call builds a new parameter with a cloned value. Two calls give two objects, and a
    // later setParameter does not change one already handed out. An entry without storage gives a
    // parameter without storage.
    return OwnerPtr<IParameter>(
        new Parameter(entry.displayName, entry.storage ? entry.storage->Clone() : OwnerPtr<IParameterValueStorage>()));
}

void ElementParameters::setParameter(int parameterId, const std::wstring& displayName,
                                     OwnerPtr<IParameterValueStorage> storage)
{
    // Creates the entry or reuses the one with this id. Setting an id again replaces both the name
    // and the storage, and the old storage is destroyed by the assignment.
    Entry& entry = m_parameters[parameterId];
    entry.displayName = displayName;
    entry.storage = std::move(storage);
}

} // namespace sandbox
} // namespace olta
