#include "game/ingame_scene/rooms/room_definition_asset.h"

#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "game/ingame_scene/rooms/room_image_loader.h"

namespace corvant::tessel::ingame_scene::rooms {

void RoomDefinitionAsset::Validate() {
    const engine::Vec2Int hs = data.halfSize;
    if (hs.x < 1 || hs.y < 1 || hs.x > kMaxRoomHalfSize || hs.y > kMaxRoomHalfSize)
        throw engine::AssetError(
            assetPath(), "/data/halfSize",
            engine::Format("a room's half size lies within [1, 1]..[{2}, {2}], "
                           "not [{0}, {1}]",
                           hs.x, hs.y, kMaxRoomHalfSize));
    const engine::Vec2Int min = engine::Vec2Int{1, 1} - hs;
    if (data.frontHoleStart > data.frontHoleEnd || data.frontHoleStart < min.x ||
        data.frontHoleEnd > hs.x)
        throw engine::AssetError(
            assetPath(), "/data/frontHoleStart",
            engine::Format("the door gap {0}..{1} must lie within the top row's columns {2}..{3}",
                           data.frontHoleStart, data.frontHoleEnd, min.x, hs.x));
    for (std::size_t i = 0; i < data.entries.size(); ++i) {
        const engine::Vec2Int p = data.entries[i].pos;
        if (p.x < min.x || p.x > hs.x || p.y < min.y || p.y > hs.y)
            throw engine::AssetError(
                assetPath(), engine::Format("/data/entries/{0}/pos", i),
                engine::Format(
                    "cell [{0}, {1}] lies outside the room's cells [{2}, {3}]..[{4}, {5}]", p.x,
                    p.y, min.x, min.y, hs.x, hs.y));
    }
}

void RoomDefinitionAsset::Load(const engine::AssetDatabase& assets) {
    if (!preset)
        throw engine::AssetError(assetPath(), "/preset",
                                 "no colour table to read the picture with");
    if (texture.empty()) throw engine::AssetError(assetPath(), "/texture", "no room picture");
    RoomImageLoader loader(*preset);
    data = loader.LoadFile(assets.FullPath(texture));
}

}  // namespace corvant::tessel::ingame_scene::rooms
