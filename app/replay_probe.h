// The game's numbers in a replay checkpoint, which say what differs when a replayed run leaves
// the recording: where the character is, its pieces, the rooms built, the chasing hazard's
// height, the score. Reading them allocates nothing.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/replay/replay.h"

namespace tessel_app {

std::vector<std::string> ReplayProbeNames();
void FillReplayProbe(std::array<float, engine::ReplayCheckpoint::kProbeValues>& values);

}  // namespace tessel_app
