#include "KestCloseHandlers.h"

#include <olta/IDocument.h>
#include <olta/IUiDocumentViewManager.h>

namespace kest::detail {

bool closeHandlersAllowClose(olta::IUiDocumentViewManager& manager, const olta::IUiDocument& uiDocument,
                             const olta::IDocument& document)
{
    if (!document.IsModified())
        return true;
    const int uiDocumentId = uiDocument.GetId();
    const olta::IUiDocument* asked = &uiDocument;
    for (olta::IUiDocumentCloseHandler* handler : manager.GetUiDocumentCloseHandlers()) {
        if (!handler || !handler->IsConcerned(asked))
            continue;
        const bool allows = handler->AllowsClose(asked);
        asked = manager.GetUiDocumentById(uiDocumentId);
        if (!asked)
            return true;
        if (!allows)
            return false;
        if (!handler->ContinueAsking())
            return true;
    }
    return true;
}

} // namespace kest::detail
