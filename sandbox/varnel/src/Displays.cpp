/*
 * Gives the display interfaces their run-time type answers through one macro. QueryObject()
 * compares addresses, not characters, so a caller must pass the pointer that ClassType() returned;
 * an equal string stored elsewhere gets null, as does a null kind. A match comes back as void*, so
 * the caller has to cast it to exactly the interface it asked for.
 */
#include <kest/Displays.h>

#include <olta/UniqueString.h>

// Each interface answers for its own interned name; an implementation adds its own and falls back here.
#define KEST_DEFINE_INTERFACE_TYPE(ClassName)                                                               \
    const char* ClassName::ClassType()                                                                     \
    {                                                                                                       \
        static const char* const s_type = olta::UniqueString::Find("kest::" #ClassName)->GetContent();    \
        return s_type;                                                                                      \
    }                                                                                                       \
    const char* ClassName::ObjectKind() const { return ClassType(); }                                      \
    void* ClassName::QueryObject(const char* kind) const                                                   \
    {                                                                                                       \
        return kind && kind == ClassType() ? const_cast<ClassName*>(this) : nullptr;                       \
    }

namespace kest {

// The name looked up here is "kest::IAssetDisplay"; the static keeps its address after the first
// call.
KEST_DEFINE_INTERFACE_TYPE(IAssetDisplay)
KEST_DEFINE_INTERFACE_TYPE(IProjectDisplay)
KEST_DEFINE_INTERFACE_TYPE(IDisplayManager)

} // namespace kest
