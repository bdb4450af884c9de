// MultiRoomImporter: converts every room picture of one folder (not its subfolders, in name
// order) into a stored RoomDefinitionAsset, and optionally fills one room list of the in-game
// configs with them. Designers run it through `tessel rooms import`; the game never does.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/math/vec.h"
#include "game/ingame_scene/rooms/room_definition.h"
#include "game/ingame_scene/rooms/room_image_preset.h"

namespace corvant::tessel::ingame_scene::rooms {

class MultiRoomImporter : public engine::DataAsset {
  public:
    enum class TargetList { Pool = 0, Queue = 1 };

    bool autoClear = true;  // empty the target list before filling it
    engine::AssetRef<RoomImagePreset> preset;
    std::string RoomsPath;  // the pictures' folder, relative to the assets folder
    std::string target;     // the in-game configs file, relative to the assets folder; may be empty
    TargetList list = TargetList::Pool;
    std::string namePrefix;  // only pictures whose file names begin with it; empty: all

    void Describe(engine::Fields& f) override {
        f("autoClear", autoClear);
        f.Required("preset", preset);
        f.Required("RoomsPath", RoomsPath);
        f("target", target);
        f.Enum("list", list, {{"Pool", 0}, {"Queue", 1}});
        f("namePrefix", namePrefix);
    }

    struct RoomResult {
        std::string picture;                       // relative to the assets folder
        std::filesystem::path stored;              // the definition file written
        engine::Vec2Int pictureSize;               // pixels; zero when unreadable
        std::optional<RoomDefinition> definition;  // empty when the picture failed
        std::vector<std::string> warnings;
        std::string error;  // why the picture failed
    };
    struct Report {
        std::vector<RoomResult> rooms;
        std::size_t failed = 0;
        std::string targetError;   // why the target list was not filled
        std::size_t listSize = 0;  // entries of the target list after filling it
        bool ok() const { return failed == 0 && targetError.empty(); }
    };

    // Converts the pictures found under `assets`' folder. Definitions are written beside their
    // pictures, or into `outDir` when it is given. The target list is filled only when every
    // picture converted, so that a broken picture never drops a room from the game's lists.
    Report Import(const engine::AssetDatabase& assets,
                  const std::filesystem::path& outDir = {}) const;

    // The list's name in the configs file ("roomPool", "roomQueue").
    static const char* ListName(TargetList list);
};

// The text of a definition file: stable member order, one entry per line.
std::string StoredDefinitionText(const RoomDefinition& definition, const std::string& texture,
                                 const std::string& presetPath);

}  // namespace corvant::tessel::ingame_scene::rooms
