#include "KestIntegration.h"

#include "KestCloseHandlers.h"
#include "KestCommandCall.h"
#include "KestDebug.h"
#include "KestMainWindow.h"
#include "KestViewHouse.h"

#include <kest/ArrangementArea.h>
#include <kest/EventArgs.h>
#include <kest/GraphicsCanvas.h>
#include <kest/HotkeyManager.h>
#include <kest/Utility.h>
#include <kest/ViewTabBar.h>
#include <kest/WorkBench.h>
#include <olta/ICommand.h>
#include <olta/IDocument.h>
#include <olta/IUiManager.h>
#include <olta/Journal.h>

#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace kest {

namespace {

template <class T>
T* as(INotificationCenterEventArgs* args)
{
    return static_cast<T*>(args->QueryObject(T::ClassType()));
}

// A helper that takes a `caller` warns in the caller's name: its warnings belong to the caller's road.
void send(const char* caller, int channel, INotificationCenterEventArgs* args)
{
    NotificationCenter* center = NotificationCenter::get();
    if (!center) {
        KEST_WARN_AS(caller, L"pNotificationCenter无效");
        return;
    }
    center->send(channel, args);
}

void recordCommand(olta::OwnerPtr<olta::IJournalCommandData> record, const std::wstring& name,
                   const olta::CommandParameters& parameters)
{
    if (!parameters.empty())
        record->SetParameters(parameters);
    record->SetCommandName(name);
    olta::JournalUtils::RecordCommand(std::move(record));
}

std::wstring basicInformationName(const olta::IModelView* modelView)
{
    const olta::IElementBasicInformation* information = modelView->GetBasicInformation();
    return information ? information->GetName() : std::wstring();
}

KestMainWindow* platformMainWindow()
{
    olta::IUiManager* uiManager = olta::IUiManager::Get();
    olta::IApplicationWindow* window = uiManager ? uiManager->GetApplicationWindow() : nullptr;
    return window ? static_cast<KestMainWindow*>(window->QueryObject(KestMainWindow::ClassType())) : nullptr;
}

void notifyKest(olta::IUiView* uiView, int type)
{
    if (!uiView) {
        KEST_WARN(L"An invalid UiView!");
        return;
    }
    olta::IUiDocument* uiDocument = uiView->GetUiDocument();
    if (!uiDocument) {
        KEST_WARN(L"An invalid UiDocument!");
        return;
    }
    // With a main window the framework's tabs are named after the model views.
    std::wstring caption = KestMainWindow::kestEnabled() ? std::wstring() : uiView->GetName();
    std::wstring tooltip;
    const bool describes = type == 1 || type == 2 || type == 5;
    if (const olta::IModelView* modelView = describes ? uiView->GetModelView() : nullptr) {
        if (caption.empty())
            caption = modelView->GetName();
        const std::wstring basicName = basicInformationName(modelView);
        tooltip = basicName;
        if (KestMainWindow* window = platformMainWindow()) {
            tooltip = window->GetDocumentName(uiDocument) + L" - " + window->GetViewTypeDisplayName(modelView) +
                      L": " + basicName;
        }
    }
    UiViewEventArgs notice(type, uiDocument->GetId(), uiView->GetId(), uiView->GetWindowId(), caption, tooltip);
    send(KEST_FUNCTION_NAME(), NotificationChannel0, &notice);
}

using TabIds = std::vector<std::pair<int, int>>;

// The view of the tab beside the view's tab: the left one, or the right one for the first tab. The tabs are
// taken as they were before the view's tab went: the bar as it is while it still lists the view, otherwise
// as it was when the view was about to close.
olta::IUiView* nextUiView(olta::IUiDocumentViewManager* manager, int uiViewId, const TabIds& tabsBeforeClose)
{
    const ViewTabBar* tabBar = ViewTabBar::get();
    if (!tabBar) {
        KEST_WARN(L"The view tab bar is not valid!");
        return nullptr;
    }
    TabIds ids = tabBar->idsOfUiDocAndUiView();
    if (std::none_of(ids.begin(), ids.end(), [uiViewId](const auto& tab) { return tab.second == uiViewId; }))
        ids = tabsBeforeClose;
    for (std::size_t index = 0; index < ids.size(); ++index) {
        if (ids[index].second != uiViewId)
            continue;
        if (index > 0)
            return manager->GetUiViewById(ids[index - 1].second);
        return ids.size() > 1 ? manager->GetUiViewById(ids[1].second) : nullptr;
    }
    return nullptr;
}

olta::IUiView* previouseActiveUiView(olta::IUiDocumentViewManager* manager)
{
    const GraphicsCanvas* canvas = GraphicsCanvas::get();
    if (!canvas) {
        KEST_WARN(L"The graphics canvas is not valid!");
        return nullptr;
    }
    int uiDocumentId = -1;
    int uiViewId = -1;
    return canvas->getPreviousActiveUiView(uiDocumentId, uiViewId) ? manager->GetUiViewById(uiViewId) : nullptr;
}

// Whether the UI document may close: an unmodified document may; a modified one asks the close handlers, which
// may close it meanwhile (the caller then finds it gone).
bool allowToClose(olta::IUiDocumentViewManager* manager, const olta::IUiDocument* uiDocument)
{
    const olta::IDocument* document = uiDocument->GetDocument();
    if (!document) {
        KEST_WARN(L"pDoc无效");
        return false;
    }
    return detail::closeHandlersAllowClose(*manager, *uiDocument, *document, KEST_FUNCTION_NAME());
}

// The welcome page follows the last UI document only.
void showWelcomeWhenNothingIsOpen(const olta::IUiDocumentViewManager* manager, const char* caller)
{
    if (manager->GetUiDocumentCount() != 0)
        return;
    WorkBench* workBench = KestMainWindow::workBench();
    if (!workBench) {
        KEST_WARN_AS(caller, L"workBnech为空!");
        return;
    }
    workBench->setWorkStage(EWorkStage::Welcome);
}

void showViewHouseFor(const olta::IUiView* uiView)
{
    KestViewHouse* viewHouse = KestViewHouse::get();
    if (!viewHouse)
        return;
    const olta::IModelView* modelView = uiView->GetModelView();
    viewHouse->setVisible(modelView && modelView->GetViewType() == olta::BuiltInViewType::View3D);
}

// The area whose visibility counts for a component: its own, or a floating area's owner. Null when none.
ArrangementArea* areaOf(IKestIntergrationComponent* component, const char* caller)
{
    ArrangementAreaContent* content = component->arrangementAreaContent();
    if (!content) {
        KEST_WARN_AS(caller, L"pArrangementAreaContent无效");
        return nullptr;
    }
    ArrangementArea* area = content->m_arrangementArea;
    if (area && area->isFloating())
        area = area->floatingOwner();
    return area;
}

// Sets a flag for the lifetime of the guard, and gives it back its value after.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag), m_before(flag) { m_flag = true; }
    ~FlagScope() { m_flag = m_before; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_before;
};

} // namespace

KestIntegration* KestIntegration::get()
{
    static KestIntegration s_integration;
    return &s_integration;
}

KestIntegration::KestIntegration() = default;

KestIntegration::KestIntegration(const KestIntegration& other) = default;

KestIntegration& KestIntegration::operator=(const KestIntegration& other) = default;

KestIntegration::~KestIntegration()
{
    // Every source that exists is left, so that none keeps calling a destroyed bridge.
    if (NotificationCenter* center = NotificationCenter::get())
        center->unsubscribe(NotificationChannel1, this);
    else
        KEST_WARN(L"pNotificationCenter无效");
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    if (!manager) {
        KEST_WARN(L"pUiDocumentViewManager为空");
        return;
    }
    if (olta::IUiViewEvent* viewEvent = manager->GetUiViewEvent())
        viewEvent->Delete(this);
    else
        KEST_WARN(L"pIUiViewEvent无效");
    if (olta::IUiDocumentEvent* documentEvent = manager->GetUiDocumentEvent())
        documentEvent->Delete(this);
    else
        KEST_WARN(L"pIUiDocumentEvent无效");
}

bool KestIntegration::addComponent(EKestIntergrationComponentType type, IKestIntergrationComponent* component)
{
    if (!component) {
        KEST_WARN(L"An invalid component!");
        return false;
    }
    if (!m_components.emplace(type, component).second) {
        KEST_ASSERT_FALSE();
        return false;
    }
    return true;
}

IKestIntergrationComponent* KestIntegration::componentOf(EKestIntergrationComponentType type) const
{
    const auto found = m_components.find(type);
    return found == m_components.end() ? nullptr : found->second;
}

bool KestIntegration::isVisible(EKestIntergrationComponentType type) const
{
    IKestIntergrationComponent* component = componentOf(type);
    const ArrangementArea* area = component ? areaOf(component, KEST_FUNCTION_NAME()) : nullptr;
    return area && area->m_visibility;
}

void KestIntegration::setVisible(EKestIntergrationComponentType type, bool visible)
{
    IKestIntergrationComponent* component = componentOf(type);
    ArrangementArea* area = component ? areaOf(component, KEST_FUNCTION_NAME()) : nullptr;
    if (!area || area->m_requestedVisibility == visible)
        return;
    area->m_requestedVisibility = visible;
    area->submit(true);
}

bool KestIntegration::isSubUiView(olta::IUiView* uiView)
{
    if (!uiView) {
        KEST_WARN(L"An invalid UiView!");
        return false;
    }
    const std::uint64_t windowId = uiView->GetWindowId();
    const QWidget* widget = QWidget::find(static_cast<WId>(windowId));
    if (!widget) {
        KEST_ASSERT_FALSE();
        return false;
    }
    if (!widget->parentWidget())
        return false;
    NotificationCenter* center = NotificationCenter::get();
    if (!center) {
        KEST_WARN(L"pNotificationCenter无效");
        return false;
    }
    UiViewSeekerEventArgs seeker(windowId);
    center->send(NotificationChannel0, &seeker);
    return !seeker.holder();
}

void KestIntegration::setRenamed(olta::IUiView* uiView)
{
    notifyKest(uiView, 5);
}

void KestIntegration::setActiveUiDocument(olta::IUiDocument* uiDocument)
{
    const int uiDocumentId = uiDocument ? uiDocument->GetId() : -1;
    if (uiDocumentId == m_activeUiDocumentId)
        return;
    m_activeUiDocumentId = uiDocumentId;
    if (!uiDocument)
        return;
    // A component may register another one meanwhile, or close the document: each is handed only a document
    // the platform still lists. The components are the host's: what they throw stays here.
    std::vector<IKestIntergrationComponent*> components;
    components.reserve(m_components.size());
    for (const auto& entry : m_components)
        components.push_back(entry.second);
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    for (IKestIntergrationComponent* component : components) {
        if (manager && manager->GetUiDocumentById(uiDocumentId) != uiDocument)
            return;
        try {
            component->onActiveUiDocumentChanged(uiDocument);
        } catch (...) {
            KEST_WARN(L"A component failed" + detail::whatWasThrown());
        }
    }
}

void KestIntegration::On(olta::IUiDocumentEventArgs* args)
{
    if (!args)
        return;
    olta::IUiDocument* uiDocument = args->GetUiDocument();
    if (!uiDocument) {
        KEST_WARN(L"An invalid UiDocument!");
        return;
    }
    const olta::IDocument* document = uiDocument->GetDocument();
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    if (!manager) {
        KEST_WARN(L"pUiDocumentViewManager为空");
        return;
    }
    olta::IUiView* currentView = manager->GetCurrentUiView();
    int notice = 0;
    switch (args->GetType()) {
    case 1:
        notice = 1;
        setActiveUiDocument(uiDocument);
        break;
    case 3:
        notice = 2;
        m_activeUiDocumentId = -1;
        break;
    case 5:
        notice = 3;
        // A document may close without being deactivated first: never keep a closed one.
        if (m_activeUiDocumentId == uiDocument->GetId())
            m_activeUiDocumentId = -1;
        break;
    case 6: {
        olta::IUiManager* uiManager = olta::IUiManager::Get();
        if (!uiManager) {
            KEST_WARN(L"pIUiManager无效");
            return;
        }
        olta::IUiEditModeManager* editModes = uiManager->GetUiEditModeManager();
        if (!editModes) {
            KEST_WARN(L"pIUiEditModeManager无效");
            return;
        }
        editModes->OnUiDocumentEvent6(uiDocument);
        return;
    }
    default:
        return;
    }
    if (currentView && isSubUiView(currentView))
        return;
    UiDocumentEventArgs notification(notice, uiDocument->GetId(), document ? document->GetName() : std::wstring());
    send(KEST_FUNCTION_NAME(), NotificationChannel0, &notification);
}

void KestIntegration::On(olta::IUiViewEventArgs* args)
{
    if (!args)
        return;
    olta::IUiView* uiView = args->GetUiView();
    if (!uiView) {
        KEST_WARN(L"An invalid UiView!");
        return;
    }
    olta::IUiDocument* uiDocument = uiView->GetUiDocument();
    if (!uiDocument) {
        KEST_WARN(L"An invalid UiDocument!");
        return;
    }
    switch (args->GetType()) {
    case 0:
        if (!isSubUiView(uiView))
            notifyKest(uiView, 1);
        return;
    case 2:
        if (!isSubUiView(uiView)) {
            notifyKest(uiView, 2);
            Utility::refreshStatus();
            if (HotkeyManager* hotkeys = HotkeyManager::get())
                hotkeys->ResetHotKeyPromptMessage();
            else
                KEST_WARN(L"The hotkey manager is not valid!");
        }
        showViewHouseFor(uiView);
        return;
    case 4:
        if (!isSubUiView(uiView))
            notifyKest(uiView, 3);
        return;
    case 6:
        // Whoever hears of the close before the bridge may take the view's tab away.
        m_closingUiViewId = uiView->GetId();
        if (const ViewTabBar* tabBar = ViewTabBar::get())
            m_tabIdsBeforeClose = tabBar->idsOfUiDocAndUiView();
        else
            m_tabIdsBeforeClose.clear();
        return;
    case 7:
        if (!isSubUiView(uiView))
            onUiViewClosed(uiView, uiDocument, KEST_FUNCTION_NAME());
        return;
    default:
        return;
    }
}

bool KestIntegration::isClosingAsWhole(const olta::IUiDocumentViewManager* manager, int uiDocumentId) const
{
    return m_closing || manager->IsUiDocumentClosing(uiDocumentId);
}

void KestIntegration::onUiViewClosed(olta::IUiView* uiView, olta::IUiDocument* uiDocument, const char* caller)
{
    const int uiViewId = uiView->GetId();
    const int uiDocumentId = uiDocument->GetId();
    TabIds tabsBeforeClose;
    if (m_closingUiViewId == uiViewId)
        tabsBeforeClose.swap(m_tabIdsBeforeClose);
    m_closingUiViewId = -1;
    m_tabIdsBeforeClose.clear();
    notifyKest(uiView, 4);
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    if (!manager) {
        KEST_WARN_AS(caller, L"pUiDocumentViewManager为空");
        m_requestedUiViewId = -1;
        return;
    }
    // The requested view stands in only when the platform reports no current view: a tab closed in the
    // background must leave the user's current view alone.
    const olta::IUiView* current = manager->GetCurrentUiView();
    const int reference = current ? current->GetId() : m_requestedUiViewId;
    m_requestedUiViewId = -1;
    // Found again: a receiver of the notice may have closed the document.
    uiDocument = manager->GetUiDocumentById(uiDocumentId);
    if (!uiDocument)
        return;
    // Whichever document becomes active after a document closed as a whole, the display manager chooses it.
    const bool closingAsWhole = isClosingAsWhole(manager, uiDocumentId);
    if (!uiDocument->GetAllUiViews().empty()) {
        // Only the closing of the current view moves the activation elsewhere.
        if (reference != uiViewId)
            return;
        olta::IUiView* next = previouseActiveUiView(manager);
        if (!next)
            next = nextUiView(manager, uiViewId, tabsBeforeClose);
        if (next && !closingAsWhole)
            manager->ActivateUiView(next, false);
        return;
    }
    if (closingAsWhole)
        return;
    if (manager->CloseUiDocument(uiDocumentId))
        showWelcomeWhenNothingIsOpen(manager, caller);
}

void KestIntegration::onEvent(INotificationCenterEventArgs* args)
{
    if (!args)
        return;
    if (auto* view = as<UiViewEventArgs>(args)) {
        onViewRequest(view->type(), view->uiDocumentId(), view->uiViewId(), KEST_FUNCTION_NAME());
        return;
    }
    if (auto* document = as<UiDocumentEventArgs>(args)) {
        if (document->type() == 4)
            closeUiDocument(document->uiDocumentId(), KEST_FUNCTION_NAME());
        return;
    }
    if (auto* closeDesktop = as<CloseDesktopEventArgs>(args))
        onCloseDesktopRequest(closeDesktop, KEST_FUNCTION_NAME());
}

void KestIntegration::onViewRequest(int type, int uiDocumentId, int uiViewId, const char* caller)
{
    if (type != 6 && type != 7)
        return;
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    if (!manager) {
        KEST_WARN_AS(caller, L"pUiDocumentViewManager为空");
        return;
    }
    olta::IUiDocument* uiDocument = manager->GetUiDocumentById(uiDocumentId);
    const olta::IDocument* document = uiDocument ? uiDocument->GetDocument() : nullptr;
    olta::IUiView* uiView = manager->GetUiViewById(uiViewId);
    const olta::IModelView* modelView = uiView ? uiView->GetModelView() : nullptr;
    if (!document || !modelView)
        return;

    olta::OwnerPtr<olta::IJournalCommandData> record = olta::IJournalCommandData::Create();
    if (type == 6) {
        if (!record) {
            KEST_WARN_AS(caller, L"CREATE_JOURNAL_DATA(IJournalCommandData, JOURNAL_COMMAND_DATA)返回空指针");
            return;
        }
        olta::CommandParameters parameters;
        parameters[L"ViewName"] = olta::CommandParameterValue(modelView->GetName());
        parameters[L"ViewType"] = olta::CommandParameterValue(modelView->GetViewTypeName());
        parameters[L"DocName"] = olta::CommandParameterValue(document->GetName());
        recordCommand(std::move(record), L"dov.view.activated", parameters);
        manager->ActivateUiView(uiView, false);
        return;
    }

    if (!record) {
        KEST_WARN_AS(caller, L"IJournalCommandData::Create()返回空指针");
        return;
    }
    olta::CommandParameters parameters;
    parameters[L"ViewName"] = olta::CommandParameterValue(basicInformationName(modelView));
    parameters[L"ViewType"] = olta::CommandParameterValue(modelView->GetViewTypeName());
    // Recorded before the close handlers are asked: a veto leaves the record in the journal.
    recordCommand(std::move(record), L"dov.view.close", parameters);
    if (uiDocument->GetAllUiViews().size() != 1) {
        // The platform's view-closed event picks the next view against it.
        m_requestedUiViewId = uiViewId;
        if (!manager->CloseUiView(uiView))
            m_requestedUiViewId = -1;
        return;
    }
    closeUiDocument(uiDocumentId, caller);
}

void KestIntegration::closeUiDocument(int uiDocumentId, const char* caller)
{
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    if (!manager) {
        KEST_WARN_AS(caller, L"pUiDocumentViewManager为空");
        return;
    }
    const olta::IUiDocument* uiDocument = manager->GetUiDocumentById(uiDocumentId);
    if (!uiDocument) {
        KEST_WARN_AS(caller, L"An invalid UiDocument!");
        return;
    }
    // Already on its way out: asking again would only re-enter the platform's close.
    if (manager->IsUiDocumentClosing(uiDocumentId))
        return;
    // The close handlers decide for a modified document; the view-closed events raised meanwhile neither
    // activate a neighbour nor close the document again.
    if (!allowToClose(manager, uiDocument))
        return;
    bool closed = false;
    {
        FlagScope closing(m_closing);
        closed = manager->CloseUiDocument(uiDocumentId);
    }
    if (closed)
        showWelcomeWhenNothingIsOpen(manager, caller);
}

void KestIntegration::onCloseDesktopRequest(CloseDesktopEventArgs* request, const char* caller)
{
    olta::OwnerPtr<olta::IJournalCommandData> record = olta::IJournalCommandData::Create();
    if (!record) {
        KEST_WARN_AS(caller, L"IJournalCommandData::Create()返回空指针");
        return;
    }
    recordCommand(std::move(record), L"dovCloseApplication", {});
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    const int uiDocumentId = m_activeUiDocumentId;
    const olta::IUiDocument* active = manager ? manager->GetUiDocumentById(uiDocumentId) : nullptr;
    if (uiDocumentId < 0 || !active)
        return;
    if (!allowToClose(manager, active))
        return;
    // A close handler may have closed the document while it was asked: nothing is left to close then.
    if (!manager->GetUiDocumentById(uiDocumentId))
        return;
    {
        FlagScope closing(m_closing);
        if (!manager->CloseUiDocument(uiDocumentId))
            return;
    }
    // A close that the user cancelled leaves the document listed: the desktop then stays.
    if (manager->GetUiDocumentById(uiDocumentId))
        return;
    detail::sendCommand(caller, L"dovCloseApplication");
    request->setWantToCloseDesktop(true);
}

} // namespace kest
