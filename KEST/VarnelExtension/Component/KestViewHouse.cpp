#include "KestViewHouse.h"

#include <string>

namespace kest {

namespace {

// Built before the instance below, in this file's order.
const std::wstring s_contentName = L"视野屋";

KestViewHouse s_viewHouse;

} // namespace

KestViewHouse::KestViewHouse() : ArrangementAreaContent(s_contentName) {}

KestViewHouse::KestViewHouse(const KestViewHouse& other) = default;

KestViewHouse* KestViewHouse::get()
{
    // Another content may bear the name: only a view house is answered.
    return dynamic_cast<KestViewHouse*>(ArrangementAreaContentManager::get()->contentBy(s_contentName));
}

QWidget* KestViewHouse::qtWidget() const
{
    return nullptr;
}

void KestViewHouse::onPostGeometryChanged() {}

void KestViewHouse::onPostVisibilityChanged(bool) {}

void KestViewHouse::onPostOpacityChanged(double) {}

void KestViewHouse::onPostConnectedWithArrangementArea(ArrangementArea*) {}

void KestViewHouse::onPreDisconnectedFromArrangementArea(ArrangementArea*) {}

void KestViewHouse::setVisible(bool visible)
{
    // Submitted every time: the area applies it again even when it already has that visibility.
    if (!m_arrangementArea)
        return;
    m_arrangementArea->m_requestedVisibility = visible;
    m_arrangementArea->submit(false);
}

bool KestViewHouse::visible() const
{
    return m_arrangementArea && m_arrangementArea->m_visibility;
}

} // namespace kest
