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

// The music table's reference to a music asset of any kind, written "asset:audio/music/x.json".
class BackgroundMusicAssetRef {
  public:
    BackgroundMusicAsset* get() const { return asset_.get(); }
    BackgroundMusicAsset* operator->() const { return asset_.get(); }
    explicit operator bool() const { return asset_ != nullptr; }
    void Reset(std::shared_ptr<BackgroundMusicAsset> a) { asset_ = std::move(a); }

  private:
    std::shared_ptr<BackgroundMusicAsset> asset_;
};

void VisitField(engine::Fields& f, BackgroundMusicAssetRef& ref);

// Loads a music asset of the kind its file names.
std::shared_ptr<BackgroundMusicAsset> LoadBackgroundMusicAsset(engine::AssetDatabase& assets,
                                                               const std::string& path);

}  // namespace corvant::plinth::services::audio::bgm
