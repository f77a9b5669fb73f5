#pragma once
// The Qt widgets that show items, one class per kind of item, and the helpers a QtToolbar builds its widgets
// with. Private to the framework sandbox.
#include <kest/QtItem.h>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QBoxLayout;

namespace kest {

class AppearanceSetting;
class ButtonAppearanceSetting;
class CommonLineStyleButton;
class IItemEventHandler;
class Item;
class ToolButton;
class TreeBoard;

namespace detail {

// What every widget that shows an item shares: it redraws from the item, never the other way round.
class ItemWidget : public QtItem {
public:
    explicit ItemWidget(Item* item) : QtItem(item) {}
    // Shows what the item holds now (nothing once unlinked).
    virtual void redraw() = 0;

protected:
    void onItemChanged() override { redraw(); }
    // The object name (the item's, or the kind's), tooltip and visibility of the widget.
    void showCommon(QWidget& widget, const char* kindName) const;
};

// The widget that shows the item, made under the parent; null for an item that its parent's widget shows
// itself (a drop-down board).
QWidget* makeItemWidget(Item* item, QWidget* parent);

// The widgets of a container item's children, kept in the children's order in a box layout. A child's widget
// is kept as long as it still shows that child; the others go.
class ChildWidgets {
public:
    ChildWidgets(QWidget* host, QBoxLayout* layout) : m_host(host), m_layout(layout) {}
    // Brings the widgets up to the container's children; a null container leaves none.
    void sync(Item* container);

private:
    struct Entry {
        const Item* item = nullptr;
        QPointer<QWidget> widget;
    };
    QWidget* m_host;
    QBoxLayout* m_layout;
    std::vector<Entry> m_entries;
};

// The user picked the entry of that index of the button's board: it becomes current, then the tree's handler
// hears of it (onCurrentIndexChanged).
void pickEntry(ToolButton& button, int index);

// The widget of a line-style button (LineStyleButtonWidget.cpp).
QWidget* makeLineStyleButtonWidget(CommonLineStyleButton* button, QWidget* parent);

// Tells the handler of the sender's tree what the user did; nothing escapes, nothing is read after.
void tellHandlerOf(Item* sender, const std::function<void(IItemEventHandler&)>& call);

// The view of a tree board (TreeBoardWidget.cpp).
QWidget* makeTreeBoardWidget(TreeBoard* board, QWidget* parent);

// Takes a widget out of its layout and lets it go once control is back in the event loop (it may be the
// widget whose signal is being handled).
void retireWidget(QWidget* widget);

// The one style sheet of a tree's widgets, from its setting and the theme.
QString styleSheetOf(const AppearanceSetting* setting);
// The rules that draw buttons of that selector in the style.
QString buttonStyleSheetOf(const char* selector, const ButtonAppearanceSetting& button);

QString toQString(const std::wstring& text);

} // namespace detail

} // namespace kest
