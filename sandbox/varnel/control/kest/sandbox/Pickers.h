#pragma once
// Test and host control of the framework's colour picker and of the fonts add-ins load. The library never
// includes this header.
#include <kest/Color.h>
#include <kest/ColorPicker.h>
#include <kest/sandbox/BoundedRecords.h>

#include <string>

namespace kest::sandbox {

// ColorPicker::getInstance() answers null while absent; the picker itself stays.
void setColorPickerAbsent(bool absent);

// Every ColorPicker::show, latest last.
struct ColorPickerShow {
    bool modal = false;
    bool driven = false;  // handed to a modal driver
};
const BoundedRecords<ColorPickerShow>& colorPickerShows();

// The user, in the open picker's real window, sets the colour and presses its OK button, or its Cancel
// button. False when the picker is not open.
bool chooseColor(ColorPicker& picker, const Color& color);
bool cancelColorPicker(ColorPicker& picker);

// Every Utility::addApplicationCustomizeFont, latest last, with what Qt answered (-1: not loaded).
struct CustomizeFont {
    std::wstring path;
    int fontId = -1;
};
const BoundedRecords<CustomizeFont>& customizeFonts();

} // namespace kest::sandbox
