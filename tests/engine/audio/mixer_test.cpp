/*
 * Checks the mixer's decibel arithmetic, its tree of groups and the named parameters that override
 * a group's volume. A mixer is loaded from JSON through an asset database, parameters are set by
 * name, and the result is read back as a group's effective gain, the product along its path to the
 * root. Broken mixers and broken references to a group must raise errors that name the file and
 * the place in it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/asset_database.h"
#include "engine/assets/json_io.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/errors.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

// Danger is silent as written and can be heard only once its parameter raises it. Base gives no
// volume and so adds no change of its own.
constexpr const char* kMixer = R"({
    "master": { "name": "Master", "children": [
        { "name": "SFX", "volume": -6 },
        { "name": "Music", "volume": -6, "children": [ { "name": "Base" }, { "name": "Danger", "volume": -80 } ] } ] },
    "parameters": [ { "name": "DangerBGMVolume", "group": "Danger" } ] })";

struct Holder {
    AudioMixerGroupRef group;
    void Describe(Fields& f) { f("group", group); }
};

}  // namespace

TEST(AudioMixerTest, DecibelsToGain) {
    struct Case {
        float db, gain;
    };
    // The gain is 10 to the power of db / 20, so -20 gives 0.1. At -80 that would be 0.0001, but
    // from there down the result is cut to 0; the case at -79.9 shows that the cut comes no
    // earlier. NAN also gives 0.
    for (Case c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{6.0206f, 2},
                   Case{-80, 0}, Case{-200, 0}, Case{-79.9f, 1.0116e-4f}, Case{NAN, 0}}) {
        EXPECT_NEAR(DecibelsToGain(c.db), c.gain, 1e-5f) << c.db;
    }
}

TEST(AudioMixerTest, GroupsMultiplyAlongTheTreeAndParametersDriveThem) {
    test_support::TempDir dir;
    dir.Write("main.mixer.json", kMixer);
    AssetDatabase assets(dir.path());
    auto mixer = assets.Load<AudioMixer>("main.mixer.json");
    // Master, SFX, Music, Base and Danger: the root counts as a group too.
    ASSERT_EQ(mixer->GroupCount(), 5u);
    AudioMixerGroup* base = mixer->FindGroup("Base");
    AudioMixerGroup* danger = mixer->FindGroup("Danger");
    ASSERT_TRUE(base && danger);
    EXPECT_EQ(base->parent(), mixer->FindGroup("Music"));
    // Master and Base stand at 0 dB, so only the -6 of Music remains.
    EXPECT_NEAR(base->EffectiveGain(), DecibelsToGain(-6), 1e-6f);
    EXPECT_EQ(danger->EffectiveGain(), 0.f);

    float v = 1;
    ASSERT_TRUE(mixer->GetFloat("DangerBGMVolume", v));
    EXPECT_EQ(v, -80.f);
    ASSERT_TRUE(mixer->SetFloat("DangerBGMVolume", 0));
    // The parameter's 0 replaces the group's own -80 instead of adding to it, which again leaves
    // the -6 of Music.
    EXPECT_NEAR(danger->EffectiveGain(), DecibelsToGain(-6), 1e-6f);
    ASSERT_TRUE(mixer->SetFloat("DangerBGMVolume", -500));  // clamped to silence
    mixer->GetFloat("DangerBGMVolume", v);
    EXPECT_EQ(v, -80.f);
    mixer->SetFloat("DangerBGMVolume", -3);
    ASSERT_TRUE(mixer->ClearFloat("DangerBGMVolume"));
    // Clearing brings back the volume written in the file, not the -3 set just before.
    EXPECT_EQ(danger->volume(), -80.f);

    EXPECT_FALSE(mixer->SetFloat("NoSuchParameter", 0));
    EXPECT_FALSE(mixer->GetFloat("NoSuchParameter", v));
    // An unknown name is merely reported as false, but a value that is not a number throws.
    EXPECT_THROW(mixer->SetFloat("DangerBGMVolume", NAN), InvalidOperationError);

    // A group reference in another asset names the same shared mixer.
    Holder h;
    // The database is passed along so that the reference can be looked up; getting the very same
    // group object shows that the mixer was not loaded a second time.
    ReadJson(h, R"({ "group": "asset:main.mixer.json#Danger" })", "holder.json", &assets);
    EXPECT_EQ(h.group.get(), danger);
    EXPECT_EQ(WriteJson(h), R"({"group":"asset:main.mixer.json#Danger"})");
}

TEST(AudioMixerTest, MistakesNameFileAndPointer) {
    test_support::TempDir dir;
    dir.Write("main.mixer.json", kMixer);
    struct Case {
        const char* file;
        const char* json;
        const char* pointer;
        const char* words;
    };
    // A duplicate is reported at its second appearance, hence index 1 in those pointers.
    const Case cases[] = {
        {"m.json",
         R"({ "master": { "name": "M", "children": [ { "name": "A" }, { "name": "A" } ] } })",
         "/master/children/1/name", "second group"},
        {"m.json", R"({ "master": { "name": "M", "volume": 30 } })", "/master/volume", "-80 to 20"},
        {"m.json", R"({ "parameters": [ { "name": "P", "group": "Nope" } ] })",
         "/parameters/0/group", "Nope"},
        {"m.json",
         R"({ "parameters": [ { "name": "P", "group": "Master" }, { "name": "P", "group": "Master" } ] })",
         "/parameters/1/name", "second parameter"},
    };
    for (const Case& c : cases) {
        dir.Write(c.file, c.json);
        // Every case writes the same file name, so each gets a new database that has nothing
        // loaded from the case before.
        AssetDatabase assets(dir.path());
        try {
            assets.Load<AudioMixer>(c.file);
            ADD_FAILURE() << c.json;
        } catch (const AssetError& e) {
            EXPECT_EQ(e.file(), c.file);
            EXPECT_EQ(e.pointer(), c.pointer) << c.json;
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
        }
    }
    AssetDatabase assets(dir.path());
    // In turn: the "asset:" prefix is missing, the group is missing, and the group does not exist
    // in the mixer.
    for (const char* bad :
         {R"({ "group": "main.mixer.json#Base" })", R"({ "group": "asset:main.mixer.json" })",
          R"({ "group": "asset:main.mixer.json#Nope" })"}) {
        Holder h;
        try {
            ReadJson(h, bad, "holder.json", &assets);
            ADD_FAILURE() << bad;
        } catch (const AssetError& e) {
            // The blame falls on the document holding the reference, not on the mixer, which is
            // sound in itself.
            EXPECT_EQ(e.file(), "holder.json");
            EXPECT_EQ(e.pointer(), "/group");
        }
    }
}
