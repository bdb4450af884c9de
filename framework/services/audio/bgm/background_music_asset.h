// BackgroundMusicAsset: a designer's piece of music. Each kind is its own asset class and names
// itself in its file ("kind": "Simple"), so that the music table refers to any kind by path.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset_database.h"
#include "framework/services/audio/bgm/background_music.h"

namespace corvant::plinth::services::audio::bgm {

class BackgroundMusicAsset : public engine::DataAsset {
  public:
    void Describe(engine::Fields& f) final;
    virtual std::unique_ptr<BackgroundMusic> BuildBgm() = 0;
    virtual const char* KindName() const = 0;

  protected:
    virtual void DescribeKind(engine::Fields& f) = 0;
};

// Loads a music asset of the kind its file names.
std::shared_ptr<BackgroundMusicAsset> LoadBackgroundMusicAsset(engine::AssetDatabase& assets,
                                                               const std::string& path);
inline std::shared_ptr<BackgroundMusicAsset> LoadAsset(engine::AssetDatabase& assets,
                                                       const std::string& path,
                                                       engine::AssetTag<BackgroundMusicAsset>) {
    return LoadBackgroundMusicAsset(assets, path);
}

// The music table's reference to a music asset of any kind, written "asset:audio/music/x.json".
using BackgroundMusicAssetRef = engine::AssetRef<BackgroundMusicAsset>;

}  // namespace corvant::plinth::services::audio::bgm
