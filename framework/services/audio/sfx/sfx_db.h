// SfxDB: the designer's sound table, from sound id to sound effect asset (of any kind):
//     { "entries": [ { "key": "button-click", "result": "asset:audio/sfx/button_click.json" } ] }
#pragma once

#include <string>
#include <vector>

#include "framework/data/mapping/map_asset.h"
#include "framework/services/audio/sfx/sound_effect_asset.h"

namespace corvant::plinth::services::audio::sfx {

class SfxDB : public data::mapping::MapAsset<std::string, SoundEffectAssetRef> {
  public:
    using Entry = data::mapping::MapAssetEntry<std::string, SoundEffectAssetRef>;

  protected:
    std::vector<std::string> DefaultKeys() const override { return {}; }
    bool IsEqual(const std::string& a, const std::string& b) const override { return a == b; }
    Entry BuildEntryFor(const std::string& key) const override { return Entry(key); }
};

}  // namespace corvant::plinth::services::audio::sfx
