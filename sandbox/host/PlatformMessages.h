#pragma once

namespace host {

// Keeps the offscreen platform's notes that it lacks a window-system feature ("This plugin does not support
// raise()" and the like, one at every window operation of a tour) out of the log; every other message of Qt
// goes on as before.
void hideKnownPlatformMessages();

} // namespace host
