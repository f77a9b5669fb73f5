#pragma once
// Internal to the library: the walk over the platform's close handlers that both the bridge and the project
// display make before a UI document closes.

namespace olta {
class IDocument;
class IUiDocument;
class IUiDocumentViewManager;
} // namespace olta

namespace kest::detail {

// Whether the UI document (of that document) may close: an unmodified document may; a modified one asks the
// manager's close handlers in order, skipping null entries. A concerned handler that refuses vetoes; one that
// allows and wants no more asking ends the walk with true.
// A handler may close the document while it is asked. The document is looked up again by id after each
// handler, and once it is gone the walk stops with true: a closed document has nothing left to veto, and no
// handler is handed a destroyed document. Whoever asked must then look up again what it holds. A handler that
// an earlier one removed is not asked; one that throws vetoes, with a warning in the name of `caller`.
bool closeHandlersAllowClose(olta::IUiDocumentViewManager& manager, const olta::IUiDocument& uiDocument,
                             const olta::IDocument& document, const char* caller);

} // namespace kest::detail
