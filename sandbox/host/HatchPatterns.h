#pragma once
#include <functional>

class QWidget;

namespace olta::sandbox {
class Document;
}

namespace host {

// The sample project's hatch patterns: among them "石膏板" and names that each of the thumbnail scale rules hits.
void addSampleHatchPatterns(olta::sandbox::Document* document);

// "HostHatchPatternCmd" (the tool 填充图案): a panel on the canvas with the library's hatch-pattern button for the
// current project's patterns; the panel goes with its project. Available while a document is current.
void registerHatchPatternCommand();

// For the tour: the user clicks the panel's hatch-pattern button, moves onto a thumbnail (the board's picture is
// taken then, with the popup drawn over the window by `save`) and clicks it. False when any step failed.
bool pickHatchPattern(const std::function<bool(const char* picture, QWidget* over)>& save, const char* boardPicture);

} // namespace host
