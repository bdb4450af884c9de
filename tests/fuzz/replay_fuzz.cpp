// Replay files: any text is a replay or a ReplayError, and a replay that parses writes out a
// text that parses back to the same replay.
#include <cstdlib>

#include "engine/replay/replay.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    engine::Replay replay;
    try {
        replay = engine::Replay::Parse(fuzz::Text(data, size));
    } catch (const engine::ReplayError&) {
        return 0;
    }
    const std::string written = replay.Json();
    if (engine::Replay::Parse(written).Json() != written) std::abort();
    return 0;
}
