#pragma once
// The widgets of the items that table cells hold, and the badge a cell's button shows. Private to the
// framework sandbox.
#include <QWidget>

namespace kest {

class Item;

namespace detail {

// The widget that shows a cell under the parent: a colour swatch, a check button, the agent's own widget, or
// whatever an item of that kind shows elsewhere (makeItemWidget); null for an item shown by its parent's
// widget.
QWidget* makeTableCellWidget(Item* cell, QWidget* parent);

// Shows or takes away the badge on the cell's widget, as the cell (a button) asks.
void showBadge(QWidget& widget, const Item& cell);

} // namespace detail

} // namespace kest
