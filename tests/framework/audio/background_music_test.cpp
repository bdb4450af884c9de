/*
 * Drives background music by key through the audio service and checks which track players are
 * active, fading or back in the pool. A request swaps the active list at once, while the players
 * of the old piece fade out and return to the pool some frames later. The tests therefore keep
 * pointers to the old players before they switch, and step the engine to follow the fades.
 */
#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "framework/services/audio/bgm/background_music_mixer.h"
#include "tests/framework/audio/audio_fixture.h"

using namespace audiotest;
using corvant::plinth::services::audio::bgm::BackgroundMusicMixer;
using corvant::plinth::services::audio::bgm::internal::BGMTrackPlayer;

namespace {

// Offers three pieces: "a" and "c" with two tracks and "b" with one. The clips last 10 s, longer
// than a test runs, so no track ends by itself.
struct MusicFixture : AudioFixture {
    MusicFixture() {
        // Writes the music file of one piece and returns its table entry. It runs while the
        // arguments for Start are put together, so the music files exist before Start loads the
        // table that names them.
        auto piece = [this](const std::string& name, std::vector<std::string> clips) {
            std::string setups;
            for (auto& c : clips)
                setups += (setups.empty() ? "" : ", ") +
                          (R"({ "Clip": "asset:clips/)" + c +
                           R"(.json", "mixerGroup": "asset:audio/mixer.json#Base" })");
            assets.Write("music/" + name + ".json",
                         R"({ "kind": "Simple", "setups": [ )" + setups + "] }");
            return R"({ "key": ")" + name + R"(", "result": "asset:music/)" + name + R"(.json" })";
        };
        Clip("A1", 10);
        Clip("A2", 10);
        Clip("B1", 10);
        Clip("C1", 10);
        Clip("C2", 10);
        Start("[]", "[" + piece("a", {"A1", "A2"}) + ", " + piece("b", {"B1"}) + ", " +
                        piece("c", {"C1", "C2"}) + "]");
        mixer = audio->bgmMixer.Get();
    }
    // Indexes only the piece requested last, since players that are fading out have left this
    // list. An index past the end throws.
    BGMTrackPlayer& Active(std::size_t i) { return *mixer->activeTrackPlayers().at(i); }
    BackgroundMusicMixer* mixer = nullptr;
};

}  // namespace

TEST(BackgroundMusicTest, RequestingThePlayingMusicChangesNothing) {
    MusicFixture f;
    f.audio->BackgroundMusicRequested("a");
    f.Run(0.5f);
    BGMTrackPlayer* first = &f.Active(0);
    const float position = first->source->time();
    f.audio->BackgroundMusicRequested("a");
    EXPECT_EQ(&f.Active(0), first);
    EXPECT_FALSE(first->IsFading());
    f.Run(kDt);
    EXPECT_NEAR(first->source->time(), position + kDt, 1e-5f);
    EXPECT_EQ(first->source->volume(), 1.f);
    // An unknown key throws and must leave the current music alone, which the next check confirms.
    EXPECT_THROW(f.audio->BackgroundMusicRequested("no-such-music"), engine::KeyNotFoundError);
    EXPECT_EQ(&f.Active(0), first);
}

TEST(BackgroundMusicTest, SwitchingFadesTheOldTracksOutAndTheirPlayersReturn) {
    MusicFixture f;
    f.audio->BackgroundMusicRequested("a");
    BGMTrackPlayer* a1 = &f.Active(0);
    BGMTrackPlayer* a2 = &f.Active(1);
    // The pool starts with four players. "a" takes two, and "b" takes a third while both players
    // of "a" are still fading, which leaves one.
    EXPECT_EQ(f.mixer->playerPool().pooledCount(), 2);
    f.audio->BackgroundMusicRequested("b");
    ASSERT_EQ(f.mixer->activeTrackPlayers().size(), 1u);
    EXPECT_EQ(f.Active(0).source->clip()->name(), "B1");
    EXPECT_EQ(f.mixer->playerPool().pooledCount(), 1);
    f.Run(0.25f);
    EXPECT_NEAR(a1->source->volume(), 0.5f, 0.02f);  // full volume over 0.5 s
    EXPECT_TRUE(a2->sceneObject().activeSelf());
    // The fade needs 0.5 s in total, and one extra frame leaves room for the players to be
    // switched off and returned. Only the player of "b" is then still out, so three are pooled.
    f.Run(0.25f + kDt);
    EXPECT_FALSE(a1->sceneObject().activeSelf());
    EXPECT_FALSE(a2->sceneObject().activeSelf());
    EXPECT_EQ(f.mixer->playerPool().pooledCount(), 3);
}

TEST(BackgroundMusicTest, SwitchingBackBeforeTheFadeEndedTakesFreshPlayersFromTheStart) {
    MusicFixture f;
    f.audio->BackgroundMusicRequested("a");
    f.Run(1.f);
    BGMTrackPlayer* oldA1 = &f.Active(0);
    f.audio->BackgroundMusicRequested("b");
    f.Run(0.125f);
    f.audio->BackgroundMusicRequested("a");
    ASSERT_EQ(f.mixer->activeTrackPlayers().size(), 2u);
    // The old players are still fading and cannot be taken back, so the piece gets new ones. Its
    // clip starts at 0 instead of going on from about 1 s.
    EXPECT_NE(&f.Active(0), oldA1);
    EXPECT_NE(&f.Active(1), oldA1);
    EXPECT_EQ(f.Active(0).source->clip()->name(), "A1");
    EXPECT_EQ(f.Active(0).source->time(), 0.f);
    EXPECT_TRUE(oldA1->IsFading());
}

TEST(BackgroundMusicTest, AFadeInFromHalfVolumeTakesAQuarterSecond) {
    MusicFixture f;
    f.audio->BackgroundMusicRequested("b");
    BGMTrackPlayer& p = f.Active(0);
    p.source->SetVolume(0.5f);
    // A fade starts from the current volume and moves at 2 per second, so its length depends on
    // the distance left: from 0.5 it reaches 0.75 after 0.125 s and 1 after 0.25 s.
    p.FadeIn(p.source->clip(), p.source->outputAudioMixerGroup(), nullptr);
    f.Run(0.125f);
    EXPECT_NEAR(p.source->volume(), 0.75f, 0.02f);
    f.Run(0.125f);
    EXPECT_EQ(p.source->volume(), 1.f);
    EXPECT_FALSE(p.IsFading());
}

TEST(BackgroundMusicTest, TheTrackPoolGrowsFromFourToEight) {
    MusicFixture f;
    EXPECT_EQ(f.mixer->playerPool().totalObjects(), 4);
    f.audio->BackgroundMusicRequested("a");  // two busy
    f.audio->BackgroundMusicRequested("c");  // four busy: two fading out, two fading in
    EXPECT_EQ(f.mixer->playerPool().totalObjects(), 4);
    EXPECT_EQ(f.mixer->playerPool().pooledCount(), 0);
    // No frame has run since the first request, so none of the fading players has returned and all
    // four are busy. The pool then adds four players at once, not just the one it needs.
    f.audio->BackgroundMusicRequested("b");  // a fifth is needed
    EXPECT_EQ(f.mixer->playerPool().totalObjects(), 8);
}
