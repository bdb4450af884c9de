// MusicRecipe: a piece of music as a data asset, checked when it loads and rendered into seamless
// loops, one per layer, when a layer is first asked for (a run that plays nothing renders nothing).
// A tempo and a step grid, named instruments (synth voices) and layers of tracks, each track an
// instrument playing a step pattern:
//     "pattern": "C5 - E5 . G5 - . . C5+E5 - - - x . . ."
// Tokens are one per step: a note name (or several joined with "+", a chord) starts notes, "x"
// plays the instrument's own note, "-" holds the previous notes one more step and "." is a rest.
// A pattern shorter than the loop repeats. Notes that ring past the loop's end sound again from
// its start, so each loop joins itself without a seam, and all layers have the same length, so
// layers started together stay in step.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/audio/synth_voice.h"

namespace engine {

struct MusicInstrument {
    std::string name;
    SynthVoice voice;
    // The note "x" plays.
    std::string note = "C4";
    // Share of its held steps a note is held before its release (1: legato, lower: staccato).
    float gate = 0.8f;

    void Describe(Fields& f);
};

struct MusicTrack {
    struct Step {
        int step = 0;           // where the notes start
        int length = 1;         // steps held
        std::vector<float> hz;  // 0 stands for the instrument's own note
    };
    std::string instrument;
    std::string pattern;
    float volume = 1.f;
    // Parsed from `pattern` when loading.
    std::vector<Step> notes;
    int patternSteps = 0;

    void Describe(Fields& f);
};

struct MusicLayer {
    std::string name;
    float volume = 1.f;
    std::vector<MusicTrack> tracks;

    void Describe(Fields& f);
};

class MusicRecipe final : public DataAsset {
  public:
    void Describe(Fields& f) override;
    // Checks the instruments, layers and tracks and works out the loop's length.
    void Validate() override;

    // The rendered loop of a layer (mono, rate()), or null when there is no such layer. The
    // first call renders every layer.
    std::shared_ptr<const std::vector<float>> Layer(std::string_view name) const;
    bool HasLayer(std::string_view name) const;
    // Frames in each layer's loop.
    std::size_t loopFrames() const { return stepFrames_ * static_cast<std::size_t>(steps_); }
    // The layer names, comma separated (for messages).
    std::string LayerNames() const;
    int rate() const { return rate_; }
    // Steps in the loop and the loop's length in seconds.
    int steps() const { return steps_; }
    float loopLength() const;

  private:
    float tempo_ = 120.f;
    int stepsPerBeat_ = 4;
    int steps_ = 0;
    int rate_ = 44100;
    std::vector<MusicInstrument> instruments_;
    std::vector<MusicLayer> layers_;
    const MusicInstrument* FindInstrument(std::string_view name) const;
    void Render() const;

    mutable std::vector<std::shared_ptr<const std::vector<float>>> rendered_;
    std::size_t stepFrames_ = 0;
};

}  // namespace engine
