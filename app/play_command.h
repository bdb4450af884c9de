// `tessel play`: the game in a window (desktop builds), with the player's real save folder and
// sound; it can also render a number of frames to a PNG and report frame times.
#pragma once

#include <string>
#include <vector>

namespace tessel_app {

int RunPlay(const std::vector<std::string>& args);
extern const char* const kPlayHelp;

}  // namespace tessel_app
