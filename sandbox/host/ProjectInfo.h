#pragma once

namespace host {

// The editor's project information ("HostProjectInfoCmd", the tool 项目信息): a form pallet of the library asks
// for the current project's name and its unit; an accepted form renames the project. The name may not be
// empty: the form then marks its row and stays open. Available while a document is current.
void registerProjectInfoCommand();

} // namespace host
