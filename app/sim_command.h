// `tessel sim`: runs a scene headless for a number of frames and writes a JSON report.
#pragma once

#include <string>
#include <vector>

namespace tessel_app {

int RunSim(const std::vector<std::string>& args);
extern const char* const kSimHelp;

}  // namespace tessel_app
