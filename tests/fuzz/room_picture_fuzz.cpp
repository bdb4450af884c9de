// Room pictures read with the shipped colour table: any bytes are a room or an AssetError.
#include "engine/assets/asset_database.h"
#include "engine/core/errors.h"
#include "fuzz_support.h"
#include "game/ingame_scene/rooms/room_image_loader.h"

using namespace corvant::tessel::ingame_scene::rooms;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static engine::AssetDatabase assets(fuzz::ScratchAssets());
    static const RoomImageLoader loader(*assets.Load<RoomImagePreset>("rooms/preset.json"));
    const std::string path = fuzz::WriteInput("pool_01_#3#.png", data, size);
    try {
        loader.LoadFile(assets.FullPath(path));
    } catch (const engine::AssetError&) {
    }
    return 0;
}
