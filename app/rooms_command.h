// `tessel rooms`: the designers' room tools — import room pictures into stored definitions,
// draw the pictures from text maps, and check that stored rooms can be crossed.
#pragma once

#include <string>
#include <vector>

namespace tessel_app {

int RunRooms(const std::vector<std::string>& args);
extern const char* const kRoomsHelp;

}  // namespace tessel_app
