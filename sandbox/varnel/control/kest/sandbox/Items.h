#pragma once
// Test and host control of the framework's item trees and the widgets that show them. The library never
// includes this header.
#include <kest/Item.h>
#include <kest/sandbox/BoundedRecords.h>

#include <QImage>

#include <cstdint>
#include <string>

class QWidget;

namespace kest {
class Text;
class ToolButton;
} // namespace kest

namespace kest::sandbox {

// The widget that shows the item (what its QtItem casts to), or null.
QWidget* qtWidgetOf(const Item* item);

// The user acts on an item's real widget: types a whole new text into a text's line edit, picks the entry of
// that index in a combo box or a tool button's menu, clicks a button. False when the item has no widget (or
// no such entry).
bool typeText(Text* text, const std::wstring& value);
bool pickEntry(ToolButton* button, int index);
bool clickItem(Item* item);

// Every RootItem::changeAppearanceSetting, latest last.
struct AppearanceChange {
    std::string key;           // the root's key, empty for none
    std::wstring qtObjectName;
    bool hadSetting = false;   // the function was called
};
const BoundedRecords<AppearanceChange>& appearanceChanges();

// Fault switches, all off after reset. A part absent: appearance settings built from now on lack it.
enum class AppearancePart { Button, Text, List, DropDownBoard, MenuItem, ColorControl, TreeView };
void setAppearancePartAbsent(AppearancePart part, bool absent);
// Name-value pairs asked for a value of kind `asked` get one of kind `made` instead, or none for -1.
void setPairValueKind(std::uint8_t asked, int made);

// An item's image (ButtonEx::image) as a picture; a null image for an empty or broken one.
QImage imageOf(const std::wstring& image);

} // namespace kest::sandbox
