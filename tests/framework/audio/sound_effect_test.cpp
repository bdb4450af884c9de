/*
 * Checks how sound requests are granted, refused and turned into playing clips. Each test writes
 * small JSON sound definitions into a fixture, starts the audio service with a table mapping ids
 * to them, then triggers ids and steps simulated time. What is heard is read back from the active
 * players under the service's sound origin, by clip name, or from the fixture's count of playing
 * sounds. Definitions must be written before Start, and a sound that should have ended needs
 * enough time run before the next look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "framework/services/audio/sfx/sound_effect_player.h"
#include "framework/services/audio/sfx/utils/sound_effect_trigger.h"
#include "framework/services/audio/utils/button_click_sfx.h"
#include "tests/framework/audio/audio_fixture.h"

using namespace audiotest;
using corvant::plinth::services::audio::sfx::SoundEffectPlayer;

namespace {

// Stores one definition and returns its table entry. For id "neg" and file "n" it writes
// sfx/n.json and returns an entry with key "neg" and result "asset:sfx/n.json". Callers add the
// brackets and commas. As the call is an argument of Start, the definition exists before the table
// is read.
std::string Sound(const std::string& id, const std::string& file, const std::string& json,
                  audiotest::AudioFixture& f) {
    f.assets.Write("sfx/" + file + ".json", json);
    return R"({ "key": ")" + id + R"(", "result": "asset:sfx/)" + file + R"(.json" })";
}

// Names of the clips the active sound players play.
std::vector<std::string> PlayingClips(AudioService& audio) {
    std::vector<std::string> out;
    auto* origin = audio.sfxOrigin.Get();
    for (std::size_t i = 0; i < origin->ChildCount(); ++i) {
        auto* p = origin->GetChild(i)->GetComponent<SoundEffectPlayer>();
        // Players that have finished stay under the origin as inactive objects of the pool, so
        // without the activity check old clips would be counted too.
        if (p && p->sceneObject().ActiveInHierarchy()) out.push_back(p->source->clip()->name());
    }
    return out;
}

}  // namespace

TEST(SoundEffectTest, IntervalIsStrictAndAtMostMaxPlayableAtOncePlay) {
    AudioFixture f;
    f.Start(
        "[" +
        Sound(
            "click", "click",
            R"({ "kind": "Simple", "clip": "asset:clips/A.json", "minInterval": 0.125, "maxPlayableAtOnce": 2 })",
            f) +
        "]");
    engine::CapturingSink log;
    EXPECT_TRUE(f.audio->SoundEffectTriggered("click"));  // the first request always passes
    EXPECT_FALSE(f.audio->SoundEffectTriggered("click"));
    f.Run(0.125f);
    EXPECT_FALSE(f.audio->SoundEffectTriggered("click"));  // exactly the interval: refused
    f.Run(kDt);
    // The refusals at 0 and at 0.125 s did not restart the interval: it runs from the last sound
    // that was granted.
    EXPECT_TRUE(f.audio->SoundEffectTriggered("click"));
    // 0.140625 s is longer than the interval of 0.125 s, so only the limit of two can refuse the
    // next request.
    f.Run(0.140625f);
    EXPECT_FALSE(
        f.audio->SoundEffectTriggered("click"));  // two play already, whatever the interval
    EXPECT_EQ(PlayingClips(*f.audio).size(), 2u);
    // Time is now 0.3125 s plus kDt, past the first clip's end. The second began at 0.125 s plus
    // kDt and still has a while to play.
    f.Run(0.046875f);  // the first ends at 0.3 s and its player returns to the pool
    EXPECT_EQ(PlayingClips(*f.audio).size(), 1u);
    EXPECT_TRUE(f.audio->SoundEffectTriggered("click"));
    EXPECT_EQ(log.lines().size(), 0u);  // refusals are not errors
    // An unknown id is an error in the caller, so it throws instead of returning false as a
    // refusal does.
    EXPECT_THROW(f.audio->SoundEffectTriggered("no-such-sound"), engine::KeyNotFoundError);
}

TEST(SoundEffectTest, SuccessiveModesAndTheResetEvent) {
    struct Case {
        const char* mode;
        std::vector<std::string> order;
    };
    // With three clips, Cap stays on the last one, Loop goes back to the first, and Yoyo turns
    // round, playing the clip at each end twice. After seven requests the next clip would be C, B
    // and B, so hearing A after the reset event proves the reset in each mode.
    const Case cases[] = {
        {"Cap", {"A", "B", "C", "C", "C", "C", "C"}},
        {"Loop", {"A", "B", "C", "A", "B", "C", "A"}},
        {"Yoyo", {"A", "B", "C", "C", "B", "A", "A"}},
    };
    for (const Case& c : cases) {
        AudioFixture f;
        f.Start(
            "[" +
            Sound("seq", "seq",
                  std::string(R"({ "kind": "Successive", "minInterval": 0, "resetEvent": "reset",
            "clipList": ["asset:clips/A.json", "asset:clips/B.json", "asset:clips/C.json"], "loopMode": ")") +
                      c.mode + "\" }",
                  f) +
            "]");
        std::vector<std::string> heard;
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            ASSERT_TRUE(f.audio->SoundEffectTriggered("seq"));
            heard.push_back(PlayingClips(*f.audio).at(0));
            // The pause lets the clip end, so that at(0) finds only the next one, and it also
            // exceeds the zero interval, which must be strictly passed.
            f.Run(0.5f);
        }
        EXPECT_EQ(heard, c.order) << c.mode;
        f.events->OnEvent("reset");
        f.audio->SoundEffectTriggered("seq");
        EXPECT_EQ(PlayingClips(*f.audio).at(0), "A") << c.mode;
    }
}

TEST(SoundEffectTest, ALoopPlaysUntilItsStopEventAndCanStartAgain) {
    AudioFixture f;
    f.Start(
        "[" +
        Sound(
            "hum", "hum",
            R"({ "kind": "Looped", "clip": "asset:clips/A.json", "StopEvent": "stop", "maxPlayableAtOnce": 1 })",
            f) +
        "]");
    ASSERT_TRUE(f.audio->SoundEffectTriggered("hum"));
    // Clip A lasts 0.3 s, so two seconds are more than six times its length and only a loop can
    // still be playing.
    f.Run(2.f);
    EXPECT_EQ(PlayingClips(*f.audio).size(), 1u);
    EXPECT_FALSE(f.audio->SoundEffectTriggered("hum"));  // the loop still counts
    f.events->OnEvent("stop");
    // One frame passes before the check, giving the stopped player time to go inactive.
    f.Run(kDt);
    EXPECT_TRUE(PlayingClips(*f.audio).empty());
    EXPECT_EQ(f.Playing(), 0u);
    // Stopping must free the single place that maxPlayableAtOnce allows, or this request would be
    // refused like the one above.
    EXPECT_TRUE(f.audio->SoundEffectTriggered("hum"));
    EXPECT_EQ(PlayingClips(*f.audio).size(), 1u);
}

TEST(SoundEffectTest, TheEleventhSimultaneousSoundDoublesThePool) {
    AudioFixture f;
    f.Start(
        "[" +
        Sound("many", "many",
              R"({ "kind": "Random", "minInterval": 0, "clipChoices": ["asset:clips/Long.json"] })",
              f) +
        "]");
    // The ten requests below use up exactly these ten objects. The clip has to outlast the loop,
    // as a player that ended early would be reused and the pool would not need to grow.
    EXPECT_EQ(f.audio->pool()->totalObjects(), 10);
    // Even a zero interval must be strictly exceeded: one request a frame.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(f.audio->SoundEffectTriggered("many"));
        f.Run(kDt);
    }
    EXPECT_EQ(f.audio->pool()->totalObjects(), 10);
    // With all ten in use, the eleventh request takes the pool from 10 to 20 rather than to 11.
    ASSERT_TRUE(f.audio->SoundEffectTriggered("many"));
    EXPECT_EQ(f.audio->pool()->totalObjects(), 20);
}

TEST(SoundEffectTest, ATriggerRepeatsAtZeroOneTwoAndThreeSeconds) {
    AudioFixture f;
    f.Start("[" +
            Sound("tick", "tick", R"({ "kind": "Simple", "clip": "asset:clips/A.json" })", f) +
            "]");
    auto* obj = f.engine.CreateObject("Ticker");
    auto* trigger =
        obj->AddComponent<corvant::plinth::services::audio::sfx::utils::SoundEffectTrigger>();
    trigger->sfxID = "tick";
    trigger->fireOnStart = true;
    trigger->repeat = true;
    std::vector<double> starts;
    std::size_t before = 0;
    // Six seconds are run although the last start is due at about three, so a fifth repeat would
    // be caught.
    for (int i = 0; i < 6 * 64; ++i) {
        f.engine.Frame(kDt);
        std::size_t now = f.Playing();
        // A rise in the number of playing sounds marks a start. This works because the clip's 0.3
        // s are over well before the next repeat a second later, so the count drops back to zero
        // in between.
        if (now > before) starts.push_back(f.engine.time().time);
        before = now;
    }
    ASSERT_EQ(starts.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(starts[i], i + kDt, kDt + 1e-6) << i;  // the first frame runs Start
}

TEST(SoundEffectTest, BrokenTablesFailToPrepareNamingWhatIsWrong) {
    struct Case {
        const char* entries;
        const char* words;
    };
    // Each case pairs a table with words the error must contain, so that whoever edits the data
    // learns which key, event or field to mend.
    const Case cases[] = {
        {R"([ { "key": "x", "result": "asset:sfx/ok.json" }, { "key": "x", "result": "asset:sfx/ok.json" } ])",
         "'x' appears twice"},
        {R"([ { "key": "seq", "result": "asset:sfx/empty.json" } ])",
         "\"seq\" has an empty clip list"},
        {R"([ { "key": "seq", "result": "asset:sfx/bad_event.json" } ])", "nope"},
        {R"([ { "key": "k", "result": "asset:sfx/no_kind.json" } ])", "needs a \"kind\""},
    };
    for (const Case& c : cases) {
        AudioFixture f;
        // The definitions are written for every case. The duplicate key case points at this valid
        // one, which leaves the repeated key as its only fault.
        f.assets.Write("sfx/ok.json", R"({ "kind": "Simple", "clip": "asset:clips/A.json" })");
        f.assets.Write("sfx/empty.json", R"({ "kind": "Successive", "clipList": [] })");
        f.assets.Write(
            "sfx/bad_event.json",
            R"({ "kind": "Looped", "clip": "asset:clips/A.json", "StopEvent": "nope" })");
        f.assets.Write("sfx/no_kind.json", R"({ "clip": "asset:clips/A.json" })");
        try {
            f.Start(c.entries);
            // Reached only when Start accepts the broken table. The failure is recorded without
            // stopping, so the remaining cases still run.
            ADD_FAILURE() << c.entries;
        } catch (const engine::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
        }
    }
}

TEST(SoundEffectTest, ButtonClickSoundsPlayTheirIdOnEveryClick) {
    AudioFixture f;
    f.Start(
        "[" +
        Sound("button-click", "click",
              R"({ "kind": "Simple", "clip": "asset:clips/A.json", "minInterval": 0 })", f) +
        ", " +
        Sound("ui-button-negative-click", "neg",
              R"({ "kind": "Simple", "clip": "asset:clips/B.json" })", f) +
        ", " +
        Sound("ingame-victory", "win", R"({ "kind": "Simple", "clip": "asset:clips/C.json" })", f) +
        "]");
    auto* plain = f.engine.CreateObject("Plain");
    auto* plainButton = plain->AddComponent<engine::Button>();
    plain->AddComponent<corvant::plinth::services::audio::utils::ButtonClickSfx>();
    auto* ok = f.engine.CreateObject("OK");
    auto* okButton = ok->AddComponent<engine::Button>();
    auto* okSfx = ok->AddComponent<OKButtonClickSfx>();
    f.Run(kDt);  // the components start and subscribe

    plainButton->Press();
    EXPECT_EQ(PlayingClips(*f.audio), std::vector<std::string>{"A"});
    // Lets the last clip end, since the comparison is with the whole list of playing clips.
    f.Run(0.5f);
    okButton->Press();
    // Clip B belongs to ui-button-negative-click, the id OKButtonClickSfx plays until it is given
    // another.
    EXPECT_EQ(PlayingClips(*f.audio), std::vector<std::string>{"B"});
    f.Run(0.5f);
    // The id changes after the component has subscribed, so the click handler must use the current
    // id, not the one it started with.
    okSfx->setSoundId("ingame-victory");
    okButton->Press();
    EXPECT_EQ(PlayingClips(*f.audio), std::vector<std::string>{"C"});
}
