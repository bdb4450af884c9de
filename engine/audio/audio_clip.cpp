/*
 * Turns a clip's recipe into a length when the asset loads and into samples when they are first
 * needed. Describe reads the recipe, and Validate checks it, hashes it and sets the rate and frame
 * count. Render relies on those results, so Validate has to run before data(). It takes the
 * samples from the cache if it can and otherwise synthesizes them. Clips made by FromSamples
 * already hold their samples and skip these steps.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/json_io.h"
#include "engine/audio/clip_cache.h"
#include "engine/audio/music_recipe.h"
#include "engine/core/errors.h"
#include "engine/core/state_hash.h"

namespace engine {

void SoundLayer::Describe(Fields& f) {
    voice.DescribeVoice(f);
    // NaN fails the first comparison and infinity the second, so no separate finiteness test is
    // needed.
    CheckedField(
        f, "frequency", frequency, [](float v) { return v > 0 && v <= 22000; },
        "Hz above 0, at most 22000");
    if (f.Enter("note", false)) {
        f.Visit(note);
        float hz;
        // The pitch is discarded; the call only proves that the name parses, which is why
        // BaseFrequency can ignore the result.
        if (f.loading() && !NoteFrequency(note, hz))
            f.Fail("expected a note name such as \"A4\", \"C#5\" or \"Bb3\"");
        f.Leave();
    }
    CheckedField(
        f, "start", start, [](float v) { return std::isfinite(v) && v >= 0; },
        "seconds, 0 or more");
    CheckedField(
        f, "hold", hold, [](float v) { return std::isfinite(v) && v >= 0; }, "seconds, 0 or more");
    if (f.Enter("notes", false)) {
        f.Visit(notes);
        if (f.loading())
            for (float n : notes)
                if (!std::isfinite(n) || std::fabs(n) > 48)
                    f.Fail("expected semitone offsets between -48 and 48");
        f.Leave();
    }
    CheckedField(
        f, "noteStep", noteStep, [](float v) { return std::isfinite(v) && v > 0; },
        "seconds above 0");
}

float SoundLayer::BaseFrequency() const {
    float hz = frequency;
    if (!note.empty()) NoteFrequency(note, hz);
    return hz;
}

float SoundLayer::End() const {
    const float gate = voice.attack + voice.decay + hold;
    const std::size_t count = std::max<std::size_t>(notes.size(), 1);
    return start + static_cast<float>(count - 1) * noteStep + voice.NoteLength(gate);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<float> samples) {
    if (frequency <= 0 || channels <= 0)
        throw InvalidOperationError("a clip needs a rate and at least one channel");
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->frequency_ = frequency;
    clip->channels_ = channels;
    // Counted before the vector is moved away. The division rounds down: 5 samples in 2 channels
    // make 2 frames.
    clip->frames_ = samples.size() / static_cast<std::size_t>(channels);
    clip->pcm_ = std::make_shared<const std::vector<float>>(std::move(samples));
    return clip;
}

void AudioClip::Describe(Fields& f) {
    if (f.Enter("rate", false)) {
        f.Visit(rate_);
        if (f.loading() && (rate_ < 8000 || rate_ > 96000))
            f.Fail("expected a sample rate from 8000 to 96000");
        f.Leave();
    }
    CheckedField(
        f, "volume", gain_, [](float v) { return std::isfinite(v) && v >= 0; },
        "a volume, 0 or more");
    f("layers", layers_);
    f("song", song_);
    f("layer", layer_);
}

void AudioClip::Validate() {
    const bool synth = !layers_.empty();
    const bool music = static_cast<bool>(song_);
    // Equal means both or neither were given, and both cases are errors.
    if (synth == music)
        throw AssetError(
            assetPath(), "",
            "a clip needs either \"layers\" (a synthesized sound) or \"song\" and \"layer\" (a "
            "layer of a music loop)");
    channels_ = 1;
    // Drops samples rendered from an earlier recipe, so the next data() call renders again.
    pcm_ = nullptr;
    StateHash recipe;
    // Part of the hash so that changing the version stops older cached samples from matching.
    const uint32_t version = ClipCache::kSynthesisVersion;
    recipe.Add(&version, sizeof version);
    // The song's own recipe is hashed as well, so editing the song changes the hash of each clip
    // that uses it.
    const std::string text = WriteJson(*this) + (music ? WriteJson(*song_) : std::string());
    recipe.Add(text.data(), text.size());
    recipeHash_ = recipe.value();
    if (music) {
        if (!song_->HasLayer(layer_))
            throw AssetError(assetPath(), "/layer",
                             "the song " + song_.path() + " has no layer \"" + layer_ +
                                 "\" (it has: " + song_->LayerNames() + ")");
        frequency_ = song_->rate();
        frames_ = song_->loopFrames();
        return;
    }
    frequency_ = rate_;
    float end = 0;
    // The layer that ends last sets the length, rounded up to a whole frame: 0.5 s at 11025 Hz is
    // 5512.5, so 5513 frames.
    for (const SoundLayer& l : layers_) end = std::max(end, l.End());
    frames_ = static_cast<std::size_t>(std::ceil(end * static_cast<float>(rate_)));
}

void AudioClip::Render(ClipCache* cache) const {
    const std::size_t count = frames_ * static_cast<std::size_t>(channels_);
    if (cache && recipeHash_) {
        std::vector<float> stored;
        if (cache->Load(recipeHash_, count, stored)) {
            pcm_ = std::make_shared<const std::vector<float>>(std::move(stored));
            return;
        }
    }
    Synthesize();
    // Samples whose count differs from the expected one still serve this clip but are not stored.
    if (cache && recipeHash_ && pcm_ && pcm_->size() == count) cache->Store(recipeHash_, *pcm_);
}

void AudioClip::Synthesize() const {
    if (song_) {
        pcm_ = song_->Layer(layer_);
        return;
    }
    auto pcm = std::make_shared<std::vector<float>>(frames_, 0.f);
    // Seeds start at 1 and rise by one per note across all layers, so a recipe renders the same
    // way each time, which caching by recipe hash depends on.
    uint32_t seed = 1;
    for (const SoundLayer& l : layers_) {
        const float base = l.BaseFrequency();
        const float gate = l.voice.attack + l.voice.decay + l.hold;
        const std::size_t count = std::max<std::size_t>(l.notes.size(), 1);
        for (std::size_t i = 0; i < count; ++i) {
            const float semis = l.notes.empty() ? 0.f : l.notes[i];
            const float onset = l.start + static_cast<float>(i) * l.noteStep;
            const auto frame =
                static_cast<std::size_t>(std::lround(onset * static_cast<float>(rate_)));
            // Twelve semitones double the pitch: from a base of 440 Hz, an offset of 12 gives 880
            // and -12 gives 220.
            RenderNote(l.voice, base * std::exp2(semis / 12.f), gate, rate_, *pcm, frame, false,
                       seed++);
        }
    }
    // The volume comes before the peak limit, so a volume above 1 is still held to the ceiling.
    for (float& s : *pcm) s *= gain_;
    LimitPeak(*pcm, kPeakCeiling);
    // Published only once complete; if rendering throws, pcm_ stays null and the next data() call
    // tries again.
    pcm_ = std::move(pcm);
}

}  // namespace engine
