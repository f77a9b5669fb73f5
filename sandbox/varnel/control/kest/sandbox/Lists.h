#pragma once
// Test and host control of the framework's drop-down lists (kest::List). The library never includes this
// header.
namespace kest {
class List;
} // namespace kest

namespace kest::sandbox {

// The user picks the entry of that index in the list's real combo box. False when the list has no widget,
// the widget is disabled, or there is no such entry.
bool pickListEntry(List* list, int index);

} // namespace kest::sandbox
