// Plays through the real OpenAL device with OpenAL Soft's wave-file output and measures the file:
// the tone is there at the level it was played, and a mixer group at -80 dB silences it. The
// device writes in real time, so the run takes about a second and a half.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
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

using namespace engine;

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

struct Wave {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
};

bool ReadWave(const std::filesystem::path& path, Wave& w) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return false;
    int bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size;
        std::memcpy(&size, &bytes[at + 4], 4);
        const char* body = &bytes[at + 8];
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0) {
            uint16_t ch, b;
            uint32_t r;
            std::memcpy(&ch, body + 2, 2);
            std::memcpy(&r, body + 4, 4);
            std::memcpy(&b, body + 14, 2);
            w.channels = ch;
            w.rate = static_cast<int>(r);
            bits = b;
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            // The writer may leave the size open when it is stopped; take what is there.
            std::size_t n = std::min<std::size_t>(size, bytes.size() - at - 8) / 2;
            w.samples.resize(n);
            std::memcpy(w.samples.data(), body, n * 2);
            return bits == 16 && w.channels >= 1;
        }
        at += 8 + size + (size & 1);
    }
    return false;
}

// Root mean square of the first channel over [from, to) seconds, full scale = 1.
double Rms(const Wave& w, double from, double to) {
    const std::size_t frames = w.samples.size() / static_cast<std::size_t>(w.channels);
    std::size_t a = static_cast<std::size_t>(from * w.rate),
                b = std::min(frames, static_cast<std::size_t>(to * w.rate));
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) {
        double s = w.samples[i * static_cast<std::size_t>(w.channels)] / 32768.0;
        sum += s * s;
    }
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : -1;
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
    ASSERT_TRUE(ReadWave(wav, w));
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
