// Plays through the real OpenAL device with OpenAL Soft's wave-file output and measures the file:
// the tone is there at the level it was played, and a mixer group at -80 dB silences it. The
// device writes in real time, so the run takes about a second and a half.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "platform/openal/openal_audio_device.h"
#include "support/temp_dir.h"
#include "support/wave_file.h"

using namespace engine;
using test_support::Rms;
using test_support::Wave;

namespace {

constexpr int kRate = 22050;

// Runs in a child process, so that the OpenAL settings in the environment are the first the
// library reads. Exit codes: 0 played, 2 no device, 3 failure.
int PlayTone(const std::filesystem::path& dir) {
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
    Engine engine;
    if (!platform::openal::InstallOpenAlAudio(engine)) return 2;
    AssetDatabase assets(dir);
    auto mixer = assets.Load<AudioMixer>("mixer.json");
    std::vector<float> tone(kRate);
    for (int i = 0; i < kRate; ++i)
        tone[i] = 0.5f * std::sin(2.f * 3.14159265f * 441.f * i / kRate);
    AudioSource* source = engine.CreateObject("Speaker")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::FromSamples("tone", kRate, 1, std::move(tone)));
    source->SetLoop(true);
    source->SetOutputAudioMixerGroup(AudioMixerGroupRef(mixer, mixer->FindGroup("Music")));
    source->Play();
    auto run = [&](double seconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            engine.Frame(1.f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    };
    run(0.7);
    if (!source->isPlaying()) return 3;
    mixer->SetFloat("MusicVolume", -80);
    run(0.7);
    source->Stop();
    return 0;
}

}  // namespace

TEST(OpenAlWaveTest, PlaysAudiblyAndAGroupAtMinus80DecibelsIsSilent) {
    test_support::TempDir dir;
    const auto wav = dir.path() / "out.wav";
    dir.Write("alsoft.conf",
              "[general]\nchannels=mono\nsample-type=int16\nfrequency=22050\n[wave]\nfile=" +
                  wav.string() + "\n");
    dir.Write("mixer.json",
              R"({ "master": { "name": "Master", "children": [ { "name": "Music" } ] },
                                 "parameters": [ { "name": "MusicVolume", "group": "Music" } ] })");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(PlayTone(dir.path()));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "OpenAL Soft's wave output is not available here";
    ASSERT_EQ(WEXITSTATUS(status), 0);

    Wave w;
    ASSERT_TRUE(test_support::ReadWave(wav, w));
    ASSERT_EQ(w.rate, kRate);
    ASSERT_GT(w.samples.size() / w.channels, static_cast<std::size_t>(1.2 * kRate));
    // A sine of amplitude 0.5 has an RMS of 0.354; leave room for the device's start-up.
    EXPECT_NEAR(Rms(w, 0.2, 0.6), 0.354, 0.05);
    EXPECT_LT(Rms(w, 0.95, 1.3), 1e-3);
}

TEST(OpenAlWaveTest, WithNoDeviceTheNullDeviceStaysAndOneWarningIsLogged) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("ALSOFT_CONF", "/nonexistent", 1);
        setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
        CapturingSink log;
        Engine engine;
        bool installed = platform::openal::InstallOpenAlAudio(engine);
        bool ok = !installed && log.Count(LogLevel::Warning) == 1 &&
                  std::string(engine.GetSystem<AudioSystem>().device().Name()) == "null";
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
