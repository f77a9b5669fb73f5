/*
 * Hands the id and the repeatable flag to the platform's command base, and asks KestUiDocUtils
 * anew at each call for the current document or view, so this class keeps no pointer that could go
 * stale.
 */
#include "KestExtensionCommand.h"

#include "KestUiDocUtils.h"

namespace kest {

KestExtensionCommand::KestExtensionCommand(const std::wstring& commandId, bool isRepeatable)
    : olta::CommandBase(commandId, isRepeatable)
{
}

KestExtensionCommand::~KestExtensionCommand() = default;

olta::IDocument* KestExtensionCommand::GetCurrentDocument() const
{
    return KestUiDocUtils::GetCurrentDocument();
}

olta::IModelView* KestExtensionCommand::GetCurrentModelView() const
{
    return KestUiDocUtils::GetCurrentModelView();
}

olta::IUiDocument* KestExtensionCommand::GetCurrentUIDoc() const
{
    return KestUiDocUtils::GetCurrentUIDoc();
}

olta::IUiView* KestExtensionCommand::GetCurrentUIView() const
{
    return KestUiDocUtils::GetCurrentUIView();
}

} // namespace kest
