/*
 * Renders small JSON recipes and measures the samples, since a sound can't be compared with a
 * picture of itself. Sound effects are checked by length, peak, zero crossings and energy, and
 * music layers by their place on a grid of equal steps. Bad recipes must be refused with an
 * AssetError that names the file, the JSON pointer of the mistake and a telling word. Each test
 * writes its recipes to a temporary folder first and then loads them through an AssetDatabase.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/music_recipe.h"
#include "engine/core/errors.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

// Largest absolute sample in the half-open range from `from` to `to`, cut off at the end of the
// data. An empty range gives 0, so a "quiet" check on a range past the end passes without looking
// at a sample.
float Peak(std::span<const float> s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float p = 0;
    for (std::size_t i = from; i < s.size() && i < to; ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

// Counts upward zero crossings, which gives the pitch of a plain tone.
int Crossings(std::span<const float> s, std::size_t from, std::size_t to) {
    int n = 0;
    // Each sample is compared with the one before, so the loop starts one past `from`. A sample of
    // exactly 0 counts as not negative: -0.1, 0, 0.1 is one crossing, not two.
    for (std::size_t i = from + 1; i < to && i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++n;
    return n;
}

}  // namespace

// Pitches are in equal temperament around A4 = 440 Hz: C4 lies nine semitones lower, 440 *
// 2^(-9/12) = 261.63. Sharps, flats and lower case letters are accepted; a missing octave or one
// of two digits is not.
TEST(SynthTest, NoteNames) {
    struct Case {
        const char* name;
        bool ok;
        float hz;
    };
    for (Case c : {Case{"A4", true, 440.f}, Case{"A5", true, 880.f}, Case{"C4", true, 261.63f},
                   Case{"C#5", true, 554.37f}, Case{"Bb3", true, 233.08f}, Case{"e2", true, 82.41f},
                   Case{"H4", false, 0}, Case{"C", false, 0}, Case{"C10", false, 0},
                   Case{"C#", false, 0}, Case{"", false, 0}}) {
        float hz = 0;
        EXPECT_EQ(NoteFrequency(c.name, hz), c.ok) << c.name;
        // For a refused name only the return value is checked, not what is left in hz.
        if (c.ok) {
            EXPECT_NEAR(hz, c.hz, 0.01f) << c.name;
        }
    }
}

TEST(SynthTest, EveryWaveformRendersAToneOfTheRightLengthAndPitch) {
    test_support::TempDir dir;
    for (const char* wave : {"sine", "square", "triangle", "saw"}) {
        dir.Write(
            std::string(wave) + ".json",
            std::string(R"({ "layers": [ { "wave": ")") + wave +
                R"(", "frequency": 441, "attack": 0.01, "decay": 0.0, "sustain": 0.8, "hold": 0.2, "release": 0.1 } ] })");
    }
    AssetDatabase assets(dir.path());
    for (const char* wave : {"sine", "square", "triangle", "saw"}) {
        auto clip = assets.Load<AudioClip>(std::string(wave) + ".json");
        // At this rate 441 Hz takes exactly 100 samples a period. The crossing check below covers
        // samples 4410 to 8820, from 0.1 s to 0.2 s, which lies inside the hold: 4410 / 100 gives
        // 44 periods, with one to spare for the phase at the edges.
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_NEAR(clip->length(), 0.31f, 0.001f) << wave;  // attack + hold + release
        // Known before the samples are rendered, the length agrees with them.
        EXPECT_EQ(clip->data().size(), clip->samples()) << wave;
        EXPECT_GT(Peak(clip->data()), 0.3f) << wave;
        // The small allowance covers float rounding at the 0.95 ceiling.
        EXPECT_LE(Peak(clip->data()), 0.95f + 1e-6f) << wave;
        // 441 Hz over the 0.1 s of steady sustain.
        EXPECT_NEAR(Crossings(clip->data(), 4410, 8820), 44, 1) << wave;
        // Soft edges: the first and last milliseconds are quiet.
        EXPECT_LT(Peak(clip->data(), 0, 10), 0.05f) << wave;
        EXPECT_LT(Peak(clip->data(), clip->samples() - 10), 0.01f) << wave;
    }
}

TEST(SynthTest, SweepsArpeggiosLayersAndFiltersShapeTheSound) {
    test_support::TempDir dir;
    // A sweep of 12 semitones is one octave, from 400 Hz to 800 Hz.
    dir.Write(
        "up.json",
        R"({ "layers": [ { "frequency": 400, "sweep": 12, "sustain": 1, "hold": 1, "release": 0 } ] })");
    dir.Write(
        "arp.json",
        R"({ "layers": [ { "note": "C5", "notes": [0, 4, 7], "noteStep": 0.1, "decay": 0.05 } ] })");
    dir.Write("late.json",
              R"({ "layers": [ { "decay": 0.05 }, { "start": 0.5, "decay": 0.05 } ] })");
    dir.Write(
        "hiss.json",
        R"({ "layers": [ { "wave": "noise", "frequency": 20000, "sustain": 1, "hold": 0.2 } ] })");
    // The same noise as hiss.json but for the low-pass, so the two can be compared by energy.
    dir.Write(
        "dull.json",
        R"({ "layers": [ { "wave": "noise", "frequency": 20000, "sustain": 1, "hold": 0.2, "lowpass": 200 } ] })");
    AssetDatabase assets(dir.path());

    auto up = assets.Load<AudioClip>("up.json");
    // The pitch rises an octave over the note: about twice the crossings at the end.
    int early = Crossings(up->data(), 0, 4410);
    // Each window is 0.1 s long and the pitch moves within it. With an even rise in semitones the
    // averages are about 414 Hz and 773 Hz, so the ratio is nearer 1.87 than 2.
    int late = Crossings(up->data(), up->samples() - 4410, up->samples());
    EXPECT_NEAR(static_cast<float>(late) / static_cast<float>(early), 1.9f, 0.15f);

    auto arp = assets.Load<AudioClip>("arp.json");
    // The notes start at 0, 0.1 and 0.2 s, so the clip lasts until the third has ended: 0.2 s plus
    // the 0.105 s of a single note, about 0.305 s in all.
    EXPECT_NEAR(arp->length(), 0.2f + 0.005f + 0.05f + 0.05f, 0.002f);
    EXPECT_GT(Peak(arp->data(), 8820, 8820 + 2000), 0.2f);  // the third note, 0.2 s in

    auto lateClip = assets.Load<AudioClip>("late.json");
    // The window runs from sample 8820 to 22050: after the first layer has died away and before
    // the second starts.
    EXPECT_LT(Peak(lateClip->data(), 0.2 * 44100, 0.5 * 44100),
              1e-6f);  // silence between the layers
    EXPECT_GT(Peak(lateClip->data(), 0.5 * 44100), 0.2f);

    // Noise is reproducible, and the low-pass takes most of its energy away.
    auto hiss = assets.Load<AudioClip>("hiss.json");
    // Sum of squared samples, gathered in a double so that small terms are not lost in a large
    // total.
    auto energy = [](std::span<const float> s) {
        double e = 0;
        for (float x : s) e += x * x;
        return e;
    };
    auto dull = assets.Load<AudioClip>("dull.json");
    EXPECT_LT(energy(dull->data()), 0.2 * energy(hiss->data()));
    // Clearing the database makes the next load start afresh, while `hiss` still holds the first
    // clip for the comparison.
    assets.Clear();
    auto hiss2 = assets.Load<AudioClip>("hiss.json");
    // Has to stop the test on a mismatch: std::equal with three iterators reads as many samples
    // from the second clip as the first one has.
    ASSERT_EQ(hiss2->samples(), hiss->samples());
    EXPECT_TRUE(std::equal(hiss->data().begin(), hiss->data().end(), hiss2->data().begin()));
}

TEST(SynthTest, RecipeMistakesNameFileAndPointer) {
    struct Case {
        const char* json;
        const char* pointer;
        const char* words;
    };
    const Case cases[] = {
        {R"({ "layers": [ { "wave": "sine" }, { "wave": "piano" } ] })", "/layers/1/wave", "piano"},
        {R"({ "layers": [ { "attack": -1 } ] })", "/layers/0/attack", "0 or more"},
        {R"({ "layers": [ { "sustain": 2 } ] })", "/layers/0/sustain", "0 to 1"},
        {R"({ "layers": [ { "note": "Q9" } ] })", "/layers/0/note", "note name"},
        {R"({ "layers": [ { "frequency": 0 } ] })", "/layers/0/frequency", "above 0"},
        {R"({ "layers": [ { "decay": 0.1, "decy": 0.1 } ] })", "/layers/0/decy", "decy"},
        {R"({ "rate": 100, "layers": [ {} ] })", "/rate", "sample rate"},
        {R"({ "volume": 1 })", "", "either"},
    };
    test_support::TempDir dir;
    for (const Case& c : cases) {
        dir.Write("bad.json", c.json);
        // The same file name is reused for each case, so a new database is needed to read the new
        // text.
        AssetDatabase assets(dir.path());
        try {
            assets.Load<AudioClip>("bad.json");
            // Reached only if the load did not throw, which means the mistake went unnoticed.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const AssetError& e) {
            EXPECT_EQ(e.file(), "bad.json");
            EXPECT_EQ(e.pointer(), c.pointer) << c.json;
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
        }
    }
}

TEST(MusicRecipeTest, LayersAreEqualLoopsOnTheStepGrid) {
    test_support::TempDir dir;
    dir.Write("song.json", R"({
        "tempo": 120, "stepsPerBeat": 4,
        "instruments": [ { "name": "lead", "wave": "triangle", "decay": 0.1, "sustain": 0.5 },
                         { "name": "kick", "note": "C2", "sweep": -12, "decay": 0.1 } ],
        "layers": [ { "name": "base", "tracks": [ { "instrument": "kick", "pattern": "x . . . x . . ." },
                                                  { "instrument": "lead", "pattern": "C5 - E5 . G5 - - . C5+E5+G5 . . . . . . ." } ] },
                    { "name": "danger", "volume": 0.5, "tracks": [ { "instrument": "lead", "pattern": "A5 ." } ] } ] })");
    dir.Write("base.json", R"({ "song": "asset:song.json", "layer": "base" })");
    dir.Write("danger.json", R"({ "song": "asset:song.json", "layer": "danger" })");
    AssetDatabase assets(dir.path());
    auto base = assets.Load<AudioClip>("base.json");
    auto danger = assets.Load<AudioClip>("danger.json");
    auto song = assets.Load<MusicRecipe>("song.json");
    // 16 steps of an eighth of a second (120 bpm, 4 steps a beat): 2 s, the longest pattern.
    EXPECT_EQ(song->steps(), 16);
    // A step is 44100 / 8 = 5512.5 frames, rounded up to 5513. All steps have the same whole
    // length, so the loop is 88208 frames, 8 more than two seconds.
    EXPECT_EQ(base->samples(), 16u * 5513u);
    // The danger pattern has only two steps, yet its loop is as long as the base layer's 16, so
    // the two can play side by side without drifting apart.
    EXPECT_EQ(danger->samples(), base->samples());
    EXPECT_GT(Peak(base->data()), 0.3f);
    EXPECT_GT(Peak(danger->data()), 0.3f);
    // The data is shared with the song, not copied.
    EXPECT_EQ(base->data().data(), song->Layer("base")->data());
}

TEST(MusicRecipeTest, NotesRingingPastTheEndWrapToTheStart) {
    test_support::TempDir dir;
    // The only note is on the last of four steps. It starts at frame 3 * 5513 = 16539 and the loop
    // ends at 22052, too soon for its release of 0.3 s, or 13230 frames.
    dir.Write("song.json", R"({ "tempo": 120,
        "instruments": [ { "name": "pad", "sustain": 1, "release": 0.3 } ],
        "layers": [ { "name": "a", "tracks": [ { "instrument": "pad", "pattern": ". . . C5" } ] } ] })");
    AssetDatabase assets(dir.path());
    auto song = assets.Load<MusicRecipe>("song.json");
    auto pcm = song->Layer("a");
    // The last step's release spills into the first frames of the loop.
    EXPECT_GT(Peak(*pcm, 0, 2000), 0.05f);
    // Between the end of the wrapped release and the start of the note the loop is silent.
    EXPECT_LT(Peak(*pcm, 13000, 3 * 5513), 1e-6f);
}

TEST(MusicRecipeTest, MistakesNameFileAndPointer) {
    struct Case {
        const char* layers;
        const char* pointer;
        const char* words;
    };
    // Steps are counted from 1 in messages, so the bad note in "C5 H5" is step 2, while the
    // pointers count from 0. A repeated layer name is reported at the later layer.
    const Case cases[] = {
        {R"([ { "name": "a", "tracks": [ { "instrument": "lead", "pattern": "C5 H5" } ] } ])",
         "/layers/0/tracks/0/pattern", "step 2"},
        {R"([ { "name": "a", "tracks": [ { "instrument": "lead", "pattern": ". -" } ] } ])",
         "/layers/0/tracks/0/pattern", "no note is sounding"},
        {R"([ { "name": "a", "tracks": [ { "instrument": "lead", "pattern": "" } ] } ])",
         "/layers/0/tracks/0/pattern", "at least one step"},
        {R"([ { "name": "a", "tracks": [ { "instrument": "bass", "pattern": "C3" } ] } ])",
         "/layers/0/tracks/0/instrument", "bass"},
        {R"([ { "name": "a", "tracks": [] }, { "name": "a", "tracks": [] } ])", "/layers/1/name",
         "second layer"},
        {R"([])", "/layers", "at least one layer"},
    };
    test_support::TempDir dir;
    for (const Case& c : cases) {
        // Only the instrument "lead" exists, which makes "bass" in one of the cases an unknown
        // name.
        dir.Write(
            "song.json",
            std::string(R"({ "instruments": [ { "name": "lead" } ], "layers": )") + c.layers + "}");
        AssetDatabase assets(dir.path());
        try {
            assets.Load<MusicRecipe>("song.json");
            ADD_FAILURE() << "accepted " << c.layers;
        } catch (const AssetError& e) {
            EXPECT_EQ(e.file(), "song.json");
            EXPECT_EQ(e.pointer(), c.pointer) << c.layers;
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
        }
    }
    dir.Write(
        "song.json",
        R"({ "instruments": [ { "name": "lead" } ], "layers": [ { "name": "a", "tracks": [ { "instrument": "lead", "pattern": "C5" } ] } ] })");
    // The song is valid this time and the clip asks it for a layer it lacks, so the pointer leads
    // into the clip's file and the message lists the layers there are.
    dir.Write("clip.json", R"({ "song": "asset:song.json", "layer": "b" })");
    AssetDatabase assets(dir.path());
    try {
        assets.Load<AudioClip>("clip.json");
        ADD_FAILURE();
    } catch (const AssetError& e) {
        EXPECT_EQ(e.pointer(), "/layer");
        EXPECT_NE(std::string(e.what()).find("it has: a"), std::string::npos) << e.what();
    }
}
