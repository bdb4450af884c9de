/*
 * Turns a recipe into one loop of samples per layer, in three stages. Loading parses each pattern
 * into notes with a start step and a length. Validate then settles the loop's length and the
 * frames per step and checks that names are unique and instruments exist. Render relies on those
 * checks and mixes the notes into buffers, which Layer asks for on first use and keeps for later
 * calls.
 */
#include "engine/audio/music_recipe.h"

#include <algorithm>
#include <cmath>

#include "engine/core/errors.h"

namespace engine {

namespace {

// Returns whether the field was present; an absent one leaves the value at its default, unchecked.
bool IntField(Fields& f, const char* name, int& value, int min, int max) {
    if (!f.Enter(name, false)) return false;
    f.Visit(value);
    if (f.loading() && (value < min || value > max))
        f.Fail("expected a whole number from " + std::to_string(min) + " to " +
               std::to_string(max));
    f.Leave();
    return true;
}

// Splits a pattern into steps; fails through `f` with the offending token.
void ParsePattern(Fields& f, const std::string& text, std::vector<MusicTrack::Step>& notes,
                  int& steps) {
    notes.clear();
    steps = 0;
    bool open = false;  // whether "-" may extend the last notes
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t' || text[i] == '|') {
            ++i;
            continue;
        }
        std::size_t end = text.find_first_of(" \t|", i);
        if (end == std::string::npos) end = text.size();
        std::string_view token(text.data() + i, end - i);
        if (token == ".") {
            open = false;
        } else if (token == "-") {
            // Only a note or another hold may come before a hold, so one at the start of a pattern
            // or after a rest is an error.
            if (!open)
                f.Fail("step " + std::to_string(steps + 1) +
                       ": \"-\" holds a note, but no note is sounding");
            ++notes.back().length;
        } else {
            MusicTrack::Step s;
            s.step = steps;
            std::size_t from = 0;
            // For "C5+E5" the names start at 0 and 3, then 6 ends the loop. With <= a trailing
            // plus still yields one more, empty name, which is looked up like the others.
            while (from <= token.size()) {
                std::size_t plus = token.find('+', from);
                if (plus == std::string_view::npos) plus = token.size();
                std::string_view name = token.substr(from, plus - from);
                float hz = 0;
                // "x" skips the lookup and leaves the frequency at 0, which Render replaces with
                // the instrument's own note; it can therefore also be part of a chord.
                if (name != "x" && !NoteFrequency(name, hz))
                    f.Fail("step " + std::to_string(steps + 1) + ": \"" + std::string(token) +
                           "\" is not a note (use names such as C5 or F#4, x, - or .)");
                s.hz.push_back(hz);
                from = plus + 1;
            }
            notes.push_back(std::move(s));
            open = true;
        }
        // Every token counts as a step, holds and rests included: "C5 - . E5" gives 4 steps, with
        // a note at step 0 of length 2 and one at step 3 of length 1.
        ++steps;
        i = end;
    }
    if (steps == 0) f.Fail("a pattern needs at least one step");
}

}  // namespace

void MusicInstrument::Describe(Fields& f) {
    f.Required("name", name);
    voice.DescribeVoice(f);
    if (f.Enter("note", false)) {
        f.Visit(note);
        float hz;
        // Checked here because Render uses the note without looking at the lookup's result.
        if (f.loading() && !NoteFrequency(note, hz)) f.Fail("expected a note name such as \"C4\"");
        f.Leave();
    }
    CheckedField(
        f, "gate", gate, [](float v) { return v > 0 && v <= 1; }, "a share above 0, at most 1");
}

void MusicTrack::Describe(Fields& f) {
    f.Required("instrument", instrument);
    if (f.Enter("pattern", true)) {
        f.Visit(pattern);
        if (f.loading()) ParsePattern(f, pattern, notes, patternSteps);
        f.Leave();
    }
    CheckedField(
        f, "volume", volume, [](float v) { return std::isfinite(v) && v >= 0; },
        "a volume, 0 or more");
}

void MusicLayer::Describe(Fields& f) {
    f.Required("name", name);
    CheckedField(
        f, "volume", volume, [](float v) { return std::isfinite(v) && v >= 0; },
        "a volume, 0 or more");
    f.Required("tracks", tracks);
}

void MusicRecipe::Describe(Fields& f) {
    CheckedField(
        f, "tempo", tempo_, [](float v) { return v >= 20 && v <= 400; },
        "beats per minute from 20 to 400");
    IntField(f, "stepsPerBeat", stepsPerBeat_, 1, 16);
    IntField(f, "steps", steps_, 0, 4096);
    IntField(f, "rate", rate_, 8000, 96000);
    f.Required("instruments", instruments_);
    f.Required("layers", layers_);
}

// Computed from the rounded frames per step rather than from the tempo, so it matches the rendered
// buffer. It needs Validate to have run.
float MusicRecipe::loopLength() const {
    return static_cast<float>(stepFrames_ * static_cast<std::size_t>(steps_)) /
           static_cast<float>(rate_);
}

void MusicRecipe::Validate() {
    auto fail = [&](const std::string& pointer, const std::string& what) {
        throw AssetError(assetPath(), pointer, what);
    };
    // Each name is compared with those before it, so the error points at the later of two equal
    // names.
    for (std::size_t i = 0; i < instruments_.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (instruments_[i].name == instruments_[j].name)
                fail("/instruments/" + std::to_string(i) + "/name",
                     "a second instrument named \"" + instruments_[i].name + "\"");
    if (layers_.empty()) fail("/layers", "a song needs at least one layer");
    for (std::size_t i = 0; i < layers_.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (layers_[i].name == layers_[j].name)
                fail("/layers/" + std::to_string(i) + "/name",
                     "a second layer named \"" + layers_[i].name + "\"");

    // The loop's length: as given, else the longest pattern.
    int longest = 0;
    for (const MusicLayer& l : layers_)
        for (const MusicTrack& t : l.tracks) longest = std::max(longest, t.patternSteps);
    // 0 means the asset gave no length. It can stay 0 only when no layer has a track, since
    // parsing rejects patterns without steps.
    if (steps_ == 0) steps_ = longest;
    if (steps_ == 0) fail("/layers", "a song needs at least one track");

    // A whole number of frames per step keeps every step, and the loop, on the grid.
    stepFrames_ = static_cast<std::size_t>(std::lround(
        static_cast<double>(rate_) * 60.0 / (static_cast<double>(tempo_) * stepsPerBeat_)));
    // Render dereferences the instrument it finds without a null check, so every track's name must
    // resolve here.
    for (std::size_t li = 0; li < layers_.size(); ++li)
        for (std::size_t ti = 0; ti < layers_[li].tracks.size(); ++ti)
            if (!FindInstrument(layers_[li].tracks[ti].instrument))
                fail("/layers/" + std::to_string(li) + "/tracks/" + std::to_string(ti) +
                         "/instrument",
                     "no instrument named \"" + layers_[li].tracks[ti].instrument + "\"");
    // Drops loops rendered from earlier data, so the next request renders again.
    rendered_.clear();
}

const MusicInstrument* MusicRecipe::FindInstrument(std::string_view name) const {
    for (const MusicInstrument& m : instruments_)
        if (m.name == name) return &m;
    return nullptr;
}

// Appends one buffer per layer in the order of the layers, which lets Layer use the same index for
// both lists.
void MusicRecipe::Render() const {
    const std::size_t loopFrames = this->loopFrames();
    const float stepSeconds = static_cast<float>(stepFrames_) / static_cast<float>(rate_);
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        const MusicLayer& layer = layers_[li];
        auto pcm = std::make_shared<std::vector<float>>(loopFrames, 0.f);
        for (std::size_t ti = 0; ti < layer.tracks.size(); ++ti) {
            const MusicTrack& track = layer.tracks[ti];
            const MusicInstrument* inst = FindInstrument(track.instrument);
            float own = 0;
            NoteFrequency(inst->note, own);
            SynthVoice voice = inst->voice;
            voice.volume *= track.volume * layer.volume;
            // The seed depends only on the positions of layer and track and then counts up per
            // note: layer 1, track 2 starts at 7919 + 209458 + 1 = 217378.
            uint32_t seed = static_cast<uint32_t>(li * 7919 + ti * 104729 + 1);
            // A 16-step pattern in a 40-step loop starts at 0, 16 and 32, and the last round is
            // cut off at step 40. A pattern length of 0 would never end this loop; the parser
            // rules it out.
            for (int rep = 0; rep * track.patternSteps < steps_; ++rep) {
                for (const MusicTrack::Step& s : track.notes) {
                    const int at = rep * track.patternSteps + s.step;
                    // Notes are stored in step order, so all later ones lie past the end too.
                    if (at >= steps_) break;
                    // A note held for 2 steps of 0.125 s with a gate of 0.8 is released after 0.2
                    // s.
                    const float gate = static_cast<float>(s.length) * stepSeconds * inst->gate;
                    for (float hz : s.hz)
                        RenderNote(voice, hz > 0 ? hz : own, gate, rate_, *pcm,
                                   static_cast<std::size_t>(at) * stepFrames_, true, seed++);
                }
            }
        }
        // Each layer is limited on its own, so the peak of several layers sounding together is not
        // bounded here.
        LimitPeak(*pcm, kPeakCeiling);
        rendered_.push_back(std::move(pcm));
    }
}

bool MusicRecipe::HasLayer(std::string_view name) const {
    return std::any_of(layers_.begin(), layers_.end(),
                       [&](const MusicLayer& l) { return l.name == name; });
}

std::shared_ptr<const std::vector<float>> MusicRecipe::Layer(std::string_view name) const {
    // Validate insists on at least one layer, so an empty list means that nothing has been
    // rendered yet.
    if (rendered_.empty()) Render();
    for (std::size_t i = 0; i < layers_.size() && i < rendered_.size(); ++i)
        if (layers_[i].name == name) return rendered_[i];
    return nullptr;
}

std::string MusicRecipe::LayerNames() const {
    std::string out;
    for (const MusicLayer& l : layers_) out += (out.empty() ? "" : ", ") + l.name;
    return out;
}

}  // namespace engine
