#pragma once
#include "VarnelExtensionExport.h"

#include <olta/ICommand.h>
#include <olta/OwnerPtr.h>
#include <string>

namespace olta {
class UniqueString;
}

namespace kest {

class KestButtonDefinitionImpl;

// A toolbar button bound to a platform command by id. A click launches the command (or the one that
// overrides it); the refresh pass makes the button mirror the command's state. The framework finds the
// button by its id.
class VARNELEXTENSION_EXPORT KestButtonDefinition {
public:
    // A button without command only calls onPreClicked when it is clicked.
    KestButtonDefinition(const wchar_t* id, bool checkable, bool withoutCommand, const wchar_t* caption,
                         const wchar_t* tooltip, const wchar_t* iconPath);
    // With the caption, tooltip and icon that the button shows while it is checked, and its initial check.
    KestButtonDefinition(const wchar_t* id, bool checkable, bool withoutCommand, const wchar_t* caption,
                         const wchar_t* tooltip, const wchar_t* iconPath, const wchar_t* checkedCaption,
                         const wchar_t* checkedTooltip, const wchar_t* checkedIconPath, bool checked);
    virtual ~KestButtonDefinition();
    KestButtonDefinition(const KestButtonDefinition&) = delete;
    KestButtonDefinition& operator=(const KestButtonDefinition&) = delete;

    // From now on the button stands for that command; an empty id returns it to its own.
    void overrideCommandId(const std::wstring& commandId);
    const std::wstring& overriddenCommandId() const;

protected:
    // Called on each click that comes from a toolbar, before the launch, with the key of that toolbar and an
    // empty parameter set; what the hook puts in the set is passed to the command.
    virtual void onPreClicked(const olta::UniqueString* location, olta::CommandParameters& parameters);

private:
    friend class KestButtonDefinitionImpl;
    olta::OwnerPtr<KestButtonDefinitionImpl> m_impl;
};

} // namespace kest
