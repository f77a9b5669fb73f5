/*
 * An owner is a pair: the object pointer and a deleter that remembers the type the object was
 * created as. Moves, also those to an owner of a base type, hand over both halves and leave the
 * source null with the shared do-nothing deleter. The deleter pointer is therefore never null, and
 * no path has to test it. Destruction, reset and move assignment delete through the deleter, while
 * release makes it forget the object first. A heap deleter frees itself, so FreeSelf must be the
 * last call made on it.
 */
#pragma once
// Sole-owner pointer of the platform: the object and the deleter that knows how to destroy it.
#include <cstddef>
#include <utility>

namespace olta {

class DeleterBase {
public:
    virtual void ForgetObject() = 0;                 // the owner gave the object away
    virtual void DeleteObject() = 0;
    virtual void FreeSelf() = 0;                     // free the deleter when it lives on the heap
    virtual DeleterBase* MakeEmptyTwin() const = 0;
    virtual bool IsOnHeap() const = 0;

protected:
    // Protected and not virtual: nobody can delete through a DeleterBase pointer, so FreeSelf is
    // the way to end a deleter.
    ~DeleterBase() = default;
};

namespace detail {
class NullDeleter final : public DeleterBase {
public:
    void ForgetObject() override {}
    void DeleteObject() override {}
    void FreeSelf() override {}
    DeleterBase* MakeEmptyTwin() const override { return instance(); }
    bool IsOnHeap() const override { return false; }
    static NullDeleter* instance()
    {
        static NullDeleter s_null;
        return &s_null;
    }
};
} // namespace detail

// Deletes the object as the type it was made with, so an owner converted to a base still deletes it whole.
template <class T, class B = DeleterBase>
class OwnerPtrDeleter final : public B {
public:
    explicit OwnerPtrDeleter(T* object) : m_object(object) {}
    void ForgetObject() override { m_object = nullptr; }
    // The member is cleared before the delete, so a second call would delete null, which does
    // nothing.
    void DeleteObject() override
    {
        T* object = m_object;
        m_object = nullptr;
        delete object;
    }
    void FreeSelf() override { delete this; }
    DeleterBase* MakeEmptyTwin() const override { return detail::NullDeleter::instance(); }
    bool IsOnHeap() const override { return true; }

private:
    T* m_object;
};

template <class T>
class OwnerPtr {
public:
    OwnerPtr() noexcept = default;
    OwnerPtr(std::nullptr_t) noexcept {}
    explicit OwnerPtr(T* object) : m_object(object)
    {
        // A null object costs no allocation: the owner keeps the shared deleter from the member
        // initialiser.
        if (object)
            m_deleter = new OwnerPtrDeleter<T>(object);
    }
    OwnerPtr(OwnerPtr&& other) noexcept { steal(other); }
    template <class U>
    OwnerPtr(OwnerPtr<U>&& other) noexcept
    {
        // The pointer converts from U to T, but the deleter moves over unchanged and still deletes
        // the object through its original pointer.
        m_object = other.m_object;
        m_deleter = other.m_deleter;
        other.m_object = nullptr;
        other.m_deleter = detail::NullDeleter::instance();
    }
    OwnerPtr(const OwnerPtr&) = delete;
    OwnerPtr& operator=(const OwnerPtr&) = delete;
    OwnerPtr& operator=(OwnerPtr&& other) noexcept
    {
        // Without this test a self-move would delete the object and then take over nulls.
        if (this != &other) {
            reset();
            steal(other);
        }
        return *this;
    }
    template <class U>
    OwnerPtr& operator=(OwnerPtr<U>&& other) noexcept
    {
        OwnerPtr converted(std::move(other));
        return *this = std::move(converted);
    }
    ~OwnerPtr() { reset(); }

    T* get() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    T& operator*() const noexcept { return *m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }
    bool IsValid() const noexcept { return m_object != nullptr; }

    // Gives the object up without deleting it.
    T* release() noexcept
    {
        T* object = m_object;
        // Forgetting comes before freeing, and from here on the caller must delete the object.
        m_deleter->ForgetObject();
        m_deleter->FreeSelf();
        m_deleter = detail::NullDeleter::instance();
        m_object = nullptr;
        return object;
    }
    void reset() noexcept
    {
        // The owner is emptied before the object's destructor runs. If that destructor reaches
        // back to this owner, it finds null, and a nested reset does nothing.
        DeleterBase* deleter = m_deleter;
        m_deleter = detail::NullDeleter::instance();
        m_object = nullptr;
        deleter->DeleteObject();
        deleter->FreeSelf();
    }

private:
    template <class U>
    friend class OwnerPtr;

    // Overwrites both members without deleting, so the owner must be empty: freshly constructed or
    // just reset.
    void steal(OwnerPtr& other) noexcept
    {
        m_object = other.m_object;
        m_deleter = other.m_deleter;
        other.m_object = nullptr;
        other.m_deleter = detail::NullDeleter::instance();
    }

    T* m_object = nullptr;
    DeleterBase* m_deleter = detail::NullDeleter::instance();
};

template <class T, class U>
bool operator==(const OwnerPtr<T>& a, const U* b) { return a.get() == b; }
template <class T>
bool operator==(const OwnerPtr<T>& a, std::nullptr_t) { return !a; }
template <class T>
bool operator!=(const OwnerPtr<T>& a, std::nullptr_t) { return bool(a); }

template <class T, class... Args>
OwnerPtr<T> MakeOwner(Args&&... args)
{
    return OwnerPtr<T>(new T(std::forward<Args>(args)...));
}

} // namespace olta
