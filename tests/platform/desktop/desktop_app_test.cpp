/*
 * Runs the desktop app on SDL's offscreen video driver and checks its effects: the colours in a
 * screenshot, a mouse click reaching the UI, and time standing still without focus. Each test
 * builds an engine, opens the app through OpenOffscreen, sets up a scene or an object, and then
 * lets Run go for a fixed number of frames. Input and focus changes enter through SDL's own event
 * queue, as they would from a window. Colours are compared by hue, because lighting changes
 * brightness far more.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <set>
#include <thread>

#include "app/demo/demo_components.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/image.h"
#include "engine/assets/project_settings.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "platform/desktop/desktop_app.h"
#include "support/temp_dir.h"

using namespace engine;
using namespace platform::desktop;

namespace {

// Null means the app could not be opened, and the callers then skip their test. Only engine errors
// become null; other exceptions still fail the test.
std::unique_ptr<platform::desktop::DesktopApp> OpenOffscreen(Engine& engine,
                                                             DesktopOptions options) {
    // SDL reads this variable when its video part starts, so it must be set before the app is
    // made. The last argument overwrites a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
        return std::make_unique<platform::desktop::DesktopApp>(engine, std::move(options));
    } catch (const Error&) {
        return nullptr;
    }
}

// Hue in degrees and saturation of a pixel (HSV).
void HueSaturation(float r, float g, float b, float& hue, float& saturation) {
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    saturation = mx > 0 ? d / mx : 0;
    // Greys have no hue. They keep 0 and return early, which also avoids dividing by zero below.
    hue = 0;
    if (d <= 0) return;
    // Adding 6 before the fmod keeps reds that lean to blue in range: (1, 0, 0.5) gives -0.5 + 6 =
    // 5.5, so 330 degrees rather than -30.
    if (mx == r)
        hue = 60 * std::fmod((g - b) / d + 6, 6.f);
    else if (mx == g)
        hue = 60 * ((b - r) / d + 2);
    else
        hue = 60 * ((r - g) / d + 4);
}

// The share of pixels in a square around (x, y) (top-left origin) whose hue is within 15
// degrees of `expected`'s and that are clearly coloured.
float ShareLike(const Image& img, int x, int y, Color expected, int radius = 4) {
    float eh, es;
    HueSaturation(expected.r, expected.g, expected.b, eh, es);
    int like = 0, all = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int px = x + dx, py = y + dy;
            // Pixels outside the picture count neither for nor against, so a square at the edge is
            // judged by its visible part.
            if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
            const Rgba8 p = img.Pixel(px, py);
            float h, s;
            HueSaturation(p.r / 255.f, p.g / 255.f, p.b / 255.f, h, s);
            // Hue is a circle, so the shorter way round counts: 350 and 10 degrees are 20 apart,
            // not 340.
            const float dh = std::min(std::abs(h - eh), 360 - std::abs(h - eh));
            ++all;
            if (dh <= 15 && s >= 0.25f) ++like;
        }
    return all ? static_cast<float>(like) / all : 0;
}

TEST(DesktopAppTest, DemoSceneShowsItsObjectsWhereTheCameraPutsThem) {
    RegisterEngineComponents(ComponentRegistry::Global());
    tessel_app::RegisterDemoComponents();
    test_support::TempDir dir;
    AssetDatabase assets(TESSEL_SOURCE_ASSETS);
    Engine engine;
    // A fixed seed gives the engine's random numbers the same start on each run.
    engine.random().Seed(3);
    engine.SetAssets(&assets);
    assets.Load<ProjectSettings>("project.json")->Apply(engine);
    // The demo scene becomes build index 0, which LoadSceneNow(0) loads below.
    engine.SetBuildScenes({"scenes/demo.scene.json"});
    platform::desktop::DesktopOptions options;
    options.window.width = 540;
    options.window.height = 960;
    options.frames = 30;
    options.screenshot = (dir.path() / "demo.png").string();
    // The options are passed by copy, so the screenshot path can still be read here after Run.
    auto app = OpenOffscreen(engine, options);
    if (!app) GTEST_SKIP() << "no offscreen GL here";
    engine.LoadSceneNow(0);
    app->Run();

    const Image shot = LoadImageFile(options.screenshot);
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    std::set<uint32_t> colours;
    for (int y = 0; y < shot.height; y += 3)
        for (int x = 0; x < shot.width; x += 3) {
            const Rgba8 p = shot.Pixel(x, y);
            // Five bits a channel are packed into one number, so near-equal shades count once: 200
            // and 207 both become 25.
            colours.insert(static_cast<uint32_t>(p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
        }
    EXPECT_GT(colours.size(), 200u) << "the picture is nearly blank";

    // Where the frame's camera matrices put each object, its material's colour shows (with its
    // emission added: the glowing orb is lighter and pinker than its base colour).
    const DrawList& list = engine.GetSystem<RenderSystem>().drawList();
    ASSERT_EQ(list.views.size(), 1u);
    // The view matrix applies first, then the projection, so a world point comes out in the range
    // -1 to 1 across the picture.
    const Matrix4 viewProjection = list.views[0].projection * list.views[0].view;
    const struct {
        const char* object;
        Color colour;
    } objects[] = {
        {"Teal Sphere", {0.18f, 0.77f, 0.71f}},
        {"Sun Drum", {1.f, 0.79f, 0.3f}},
        {"Glow Orb", {0.61f + 0.29f, 0.48f + 0.18f, 1.f}},
    };
    for (const auto& o : objects) {
        SCOPED_TRACE(o.object);
        SceneObject* obj = engine.FindObject(o.object);
        ASSERT_NE(obj, nullptr);
        const Vec3 ndc = viewProjection.MultiplyPoint(obj->position());
        const int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * shot.width);
        // Image rows count from the top while ndc.y points up, hence the minus: ndc.y of 1 gives
        // row 0 and -1 gives row 960.
        const int y = static_cast<int>((0.5f - ndc.y * 0.5f) * shot.height);
        // With the default radius the square holds 9 * 9 = 81 pixels, so at least 65 of them must
        // match.
        EXPECT_GT(ShareLike(shot, x, y, o.colour), 0.8f) << "around pixel " << x << ", " << y;
    }
    // The sky shows beside the board, and the overlay's button sits at the bottom centre.
    EXPECT_GT(ShareLike(shot, 8, 480, {0.56f, 0.84f, 0.92f}), 0.9f);
    EXPECT_GT(ShareLike(shot, 150, 858, {1.f, 0.44f, 0.38f}), 0.9f);
}

// A click of the window's mouse goes through the input system and the UI to the demo's button,
// whose action bursts the sparkles.
TEST(DesktopAppTest, AMouseClickInTheWindowPressesTheDemoButton) {
    RegisterEngineComponents(ComponentRegistry::Global());
    tessel_app::RegisterDemoComponents();
    AssetDatabase assets(TESSEL_SOURCE_ASSETS);
    Engine engine;
    engine.SetAssets(&assets);
    assets.Load<ProjectSettings>("project.json")->Apply(engine);
    engine.SetBuildScenes({"scenes/demo.scene.json"});
    // The window size is left at its default, and the fixed click position below depends on it.
    platform::desktop::DesktopOptions options;
    options.window.vsync = false;
    options.frames = 3;
    auto app = OpenOffscreen(engine, options);
    if (!app) GTEST_SKIP() << "no offscreen GL here";
    engine.LoadSceneNow(0);
    auto* sparkles = engine.FindObject("Sparkles")->GetComponent<ParticleSystem>();
    ASSERT_NE(sparkles, nullptr);

    // Press and release are both queued before Run, so its few frames have a whole click to
    // handle.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 270;  // the button's centre, in window pixels from the top
        e.button.y = 858;
        SDL_PushEvent(&e);
    }
    app->Run();
    EXPECT_GE(sparkles->particleCount(), 60u);
}

// Records what the engine tells components about pausing, and frames run while paused.
class PauseProbe : public Component {
  public:
    int pauses = 0, resumes = 0, framesWhilePaused = 0;
    void OnApplicationPause(bool paused) override { (paused ? pauses : resumes)++; }
    void Update() override {
        // Stays at zero as long as Update is not called while the engine reports itself paused.
        if (sceneObject().engine().applicationPaused()) ++framesWhilePaused;
    }
};

TEST(DesktopAppTest, TimeStandsStillWhileTheWindowHasLostFocus) {
    Engine engine;
    platform::desktop::DesktopOptions options;
    options.window.width = 64;
    options.window.height = 64;
    options.window.vsync = false;
    options.frames = 6;
    options.maxFrameTime = 10;  // so that a pause counted as frame time would show in full
    auto app = OpenOffscreen(engine, options);
    if (!app) GTEST_SKIP() << "no offscreen GL here";
    auto* probe = engine.CreateObject("Probe")->AddComponent<PauseProbe>();

    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Queued before Run, so the app finds the loss of focus waiting when it starts to read events.
    SDL_PushEvent(&e);
    const auto start = std::chrono::steady_clock::now();
    // Run blocks this thread, so the focus has to come back from another one. SDL allows
    // SDL_PushEvent from any thread.
    std::thread refocus([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        SDL_Event back{};
        back.type = SDL_WINDOWEVENT;
        back.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        SDL_PushEvent(&back);
    });
    app->Run();
    // A std::thread that is destroyed while still joinable ends the program, so the join comes
    // before any check.
    refocus.join();
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    EXPECT_GE(waited, 0.4);
    EXPECT_EQ(probe->pauses, 1);
    EXPECT_EQ(probe->resumes, 1);
    EXPECT_EQ(probe->framesWhilePaused, 0);
    EXPECT_EQ(app->stats().frames, 6);
    // The 0.4 s spent without focus would alone push either clock past 0.3 s if it leaked in as
    // frame time.
    EXPECT_LT(engine.time().unscaledTime, 0.3);
    EXPECT_LT(engine.time().time, 0.3);
}

}  // namespace
