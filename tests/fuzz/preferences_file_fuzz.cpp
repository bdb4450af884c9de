// The desktop preferences file with the save document in it, as the game opens it at start:
// any file opens (set aside when damaged), the document reads or is rejected back to the store,
// and what the store then writes reads back the same.
#include <cstdlib>

#include "engine/assets/json_io.h"
#include "engine/core/errors.h"
#include "fuzz_support.h"
#include "game/save/tessel_save_data.h"
#include "platform/desktop/file_preferences_store.h"

namespace fs = std::filesystem;
using platform::desktop::FilePreferencesStore;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const fs::path folder = fuzz::ScratchAssets() / "fuzz" / "data";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / FilePreferencesStore::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::map<std::string, std::string> expected;
    {
        FilePreferencesStore store(folder, FilePreferencesStore::Writes::Inline);
        if (auto text = store.GetString("TesselSaveData")) {
            corvant::tessel::save::TesselSaveData doc;
            try {
                engine::ReadJsonDocument(doc, *text, "fuzz");
                store.SetString("TesselSaveData", engine::WriteJson(doc));
            } catch (const engine::AssetError& e) {
                store.RejectDamaged("TesselSaveData", e.what());
            }
        }
        store.SetString("written", "by the harness");
        if (!store.Flush()) std::abort();
        for (const char* key : {"TesselSaveData", "written"})
            if (auto v = store.GetString(key)) expected[key] = *v;
    }
    FilePreferencesStore reread(folder, FilePreferencesStore::Writes::Inline);
    for (const auto& [key, value] : expected)
        if (reread.GetString(key) != value) std::abort();
    return 0;
}
