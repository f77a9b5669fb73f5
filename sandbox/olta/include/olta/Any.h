#pragma once
// A value of any copyable type: a policy that knows the type and a payload, held in place when the value
// fits a pointer and is trivially copyable, on the heap otherwise.
#include <cstddef>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace olta {
namespace anyimpl {

struct bad_any_cast : std::bad_cast {
    const char* what() const noexcept override { return "olta::anyimpl::bad_any_cast"; }
};

struct empty_any {};

// The policy's operations, in this order: size, delete, copy from a value, clone, move, get the value, type hash.
struct base_any_policy {
    virtual std::size_t get_size() = 0;
    virtual void static_delete(void** x) = 0;
    virtual void copy_from_value(const void* src, void** dest) = 0;
    virtual void clone(void* const* src, void** dest) = 0;
    virtual void move(void* const* src, void** dest) = 0;
    virtual void* get_value(void** src) = 0;
    virtual std::size_t type_hash() = 0;

protected:
    ~base_any_policy() = default;
};

template <class T>
constexpr bool is_small = sizeof(T) <= sizeof(void*) && std::is_trivially_copyable_v<T>;

template <class T>
struct small_any_policy final : base_any_policy {
    std::size_t get_size() override { return sizeof(T); }
    void static_delete(void**) override {}
    void copy_from_value(const void* src, void** dest) override { new (dest) T(*static_cast<const T*>(src)); }
    void clone(void* const* src, void** dest) override { *dest = *src; }
    void move(void* const* src, void** dest) override { *dest = *src; }
    void* get_value(void** src) override { return static_cast<void*>(src); }
    std::size_t type_hash() override { return typeid(T).hash_code(); }
};

template <class T>
struct big_any_policy final : base_any_policy {
    std::size_t get_size() override { return sizeof(T); }
    void static_delete(void** x) override
    {
        delete static_cast<T*>(*x);
        *x = nullptr;
    }
    void copy_from_value(const void* src, void** dest) override { *dest = new T(*static_cast<const T*>(src)); }
    void clone(void* const* src, void** dest) override { *dest = new T(*static_cast<T* const>(*src)); }
    void move(void* const* src, void** dest) override
    {
        **reinterpret_cast<T**>(dest) = **reinterpret_cast<T* const*>(src);
    }
    void* get_value(void** src) override { return *src; }
    std::size_t type_hash() override { return typeid(T).hash_code(); }
};

// One policy object per type in the process: the function is exported from every module (also from those that
// hide their symbols), so the dynamic linker keeps one of its objects. A value whose policy is another object
// all the same (a module linked on its own) is recognised by the type hash.
template <class T>
__attribute__((visibility("default"))) base_any_policy* get_policy()
{
    if constexpr (is_small<T>) {
        static small_any_policy<T> s_policy;
        return &s_policy;
    } else {
        static big_any_policy<T> s_policy;
        return &s_policy;
    }
}

} // namespace anyimpl

class Any {
public:
    Any() : m_policy(anyimpl::get_policy<anyimpl::empty_any>()) {}
    template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, Any>>>
    Any(const T& value) : m_policy(anyimpl::get_policy<T>())
    {
        m_policy->copy_from_value(&value, &m_object);
    }
    // A wide literal is held as a wide string.
    Any(const wchar_t* text) : Any(std::wstring(text ? text : L"")) {}
    Any(const Any& other) : m_policy(other.m_policy) { m_policy->clone(&other.m_object, &m_object); }
    Any& operator=(const Any& other)
    {
        if (this != &other) {
            Any copy(other);
            swap(copy);
        }
        return *this;
    }
    ~Any() { m_policy->static_delete(&m_object); }

    void swap(Any& other) noexcept
    {
        std::swap(m_policy, other.m_policy);
        std::swap(m_object, other.m_object);
    }
    bool empty() const { return m_policy == anyimpl::get_policy<anyimpl::empty_any>() ||
                                m_policy->type_hash() == typeid(anyimpl::empty_any).hash_code(); }
    void reset()
    {
        Any none;
        swap(none);
    }

    template <class T>
    bool holds() const
    {
        return m_policy == anyimpl::get_policy<T>() || m_policy->type_hash() == typeid(T).hash_code();
    }
    anyimpl::base_any_policy* policy() const { return m_policy; }

    template <class T>
    friend T& any_cast(Any& value);
    template <class T>
    friend const T& any_cast(const Any& value);

private:
    anyimpl::base_any_policy* m_policy;
    void* m_object = nullptr;
};

// Throws anyimpl::bad_any_cast unless the value is of the policy of T or of T's type hash.
template <class T>
T& any_cast(Any& value)
{
    if (!value.holds<T>())
        throw anyimpl::bad_any_cast();
    return *static_cast<T*>(value.m_policy->get_value(&value.m_object));
}

template <class T>
const T& any_cast(const Any& value)
{
    return any_cast<T>(const_cast<Any&>(value));
}

} // namespace olta
