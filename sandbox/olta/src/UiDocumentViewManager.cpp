// The in-memory UI-document manager: UI documents, their views, what is current, and the events of each
// request, raised before the request returns and in the platform's order.
#include "SandboxState.h"
#include "UiView.h"

#include <olta/DebugMessageMgr.h>

#include <QPointer>
#include <QWidget>

#include <map>
#include <unordered_map>

namespace olta::sandbox {

using detail::contains;
using detail::eraseAll;

class UiDocumentViewManagerImpl final : public IUiDocumentViewManager {
public:
    // ---- the platform interface ----
    IUiDocument* GetCurrentUiDocument() const override { return m_currentDocument; }
    IUiView* GetCurrentUiView() const override { return m_currentView; }
    std::vector<IUiDocument*> GetAllUiDocuments() const override
    {
        return listedDocuments<IUiDocument>();
    }
    std::size_t GetUiDocumentCount() const override { return m_documentsById.size(); }
    IUiDocument* GetUiDocumentById(int uiDocumentId) const override { return documentById(uiDocumentId); }
    IUiView* GetUiViewById(int uiViewId) const override
    {
        const auto found = m_viewsById.find(uiViewId);
        // A view can exist without being listed, for instance while its UI-view 0 event runs or
        // after it has closed. Such a view is not found by id.
        return found != m_viewsById.end() && isListed(found->second) ? found->second : nullptr;
    }

    // Adds a view without making it current, unlike openUiView(). The view lands in the document's
    // list when create() succeeds.
    IUiView* CreateUiView(int uiDocumentId, const ElementId& modelViewId, const std::wstring& tag,
                          IUiViewParent* parent) override
    {
        if (detail::refused(Request::CreateUiView))
            return nullptr;
        UiDocument* document = documentById(uiDocumentId);
        IDocument* model = document ? document->GetDocument() : nullptr;
        IModelView* modelView = model ? model->GetModelViewById(modelViewId) : nullptr;
        if (!modelView)
            return nullptr;
        // The parent is known by its window id alone. With no parent, or an id that belongs to no
        // widget of this process, the view is made without a parent widget.
        QWidget* parentWidget = parent ? QWidget::find(static_cast<WId>(parent->GetWindowId())) : nullptr;
        return create(document, modelView, tag, parentWidget);
    }

    bool ActivateUiView(IUiView* uiView, bool force) override
    {
        // The pointer is looked up by address before its id is read. A view that no longer exists
        // is noted as -1.
        UiView* live = liveView(uiView);
        const int id = live ? live->GetId() : -1;
        // Noted before the refusal test, so refused and failed requests appear in the records too.
        // View 3 with force set gives "ActivateUiView 3 true"; force has no other effect here.
        detail::keep(detail::state().platformCalls.activateUiViewRequests, id);
        detail::account(L"ActivateUiView " + std::to_wstring(id) + (force ? L" true" : L" false"));
        // Stricter than the lookup above: a closed view that still awaits deletion is noted with
        // its real id, yet cannot be activated.
        UiView* view = listedView(uiView);
        if (detail::refused(Request::ActivateUiView) || !view)
            return false;
        return activate(view);
    }

    bool ActivateUiDocument(int uiDocumentId, int uiViewId) override
    {
        detail::keep(detail::state().platformCalls.activateUiDocumentRequests, std::make_pair(uiDocumentId, uiViewId));
        detail::account(L"ActivateUiDocument " + std::to_wstring(uiDocumentId) + L" " + std::to_wstring(uiViewId));
        if (detail::refused(Request::ActivateUiDocument))
            return false;
        UiDocument* document = documentById(uiDocumentId);
        if (!document)
            return false;
        UiView* view = nullptr;
        // -1 leaves the choice to the document: its last active view, or else its first. With
        // views 4 and 7 and 7 last active, 7 is chosen; once 7 has closed, 4 is. A document
        // without views gives false.
        if (uiViewId == -1) {
            view = contains(document->m_views, document->m_lastActiveView) ? document->m_lastActiveView : nullptr;
            if (!view && !document->m_views.empty())
                view = document->m_views.front();
        } else {
            for (UiView* candidate : document->m_views) {
                if (candidate->GetId() == uiViewId)
                    view = candidate;
            }
        }
        return view && activate(view);
    }

    bool CloseUiView(IUiView* uiView) override
    {
        UiView* live = liveView(uiView);
        const int id = live ? live->GetId() : -1;
        detail::keep(detail::state().platformCalls.closeUiViewRequests, id);
        detail::account(L"CloseUiView " + std::to_wstring(id));
        UiView* view = listedView(uiView);
        if (detail::refused(Request::CloseUiView) || !view)
            return false;
        return closeView(view);
    }

    bool CloseUiDocument(int uiDocumentId) override
    {
        detail::keep(detail::state().platformCalls.closeUiDocumentRequests, uiDocumentId);
        detail::account(L"CloseUiDocument " + std::to_wstring(uiDocumentId));
        if (detail::refused(Request::CloseUiDocument))
            return false;
        UiDocument* document = documentById(uiDocumentId);
        // A document stays listed until its close is finished, so a handler can ask to close it
        // again from within. That is warned about and answered with false, not started twice.
        if (document && contains(m_closingDocuments, document)) {
            // Whoever asks has not seen that the platform is carrying the close out already.
            DebugMessageMgr::ShowDebugWarn(__FILE__, __LINE__, "olta::IUiDocumentViewManager::CloseUiDocument",
                                           L"The UI document is closing already!", L"olta", L"2026-12-27");
            return false;
        }
        return document && closeDocument(document);
    }

    // True from the start of closeDocument() until the document leaves the lists, which includes
    // its views' close events. An unknown id gives false.
    bool IsUiDocumentClosing(int uiDocumentId) const override
    {
        UiDocument* document = documentById(uiDocumentId);
        return document && contains(m_closingDocuments, document);
    }

    std::vector<IUiDocumentCloseHandler*> GetUiDocumentCloseHandlers() const override
    {
        return detail::state().closeHandlers;
    }
    IUiDocumentEvent* GetUiDocumentEvent() override
    {
        return detail::sourceAbsent(EventSourceKind::UiDocument) ? nullptr : &m_uiDocumentEvent;
    }
    IUiViewEvent* GetUiViewEvent() override
    {
        return detail::sourceAbsent(EventSourceKind::UiView) ? nullptr : &m_uiViewEvent;
    }

    // ---- the work behind the requests, also used by the control functions ----
    UiDocument* open(IDocument* model, IModelView* firstView, const std::wstring& tag)
    {
        Scope scope(*this);
        auto* document = new UiDocument(m_nextDocumentId++, model);
        // Listed before event 0 is raised, so that handlers can already find the document by id.
        m_documentsById.emplace(document->GetId(), document);
        m_listedDocuments.emplace(document, document);
        raiseDocument(0, document);
        // A handler of event 0 may have closed the document or begun to. The Scope above keeps the
        // object in memory, so it can still be asked about.
        if (!isOpen(document))
            return nullptr;
        if (UiView* view = create(document, firstView, tag, nullptr))
            activate(view);
        // Handlers that ran during the view's creation and activation may have closed the
        // document, in which case the caller gets null and not a pointer about to be deleted.
        return isListed(document) ? document : nullptr;
    }

    // Created (UI-view 0) before the document lists it; null when the document closed meanwhile.
    UiView* create(UiDocument* document, IModelView* modelView, const std::wstring& tag, QWidget* parent)
    {
        if (!isOpen(document))
            return nullptr;
        Scope scope(*this);
        auto* view = new UiView(m_nextViewId++, document, modelView, tag, !detail::state().canvasAbsent, parent);
        if (view->canvas() && detail::state().canvasOptionAbsent)
            view->canvas()->setOptionAbsent(true);
        // Entered in both maps before event 0, because handlers may pass the view back and it must
        // then be recognised by address.
        m_viewsById.emplace(view->GetId(), view);
        m_liveViews.emplace(view, view);
        // A QPointer turns null when the widget is destroyed, which a handler can do directly
        // without going through closeView().
        QPointer<UiView> alive(view);
        raiseView(0, view);
        if (!alive)
            return nullptr;
        if (!isOpen(document)) {
            // The document closed during the event without knowing this view, so its close did not
            // take the view along. It is doomed here, or it would be left behind.
            m_doomedViews.emplace_back(view);
            return nullptr;
        }
        document->m_views.push_back(view);
        return view;
    }

    // Going from view A in document 1 to view B in document 2 raises 4 for A, 3 for document 1, 1
    // for document 2 and 2 for B. Within one document it is just 4 and 2. Activating the current
    // view again succeeds without events.
    bool activate(UiView* view)
    {
        if (view == m_currentView)
            return true;
        UiDocument* document = view->uiDocument();
        if (contains(m_closingDocuments, document))
            return false;
        Scope scope(*this);
        QPointer<UiView> alive(view);
        // A view that is closing is not deactivated any more.
        if (m_currentView && !contains(m_closingViews, m_currentView)) {
            raiseView(4, m_currentView);
            // Tested after each event: a handler may have destroyed the view or closed it. The
            // order of the two tests matters, since isListed() reads the view. Events already
            // raised are not taken back.
            if (!alive || !isListed(view))
                return false;
        }
        if (m_currentDocument && m_currentDocument != document) {
            raiseDocument(3, m_currentDocument);
            if (!alive || !isListed(view))
                return false;
        }
        if (m_currentDocument != document) {
            // Set before event 1, so handlers see the new document as current while the current
            // view is still the former one. By event 2 both are new.
            m_currentDocument = document;
            raiseDocument(1, document);
            if (!alive || !isListed(view))
                return false;
        }
        m_currentView = view;
        document->m_lastActiveView = view;
        raiseView(2, view);
        return true;
    }

    bool closeView(UiView* view)
    {
        if (contains(m_closingViews, view))
            return false;
        Scope scope(*this);
        // Marks the view so that a handler asking to close it again gets false instead of a second
        // round of events.
        m_closingViews.push_back(view);
        QPointer<UiView> alive(view);
        UiDocument* document = view->uiDocument();  // lives until the outermost request returns
        raiseView(6, view);
        // The view was destroyed by a handler. That still counts as closed, and nothing may touch
        // it from here on.
        if (!alive)
            return true;
        // During event 6 the document still lists the view; during event 7 it does not. The
        // current view is cleared after both, so handlers still see it as current.
        eraseAll(document->m_views, view);
        raiseView(7, view);
        if (!alive)
            return true;
        if (m_currentView == view)
            m_currentView = nullptr;
        if (document->m_lastActiveView == view)
            document->m_lastActiveView = nullptr;
        eraseAll(m_closingViews, view);
        // Deletion waits for the outermost request, since callers further up may still hold the
        // view.
        m_doomedViews.emplace_back(view);
        return true;
    }

    // Closing the current document with a single view raises 6 and 7 for the view, then 3 and 5
    // for the document. The document can be found by id through all of them.
    bool closeDocument(UiDocument* document)
    {
        if (contains(m_closingDocuments, document))
            return false;
        Scope scope(*this);
        m_closingDocuments.push_back(document);
        // A copy, because closeView() takes each view out of the document's own list, and a
        // handler may close further views during the walk. The test below skips those already
        // gone.
        const std::vector<UiView*> views = document->m_views;
        for (UiView* view : views) {
            if (contains(document->m_views, view))
                closeView(view);
        }
        if (m_currentDocument == document) {
            raiseDocument(3, document);
            m_currentDocument = nullptr;
            // Needed for a view whose close was under way before this one began: the loop could
            // not finish it, so it may still be current.
            m_currentView = nullptr;
        }
        raiseDocument(5, document);
        m_documentsById.erase(document->GetId());
        m_listedDocuments.erase(document);
        eraseAll(m_closingDocuments, document);
        // Doomed after leaving both maps, so no lookup can hand it out between now and its
        // deletion.
        m_doomedDocuments.push_back(document);
        return true;
    }

    void closeAll()
    {
        Scope scope(*this);
        for (UiDocument* document : listedDocuments()) {
            // The list is a copy and closing one document may have closed a later one. The test
            // compares addresses, so even an entry that is gone is not followed.
            if (isListed(document))
                closeDocument(document);
        }
        // Views that never reached a document of their own go too.
        for (const auto& [id, view] : m_viewsById) {
            if (!isListed(view))
                m_doomedViews.emplace_back(view);
        }
    }

    void closeShowing(const IModelView* modelView)
    {
        Scope scope(*this);
        std::vector<QPointer<UiView>> showing;
        for (const auto& [id, view] : m_viewsById) {
            if (view->GetModelView() == modelView)
                showing.emplace_back(view);
        }
        for (const QPointer<UiView>& view : showing) {
            if (!view)
                continue;
            if (isListed(view.data()))
                closeView(view.data());
            else if (!contains(m_doomedViews, view))
                m_doomedViews.push_back(view);
        }
    }

    void closeAllOf(const IDocument* model)
    {
        Scope scope(*this);
        for (UiDocument* document : listedDocuments()) {
            if (isListed(document) && document->GetDocument() == model)
                closeDocument(document);
        }
    }

    // Removes a view from every list and every current or last-active role, so that no pointer to
    // it remains. Must run while the view can still give its id and its document.
    void forget(UiView* view)
    {
        m_viewsById.erase(view->GetId());
        m_liveViews.erase(view);
        eraseAll(m_panes, view);
        eraseAll(m_closingViews, view);
        // A view never outlives its document: a document destroys the views it still lists, and closed views
        // are destroyed before closed documents.
        if (UiDocument* document = view->uiDocument()) {
            eraseAll(document->m_views, view);
            if (document->m_lastActiveView == view)
                document->m_lastActiveView = nullptr;
        }
        if (m_currentView == view)
            m_currentView = nullptr;
    }

    // The container must be the view itself or a widget inside it; null means the view. A pane
    // takes its id from the same counter as views, but it raises no event and enters neither view
    // map, so it is not found by id or among the document's views.
    UiView* createPane(UiView* view, QWidget* container, bool withCanvas)
    {
        if (!container)
            container = view;
        if (container != view && !view->isAncestorOf(container))
            return nullptr;
        auto* pane = new UiView(m_nextViewId++, view->uiDocument(), view->GetModelView(), std::wstring(),
                                withCanvas, container);
        m_panes.push_back(pane);
        return pane;
    }

    // A live view, listed or not, or a pane inside one.
    UiView* liveViewOrPane(const IUiView* uiView) const
    {
        if (UiView* view = liveView(uiView))
            return view;
        for (UiView* pane : m_panes) {
            // Converted to the interface before comparing, because a class with several bases can
            // have a different address for each.
            if (static_cast<const IUiView*>(pane) == uiView)
                return pane;
        }
        return nullptr;
    }

    // Numbering starts again at 1 only when nothing is registered. Otherwise a new object could
    // get an id in use, and emplace() would leave the old entry in place.
    void restartIds()
    {
        if (m_documentsById.empty() && m_viewsById.empty()) {
            m_nextDocumentId = 1;
            m_nextViewId = 1;
        }
    }

    // Finds by address only, so that a stale pointer is answered without being followed.
    UiView* liveView(const IUiView* uiView) const
    {
        const auto found = m_liveViews.find(uiView);
        return found != m_liveViews.end() ? found->second : nullptr;
    }
    UiView* listedView(const IUiView* uiView) const
    {
        UiView* view = liveView(uiView);
        return view && isListed(view) ? view : nullptr;
    }
    UiDocument* listedDocument(const IUiDocument* uiDocument) const
    {
        // Found by address, so that a stale pointer is never followed.
        const auto found = m_listedDocuments.find(uiDocument);
        return found != m_listedDocuments.end() ? found->second : nullptr;
    }

    // An absent source silences the event and nothing else: the request that raised it still
    // changes the state.
    void raiseDocument(int type, IUiDocument* document)
    {
        if (detail::sourceAbsent(EventSourceKind::UiDocument))
            return;
        IUiDocumentEventArgs args(type, document);
        m_uiDocumentEvent.Raise(&args);
    }
    void raiseView(int type, IUiView* view)
    {
        if (detail::sourceAbsent(EventSourceKind::UiView))
            return;
        IUiViewEventArgs args(type, view);
        m_uiViewEvent.Raise(&args);
    }

    IUiDocumentEvent m_uiDocumentEvent;
    IUiViewEvent m_uiViewEvent;

private:
    // Closed documents and views are destroyed when the outermost request returns, so that a handler that
    // closes something during another request never leaves that request holding a destroyed object.
    class Scope {
    public:
        explicit Scope(UiDocumentViewManagerImpl& manager) : m_manager(manager) { ++m_manager.m_depth; }
        ~Scope()
        {
            if (--m_manager.m_depth == 0)
                m_manager.destroyDoomed();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        UiDocumentViewManagerImpl& m_manager;
    };

    void destroyDoomed()
    {
        // Without this, a nested request made during a deletion would bring the count to 0 and
        // start this method again inside itself.
        ++m_depth;  // a widget's destruction may run code that makes requests
        // Loops because a deletion may doom more objects. Each round moves the queue out first, so
        // new entries go to the next round and do not disturb the walk.
        while (!m_doomedViews.empty() || !m_doomedDocuments.empty()) {
            const std::vector<QPointer<UiView>> views = std::move(m_doomedViews);
            m_doomedViews.clear();
            // Views go before documents, since a view looks at its document while it is being
            // forgotten. A view destroyed in the meantime reads as null, and deleting null does
            // nothing.
            for (const QPointer<UiView>& view : views)
                delete view.data();
            const std::vector<UiDocument*> documents = std::move(m_doomedDocuments);
            m_doomedDocuments.clear();
            for (UiDocument* document : documents)
                delete document;
        }
        --m_depth;
    }

    // In opening order; a copy, for closing one may close others.
    template <class Listed = UiDocument>
    std::vector<Listed*> listedDocuments() const
    {
        std::vector<Listed*> documents;
        documents.reserve(m_documentsById.size());
        for (const auto& [id, document] : m_documentsById)
            documents.push_back(document);
        return documents;
    }

    UiDocument* documentById(int id) const
    {
        const auto found = m_documentsById.find(id);
        return found != m_documentsById.end() ? found->second : nullptr;
    }
    bool isListed(const UiDocument* document) const { return m_listedDocuments.count(document) != 0; }
    // Stricter than being listed: a document whose close has begun takes no new views, although it
    // can still be found.
    bool isOpen(UiDocument* document) const { return isListed(document) && !contains(m_closingDocuments, document); }
    bool isListed(UiView* view) const
    {
        // Reads the view, so the view must be alive. Its document may be closed but is still in
        // memory, because views are deleted first.
        UiDocument* document = view->uiDocument();
        return isListed(document) && contains(document->m_views, view);
    }

    // By id, which gives the opening order; ordered, and erased from without a walk, so that neither lookups
    // nor closes get dearer with many documents open.
    std::map<int, UiDocument*> m_documentsById;  // listed
    std::map<int, UiView*> m_viewsById;          // every view widget that exists, listed or not
    // The same by address, so that a stale pointer is answered without being followed.
    std::unordered_map<const IUiDocument*, UiDocument*> m_listedDocuments;
    std::unordered_map<const IUiView*, UiView*> m_liveViews;
    // Kept apart from the view maps; liveViewOrPane() is the lookup that includes them.
    std::vector<UiView*> m_panes;          // views inside other views' windows
    std::vector<UiDocument*> m_closingDocuments;
    std::vector<UiView*> m_closingViews;
    std::vector<UiDocument*> m_doomedDocuments;
    // QPointers, since a queued view may be destroyed by other means before its turn comes.
    std::vector<QPointer<UiView>> m_doomedViews;
    UiDocument* m_currentDocument = nullptr;
    UiView* m_currentView = nullptr;
    int m_nextDocumentId = 1;
    int m_nextViewId = 1;
    // How many Scopes are open now. Doomed objects are kept while it is above 0.
    int m_depth = 0;
};

namespace {

UiDocumentViewManagerImpl& manager()
{
    static auto* s_manager = new UiDocumentViewManagerImpl;
    return *s_manager;
}

} // namespace

// ---- the manager's objects ----
UiDocument::UiDocument(int id, IDocument* document) : m_id(id), m_document(document) {}

UiDocument::~UiDocument()
{
    std::vector<UiView*> views;
    // The list is emptied before the views are deleted, because forget() erases from m_views and
    // would otherwise change the list under this loop.
    views.swap(m_views);
    for (UiView* view : views)
        delete view;
}

std::vector<IUiView*> UiDocument::GetAllUiViews() const { return std::vector<IUiView*>(m_views.begin(), m_views.end()); }

void UiDocument::UpdateView(bool force) { detail::keep(detail::state().platformCalls.updateViewArguments, force); }

std::vector<UiView*> UiDocument::views() const { return m_views; }

// ---- control ----
UiDocument* openUiDocument(IDocument* document, IModelView* firstView, const std::wstring& tag)
{
    if (detail::refused(Request::OpenUiDocument) || !document || !firstView)
        return nullptr;
    // Looks the view up by its element id and compares pointers, so a model view of another
    // document is refused even if its id also occurs here.
    if (document->GetModelViewById(firstView->GetElementId()) != firstView)
        return nullptr;
    return manager().open(document, firstView, tag);
}

IUiView* openUiView(IUiDocument* uiDocument, IModelView* modelView, const std::wstring& tag)
{
    UiDocument* document = manager().listedDocument(uiDocument);
    if (!document || !modelView || !document->GetDocument() ||
        document->GetDocument()->GetModelViewById(modelView->GetElementId()) != modelView)
        return nullptr;
    UiView* view = manager().create(document, modelView, tag, nullptr);
    if (view)
        manager().activate(view);
    // Activation runs handlers that may have closed and deleted the view. Looking it up by address
    // answers null then, and also when create() gave null.
    return manager().listedView(view);
}

// Panes are accepted as well as views. An unknown or stale pointer gives null.
QWidget* widgetOf(IUiView* view) { return manager().liveViewOrPane(view); }

IUiView* addChildCanvasView(IUiView* view, QWidget* container, bool withCanvas)
{
    UiView* live = manager().liveViewOrPane(view);
    return live ? manager().createPane(live, container, withCanvas) : nullptr;
}

Canvas* canvasOf(IUiView* view)
{
    UiView* live = manager().liveViewOrPane(view);
    return live ? live->canvas() : nullptr;
}

std::wstring actionTextOf(IUiView* view)
{
    UiView* live = manager().liveView(view);
    return live ? live->actionText() : std::wstring();
}

std::wstring modifyActionCommandOf(IUiView* view)
{
    UiView* live = manager().liveView(view);
    return live ? live->modifyActionCommand() : std::wstring();
}

void setVisibleGreps(IUiView* view, const std::vector<const IGraphicsElementShape*>& greps)
{
    if (UiView* live = manager().liveViewOrPane(view))
        live->setVisibleGreps(greps);
}

// Handlers are neither owned nor checked for repeats. One added twice is listed twice, and a
// single removeCloseHandler() takes out both entries.
void addCloseHandler(IUiDocumentCloseHandler* handler) { detail::state().closeHandlers.push_back(handler); }

void removeCloseHandler(IUiDocumentCloseHandler* handler) { eraseAll(detail::state().closeHandlers, handler); }

// Raises the event alone: no document is opened, activated or closed by it.
void raiseUiDocumentEvent(int type, IUiDocument* uiDocument) { manager().raiseDocument(type, uiDocument); }

void raiseUiViewEvent(int type, IUiView* uiView) { manager().raiseView(type, uiView); }

namespace detail {

IUiDocumentEvent& uiDocumentEventSource() { return manager().m_uiDocumentEvent; }
IUiViewEvent& uiViewEventSource() { return manager().m_uiViewEvent; }

void forgetDestroyedView(UiView* view) { manager().forget(view); }

void closeAllUiDocuments() { manager().closeAll(); }

void closeUiDocumentsOf(const IDocument* document) { manager().closeAllOf(document); }

void closeUiViewsShowing(const IModelView* modelView) { manager().closeShowing(modelView); }

void restartUiIds() { manager().restartIds(); }

} // namespace detail
} // namespace olta::sandbox

namespace olta {

// Absence affects callers of this method. The control functions above go to the manager directly
// and keep working.
IUiDocumentViewManager* IUiDocumentViewManager::Get()
{
    return sandbox::detail::serviceAbsent(sandbox::Service::UiDocumentViewManager) ? nullptr : &sandbox::manager();
}

} // namespace olta
