// The save document read from stored text: any text is read or refused with an AssetError, and
// a document that reads writes out a text that reads back to the same document.
#include <cstdlib>

#include "engine/assets/json_io.h"
#include "engine/core/errors.h"
#include "fuzz_support.h"
#include "game/save/tessel_save_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    corvant::tessel::save::TesselSaveData doc;
    try {
        engine::ReadJsonDocument(doc, fuzz::Text(data, size), "fuzz");
    } catch (const engine::AssetError&) {
        return 0;
    }
    const std::string written = engine::WriteJson(doc);
    corvant::tessel::save::TesselSaveData again;
    engine::ReadJsonDocument(again, written, "written");
    if (engine::WriteJson(again) != written) std::abort();
    return 0;
}
