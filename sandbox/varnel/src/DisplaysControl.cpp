/*
 * Reads the view tab bar into plain records and clicks its tabs and close buttons as a user would.
 * A null bar argument falls back to ViewTabBar::get(); if that is null too, the listing is empty
 * and the clicks return false.
 */
#include <kest/sandbox/Displays.h>

#include <kest/ViewTabBar.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>

namespace kest::sandbox {

namespace {

const ViewTabBar* tabBarOr(const ViewTabBar* tabBar)
{
    return tabBar ? tabBar : ViewTabBar::get();
}

ViewTabBar* tabBarOr(ViewTabBar* tabBar)
{
    return tabBar ? tabBar : ViewTabBar::get();
}

} // namespace

std::vector<ViewTab> viewTabs(const ViewTabBar* tabBar)
{
    std::vector<ViewTab> tabs;
    const ViewTabBar* bar = tabBarOr(tabBar);
    if (!bar)
        return tabs;
    const std::vector<std::pair<int, int>> ids = bar->idsOfUiDocAndUiView();
    for (int index = 0; index < bar->count(); ++index) {
        ViewTab tab;
        tab.display = bar->assetDisplayAt(index);
        tab.caption = bar->tabText(index).toStdWString();
        tab.tooltip = bar->tabToolTip(index).toStdWString();
        // The id list may be shorter than the bar: with three tabs and two pairs, the third tab
        // keeps ViewTab's default ids.
        if (index < static_cast<int>(ids.size())) {
            tab.uiDocumentId = ids[static_cast<std::size_t>(index)].first;
            tab.uiViewId = ids[static_cast<std::size_t>(index)].second;
        }
        tab.current = index == bar->shownTab();
        tabs.push_back(tab);
    }
    return tabs;
}

bool clickViewTab(int index, ViewTabBar* tabBar)
{
    ViewTabBar* bar = tabBarOr(tabBar);
    if (!bar || index < 0 || index >= bar->count())
        return false;
    const QPoint centre = bar->tabRect(index).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, bar->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Taken before the press is sent, since afterwards the raw pointer alone could not tell
    // whether the bar still exists.
    const QPointer<ViewTabBar> alive(bar);
    QApplication::sendEvent(bar, &press);
    // What the press set off may have taken the bar's window away.
    if (!alive)
        return true;
    QMouseEvent release(QEvent::MouseButtonRelease, centre, bar->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
    return true;
}

bool clickViewTabCloseButton(int index, ViewTabBar* tabBar)
{
    ViewTabBar* bar = tabBarOr(tabBar);
    if (!bar || index < 0 || index >= bar->count())
        return false;
    // The style decides on which side the close button sits. A tab with no button on that side
    // gives false.
    const auto side = static_cast<QTabBar::ButtonPosition>(
        bar->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, bar));
    auto* button = qobject_cast<QAbstractButton*>(bar->tabButton(index, side));
    if (!button)
        return false;
    button->click();
    return true;
}

} // namespace kest::sandbox
