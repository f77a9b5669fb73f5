#pragma once
// What the user does to the items of a tree, told to the handler of the tree's root (RootItem::setEventHandler).
// Every operation does nothing unless overridden. Three names are overloaded (onClicked, onCurrentIndexChanged,
// onTextChanged): a handler that overrides one of a name's forms brings the others in with a using-declaration
// (`using IItemEventHandler::onClicked;`), which keeps them callable and -Woverloaded-virtual quiet.
#include <olta/WeakReferenceable.h>

#include <string>

namespace kest {

class ColorControl;
class DropDownBoard;
class Item;
class List;
class TableRow;
class Text;
class TreeNode;

class IItemEventHandler : public olta::WeakReferenceable {
public:
    virtual void onClicked(TableRow* row, int column);
    // A button of the tree was clicked.
    virtual void onClicked(Item* item);
    virtual void onTreeItemClicked(TreeNode* node, int column);
    virtual void onTreeItemIconButtonClicked(TreeNode* node, int column);
    virtual void onTreeItemHovered(TreeNode* node, int column);
    virtual void onHovered(TableRow* row, bool entered, void* cell, int column);
    virtual void onCurrentIndexChanged(List* list, int index);
    // The user picked the entry of that index of a drop-down board (a combo box's, a tool button's menu).
    virtual void onCurrentIndexChanged(DropDownBoard* board, int index, Item* entry);
    // The user edited a text.
    virtual void onTextChanged(Text* text);
    virtual void onTextChanged(Item* item, const std::wstring& text);
    // A colour control's colour was set with notify.
    virtual void onColorChanged(ColorControl* control);
    ~IItemEventHandler() override = default;
};

} // namespace kest
