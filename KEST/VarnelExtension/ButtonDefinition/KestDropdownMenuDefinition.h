#pragma once
#include "VarnelExtensionExport.h"

#include <olta/OwnerPtr.h>

namespace kest {

class KestDropdownMenuDefinitionImpl;

// A drop-down menu tool; what it does is the framework's. The framework finds it by its id.
class VARNELEXTENSION_EXPORT KestDropdownMenuDefinition {
public:
    KestDropdownMenuDefinition(const wchar_t* id, const wchar_t* caption, const wchar_t* tooltip,
                               const wchar_t* iconPath);
    ~KestDropdownMenuDefinition();
    KestDropdownMenuDefinition(const KestDropdownMenuDefinition&) = delete;
    KestDropdownMenuDefinition& operator=(const KestDropdownMenuDefinition&) = delete;

private:
    olta::OwnerPtr<KestDropdownMenuDefinitionImpl> m_impl;
};

} // namespace kest
