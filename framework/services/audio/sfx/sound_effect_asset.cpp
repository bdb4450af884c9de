/*
 * Turns a sound effect file into an asset of the right class and checks the settings shared by all
 * kinds. Loading takes two passes: the first reads only "kind" to choose the class, the second
 * fills that class through Describe, which ends with the kind's own fields.
 */
#include "framework/services/audio/sfx/sound_effect_asset.h"

#include <cmath>

#include "engine/assets/json_io.h"
#include "engine/core/errors.h"
#include "framework/services/audio/sfx/looped_sound_effect.h"
#include "framework/services/audio/sfx/random_sound_effect.h"
#include "framework/services/audio/sfx/simple_sound_effect.h"
#include "framework/services/audio/sfx/sucessive_sound_effect.h"

namespace corvant::plinth::services::audio::sfx {

void SoundEffectAsset::Describe(engine::Fields& f) {
    if (f.Enter("kind", false)) {
        // Starting from the class's own name gives that name to a pass that is not loading. When
        // loading, the file's text replaces it and must match.
        std::string kind = KindName();
        f.Visit(kind);
        if (f.loading() && kind != KindName())
            f.Fail(std::string("this file is read as a \"") + KindName() +
                   "\" sound effect, not \"" + kind + "\"");
        f.Leave();
    }
    // Infinity passes v >= 0 but would let the effect play only once, since CanPlay needs
    // Elapsed() to exceed the interval.
    engine::CheckedField(
        f, "minInterval", minInterval, [](float v) { return std::isfinite(v) && v >= 0; },
        "seconds, 0 or more");
    if (f.Enter("maxPlayableAtOnce", false)) {
        f.Visit(maxPlayableAtOnce);
        // CanPlay refuses when amountPlaying_ >= maxPlayableAtOnce, so with 0 even the first play
        // would fail (0 >= 0).
        if (f.loading() && maxPlayableAtOnce < 1) f.Fail("expected at least 1");
        f.Leave();
    }
    engine::CheckedField(
        f, "volume", volume, [](float v) { return v >= 0 && v <= 1; }, "a volume from 0 to 1");
    f("mixerGroup", mixerGroup);
    DescribeKind(f);
}

std::shared_ptr<SoundEffectAsset> LoadSoundEffectAsset(engine::AssetDatabase& assets,
                                                       const std::string& path) {
    // Only the kind is read here; the asset of that kind reads the whole file.
    struct Kind {
        std::string kind;
        void Describe(engine::Fields& f) { f("kind", kind); }
    } doc;
    engine::ReadJsonDocument(doc, assets.ReadText(path), path);
    if (doc.kind.empty())
        throw engine::AssetError(
            path, "/kind", "a sound effect needs a \"kind\": Simple, Random, Successive or Looped");
    const std::string& k = doc.kind;
    // Matching is exact, so "simple" ends in the error below. Each string must equal the
    // KindName() of the class it loads, or Describe rejects the file.
    if (k == "Simple") return assets.Load<SimpleSoundEffectAsset>(path);
    if (k == "Random") return assets.Load<RandomSoundEffectAsset>(path);
    if (k == "Successive") return assets.Load<SucessiveSoundEffectAsset>(path);
    if (k == "Looped") return assets.Load<LoopedSoundEffectAsset>(path);
    throw engine::AssetError(
        path, "/kind",
        "unknown sound effect kind \"" + k + "\" (expected Simple, Random, Successive or Looped)");
}

}  // namespace corvant::plinth::services::audio::sfx
