/*
 * Picks the asset class for a music file by reading its "kind" first, then loads the file again as
 * that class. A new kind needs its own branch in the loader and a KindName equal to the text
 * tested there.
 */
#include "framework/services/audio/bgm/background_music_asset.h"

#include "engine/assets/json_fields.h"
#include "engine/core/errors.h"
#include "framework/services/audio/bgm/simple_bgm.h"

namespace corvant::plinth::services::audio::bgm {

void BackgroundMusicAsset::Describe(engine::Fields& f) {
    if (f.Enter("kind", false)) {
        std::string kind = KindName();
        f.Visit(kind);
        // Catches a file loaded directly as one class while naming another; the loader below
        // already matches the two.
        if (f.loading() && kind != KindName())
            f.Fail(std::string("this file is read as \"") + KindName() + "\" music, not \"" + kind +
                   "\"");
        f.Leave();
    }
    DescribeKind(f);
}

std::shared_ptr<BackgroundMusicAsset> LoadBackgroundMusicAsset(engine::AssetDatabase& assets,
                                                               const std::string& path) {
    nlohmann::json doc = engine::ParseJson(assets.ReadText(path), path);
    auto kind = doc.is_object() ? doc.find("kind") : doc.end();
    if (!doc.is_object() || kind == doc.end() || !kind->is_string())
        throw engine::AssetError(path, "/kind", "a piece of music needs a \"kind\": Simple");
    const std::string k = kind->get<std::string>();
    if (k == "Simple") return assets.Load<SimpleBgmAsset>(path);
    throw engine::AssetError(path, "/kind", "unknown music kind \"" + k + "\" (expected Simple)");
}

}  // namespace corvant::plinth::services::audio::bgm
