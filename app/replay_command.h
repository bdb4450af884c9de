// tessel replay: plays a recorded run headless and, with --check, compares its state hashes.
#pragma once

#include <string>
#include <vector>

namespace tessel_app {

int RunReplay(const std::vector<std::string>& argv);

}  // namespace tessel_app
