#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/state_hash.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/replay/replay.h"
#include "engine/replay/replay_player.h"
#include "engine/replay/replay_recorder.h"
#include "support/alloc_counter.h"
#include "support/lagging_audio_device.h"

using namespace engine;

namespace {

// Moves by the frame's time, the random source, the arrow keys and the first finger, so that a
// replay that dropped or shifted any of them ends somewhere else.
class Walker : public Component {
  public:
    void Update() override {
        InputSystem& in = Input::System();
        Vec3 p = sceneObject().localPosition();
        p.x += in.GetAxisRaw("Horizontal") * Time::deltaTime() + Random::Range(-0.01f, 0.01f);
        if (in.touchCount() > 0) p.y = in.GetTouch(0).position.y * 0.01f;
        sceneObject().SetLocalPosition(p);
    }
};

// Rings a short sound every 40 frames and shows a lamp while it sounds, as the game's pooled
// sound players stay switched on while their sound plays.
class Chime : public Component {
  public:
    void Update() override {
        if (++frames_ % 40 == 1) source->Play();
        lamp->SetActive(source->isPlaying());
    }
    AudioSource* source = nullptr;
    SceneObject* lamp = nullptr;

  private:
    int frames_ = 0;
};

struct Walk {
    Engine engine;
    Walk() {
        engine.CreateObject("Walker")->AddComponent<Walker>();
        SceneObject* chime = engine.CreateObject("Chime");
        auto* c = chime->AddComponent<Chime>();
        c->source = chime->AddComponent<AudioSource>();
        c->source->SetClip(AudioClip::FromSamples("chime", 1000, 1, std::vector<float>(300, 0.5f)));
        c->lamp = engine.CreateObject("Lamp", chime);
    }
    void Drive(int64_t frame) {
        InputSystem& in = engine.GetSystem<InputSystem>();
        if (frame % 50 == 1) in.FeedKey(KeyCode::RightArrow, true);
        if (frame % 50 == 20) in.FeedKey(KeyCode::RightArrow, false);
        if (frame % 70 == 5) in.FeedTouch(1, TouchPhase::Began, {10.f + float(frame), 20});
        if (frame % 70 == 9) in.FeedTouch(1, TouchPhase::Ended, {30.f + float(frame), 40});
    }
    // A desktop-like step that varies from frame to frame.
    static float Step(int64_t frame) { return 1.f / 60 + float(frame % 7) * 0.0007f; }
};

Replay Header() {
    Replay h;
    h.build = "test";
    h.assetsHash = "0123456789abcdef";
    h.seed = 42;
    h.fixedDt = 0;
    h.screen = {1080, 1920};  // the render system's own until a backend sets one
    h.probeNames = {"x", "y"};
    return h;
}

void Probe(std::array<float, ReplayCheckpoint::kProbeValues>& v) {
    const Vec3 p = Engine::Current().FindObject("Walker")->localPosition();
    v[0] = p.x;
    v[1] = p.y;
}

// A run of `frames` frames recorded over `device` (the null device when none).
Replay Record(int frames, std::unique_ptr<AudioDevice> device = nullptr) {
    Walk run;
    run.engine.GetSystem<AudioSystem>().SetDevice(std::move(device));
    run.engine.random().Seed(42);
    auto& recorder = run.engine.GetSystem<ReplayRecorder>();
    recorder.Start(run.engine, Header(), &Probe);
    for (int64_t f = 1; f <= frames; ++f) {
        run.Drive(f);
        run.engine.Frame(Walk::Step(f));
    }
    return recorder.Snapshot();
}

// Plays `replay` into a fresh run; the first mismatch, if any.
std::optional<ReplayMismatch> Play(const Replay& replay) {
    Walk run;
    run.engine.random().Seed(replay.seed);
    ReplayPlayer player(replay, &Probe);
    while (!player.finished(run.engine)) {
        run.engine.Frame(player.Prepare(run.engine, nullptr));
        if (auto m = player.Check(run.engine)) return m;
    }
    return std::nullopt;
}

TEST(ReplayTest, ARecordedRunPlaysBackToTheSameHashesThroughItsFile) {
    const Replay recorded = Record(600);
    ASSERT_EQ(recorded.frames, 600);
    ASSERT_EQ(recorded.checkpoints.size(), 10u);  // every 60 frames; the last is the end
    EXPECT_EQ(recorded.dts.size(), 600u);
    const Replay read = Replay::Parse(recorded.Json());
    EXPECT_EQ(read.Json(), recorded.Json());
    EXPECT_EQ(read.dts, recorded.dts);
    EXPECT_EQ(Play(read), std::nullopt);
}

// A real sound card keeps its own time and may drop a sound; none of that reaches the game, so
// a run recorded over one plays back to its hashes headless, on the null device.
TEST(ReplayTest, ARunRecordedOverASoundCardPlaysBackOnTheNullDevice) {
    const Replay recorded = Record(600, std::make_unique<test_support::LaggingAudioDevice>());
    EXPECT_EQ(Play(recorded), std::nullopt);
}

TEST(ReplayTest, ADifferentInputIsFoundAtTheFirstCheckpointAfterIt) {
    Replay replay = Record(600);
    for (ReplayEvent& e : replay.events)
        if (e.type == ReplayEvent::Type::Input && e.input.kind == InputEventKind::Key && e.frame > 200) {
            e.frame += 3;  // the key goes down three frames late
            break;
        }
    auto mismatch = Play(replay);
    ASSERT_TRUE(mismatch.has_value());
    EXPECT_EQ(mismatch->recorded.frame, 240);
    EXPECT_NE(mismatch->live.probe[0], mismatch->recorded.probe[0]);
    EXPECT_EQ(mismatch->live.probe[1], mismatch->recorded.probe[1]);
}

TEST(ReplayTest, ClockScreenAndPausesAreRecordedBeforeTheFrameTheyChange) {
    Walk run;
    auto& recorder = run.engine.GetSystem<ReplayRecorder>();
    Replay header = Header();
    header.fixedDt = 1.f / 60;
    recorder.Start(run.engine, header, nullptr);
    run.engine.Frame(1.f / 60);
    run.engine.GetSystem<RenderSystem>().SetScreenSize({800, 600});
    run.engine.Frame(1.f / 60);
    run.engine.SetApplicationPaused(true);
    run.engine.SetApplicationPaused(false);
    run.engine.Frame(1.f / 60);
    const Replay r = recorder.Snapshot();
    ASSERT_EQ(r.events.size(), 4u);  // the screen, two pauses and the focus lost on pausing
    EXPECT_EQ(r.events[0].type, ReplayEvent::Type::Screen);
    EXPECT_EQ(r.events[0].frame, 2);
    EXPECT_EQ(r.events[1].type, ReplayEvent::Type::Pause);
    EXPECT_EQ(r.events[1].frame, 3);
    EXPECT_EQ(r.fixedDt, 1.f / 60);  // every step was the fixed one
    EXPECT_EQ(Replay::Parse(r.Json()).Json(), r.Json());
}

TEST(ReplayTest, RecordingASteadyRunAllocatesNothing) {
    Walk run;
    auto& recorder = run.engine.GetSystem<ReplayRecorder>();
    recorder.Start(run.engine, Header(), &Probe);
    for (int64_t f = 1; f <= 120; ++f) {
        run.Drive(f);
        run.engine.Frame(Walk::Step(f));
    }
    test_support::AllocationScope scope;
    for (int64_t f = 121; f <= 1200; ++f) {
        run.Drive(f);
        run.engine.Frame(Walk::Step(f));
    }
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(recorder.replay().checkpoints.size(), 19u);
}

TEST(ReplayTest, ADamagedFileIsOneClearErrorNamingWhatAndWhere) {
    const std::string good = Record(130).Json();
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const auto at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    struct Case {
        std::string text, error;
    };
    const Case cases[] = {
        {"", "empty file"},
        {good.substr(0, good.size() / 2), "the file ends early"},
        {good.substr(0, good.size() - 3), "the file ends early"},
        {"[1, 2]", "not a replay"},
        {replaced("tessel-replay", "tessel-save"), "at /format"},
        {replaced("\"version\": 1", "\"version\": 9"), "newer than this build reads"},
        {replaced("\"frames\": 130", "\"frames\": 999999999999"), "at /frames"},
        {replaced("\"frames\": 130", "\"frames\": 100"), "is outside 1..100"},
        {replaced("\"frameDts\": \"", "\"frameDts\": \"0.1 "), "more steps than the 130 frames"},
        {replaced("\"seed\": \"42\"", "\"seed\": \"forty\""), "at /seed"},
        {replaced("\"screen\": [1080,1920]", "\"screen\": [0,1920]"), "at /screen/0"},
        {replaced("\"RightArrow\"", "\"Warp\""), "no key is called \"Warp\""},
        {replaced("[1,\"key\"", "[999,\"key\""), "at /events/0/0"},
        {replaced("\"key\",\"RightArrow\",1]", "\"key\",\"RightArrow\"]"), "has 4 entries"},
        {replaced("\"frameDts\": \"", "\"frameDts\": \"0.5*99999999999 "), "bad repeat count"},
        {replaced("\"frameDts\": \"", "\"frameDts\": \"7 "), "steps from 0 to 1"},
        {replaced("\"probe\": [", "\"probe\": [[[[[[[[[["), "nested deeper"},
        {replaced("\"checkpoints\": [", "\"checkpoints\": [[5,\"zz\",[]],"), "at /checkpoints/0/1"},
    };
    for (const Case& c : cases) {
        try {
            Replay::Parse(c.text);
            ADD_FAILURE() << "accepted a file expected to fail with: " << c.error;
        } catch (const ReplayError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.error), std::string::npos) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
}

}  // namespace
