// AudioClip: PCM samples with their rate and channel count. Clips are data assets: a clip file is
// a synthesis recipe, checked when the asset loads and rendered when its samples are first read
// (so a run without a sound device, which only needs lengths, renders nothing; a device given a
// ClipCache reads them from there when the recipe was rendered before), either a sound
// made of layered voices
//     { "layers": [ { "wave": "triangle", "note": "E5", "sweep": 12, "decay": 0.12 } ] }
// or one layer of a rendered music loop
//     { "song": "asset:audio/music/main.music.json", "layer": "danger" }
// Code and tests can also make clips from samples directly.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/assets/fields.h"
#include "engine/audio/synth_voice.h"

namespace engine {

class ClipCache;
class MusicRecipe;

// One voice of a synthesized sound, started `start` seconds into the clip. With `notes` the voice
// plays an arpeggio: one note per entry (semitones above the base pitch), `noteStep` seconds apart.
struct SoundLayer {
    SynthVoice voice;
    float frequency = 440.f;
    std::string note;  // a note name ("C5"); overrides `frequency` when given
    float start = 0.f;
    // Seconds the voice stays at its sustain level before the release.
    float hold = 0.f;
    std::vector<float> notes;
    float noteStep = 0.08f;

    void Describe(Fields& f);
    // The base pitch in Hz.
    float BaseFrequency() const;
    // Seconds from the clip's start to the end of this layer's last note.
    float End() const;
};

class AudioClip final : public DataAsset {
  public:
    AudioClip() = default;
    // A clip over interleaved samples in [-1, 1].
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<float> samples);

    // The asset path, or the name given to FromSamples.
    const std::string& name() const { return name_.empty() ? assetPath() : name_; }
    // Frames per second.
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Number of frames (samples per channel).
    std::size_t samples() const { return frames_; }
    // Seconds.
    float length() const {
        return frequency_ > 0 ? static_cast<float>(samples()) / static_cast<float>(frequency_)
                              : 0.f;
    }
    // The interleaved samples, rendered from the recipe on the first call, or read from `cache`
    // (and stored there when rendered).
    std::span<const float> data(ClipCache* cache = nullptr) const {
        if (!pcm_ && frames_ > 0) Render(cache);
        return pcm_ ? std::span<const float>(*pcm_) : std::span<const float>();
    }
    // A hash of everything the samples are made from (the recipe, for a music layer its song's,
    // and the synthesis version); 0 for a clip made from samples.
    uint64_t recipeHash() const { return recipeHash_; }

    void Describe(Fields& f) override;
    // Checks the recipe and works out the clip's length.
    void Validate() override;

  private:
    std::string name_;
    int frequency_ = 44100;
    int channels_ = 1;
    std::size_t frames_ = 0;
    mutable std::shared_ptr<const std::vector<float>> pcm_;
    uint64_t recipeHash_ = 0;

    void Render(ClipCache* cache) const;
    void Synthesize() const;

    // The recipe.
    int rate_ = 44100;
    float gain_ = 1.f;
    std::vector<SoundLayer> layers_;
    AssetRef<MusicRecipe> song_;
    std::string layer_;
};

}  // namespace engine
