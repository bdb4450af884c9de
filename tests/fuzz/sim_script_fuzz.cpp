// The sim command's input script: any text is a script or an AssetError.
#include "engine/core/errors.h"
#include "fuzz_support.h"
#include "platform/headless/sim_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    try {
        platform::headless::SimScript::Parse(fuzz::Text(data, size), "fuzz");
    } catch (const engine::AssetError&) {
    }
    return 0;
}
