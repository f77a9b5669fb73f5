// The platform's services that hold little more than an event source, and the source switches.
#include "SandboxState.h"

#include <olta/IApplication.h>
#include <olta/IDocument.h>
#include <olta/ISelection.h>
#include <olta/IUiManager.h>

namespace olta {

namespace {

using sandbox::EventSourceKind;
using sandbox::Service;
using sandbox::detail::serviceAbsent;
using sandbox::detail::sourceAbsent;
using sandbox::detail::keep;
using sandbox::detail::state;

// The service object owns its event source by value, so the source keeps its address and its
// handlers while the switches turn it absent and present again.
class Application final : public IApplication {
public:
    IApplicationEvent* GetApplicationEvent() override
    {
        // The switch hides the source from callers but does not empty it. applicationEventSource()
        // still reaches the same object.
        return sourceAbsent(EventSourceKind::Application) ? nullptr : &event;
    }
    std::vector<std::wstring> GetCommandLineArguments() const override
    {
        // Counts each read before answering. The method can be const because the counter lives in
        // the shared state.
        ++state().platformCalls.commandLineArgumentReads;
        return state().commandLineArguments;
    }

    IApplicationEvent event;
};

// Serves the document list from the sandbox's own documents and merely counts the forwarded
// application event, so a test can see that the call arrived.
class DocumentManager final : public IDocumentManager {
public:
    IDocumentEvent* GetDocumentEvent() override { return sourceAbsent(EventSourceKind::Document) ? nullptr : &event; }
    std::vector<IDocument*> GetAllDocuments() const override { return sandbox::detail::allDocuments(); }
    void OnApplicationEvent2() override { ++state().platformCalls.documentManagerApplicationEvent2; }

    IDocumentEvent event;
};

// Holds no selected elements, just the source through which raiseSelectionChange() reaches its
// handlers.
class Selection final : public ISelection {
public:
    ISelectionChangeEvent* GetSelectionChangeEvent() override
    {
        return sourceAbsent(EventSourceKind::SelectionChange) ? nullptr : &event;
    }

    ISelectionChangeEvent event;
};

// Acts on neither event. Each call is kept in its own list, up to the record limit, so the two
// kinds can be told apart afterwards.
class UiEditModeManager final : public IUiEditModeManager {
public:
    void OnUiDocumentEvent4(IUiDocument* uiDocument) override
    {
        keep(state().platformCalls.editModeUiDocumentEvent4, uiDocument);
    }
    void OnUiDocumentEvent6(IUiDocument* uiDocument) override
    {
        keep(state().platformCalls.editModeUiDocumentEvent6, uiDocument);
    }
};

class UiManager final : public IUiManager {
public:
    // The window is a plain pointer kept in the shared state, not in this object. It is null until
    // one is set, and nothing here deletes it.
    IApplicationWindow* GetApplicationWindow() const override { return state().applicationWindow; }
    void SetApplicationWindow(IApplicationWindow* window) override { state().applicationWindow = window; }
    IUiEditModeManager* GetUiEditModeManager() override
    {
        return serviceAbsent(Service::UiEditModeManager) ? nullptr : &editModeManager;
    }
    void OnApplicationEvent3(int argument) override { keep(state().platformCalls.uiManagerApplicationEvent3, argument); }

    // Held by value, so the pointer handed out stays good as long as the UI manager, which is
    // never destroyed.
    UiEditModeManager editModeManager;
};

// Built on first use and never deleted, like the three accessors below, so static objects that
// unsubscribe late in the program's exit still find their source.
Application& application()
{
    static auto* s_application = new Application;
    return *s_application;
}

DocumentManager& documentManager()
{
    static auto* s_manager = new DocumentManager;
    return *s_manager;
}

Selection& selection()
{
    static auto* s_selection = new Selection;
    return *s_selection;
}

UiManager& uiManager()
{
    static auto* s_manager = new UiManager;
    return *s_manager;
}

// Matches the handler's own address or, for a handler with several bases, the whole object's.
template <class Handler, class Args>
bool holds(const EventSource<Handler, Args>& source, const void* handler)
{
    for (const Handler* held : source.Handlers()) {
        // The second test is for callers that know just the whole object. With an object at 1000
        // whose handler base lies at 1008, the source holds 1008; passing 1000 fails the first
        // comparison and matches the second, since dynamic_cast to void gives the start of the
        // complete object.
        if (static_cast<const void*>(held) == handler || dynamic_cast<const void*>(held) == handler)
            return true;
    }
    return false;
}

} // namespace

// Null while the service is switched absent. The object behind it is kept, so its handlers are
// there again when the switch is turned back.
IApplication* IApplication::Get() { return serviceAbsent(Service::Application) ? nullptr : &application(); }
IDocumentManager* IDocumentManager::Get()
{
    return serviceAbsent(Service::DocumentManager) ? nullptr : &documentManager();
}
ISelection* ISelection::Get() { return serviceAbsent(Service::Selection) ? nullptr : &selection(); }
IUiManager* IUiManager::Get() { return serviceAbsent(Service::UiManager) ? nullptr : &uiManager(); }

namespace detail {

// Turns a change on a source into a readable entry. The comparison is by plain address, so source
// must be the address of the event object itself. Building the table creates the services that do
// not exist yet.
void NoteEventSourceChange(const void* source, const void* handler, bool added)
{
    // Sources are told apart by address; the platform's own five are named, model views' are not listed.
    const std::pair<const void*, const char*> named[] = {
        {static_cast<const void*>(&sandbox::detail::applicationEventSource()), "Application"},
        {static_cast<const void*>(&sandbox::detail::documentEventSource()), "Document"},
        {static_cast<const void*>(&sandbox::detail::uiDocumentEventSource()), "UiDocument"},
        {static_cast<const void*>(&sandbox::detail::uiViewEventSource()), "UiView"},
        {static_cast<const void*>(&sandbox::detail::selectionChangeEventSource()), "SelectionChange"},
    };
    for (const auto& [address, name] : named) {
        if (address == source) {
            // Adding a handler to the document source gives "+Document", and removing one from the
            // UI-view source gives "-UiView". A source outside the table leaves the list as it
            // was.
            sandbox::detail::keep(state().subscriptionChanges,
                                  sandbox::SubscriptionChange{std::string(added ? "+" : "-") + name, handler});
            return;
        }
    }
}

} // namespace detail

namespace sandbox {

namespace detail {
// These return the source whatever the absent switch says, so callers that should respect the
// switch test sourceAbsent() first.
IApplicationEvent& applicationEventSource() { return application().event; }
IDocumentEvent& documentEventSource() { return documentManager().event; }
ISelectionChangeEvent& selectionChangeEventSource() { return selection().event; }
} // namespace detail

const std::vector<SubscriptionChange>& subscriptionChanges()
{
    return detail::state().subscriptionChanges;
}

// An absent source counts as 0 even if handlers are still subscribed to it; they are counted again
// once it is present.
std::size_t handlerCount(EventSourceKind source)
{
    if (detail::sourceAbsent(source))
        return 0;
    switch (source) {
    case EventSourceKind::Application: return detail::applicationEventSource().Handlers().size();
    case EventSourceKind::Document: return detail::documentEventSource().Handlers().size();
    case EventSourceKind::UiDocument: return detail::uiDocumentEventSource().Handlers().size();
    case EventSourceKind::UiView: return detail::uiViewEventSource().Handlers().size();
    case EventSourceKind::SelectionChange: return detail::selectionChangeEventSource().Handlers().size();
    }
    // Reached when the value is none of the five kinds above.
    return 0;
}

// The handler may be given as its handler base or as the whole object, see holds(). A null handler
// or an absent source gives false before any list is searched.
bool hasHandler(EventSourceKind source, const void* handler)
{
    if (!handler || detail::sourceAbsent(source))
        return false;
    switch (source) {
    case EventSourceKind::Application: return holds(detail::applicationEventSource(), handler);
    case EventSourceKind::Document: return holds(detail::documentEventSource(), handler);
    case EventSourceKind::UiDocument: return holds(detail::uiDocumentEventSource(), handler);
    case EventSourceKind::UiView: return holds(detail::uiViewEventSource(), handler);
    case EventSourceKind::SelectionChange: return holds(detail::selectionChangeEventSource(), handler);
    }
    return false;
}

// Does nothing while the source is absent, even if handlers remain. The arguments live on this
// call's stack, so a handler must not keep the pointer to them.
void raiseApplicationEvent(int type)
{
    if (detail::sourceAbsent(EventSourceKind::Application))
        return;
    IApplicationEventArgs args(type);
    detail::applicationEventSource().Raise(&args);
}

// The document is handed to the handlers as given, with no check that it is one of the sandbox's
// own.
void raiseDocumentEvent(int type, IDocument* document)
{
    if (detail::sourceAbsent(EventSourceKind::Document))
        return;
    IDocumentEventArgs args(type, document);
    detail::documentEventSource().Raise(&args);
}

void raiseSelectionChange(int type)
{
    if (detail::sourceAbsent(EventSourceKind::SelectionChange))
        return;
    ISelectionChangeEventArgs args(type);
    detail::selectionChangeEventSource().Raise(&args);
}

} // namespace sandbox
} // namespace olta
