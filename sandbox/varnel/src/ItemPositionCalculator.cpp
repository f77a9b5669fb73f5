#include <kest/ItemPositionCalculator.h>

#include "ControlsState.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <algorithm>

namespace kest {

void ItemPositionCalculator::calculate(int& x, int& y)
{
    const ItemPositionContext& c = m_context;
    const QRect reference(c.m_referenceLeft, c.m_referenceTop, std::max(0, c.m_referenceWidth),
                          std::max(0, c.m_referenceHeight));
    QScreen* screen = QGuiApplication::screenAt(reference.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect();
    switch (c.m_direction) {
    case 1:
        x = reference.left();
        y = reference.top() - c.m_popupHeight;
        break;
    case 2:
        x = reference.left() + reference.width();
        y = reference.top();
        break;
    case 3:
        x = reference.left() - c.m_popupWidth;
        y = reference.top();
        break;
    default: {
        x = reference.left();
        const int below = reference.top() + reference.height();
        const int roomBelow = area.isValid() ? area.top() + area.height() - below : c.m_popupHeight;
        const int roomAbove = area.isValid() ? reference.top() - area.top() : 0;
        y = roomBelow < c.m_popupHeight && roomAbove > roomBelow ? reference.top() - c.m_popupHeight : below;
        break;
    }
    }
    if (area.isValid()) {
        // Kept on the screen where it fits; a popup larger than the screen keeps its top-left corner on it.
        x = std::max(area.left(), std::min(x, area.left() + area.width() - c.m_popupWidth));
        y = std::max(area.top(), std::min(y, area.top() + area.height() - c.m_popupHeight));
    }
    auto& state = sandbox::detail::controlsState();
    state.lastPlacement = sandbox::Placement{c, x, y};
    ++state.placementCount;
}

namespace sandbox {

const Placement& lastPlacement()
{
    return detail::controlsState().lastPlacement;
}

int placementCount()
{
    return detail::controlsState().placementCount;
}

} // namespace sandbox
} // namespace kest
