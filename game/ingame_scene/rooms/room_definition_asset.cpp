/*
 * Refills a room asset's definition from its picture and checks the stored one, reporting trouble
 * as an AssetError.
 */
#include "game/ingame_scene/rooms/room_definition_asset.h"

#include "engine/core/errors.h"
#include "game/ingame_scene/rooms/room_image_loader.h"

namespace corvant::tessel::ingame_scene::rooms {

void RoomDefinitionAsset::Validate() {
    // The fault's pointer starts at the definition, so "/halfSize" becomes "/data/halfSize" within
    // the asset.
    if (auto fault = FindRoomDefinitionFault(data))
        throw engine::AssetError(assetPath(), "/data" + fault->pointer, fault->reason);
}

void RoomDefinitionAsset::Load(const engine::AssetDatabase& assets) {
    if (!preset)
        throw engine::AssetError(assetPath(), "/preset",
                                 "no colour table to read the picture with");
    if (texture.empty()) throw engine::AssetError(assetPath(), "/texture", "no room picture");
    RoomImageLoader loader(*preset);
    // Assigned only once LoadFile has returned, so a throw leaves the old definition in place.
    data = loader.LoadFile(assets.FullPath(texture));
}

}  // namespace corvant::tessel::ingame_scene::rooms
