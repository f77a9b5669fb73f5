#pragma once
// The look of the framework's own widgets in the user's theme (BaseUtil::currentTheme: 1 dark, 0 light).
// Style sheets are written once, with @names for the theme's colours (@text, @panel, ...); a themed widget
// gets its sheet again whenever the theme changes.
#include <QColor>

class QWidget;

namespace kest::detail {

// The colour of that name in the current theme; an unknown name answers magenta, so that it shows.
QColor themeColour(const char* name);

// Sets the widget's style sheet from the template now and at every change of theme, while the widget lives.
void setThemedStyleSheet(QWidget* widget, const char* styleTemplate);

// The theme from now on: every themed widget follows it at once. Announces nothing.
void applyTheme(int theme);

// The user's choice of theme: applied, then PreferencesChangedEventArgs with entry 0 (the theme, an int)
// goes on channel 1 for the add-ins.
void chooseTheme(int theme);

// Stores the value that BaseUtil::currentTheme answers (BaseUtil.cpp).
void storeTheme(int theme);

} // namespace kest::detail
