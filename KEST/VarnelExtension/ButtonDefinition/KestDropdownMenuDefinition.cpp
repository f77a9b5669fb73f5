#include "KestDropdownMenuDefinition.h"

#include <kest/ToolDefinition.h>

#include <string>

namespace kest {

namespace {

std::wstring textOf(const wchar_t* text)
{
    return text ? std::wstring(text) : std::wstring();
}

} // namespace

// Defined here only: the definition's header names it for its owner pointer, nothing else does.
class KestDropdownMenuDefinitionImpl : public DropdownMenuToolDefinition {
public:
    KestDropdownMenuDefinitionImpl(const wchar_t* id, Info info)
        : DropdownMenuToolDefinition(textOf(id), std::move(info))
    {
    }

    // The menu's entries are the framework's; nothing to prepare before it opens.
    void onMenuAboutToShow() override {}
};

KestDropdownMenuDefinition::KestDropdownMenuDefinition(const wchar_t* id, const wchar_t* caption,
                                                       const wchar_t* tooltip, const wchar_t* iconPath)
    : m_impl(olta::MakeOwner<KestDropdownMenuDefinitionImpl>(id, Info(textOf(caption), textOf(tooltip),
                                                                            textOf(iconPath))))
{
}

KestDropdownMenuDefinition::~KestDropdownMenuDefinition() = default;

} // namespace kest
