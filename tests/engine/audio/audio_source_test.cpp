#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "support/alloc_counter.h"
#include "support/lagging_audio_device.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;

// At 1000 samples a second on one channel, the sample count is the length in milliseconds: 0.5 s
// makes 500 samples.
std::shared_ptr<AudioClip> Clip(float seconds) {
    return AudioClip::FromSamples(
        "tone", 1000, 1, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.5f));
}

struct AudioFixture : ::testing::Test {
    Engine engine;
    AudioSource* source = nullptr;
    void SetUp() override {
        // Applies to every test here and is set before the speaker is created.
        engine.SetFailFast(true);
        source = engine.CreateObject("Speaker")->AddComponent<AudioSource>();
    }
    NullAudioDevice& device() {
        // The cast is unchecked and holds only while the engine's AudioSystem runs on the null
        // device.
        return static_cast<NullAudioDevice&>(engine.GetSystem<AudioSystem>().device());
    }
    // Frames until the source stops playing (at most `limit`).
    int FramesUntilSilent(int limit = 1000) {
        // Counts from 1, so the result is the number of frames run, including the one in which the
        // sound ended; -1 means it was still playing at the limit.
        for (int i = 1; i <= limit; ++i) {
            engine.Frame(kDt);
            if (!source->isPlaying()) return i;
        }
        return -1;
    }
};

}  // namespace

TEST_F(AudioFixture, AClipEndsAfterItsLengthOnTheNullDevice) {
    source->SetClip(Clip(0.5f));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // 0.5 s at 60 frames a second is 30 frames.
    EXPECT_EQ(FramesUntilSilent(), 30);
    EXPECT_EQ(device().LiveVoices(), 0u);
    EXPECT_EQ(engine.GetSystem<AudioSystem>().PlayingCount(), 0u);

    // Playing again restarts from the beginning; the position moves with the audio clock.
    source->Play();
    for (int i = 0; i < 13; ++i) engine.Frame(kDt);
    EXPECT_NEAR(source->time(), 13 * kDt, 1e-4f);
    // Play on a source that is already playing rewinds it to the start.
    source->Play();
    EXPECT_NEAR(source->time(), 0.f, 1e-6f);
}

// What the game sees of playback is the audio clock's, whatever the device does: a recorded run
// replayed on the null device sees every sound end in the same frame.
TEST_F(AudioFixture, AClipEndsOnTheAudioClockWhateverTheDeviceSays) {
    auto owned = std::make_unique<test_support::LaggingAudioDevice>();
    test_support::LaggingAudioDevice& lagging = *owned;
    engine.GetSystem<AudioSystem>().SetDevice(std::move(owned));
    source->SetClip(Clip(0.5f));
    for (int sound = 0; sound < 2; ++sound) {  // the device plays the first, drops the second
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        for (int i = 0; i < 13; ++i) engine.Frame(kDt);
        EXPECT_NEAR(source->time(), 13 * kDt, 1e-4f);
        EXPECT_EQ(FramesUntilSilent(), 17);
        // The voice the device still sounds rings out for at most half a second, then is freed.
        EXPECT_EQ(lagging.live, sound == 0 ? 1 : 0);
    }
}

TEST_F(AudioFixture, LoopingPlaysOnUntilStoppedOrSwitchedOff) {
    source->SetClip(Clip(0.1f));
    source->SetLoop(true);
    source->Play();
    for (int i = 0; i < 100; ++i) engine.Frame(kDt);
    EXPECT_TRUE(source->isPlaying());
    // After 100 frames, about 1.67 s, the 0.1 s clip has been round some 16 times, yet the time
    // stays within a single pass.
    EXPECT_LT(source->time(), 0.1f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    source->sceneObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // The source reports silence at once; the device's voices are counted after the next frame.
    engine.Frame(kDt);
    EXPECT_EQ(device().LiveVoices(), 0u);

    // A switched-off source does not play, and says so.
    CapturingSink log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Speaker"), 1u);

    // Turning looping off lets the current pass finish.
    source->sceneObject().SetActive(true);
    source->Play();
    engine.Frame(kDt);
    source->SetLoop(false);
    // The clip lasts 6 frames and one has passed, which leaves 5.
    EXPECT_EQ(FramesUntilSilent(), 5);
}

TEST_F(AudioFixture, DestroyingAPlayingSourceFreesItsVoice) {
    source->SetClip(Clip(5));
    source->Play();
    engine.Frame(kDt);
    // The source is destroyed while playing, without a Stop, so its voice must be released by the
    // destruction.
    engine.Destroy(&source->sceneObject());
    engine.Frame(kDt);
    EXPECT_EQ(device().LiveVoices(), 0u);
    EXPECT_EQ(engine.GetSystem<AudioSystem>().PlayingCount(), 0u);
}

TEST_F(AudioFixture, VolumeAndGroupGainReachTheDevice) {
    test_support::TempDir dir;
    dir.Write(
        "mixer.json",
        R"({ "master": { "name": "Master", "children": [ { "name": "Music", "volume": -6.0206 } ] },
                                 "parameters": [ { "name": "MusicVolume", "group": "Music" } ] })");
    AssetDatabase assets(dir.path());
    auto mixer = assets.Load<AudioMixer>("mixer.json");
    source->SetOutputAudioMixerGroup(AudioMixerGroupRef(mixer, mixer->FindGroup("Music")));
    source->SetVolume(0.8f);
    source->SetClip(Clip(5));
    source->SetLoop(true);
    source->Play();
    engine.Frame(kDt);
    EXPECT_EQ(engine.GetSystem<AudioSystem>().PlayingCount(), 1u);
    // -6.0206 dB is a factor of 0.5, and 0.8 times 0.5 gives 0.4.
    EXPECT_NEAR(device().Gain({1, 1}), 0.4f, 1e-4f);
    mixer->SetFloat("MusicVolume", -80);
    engine.Frame(kDt);
    EXPECT_EQ(device().Gain({1, 1}), 0.f);
    EXPECT_TRUE(source->isPlaying());  // silent, but still playing
    mixer->SetFloat("MusicVolume", 0);
    source->SetVolume(3);  // clamped
    engine.Frame(kDt);
    // The group is back at 0 dB and the volume 3 was limited to 1, so the product is 1.
    EXPECT_NEAR(device().Gain({1, 1}), 1.f, 1e-6f);

    // Steady play allocates nothing.
    test_support::AllocationScope scope;
    for (int i = 0; i < 120; ++i) engine.Frame(kDt);
    EXPECT_EQ(scope.Count(), 0u);
}

TEST_F(AudioFixture, ThePausedApplicationHoldsTheAudioClock) {
    source->SetClip(Clip(0.5f));
    source->Play();
    engine.Frame(kDt);
    engine.SetApplicationPaused(true);
    for (int i = 0; i < 60; ++i) engine.Frame(kDt);
    EXPECT_TRUE(source->isPlaying());
    engine.SetApplicationPaused(false);
    // One of the clip's 30 frames ran before the pause and the 60 paused frames used up none, so
    // 29 remain.
    EXPECT_EQ(FramesUntilSilent(), 29);
}
