#pragma once

namespace olta {

// Base of the platform's handler interfaces. No weak pointer is handed out in this sandbox.
class WeakReferenceable {
public:
    WeakReferenceable() = default;
    WeakReferenceable(const WeakReferenceable&) = default;
    WeakReferenceable& operator=(const WeakReferenceable&) = default;
    virtual ~WeakReferenceable() = default;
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
