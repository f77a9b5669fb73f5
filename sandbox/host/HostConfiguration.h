#pragma once
// The editor's start and end around the add-in, as the host makes them; the benchmarks that measure the add-in
// in the host's configuration start it the same way.
#include <memory>

namespace kest {
class KestMainWindow;
}

namespace host {

// Keeps none of the sandboxes' records (they are for tests; a long run would grow with them), builds the main
// window with its three paths and hands it to the platform, registers the host's commands, initializes the
// window, joins the bridge, and places the view house and the tools. The window is not shown yet.
std::unique_ptr<kest::KestMainWindow> startEditor();

// The platform closes what is open, then the window goes.
void stopEditor(std::unique_ptr<kest::KestMainWindow> window);

} // namespace host
