/*
 * Expands style sheet templates with @names into real style sheets for the current theme, and
 * remembers which widget got which template so that a change of theme can restyle them.
 * setThemedStyleSheet enters a widget and styles it once; applyTheme stores the new theme and then
 * expands each remembered template again. chooseTheme goes through applyTheme and afterwards tells
 * channel 1. The list is shared without a lock and its widgets are touched directly, so these
 * calls belong on the GUI thread.
 */
#include "Theme.h"

#include <kest/BaseUtil.h>
#include <kest/EventArgs.h>
#include <kest/NotificationCenter.h>

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace kest::detail {

namespace {

struct NamedColour {
    const char* name;
    QRgb dark;
    QRgb light;
};

// Every colour of the framework's widgets, by its role.
const NamedColour kColours[] = {
    {"window", 0x1e2127, 0xf3f4f6},        // the work bench behind its pages
    {"workArea", 0x15171b, 0xe4e7eb},      // around the views
    {"bar", 0x23262c, 0xf8f9fa},           // the main toolbar
    {"panel", 0x2b2f36, 0xffffff},         // title bar, dialogs, boards, the canvas's prompt, cards
    {"field", 0x353a42, 0xffffff},         // buttons and drop-downs
    {"hover", 0x343a44, 0xe8ebef},
    {"border", 0x3a3f47, 0xd5d9df},
    {"strongBorder", 0x4a505a, 0xb8bec7},
    {"text", 0xe8ebf0, 0x1f2329},
    {"strongText", 0xffffff, 0x000000},
    {"mutedText", 0x9aa1ad, 0x5c636e},
    {"faintText", 0x6b727d, 0x9aa0a9},
    {"accent", 0x4c8bf5, 0x1f6feb},
    {"accentFill", 0x2f5fb3, 0x2f6fd6},    // under @onAccent text
    {"onAccent", 0xffffff, 0xffffff},
    {"selectedFill", 0x3d5f99, 0xcfe0fb},
    {"pressedFill", 0x25406b, 0xb9d1f7},
    {"tabBar", 0x1a1d22, 0xdde1e6},
    {"tab", 0x22252b, 0xe9ebef},
    {"tabSelected", 0x30353e, 0xffffff},
};

// The template is kept as a bare pointer and read again at each change of theme, so it must
// outlive the widget, as a string literal does. The QPointer turns null by itself when the widget
// is destroyed.
struct Themed {
    QPointer<QWidget> widget;
    const char* styleTemplate;
};

std::vector<Themed>& themedWidgets()
{
    static auto* const s_widgets = new std::vector<Themed>();
    return *s_widgets;
}

// Letters only: a digit, hyphen or underscore ends a name, so a key of kColours must consist of
// letters to be reachable from a template.
bool isNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Takes the longest run of letters after an @ as the name: "@tabBar;" looks up tabBar, not tab,
// and in the dark theme becomes "#1a1d22;".
QString styleSheetOf(const char* styleTemplate)
{
    QString sheet;
    for (const char* c = styleTemplate; *c;) {
        if (*c != '@') {
            sheet += QLatin1Char(*c++);
            continue;
        }
        const char* end = ++c;
        while (isNameCharacter(*end))
            ++end;
        const std::string name(c, end);
        sheet += themeColour(name.c_str()).name();
        c = end;
    }
    return sheet;
}

} // namespace

QColor themeColour(const char* name)
{
    const bool dark = BaseUtil::currentTheme() == 1;
    for (const NamedColour& colour : kColours) {
        // QColor ignores the alpha byte of a QRgb, so the table's values come out opaque without
        // one.
        if (std::strcmp(colour.name, name) == 0)
            return QColor(dark ? colour.dark : colour.light);
    }
    return QColor(Qt::magenta);
}

void setThemedStyleSheet(QWidget* widget, const char* styleTemplate)
{
    if (!widget || !styleTemplate)
        return;
    auto& themed = themedWidgets();
    bool known = false;
    for (Themed& entry : themed) {
        // A known widget gets its template replaced, or the next change of theme would style it
        // twice.
        if (entry.widget == widget) {
            entry.styleTemplate = styleTemplate;
            known = true;
        }
    }
    if (!known)
        themed.push_back({widget, styleTemplate});
    widget->setStyleSheet(styleSheetOf(styleTemplate));
}

void applyTheme(int theme)
{
    // Must come before the sheets are built, as themeColour asks for the current theme during the
    // expansion.
    storeTheme(theme);
    auto& themed = themedWidgets();
    themed.erase(std::remove_if(themed.begin(), themed.end(), [](const Themed& entry) { return !entry.widget; }),
                 themed.end());
    // A copy: a widget's restyling may make another themed widget.
    const std::vector<Themed> entries = themed;
    for (const Themed& entry : entries) {
        // Checked again here, since restyling one widget may destroy another further on in the
        // copy.
        if (entry.widget) {
            entry.widget->setStyleSheet(styleSheetOf(entry.styleTemplate));
            entry.widget->update();
        }
    }
}

void chooseTheme(int theme)
{
    applyTheme(theme);
    Preferences preferences;
    preferences.setChangedEntry(0, olta::Any(theme));
    PreferencesChangedEventArgs args(preferences);
    NotificationCenter::get()->send(NotificationChannel1, &args);
}

} // namespace kest::detail
