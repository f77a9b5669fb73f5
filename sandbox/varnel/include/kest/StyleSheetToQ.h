#pragma once
// Style sheets in the framework's look for plain Qt widgets that an add-in places in its own content: each
// builder writes the sheet for one widget class from the current theme's palette (Color::fromCode). The sheet
// is written when toString is called; a widget that should follow a later change of theme asks again.
#include <QString>

namespace kest {

class Color;

// Text in the palette's text colour (code 0) on a transparent background.
class StyleSheetToQLabel {
public:
    // The text colour in place of the palette's; null: the palette's.
    explicit StyleSheetToQLabel(const Color* textColor);
    QString toString() const;

private:
    QString m_text;
};

// A check box: its text, and an indicator framed in the border colour (code 13) and filled with the accent
// (code 14) when checked; faded when disabled.
class StyleSheetToQCheckBox {
public:
    explicit StyleSheetToQCheckBox(const Color* textColor);
    QString toString() const;

private:
    QString m_text;
};

// A slim scroll bar: its handle in the scroll-bar colour (code 25), no arrow buttons.
class StyleSheetToQScrollBar {
public:
    explicit StyleSheetToQScrollBar(const Color* handleColor);
    QString toString() const;

private:
    QString m_handle;
};

// A tree or list view on the control background (code 10), framed in the border colour, its selected rows in
// the selection colour (code 19).
class StyleSheetToQTreeView {
public:
    explicit StyleSheetToQTreeView(const Color* backgroundColor);
    QString toString() const;

private:
    QString m_background;
};

} // namespace kest
