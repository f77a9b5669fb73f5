#pragma once
// The object seen as a T (T::ClassType()), or null: also for a null object.
#include <olta/WeakReferenceable.h>

namespace olta {

template <class T>
T* QueryObjectCast(const IObject* object)
{
    return object ? static_cast<T*>(object->QueryObject(T::ClassType())) : nullptr;
}

} // namespace olta
