/*
 * Turns the platform's view events into changes to one UI document's tab list and passes requests
 * the other way. Activating or closing the document is asked of the platform, and the end...
 * methods then settle the flags and send the notices. On adopts, finishes and removes tabs.
 * Because a notice may destroy this display, DisplayWatch objects on m_life are made before such
 * calls and checked before members are used again. The order of m_impl is shared state too: its
 * back is the tab activeAssetDisplay and onDoActivate look at.
 */
#include "KestProjectDisplay.h"

#include "KestAssetDisplay.h"
#include "KestCloseHandlers.h"
#include "KestDebug.h"
#include "KestDisplayManager.h"
#include "KestDisplayProtocol.h"
#include "KestModelDisplay.h"

#include <kest/HotkeyManager.h>
#include <kest/Utility.h>
#include <olta/IDocument.h>

#include <QWidget>
#include <algorithm>
#include <functional>
#include <list>
#include <memory>

namespace kest {

using detail::DisplayWatch;

// The asset displays, bottom to top: the most recently activated one last.
class KestProjectDisplayImpl : public std::list<olta::OwnerPtr<KestAssetDisplay>> {};

namespace {

// The platform's UI document of that id, or null, without a word.
olta::IUiDocument* findUiDocument(int uiDocumentId)
{
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    return manager ? manager->GetUiDocumentById(uiDocumentId) : nullptr;
}

bool platformClosesUiDocument(int uiDocumentId)
{
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    return manager && manager->IsUiDocumentClosing(uiDocumentId);
}

// Compares addresses only and never dereferences the searched pointer, so null or an address no
// longer held simply gives end().
KestProjectDisplayImpl::iterator findIn(KestProjectDisplayImpl& displays, const KestAssetDisplay* display)
{
    return std::find_if(displays.begin(), displays.end(),
                        [display](const olta::OwnerPtr<KestAssetDisplay>& held) { return held.get() == display; });
}

} // namespace

olta::OwnerPtr<KestProjectDisplay> KestProjectDisplay::make(KestDisplayManager* manager,
                                                            const olta::IUiDocument* uiDocument)
{
    // Both checks come before the construction because the constructor calls uiDocument->GetId()
    // at once.
    if (!manager) {
        KEST_WARN(L"Invalid KestDisplayManager!");
        return {};
    }
    if (!uiDocument) {
        KEST_WARN(L"Invalid UiDocument!");
        return {};
    }
    return olta::OwnerPtr<KestProjectDisplay>(new KestProjectDisplay(manager, uiDocument));
}

KestProjectDisplay::KestProjectDisplay(KestDisplayManager* manager, const olta::IUiDocument* uiDocument)
    : m_holder(manager), m_uiDocumentId(uiDocument->GetId()), m_impl(olta::MakeOwner<KestProjectDisplayImpl>())
{
    // Needs m_impl, as updateCaption walks the tab list. No notice goes out, because make has not
    // yet handed the object to its owner; endCreating announces it later.
    updateCaption(uiDocument, false);
}

// Defined here, where KestProjectDisplayImpl is a complete type; the header only forward-declares
// it.
KestProjectDisplay::~KestProjectDisplay() = default;

olta::IUiDocument* KestProjectDisplay::uiDocument() const
{
    olta::IUiDocument* document = findUiDocument(m_uiDocumentId);
    if (!document)
        KEST_WARN(L"The programme should not reach here! Fix it, soon!");
    return document;
}

bool KestProjectDisplay::isClosingAssetDisplay() const
{
    return std::any_of(m_impl->begin(), m_impl->end(),
                       [](const olta::OwnerPtr<KestAssetDisplay>& display) { return display->isClosing(); });
}

KestAssetDisplay* KestProjectDisplay::activeAssetDisplay() const
{
    // Only the back is examined, so this relies on setAtTheTop having moved the activated tab
    // there. A back tab that is not active gives null.
    if (m_impl->empty() || !m_impl->back()->isActive())
        return nullptr;
    return m_impl->back().get();
}

KestAssetDisplay* KestProjectDisplay::assetDisplayById(const std::string& id) const
{
    for (const olta::OwnerPtr<KestAssetDisplay>& display : *m_impl) {
        if (display->onGetId() == id)
            return display.get();
    }
    return nullptr;
}

bool KestProjectDisplay::hasNoUiView() const
{
    // Uses the silent lookup, and a document that is gone gives false here and in
    // hasOnlyOneUiView: "not found" does not count as "no views", so it does not trigger the
    // automatic close in On.
    const olta::IUiDocument* document = findUiDocument(m_uiDocumentId);
    return document && document->GetAllUiViews().empty();
}

bool KestProjectDisplay::hasOnlyOneUiView() const
{
    const olta::IUiDocument* document = findUiDocument(m_uiDocumentId);
    return document && document->GetAllUiViews().size() == 1;
}

bool KestProjectDisplay::allowToCloseUiDocument() const
{
    // The manager, UI document and document are all passed by reference below, so all three must
    // exist. If one is missing there is nobody to ask and the close is allowed.
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    const olta::IUiDocument* uiDocument = manager ? manager->GetUiDocumentById(m_uiDocumentId) : nullptr;
    const olta::IDocument* document = uiDocument ? uiDocument->GetDocument() : nullptr;
    if (!document)
        return true;
    // A handler that closes the document destroys this display too: nothing of it is touched after the walk.
    return detail::closeHandlersAllowClose(*manager, *uiDocument, *document, KEST_FUNCTION_NAME());
}

void KestProjectDisplay::delayToHandleCreatingFirstUiViewUntilActivated(olta::IUiView* uiView)
{
    // The first id is kept until event 2 for that view consumes it; a second call meanwhile, or a
    // null view, changes nothing but warns.
    if (!m_pendingFirstUiViewId && uiView)
        m_pendingFirstUiViewId = uiView->GetId();
    else
        KEST_WARN(L"");
}

// Finds the tab of the view by id, then acts on the event type: 0 adopts a tab, 2 ends its
// activation, 4 its deactivation, 6 stops listening to the model view, and 7 ends the close and
// drops the tab. Events of other documents' views are ignored.
void KestProjectDisplay::On(olta::IUiViewEventArgs* args)
{
    if (!args)
        return;
    olta::IUiView* view = args->GetUiView();
    if (!view) {
        KEST_WARN(L"Invalid UiView!");
        return;
    }
    const olta::IUiDocument* document = view->GetUiDocument();
    if (!document) {
        KEST_WARN(L"Invalid UiDocument!");
        return;
    }
    if (document->GetId() != m_uiDocumentId)
        return;
    // Serves both the tab lookup and the comparison with the pending first view. For document 3
    // and view 7 the tab searched for is "3-7".
    const int viewId = view->GetId();
    // Making the probe paints the view and the panes it holds now, which may have come after its tab.
    olta::OwnerPtr<KestModelDisplay> probe = KestModelDisplay::make(view);
    // Found by ids, as equality of model displays is: the probe is empty when the view has no window.
    KestAssetDisplay* display = assetDisplayById(KestModelDisplay::idOf(m_uiDocumentId, viewId));
    // Null both without a tab and for a tab of another kind. The cases below tell these apart: for
    // types 4, 6 and 7 a view without a tab is passed over silently, while another kind is warned
    // about.
    KestModelDisplay* modelDisplay = KestModelDisplay::from(display);

    switch (args->GetType()) {
    case 0:
        // A repeated event must not add a second tab with the same id, since assetDisplayById
        // returns the first match only.
        if (display) {
            KEST_WARN(L"Failed to handle UiViewCreated event!");
            return;
        }
        handleCreating(probe, view);
        return;
    case 2:
        if (!display) {
            // Views without a tab, such as embedded ones, are activated too and are ignored. With
            // 7 pending, an event for view 9 returns here; with nothing pending, the empty
            // optional differs from every id and returns as well.
            if (m_pendingFirstUiViewId != viewId)
                return;
            // Cleared before the adoption, because this display may not survive it, and so that
            // the view gets only one attempt even if it ends up without a tab.
            m_pendingFirstUiViewId.reset();
            // Its created notice may close the view, or the whole document.
            DisplayWatch watch(m_life);
            display = handleCreating(probe, view);
            if (watch.gone())
                return;
            modelDisplay = KestModelDisplay::from(display);
        }
        // Also reached with null when handleCreating has just declined the pending view or its tab
        // was closed during the created notice.
        if (!modelDisplay) {
            KEST_WARN(L"display is null!");
            return;
        }
        display->endActivating();
        return;
    case 4:
        if (!display)
            return;
        if (!modelDisplay) {
            KEST_WARN(L"display is null!");
            return;
        }
        display->endDeactivating();
        return;
    case 6:
        if (!display)
            return;
        if (!modelDisplay) {
            KEST_WARN(L"display is null!");
            return;
        }
        modelDisplay->listenToModelViewEvent(view, false);
        return;
    case 7: {
        if (!display)
            return;
        if (!modelDisplay) {
            KEST_WARN(L"display is null!");
            return;
        }
        // Two watches are needed because endClosing may destroy the tab alone or this whole
        // display. The second must be made while the tab is certainly alive.
        DisplayWatch watch(m_life);
        DisplayWatch displayWatch(display->m_life);
        display->endClosing();
        if (watch.gone())
            return;
        // The notices of the close may already have taken the tab out, so it is dropped only if it
        // still exists and is still held here. Resetting the returned owner destroys it, which
        // makes display dangling from here on.
        if (!displayWatch.gone() && display->holder() == this)
            remove(display).reset();
        // A document whose close someone else has the platform carry out is not asked to close again.
        if (hasNoUiView() && !m_closing && !platformClosesUiDocument(m_uiDocumentId))
            onClose();  // may destroy this project display: nothing follows
        return;
    }
    // Known types that need no change here; they are listed so that only unknown types reach the
    // warning.
    case 1:
    case 3:
    case 5:
    case 8:
    case 9:
        return;
    default:
        KEST_WARN(L"Do not handle this type of Ui view event!");
        return;
    }
}

// Takes ownership of the display only once it is known to deserve a tab; on the earlier null
// returns the caller still owns it. Null is also returned when the tab was adopted but destroyed
// during its created notice, so the result can be used without a further check of its life.
KestAssetDisplay* KestProjectDisplay::handleCreating(olta::OwnerPtr<KestModelDisplay>& display, olta::IUiView* uiView)
{
    if (!display)
        return nullptr;
    if (!display->onGetWidget()) {
        KEST_WARN(L"Invalid UiView!");
        return nullptr;
    }
    // Only views in a top-level window of their own get a tab; views embedded in another widget do not.
    if (display->onGetWidget()->parentWidget())
        return nullptr;
    // Kept as a raw pointer because the move below empties the owner. The object itself stays put,
    // owned first by asset and then by m_impl.
    KestModelDisplay* modelDisplay = display.get();
    modelDisplay->listenToModelViewEvent(uiView, true);
    olta::OwnerPtr<KestAssetDisplay> asset(std::move(display));
    KestAssetDisplay* adopted = add(asset);
    if (!adopted)
        return nullptr;
    // Done silently and before endCreating, so that the caption is already set when the creation
    // is announced.
    modelDisplay->updateCaption(uiView, false);
    DisplayWatch watch(adopted->m_life);
    adopted->endCreating();
    return watch.gone() ? nullptr : adopted;
}

KestAssetDisplay* KestProjectDisplay::add(olta::OwnerPtr<KestAssetDisplay>& display)
{
    // A refused display stays with the caller, as the owner is moved from only on success. One
    // that already has a holder is refused, so that no tab belongs to two groups.
    if (!display || display->isHolden()) {
        KEST_WARN(L"Failed to add!");
        return nullptr;
    }
    KestAssetDisplay* added = display.get();
    added->setHolder(this);
    m_impl->push_back(std::move(display));
    return added;
}

olta::OwnerPtr<KestAssetDisplay> KestProjectDisplay::remove(const KestAssetDisplay* display)
{
    const auto found = findIn(*m_impl, display);
    if (found == m_impl->end()) {
        KEST_WARN(L"Failed to remove!");
        return {};
    }
    // The owner is moved out before the erase, so erasing the node destroys an empty pointer and
    // not the display. The caller decides the tab's fate: dropping the result destroys it.
    olta::OwnerPtr<KestAssetDisplay> owner = std::move(*found);
    m_impl->erase(found);
    owner->setHolder(nullptr);
    return owner;
}

void KestProjectDisplay::setAtTheTop(const KestAssetDisplay* display)
{
    if (!display || display->holder() != this || m_impl->empty()) {
        KEST_WARN(L"An unknown asset display!");
        return;
    }
    if (m_impl->back().get() == display)
        return;
    const auto found = findIn(*m_impl, display);
    if (found == m_impl->end()) {
        KEST_WARN(L"An unknown asset display!");
        return;
    }
    // Relinks the node without moving the display, so pointers to it stay valid. With A, B, C and
    // A activated, the order becomes B, C, A.
    m_impl->splice(m_impl->end(), *m_impl, found);
}

void KestProjectDisplay::onPostActivated(const KestAssetDisplay* display)
{
    Utility::refreshStatus();
    if (HotkeyManager* hotkeys = HotkeyManager::get())
        hotkeys->ResetHotKeyPromptMessage();
    // Keeps the activation order that activeAssetDisplay depends on, and that onDoActivate uses to
    // choose the view to bring back.
    setAtTheTop(display);
}

void KestProjectDisplay::onPostClosed(const KestAssetDisplay* display)
{
    // The tab must still be held here, so this has to run before remove clears its holder.
    if (!display || display->holder() != this) {
        KEST_WARN(L"An unknown asset display!");
        return;
    }
    notify(ProjectDisplayEventArgs::AssetDisplayClosed, NotificationChannel0);
}

std::vector<KestAssetDisplay*> KestProjectDisplay::listed() const
{
    // The copy survives changes to the list but does not keep the displays alive; callers whose
    // calls may close tabs walk it through forEachStillHeld.
    std::vector<KestAssetDisplay*> displays;
    displays.reserve(m_impl->size());
    for (const olta::OwnerPtr<KestAssetDisplay>& display : *m_impl)
        displays.push_back(display.get());
    return displays;
}

template <class Call>
void KestProjectDisplay::forEachStillHeld(const std::vector<KestAssetDisplay*>& displays, Call call)
{
    // No watch on this display: when it goes, its asset displays go with it.
    detail::forEachStillThere(
        displays, [](const KestAssetDisplay& display) -> const detail::WatchedLife& { return display.m_life; },
        [this, &call](KestAssetDisplay* display) {
            // A display may have been taken out by remove and still be alive elsewhere; it is no
            // longer this group's to call.
            if (display->holder() == this)
                call(display);
        });
}

void KestProjectDisplay::updateBackground()
{
    // Walks the live list, unlike updateCaption, so onUpdateBackground must not add or remove
    // tabs: erasing the current one would invalidate the iterator.
    for (const olta::OwnerPtr<KestAssetDisplay>& display : *m_impl)
        display->onUpdateBackground();
}

void KestProjectDisplay::updateCaption(const olta::IUiDocument* uiDocument, bool notify)
{
    const olta::IDocument* document = uiDocument ? uiDocument->GetDocument() : nullptr;
    if (!document) {
        KEST_WARN(L"Invalid IDocument!");
        return;
    }
    // Stored before the notice, so that listeners asking for the caption get the new name. Without
    // a document the old caption stays.
    m_caption = document->GetName();
    DisplayWatch watch(m_life);
    if (notify)
        this->notify(ProjectDisplayEventArgs::CaptionChanged, NotificationChannel0);
    if (watch.gone())
        return;
    // Each caption notice may close tabs, or the whole document.
    forEachStillHeld(listed(), [notify](KestAssetDisplay* display) { display->onUpdateCaption(notify); });
}

void KestProjectDisplay::endCreating()
{
    notify(ProjectDisplayEventArgs::Created, NotificationChannel0);
}

void KestProjectDisplay::onActivate()
{
    // The active document is deactivated without being asked.
    const auto step = detail::DisplayProtocol<KestProjectDisplay>::activate(
        *this, [this] { return m_holder->activeProjectDisplay(); });
    if (step == detail::ProtocolStep::Unfinished)
        KEST_WARN(L"Forget to call endActivating!");
}

bool KestProjectDisplay::onDoActivate()
{
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    if (!manager)
        return false;
    // Stays -1 when there is no tab, the top tab is not a model display or its view is gone. If
    // the top tab shows view 7, the platform is asked to activate the document with view 7.
    int viewId = -1;
    if (!m_impl->empty()) {
        if (const KestModelDisplay* top = KestModelDisplay::from(m_impl->back().get())) {
            if (const olta::IUiView* view = top->uiView(); view && view->GetId() >= 0)
                viewId = view->GetId();
        } else {
            KEST_WARN(L"We do not support other types of asset displays, yet!");
        }
    }
    // The platform reports the activation (UI-document event 1) before this returns; the manager finishes it.
    manager->ActivateUiDocument(m_uiDocumentId, viewId);
    return false;
}

void KestProjectDisplay::endActivating()
{
    // A repeated report of an already active document sends no second notice.
    if (m_active)
        return;
    // Both flags are settled before the notice, so listeners see the finished state. The manager
    // is told last, and only if no listener has destroyed this display.
    m_active = true;
    m_activating = false;
    DisplayWatch watch(m_life);
    notify(ProjectDisplayEventArgs::Activated, NotificationChannel0);
    if (!watch.gone())
        m_holder->onPostActivated(this);
}

void KestProjectDisplay::onDeactivate()
{
    if (detail::DisplayProtocol<KestProjectDisplay>::deactivate(*this) == detail::ProtocolStep::Unfinished)
        KEST_WARN(L"Forget to call endDeactivating!");
}

bool KestProjectDisplay::onDoDeactivate()
{
    return true;
}

void KestProjectDisplay::endDeactivating()
{
    if (!m_active)
        return;
    DisplayWatch watch(m_life);
    // The active tab goes first, while m_active is still true, so during its notices the document
    // still counts as active.
    if (KestAssetDisplay* top = activeAssetDisplay()) {
        top->onDeactivate();
        if (watch.gone())
            return;
    }
    m_active = false;
    m_deactivating = false;
    notify(ProjectDisplayEventArgs::Deactivated, NotificationChannel0);
}

void KestProjectDisplay::onClose()
{
    if (m_closing)
        return;
    DisplayWatch watch(m_life);
    // Set before the first notice, so a nested onClose returns at once. Closing the last tab also
    // reaches event 7 in On with no views left, and this flag keeps it from asking for the
    // document's close again.
    m_closing = true;
    notify(ProjectDisplayEventArgs::ClosingStarted, NotificationChannel1);
    if (watch.gone())
        return;
    closeAllAssetDisplays();
    if (watch.gone())
        return;
    // The platform reports the document closed before this returns, and the manager then destroys this display.
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    // False without a manager as well as on refusal. If the request was accepted and this display
    // still exists, m_closing stays set until endClosing.
    const bool requested = manager && manager->CloseUiDocument(m_uiDocumentId);
    if (watch.gone())
        return;
    // A refused close would otherwise leave the document "closing" for ever: none of its tabs could close again.
    if (!requested)
        m_closing = false;
}

bool KestProjectDisplay::onDoClose()
{
    if (olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get())
        manager->CloseUiDocument(m_uiDocumentId);
    return false;
}

void KestProjectDisplay::endClosing()
{
    // Cleared before the notice, so listeners to Closed already find isClosing() false.
    m_closing = false;
    notify(ProjectDisplayEventArgs::Closed, NotificationChannel0);
}

void KestProjectDisplay::closeAllAssetDisplays()
{
    std::vector<KestAssetDisplay*> byAddress = listed();
    // std::less gives a total order even for pointers to unrelated objects, which a plain < does
    // not guarantee. Tabs are therefore closed in address order, not in activation order.
    std::sort(byAddress.begin(), byAddress.end(), std::less<>());
    // Each close may remove and destroy displays of the list, this one's or others'.
    forEachStillHeld(byAddress, [](KestAssetDisplay* display) { display->onClose(); });
}

void KestProjectDisplay::notify(ProjectDisplayEventArgs::EType type, ENotificationChannel channel)
{
    // Without a notification center the notice is dropped silently; the state changes made by the
    // callers stand regardless.
    NotificationCenter* center = NotificationCenter::get();
    if (!center)
        return;
    // Lives on the stack and carries a plain pointer to this display, so listeners must not keep
    // the address of the arguments after send returns.
    ProjectDisplayEventArgs args(type, this);
    center->send(channel, &args);
}

IDisplayManager* KestProjectDisplay::onGetDisplayManager() const
{
    return m_holder;
}

bool KestProjectDisplay::onIsActive() const
{
    return m_active;
}

void KestProjectDisplay::onSetTabIds(const std::vector<std::string>& tabIds)
{
    // Stored as given, without comparing the ids with the tabs held in m_impl.
    m_tabIds = tabIds;
}

const std::vector<std::string>& KestProjectDisplay::onGetTabIds() const
{
    return m_tabIds;
}

std::uint64_t KestProjectDisplay::onGetNumberOfAssetDisplays() const
{
    // A tab being closed still counts until event 7 removes it.
    return m_impl->size();
}

IAssetDisplay* KestProjectDisplay::onGetAssetDisplayById(const std::string& id) const
{
    return assetDisplayById(id);
}

std::list<IAssetDisplay*> KestProjectDisplay::onGetAllAssetDisplays()
{
    // A fresh list of borrowed pointers, bottom to top. It does not follow later changes, and each
    // pointer is valid only as long as its tab exists.
    std::list<IAssetDisplay*> displays;
    for (const olta::OwnerPtr<KestAssetDisplay>& display : *m_impl)
        displays.push_back(display.get());
    return displays;
}

const std::wstring& KestProjectDisplay::onGetCaption() const
{
    return m_caption;
}

} // namespace kest
