#pragma once
#include <memory>
#include <type_traits>

namespace olta {

template <class T>
class WeakPtr;

// Base of the platform's handler interfaces and event sources: an object that weak pointers may follow. A
// weak pointer answers null once its object is destroyed.
class WeakReferenceable {
public:
    WeakReferenceable() = default;
    // A copy is another object: the weak pointers of the original do not follow it.
    WeakReferenceable(const WeakReferenceable&) {}
    WeakReferenceable& operator=(const WeakReferenceable&) { return *this; }
    virtual ~WeakReferenceable() = default;

private:
    template <class T>
    friend class WeakPtr;
    struct Anchor {};
    // Made for the first weak pointer; it ends with the object, and every weak pointer sees that.
    mutable std::shared_ptr<Anchor> m_anchor;
};

template <class T>
class WeakPtr {
    static_assert(std::is_base_of_v<WeakReferenceable, T>, "only a WeakReferenceable is followed");

public:
    WeakPtr() = default;
    WeakPtr(T* object) : m_object(object)
    {
        if (!object)
            return;
        const WeakReferenceable& base = *object;
        if (!base.m_anchor)
            base.m_anchor = std::make_shared<WeakReferenceable::Anchor>();
        m_anchor = base.m_anchor;
    }

    // The object, or null once it is destroyed (or when none was given).
    T* Get() const { return m_anchor.expired() ? nullptr : m_object; }
    void Reset()
    {
        m_object = nullptr;
        m_anchor.reset();
    }

private:
    T* m_object = nullptr;
    std::weak_ptr<WeakReferenceable::Anchor> m_anchor;
};

// Type identity: ObjectKind and QueryObject have this one signature in every interface of the platform
// and the framework, so a single override in a class with several bases answers for all of them.
class IObject : public WeakReferenceable {
public:
    static const char* ClassType();
    virtual const char* ObjectKind() const;
    virtual void* QueryObject(const char* kind) const;
};

} // namespace olta
