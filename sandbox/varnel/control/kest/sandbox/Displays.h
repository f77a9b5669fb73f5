#pragma once
// Test and host control of the framework's displays: the theme and the view tab bar.
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace kest {
class IAssetDisplay;
class ViewTabBar;
} // namespace kest

namespace kest::sandbox {

// BaseUtil::currentTheme() from now on (1 after reset); nothing is announced.
void setCurrentTheme(int theme);
// The user picks a theme in the preferences: the theme is set, then PreferencesChangedEventArgs with
// entry 0 changed (the theme, an int) goes on channel 1.
void changeTheme(int theme);

// What a tab shows, read from the tab bar's widget. A tab comes from an add-in's asset display, or, without
// one, from the add-in's view notices on channel 0 (a click then asks on channel 1 to activate the view, the
// close button to close it).
struct ViewTab {
    IAssetDisplay* display = nullptr;  // null for a tab of view notices
    std::wstring caption;
    std::wstring tooltip;
    int uiDocumentId = -1;
    int uiViewId = -1;
    bool current = false;  // drawn as the current tab: its widget is shown
};
// The tabs of a tab bar (the work bench's when none is given), in tab order; empty without a tab bar.
std::vector<ViewTab> viewTabs(const ViewTabBar* tabBar = nullptr);

// The user clicks a tab, or its close button, with the mouse (through Qt's events, as a person would).
// False when the tab bar or the tab does not exist.
bool clickViewTab(int index, ViewTabBar* tabBar = nullptr);
bool clickViewTabCloseButton(int index, ViewTabBar* tabBar = nullptr);

// The canvas forgets the views it saw activated: getPreviousActiveUiView answers false until the next one.
void forgetActiveUiViews();

// Clears what reset() clears for the displays (the theme).
void resetDisplays();

} // namespace kest::sandbox
