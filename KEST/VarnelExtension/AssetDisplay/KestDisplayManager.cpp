#include "KestDisplayManager.h"

#include "KestCommandCall.h"
#include "KestDebug.h"
#include "KestDisplayWatch.h"
#include "KestMainWindow.h"
#include "KestProjectDisplay.h"

#include <kest/EventArgs.h>
#include <kest/WorkBench.h>
#include <olta/ICommand.h>
#include <olta/IUiManager.h>
#include <olta/Journal.h>
#include <olta/UniqueString.h>

#include <algorithm>
#include <list>
#include <set>
#include <unordered_map>
#include <vector>

namespace kest {

using detail::DisplayWatch;

// The project displays, the most recently activated one last. Every platform event names its UI document, so
// the displays are also found by that id without a walk: with many documents open, a walk per event would
// make the cost of each event grow with the number of documents.
class KestDisplayManagerImpl : public std::list<olta::OwnerPtr<KestProjectDisplay>> {
public:
    std::unordered_map<int, iterator> byUiDocumentId;

    iterator find(const KestProjectDisplay* display)
    {
        if (!display)
            return end();
        const auto found = byUiDocumentId.find(display->uiDocumentId());
        return found != byUiDocumentId.end() && found->second->get() == display ? found->second : end();
    }
};

namespace {

// Joins (or leaves) channel 1 and the platform's event sources; each step is skipped when its service is missing.
void follow(KestDisplayManager* handler, bool join)
{
    auto apply = [join](auto* source, auto* subscriber) {
        if (source)
            join ? source->Add(subscriber) : source->Delete(subscriber);
    };
    if (NotificationCenter* center = NotificationCenter::get())
        join ? center->subscribe(NotificationChannel1, handler) : center->unsubscribe(NotificationChannel1, handler);
    if (olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get()) {
        apply(manager->GetUiDocumentEvent(), static_cast<olta::IUiDocumentEventHandler*>(handler));
        apply(manager->GetUiViewEvent(), static_cast<olta::IUiViewEventHandler*>(handler));
    }
    if (olta::IDocumentManager* manager = olta::IDocumentManager::Get())
        apply(manager->GetDocumentEvent(), static_cast<olta::IDocumentEventHandler*>(handler));
}

olta::IUiEditModeManager* editModeManager()
{
    olta::IUiManager* ui = olta::IUiManager::Get();
    return ui ? ui->GetUiEditModeManager() : nullptr;
}

} // namespace

template <class Call>
void KestDisplayManager::forEachStillListed(const std::vector<KestProjectDisplay*>& displays, Call call)
{
    detail::forEachStillThere(
        displays, [](const KestProjectDisplay& display) -> const detail::WatchedLife& { return display.m_life; },
        call);
}

KestDisplayManager::KestDisplayManager() : m_impl(olta::MakeOwner<KestDisplayManagerImpl>())
{
    follow(this, true);
}

KestDisplayManager::~KestDisplayManager()
{
    if (!m_impl->empty())
        KEST_WARN(L"Should clear all project displays first!");
    follow(this, false);
}

const char* KestDisplayManager::ClassType()
{
    static const char* const s_type = olta::UniqueString::Find("KestDisplayManager")->GetContent();
    return s_type;
}

const char* KestDisplayManager::ObjectKind() const
{
    return ClassType();
}

void* KestDisplayManager::QueryObject(const char* kind) const
{
    if (!kind)
        return nullptr;
    if (kind == ClassType())
        return const_cast<KestDisplayManager*>(this);
    return IDisplayManager::QueryObject(kind);
}

KestProjectDisplay* KestDisplayManager::activeProjectDisplay() const
{
    if (m_impl->empty() || !m_impl->back()->isActive())
        return nullptr;
    return m_impl->back().get();
}

KestProjectDisplay* KestDisplayManager::projectDisplayById(int uiDocumentId) const
{
    const auto found = m_impl->byUiDocumentId.find(uiDocumentId);
    return found == m_impl->byUiDocumentId.end() ? nullptr : found->second->get();
}

bool KestDisplayManager::closeAllProjectDisplays()
{
    std::set<KestProjectDisplay*> byAddress;
    for (const olta::OwnerPtr<KestProjectDisplay>& display : *m_impl)
        byAddress.insert(display.get());
    // The platform reports each close before it returns, and the closed documents' displays go meanwhile; a
    // close handler asked for one document may already close it, or another.
    forEachStillListed(std::vector<KestProjectDisplay*>(byAddress.begin(), byAddress.end()),
                       [](KestProjectDisplay* display) {
                           DisplayWatch watch(display->m_life);
                           if (display->allowToCloseUiDocument() && !watch.gone())
                               display->onClose();
                       });
    return m_impl->empty();
}

void KestDisplayManager::onPostActivated(const KestProjectDisplay* display)
{
    const auto found = m_impl->find(display);
    if (found == m_impl->end()) {
        KEST_WARN(L"");
        return;
    }
    m_impl->splice(m_impl->end(), *m_impl, found);
}

void KestDisplayManager::remove(const KestProjectDisplay* display)
{
    const auto found = m_impl->find(display);
    if (found == m_impl->end()) {
        KEST_WARN(L"Failed to remove!");
        return;
    }
    // Out of the list first: the display's destruction must not find itself listed.
    olta::OwnerPtr<KestProjectDisplay> doomed = std::move(*found);
    m_impl->byUiDocumentId.erase(doomed->uiDocumentId());
    m_impl->erase(found);
    doomed.reset();
}

KestProjectDisplay* KestDisplayManager::add(olta::IUiDocument* uiDocument)
{
    if (!uiDocument || projectDisplayById(uiDocument->GetId())) {
        KEST_WARN(L"Failed to add!");
        return nullptr;
    }
    olta::OwnerPtr<KestProjectDisplay> display = KestProjectDisplay::make(this, uiDocument);
    if (!display)
        return nullptr;
    KestProjectDisplay* added = display.get();
    m_impl->push_back(std::move(display));
    m_impl->byUiDocumentId.emplace(added->uiDocumentId(), std::prev(m_impl->end()));
    return added;
}

bool KestDisplayManager::hasOnlyOneUiDocument() const
{
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    // Counted, not listed: a close of each of many open documents would copy the list of all of them.
    return manager && manager->GetUiDocumentCount() == 1;
}

void KestDisplayManager::onSetShowingAll(bool showingAll)
{
    if (showingAll == m_showingAll)
        return;
    m_showingAll = showingAll;
    if (NotificationCenter* center = NotificationCenter::get()) {
        DisplayManagerEventArgs args(DisplayManagerEventArgs::ShowingAllChanged, this);
        center->send(NotificationChannel0, &args);
    }
}

bool KestDisplayManager::onIsShowingAll() const
{
    return m_showingAll;
}

std::list<IProjectDisplay*> KestDisplayManager::onGetAllProjectDisplays()
{
    std::list<IProjectDisplay*> displays;
    for (const olta::OwnerPtr<KestProjectDisplay>& display : *m_impl)
        displays.push_back(display.get());
    return displays;
}

void KestDisplayManager::On(olta::IUiViewEventArgs* args)
{
    if (!args)
        return;
    if (args->GetType() == 0) {
        olta::IUiView* view = args->GetUiView();
        olta::IUiDocument* uiDocument = view ? view->GetUiDocument() : nullptr;
        // A new view's created event comes before its document lists it: no view listed yet means a new document.
        if (uiDocument && uiDocument->GetAllUiViews().empty()) {
            if (KestProjectDisplay* display = add(uiDocument)) {
                DisplayWatch watch(display->m_life);
                display->endCreating();
                if (!watch.gone())
                    display->delayToHandleCreatingFirstUiViewUntilActivated(view);
            }
        }
    }
    // A display created above is not working yet and does not hear the event. Only the display of the view's
    // document is concerned; the others would return at once. Without a view or document every working display
    // hears it (and says so).
    olta::IUiView* view = args->GetUiView();
    if (const olta::IUiDocument* uiDocument = view ? view->GetUiDocument() : nullptr) {
        KestProjectDisplay* display = projectDisplayById(uiDocument->GetId());
        if (display && display->isWorking())
            display->On(args);
        return;
    }
    std::vector<KestProjectDisplay*> displays;
    displays.reserve(m_impl->size());
    for (const olta::OwnerPtr<KestProjectDisplay>& display : *m_impl)
        displays.push_back(display.get());
    forEachStillListed(displays, [args](KestProjectDisplay* display) {
        if (display->isWorking())
            display->On(args);
    });
}

void KestDisplayManager::On(olta::IUiDocumentEventArgs* args)
{
    if (!args)
        return;
    olta::IUiDocument* uiDocument = args->GetUiDocument();
    if (!uiDocument) {
        KEST_WARN(L"Invalid UiDocument!");
        return;
    }
    KestProjectDisplay* display = projectDisplayById(uiDocument->GetId());
    switch (args->GetType()) {
    case 0:
    case 2:
        return;
    case 1: {
        if (!display) {
            KEST_WARN(L"Failed to handle UiDocumentActivated event!");
            return;
        }
        DisplayWatch watch(display->m_life);
        display->endActivating();
        if (!watch.gone() && !display->isWorking())
            display->setWorking(true);
        return;
    }
    case 3:
        if (!display) {
            KEST_WARN(L"Failed to handle UiDocumentDeactivated event!");
            return;
        }
        // A view that is closing keeps its document active.
        if (display->isClosing() || !display->isClosingAssetDisplay())
            display->endDeactivating();
        return;
    case 4:
        if (olta::IUiEditModeManager* editModes = editModeManager())
            editModes->OnUiDocumentEvent4(uiDocument);
        return;
    case 5:
        if (!display) {
            KEST_WARN(L"Failed to handle UiDocumentClosed event!");
            return;
        }
        onUiDocumentClosed(display, KEST_FUNCTION_NAME());
        return;
    case 6:
        if (olta::IUiEditModeManager* editModes = editModeManager())
            editModes->OnUiDocumentEvent6(uiDocument);
        return;
    default:
        KEST_WARN(L"Do not handle this type of Ui document event!");
        return;
    }
}

void KestDisplayManager::onUiDocumentClosed(KestProjectDisplay* display, const char* caller)
{
    DisplayWatch watch(display->m_life);
    display->endClosing();
    if (!watch.gone())
        remove(display);
    // The closing document is still listed by the platform: one listed means it was the last.
    if (hasOnlyOneUiDocument()) {
        WorkBench* workBench = KestMainWindow::workBench();
        if (m_impl->empty() && workBench)
            workBench->setWorkStage(EWorkStage::Welcome);
        else
            KEST_WARN_AS(caller, L"Failed to handle UiDocumentClosed event!");
    } else if (!m_impl->empty()) {
        m_impl->back()->onActivate();
    }
}

void KestDisplayManager::On(olta::IDocumentEventArgs* args)
{
    if (!args || args->GetType() != 3)
        return;
    const olta::IDocument* document = args->GetDocument();
    if (!document)
        return;
    for (const olta::OwnerPtr<KestProjectDisplay>& display : *m_impl) {
        olta::IUiDocument* uiDocument = display->uiDocument();
        if (uiDocument && uiDocument->GetDocument() == document) {
            display->updateCaption(uiDocument, true);
            return;
        }
    }
}

void KestDisplayManager::onEvent(INotificationCenterEventArgs* args)
{
    if (!args)
        return;
    if (auto* closeDesktop =
            static_cast<CloseDesktopEventArgs*>(args->QueryObject(CloseDesktopEventArgs::ClassType()))) {
        olta::OwnerPtr<olta::IJournalCommandData> record = olta::IJournalCommandData::Create();
        if (!record) {
            KEST_WARN(L"Invalid IJournalCommandData!");
            return;
        }
        // Recorded before the documents are asked, so also when a veto keeps the application open.
        record->SetCommandName(L"dovCloseApplication");
        olta::JournalUtils::RecordCommand(std::move(record));
        if (!closeAllProjectDisplays())
            return;
        detail::sendCommand(KEST_FUNCTION_NAME(), L"dovCloseApplication");
        closeDesktop->setWantToCloseDesktop(true);
        return;
    }
    if (auto* preferences =
            static_cast<PreferencesChangedEventArgs*>(args->QueryObject(PreferencesChangedEventArgs::ClassType()))) {
        // Entry 0 is the theme.
        if (!preferences->preferences().changedEntryBy(0))
            return;
        for (const olta::OwnerPtr<KestProjectDisplay>& display : *m_impl)
            display->updateBackground();
    }
}

} // namespace kest
