// BgmDB: the designer's music table, from music id to music asset:
//     { "entries": [ { "key": "main", "result": "asset:audio/music/main.bgm.json" } ] }
#pragma once

#include <string>
#include <vector>

#include "framework/data/mapping/map_asset.h"
#include "framework/services/audio/bgm/background_music_asset.h"

namespace corvant::plinth::services::audio::bgm {

class BgmDB : public data::mapping::MapAsset<std::string, BackgroundMusicAssetRef> {
  public:
    using Entry = data::mapping::MapAssetEntry<std::string, BackgroundMusicAssetRef>;

  protected:
    std::vector<std::string> DefaultKeys() const override { return {}; }
    bool IsEqual(const std::string& a, const std::string& b) const override { return a == b; }
    Entry BuildEntryFor(const std::string& key) const override { return Entry(key); }
};

}  // namespace corvant::plinth::services::audio::bgm
