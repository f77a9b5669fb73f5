#include "KestCloseHandlers.h"

#include "KestDebug.h"

#include <olta/IDocument.h>
#include <olta/IUiDocumentViewManager.h>

#include <algorithm>

namespace kest::detail {

namespace {

enum class Answer { Allows, AllowsAndEnds, Vetoes, Skips };

// One handler's answer for the document. The handlers are the host's: whatever they throw stays here, as a
// veto, so that a modified document is never closed on a failure.
Answer ask(olta::IUiDocumentCloseHandler& handler, olta::IUiDocumentViewManager& manager, int uiDocumentId,
           const olta::IUiDocument*& asked, const char* caller)
{
    try {
        if (!handler.IsConcerned(asked))
            return Answer::Skips;
        const bool allows = handler.AllowsClose(asked);
        // The handler may have closed the document while it was asked.
        asked = manager.GetUiDocumentById(uiDocumentId);
        if (!asked)
            return Answer::AllowsAndEnds;
        if (!allows)
            return Answer::Vetoes;
        return handler.ContinueAsking() ? Answer::Allows : Answer::AllowsAndEnds;
    } catch (...) {
        KEST_WARN_AS(caller, L"A close handler failed" + whatWasThrown());
    }
    return Answer::Vetoes;
}

} // namespace

bool closeHandlersAllowClose(olta::IUiDocumentViewManager& manager, const olta::IUiDocument& uiDocument,
                             const olta::IDocument& document, const char* caller)
{
    if (!document.IsModified())
        return true;
    const int uiDocumentId = uiDocument.GetId();
    const olta::IUiDocument* asked = &uiDocument;
    const std::vector<olta::IUiDocumentCloseHandler*> handlers = manager.GetUiDocumentCloseHandlers();
    for (olta::IUiDocumentCloseHandler* handler : handlers) {
        if (!handler)
            continue;
        // An earlier handler may have removed (and destroyed) this one.
        const std::vector<olta::IUiDocumentCloseHandler*> registered = manager.GetUiDocumentCloseHandlers();
        if (std::find(registered.begin(), registered.end(), handler) == registered.end())
            continue;
        switch (ask(*handler, manager, uiDocumentId, asked, caller)) {
        case Answer::Skips:
        case Answer::Allows:
            break;
        case Answer::AllowsAndEnds:
            return true;
        case Answer::Vetoes:
            return false;
        }
    }
    return true;
}

} // namespace kest::detail
