// The game's part of the web debug hook (tessel.state().game): the game's flags that are raised,
// whether a match runs, game time's scale, the character's heading and pieces, the stored save
// document and settings, and whether vibration is on, so a browser test can play through the real
// page and check what the game made of it.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace tessel_app {

// A JSON object; its fields are absent where the game has not started them yet.
std::string WebGameState(engine::Engine& engine);

}  // namespace tessel_app
