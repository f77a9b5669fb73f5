#pragma once

namespace host {

// The editor's view templates ("HostViewTemplateCmd", the tool 视图样板 on the workspace 修改): the library's
// view-template manager over the host's sample groups and templates. Each template's table holds a text, a
// drop-down, a check box and a dialog button (its view range, edited in the table-cell dialog); the top
// section's 新建 asks for a new template's name and type, 删除 removes the current template. What the user
// edits stays for the rest of the run.
void registerViewTemplateCommand();

} // namespace host
