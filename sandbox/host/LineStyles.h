#pragma once
#include <QString>

namespace olta::sandbox {
class Document;
}

namespace host {

// The line types and graphics styles of a sample project (among the line types "StraightLine", which the
// width drop-downs draw with).
void addSampleLineStyles(olta::sandbox::Document* document);

// The editor's line styles ("HostLineStylesCmd", the tool 线型 of the workspace 创建): a pallet with the four
// drop-downs of the add-in's line-style model factory for the current project, its graphics styles, line
// types, line widths and CAD line widths. Available while a document is current.
void registerLineStylesCommand();

// The tour's step: with a project open, the user opens the tool on the workspace 创建 and drops the line styles
// down; the window is pictured with the pallet and the open drop-down over it.
bool tourLineStyleDropDown(const QString& directory, const char* picture);

} // namespace host
