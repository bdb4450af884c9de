// A replay file: any text is a replay or one ReplayError; what reads is written back the same.
#include <cstdlib>

#include "engine/replay/replay.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    try {
        const engine::Replay replay = engine::Replay::Parse(fuzz::Text(data, size));
        if (engine::Replay::Parse(replay.Json()).Json() != replay.Json()) std::abort();
    } catch (const engine::ReplayError&) {
    }
    return 0;
}
