// The page around the canvas: the status line the entry point uses to say that the game started,
// or why it could not.
#pragma once

#include <string>

namespace platform::web {

// Shows `text` in the page's status line (a start-up failure the player must see).
void ShowStatus(const std::string& text);
// Hides the status line and marks the page as running (the browser tests wait for the mark).
void MarkStarted();

}  // namespace platform::web
