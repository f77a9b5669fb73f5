#pragma once

namespace host {

// The editor's view tools on the workspace 创建, made of the add-in's view tools:
// - 预览 ("HostPreviewCmd"): a preview of the current project's plan in a pallet of its own; the tool again, the
//   pallet's close button, or the project leaving (closed or no longer current) ends the preview, and the
//   project is left as it was.
// - 上传 ("HostUploadCmd"): the modal choice of the current project's views that go along with an upload, by
//   kind of view; a submit announces the chosen views in the bottom bar.
// Both are available while a project is current.
void registerViewToolCommands();

} // namespace host
