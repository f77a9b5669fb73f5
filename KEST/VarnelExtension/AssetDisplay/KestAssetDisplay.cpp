/*
 * Carries a view tab from its entry into a project display to its destruction: checkIn hands the
 * object over, announces it and activates it, and checkOut runs the way back. In between, the
 * requests onActivate, onDeactivate and onClose start a step, and the end... methods change the
 * flags, send the notice and, for activation and closing, tell the holder. A hook or notice may
 * destroy the display, so code that goes on afterwards first asks a DisplayWatch on m_life.
 */
#include "KestAssetDisplay.h"

#include "KestDebug.h"
#include "KestDisplayManager.h"
#include "KestDisplayProtocol.h"
#include "KestMainWindow.h"
#include "KestProjectDisplay.h"

#include <kest/NotificationCenter.h>
#include <olta/UniqueString.h>

namespace kest {

using detail::DisplayWatch;

// m_life is not copied: a watch taken on the source says nothing about the copy.
KestAssetDisplay::KestAssetDisplay(const KestAssetDisplay& other)
    : IAssetDisplay(other),
      m_holder(other.m_holder),
      m_active(other.m_active),
      m_closing(other.m_closing),
      m_activating(other.m_activating),
      m_deactivating(other.m_deactivating)
{
}

KestAssetDisplay& KestAssetDisplay::operator=(const KestAssetDisplay& other)
{
    IAssetDisplay::operator=(other);
    m_holder = other.m_holder;
    m_active = other.m_active;
    m_closing = other.m_closing;
    m_activating = other.m_activating;
    m_deactivating = other.m_deactivating;
    return *this;
}

KestAssetDisplay::~KestAssetDisplay()
{
    if (m_holder || m_closing || m_activating || m_deactivating)
        KEST_WARN(L"Failed to desctruct KestAssetDisplay!");
}

const char* KestAssetDisplay::ClassType()
{
    static const char* const s_type = olta::UniqueString::Find("KestAssetDisplay")->GetContent();
    return s_type;
}

const char* KestAssetDisplay::ObjectKind() const
{
    return ClassType();
}

void* KestAssetDisplay::QueryObject(const char* kind) const
{
    if (!kind)
        return nullptr;
    // Compared by address, not by text: kind has to be the pointer that ClassType() returned, and
    // an equal string stored elsewhere does not match here.
    if (kind == ClassType())
        return const_cast<KestAssetDisplay*>(this);
    return IAssetDisplay::QueryObject(kind);
}

KestAssetDisplay* KestAssetDisplay::checkIn(olta::OwnerPtr<KestAssetDisplay>& display)
{
    if (!display || display->isHolden()) {
        KEST_WARN(L"Failed to checkIn!");
        return nullptr;
    }
    KestDisplayManager* manager = KestMainWindow::displayManager();
    if (!manager) {
        KEST_WARN(L"Failed to checkIn!");
        return nullptr;
    }
    KestProjectDisplay* project = manager->activeProjectDisplay();
    if (!project) {
        KEST_WARN(L"Failed to checkIn!");
        return nullptr;
    }
    // An id the project already shows is turned down without a warning, and the caller's owner
    // keeps its object.
    if (project->assetDisplayById(display->onGetId()))
        return nullptr;
    KestAssetDisplay* adopted = project->add(display);
    if (!adopted)
        return nullptr;
    // Watched before the first notice: a handler of Created may already destroy the tab, which
    // must then be neither activated nor returned.
    DisplayWatch watch(adopted->m_life);
    adopted->endCreating();
    if (!watch.gone())
        adopted->onActivate();
    return watch.gone() ? nullptr : adopted;
}

void KestAssetDisplay::checkOut()
{
    if (!m_holder) {
        KEST_WARN(L"Failed to checkOut!");
        return;
    }
    // The close may make the platform report the view closed, and the holder then destroys this display
    // (or the whole document goes) before onClose returns.
    DisplayWatch watch(m_life);
    onDeactivate();
    if (watch.gone())
        return;
    onClose();
    if (watch.gone() || !m_holder)
        return;
    // A close that was declined or is still pending was never announced: the framework must drop its tab
    // before the object goes.
    if (!watch.sawClose()) {
        endClosing();
        if (watch.gone() || !m_holder)
            return;
    }
    // remove hands the ownership back, so the object dies at the reset below. No member may be
    // used after that.
    olta::OwnerPtr<KestAssetDisplay> owner = m_holder->remove(this);
    owner.reset();
}

IProjectDisplay* KestAssetDisplay::onGetProjectDisplay() const
{
    return m_holder;
}

bool KestAssetDisplay::onIsActive() const
{
    return m_active;
}

void KestAssetDisplay::onActivate()
{
    // The neighbour is looked up only once activation really starts. It is null when this display
    // is itself the top one, or when the top one refuses direct deactivation.
    const auto step = detail::DisplayProtocol<KestAssetDisplay>::activate(*this, [this]() -> KestAssetDisplay* {
        KestAssetDisplay* top = m_holder ? m_holder->activeAssetDisplay() : nullptr;
        return top && top != this && top->onCanDeactivateProgrammatically() ? top : nullptr;
    });
    if (step == detail::ProtocolStep::Unfinished)
        KEST_WARN(L"Forget to call endActivating!");
}

void KestAssetDisplay::onDeactivate()
{
    if (detail::DisplayProtocol<KestAssetDisplay>::deactivate(*this) == detail::ProtocolStep::Unfinished)
        KEST_WARN(L"Forget to call endDeactivating!");
}

void KestAssetDisplay::onClose()
{
    if (m_closing)
        return;
    if (!onDoesContinueToClose())
        return;
    // Set before the hook, so that a second close request raised while the hook runs returns at
    // the first check.
    m_closing = true;
    // A pending close (false) is finished by endClosing later, and the hook's own platform events may already
    // have destroyed the display: either way it is not touched any more.
    DisplayWatch watch(m_life);
    if (!onDoClose() || watch.gone())
        return;
    endClosing();
}

bool KestAssetDisplay::onEqual(const IAssetDisplay* other) const
{
    if (!other)
        return false;
    const auto* display = static_cast<const KestAssetDisplay*>(other->QueryObject(ClassType()));
    return display && display->onGetId() == onGetId();
}

void KestAssetDisplay::setHolder(KestProjectDisplay* holder)
{
    // Only a change from none to a holder or back is accepted: moving to another holder takes a
    // setHolder(nullptr) in between. The hooks run after the assignment, so they see the new
    // state.
    if (holder && !m_holder) {
        m_holder = holder;
        onPostHolden();
    } else if (!holder && m_holder) {
        m_holder = nullptr;
        onPostUnholden();
    } else {
        KEST_WARN(L"Failed to setHolder!");
    }
}

void KestAssetDisplay::endCreating()
{
    notify(AssetDisplayEventArgs::Created);
}

void KestAssetDisplay::endActivating()
{
    if (m_active)
        return;
    // The flags change first: handlers of the notice, and the holder, already find the display
    // active.
    m_active = true;
    m_activating = false;
    DisplayWatch watch(m_life);
    notify(AssetDisplayEventArgs::Activated);
    if (!watch.gone() && m_holder)
        m_holder->onPostActivated(this);
}

void KestAssetDisplay::endDeactivating()
{
    if (!m_active)
        return;
    m_active = false;
    m_deactivating = false;
    notify(AssetDisplayEventArgs::Deactivated);
}

void KestAssetDisplay::endClosing()
{
    m_closing = false;
    // Marks the watches that callers took earlier, such as the one in checkOut, which then does
    // not announce the close a second time. It has to come before the notice, after which m_life
    // may be gone.
    m_life.markClosed();
    DisplayWatch watch(m_life);
    notify(AssetDisplayEventArgs::Closed);
    if (!watch.gone() && m_holder)
        m_holder->onPostClosed(this);
}

void KestAssetDisplay::notify(AssetDisplayEventArgs::EType type)
{
    NotificationCenter* center = NotificationCenter::get();
    if (!center)
        return;
    AssetDisplayEventArgs args(type, this);
    center->send(NotificationChannel0, &args);
}

} // namespace kest
