// The game drawn by the GL renderer in an offscreen window: the main menu, a frame in play and the
// result screen are pictures with content, and in play the character, a wall and a piece show
// their materials' colours where the grid and the frame's camera put them. With
// TESSEL_SCREENSHOT_DIR set, the three pictures are also written there (game_menu.png,
// game_play.png, game_result.png), which is how the pictures under docs/ are made. The effects,
// which need no effect service, are drawn: the death's shatter, a collected piece's burst.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/image.h"
#include "engine/assets/project_settings.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "framework/services/flags/flag_service.h"
#include "framework/services/service_manager.h"
#include "game/customization/customization_service.h"
#include "game/flag_ids.h"
#include "game/ingame_scene/pieces/collectable_piece.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "game/ingame_scene/rooms/room.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/register_components.h"
#include "game/store/tessel_store_service.h"
#include "game/store/unlockables/unlockable_skin.h"
#include "game/tessel_game_service.h"
#include "grids/grid_mover.h"
#include "grids/world_grid.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/sdl_window.h"
#include "platform/gl/gl_renderer.h"
#include "platform/headless/headless_platform.h"

using namespace engine;
using namespace platform::desktop;
using namespace platform::gl;
using namespace platform::headless;
namespace ingame = corvant::tessel::ingame_scene;

namespace {

constexpr float kDt = 1.f / 60;

// Whether a pixel has the hue of `expected` (within 15 degrees) and is clearly coloured; light
// and shade change brightness, not hue.
bool SameHue(Rgba8 p, Color expected) {
    auto hueSat = [](float r, float g, float b, float& hue, float& sat) {
        const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
        sat = mx > 0 ? d / mx : 0;
        hue = 0;
        if (d <= 0) return;
        if (mx == r)
            hue = 60 * std::fmod((g - b) / d + 6, 6.f);
        else if (mx == g)
            hue = 60 * ((b - r) / d + 2);
        else
            hue = 60 * ((r - g) / d + 4);
    };
    float h, s, eh, es;
    hueSat(p.r / 255.f, p.g / 255.f, p.b / 255.f, h, s);
    hueSat(expected.r, expected.g, expected.b, eh, es);
    // A white or grey material has no hue: it shows as light and unsaturated.
    if (es < 0.1f) return s < 0.08f && std::max({p.r, p.g, p.b}) > 140;
    const float dh = std::min(std::abs(h - eh), 360 - std::abs(h - eh));
    return dh <= 15 && s >= 0.5f * es;
}

// Distinct colours (5 bits a channel) on a grid of every third pixel.
std::size_t ColourCount(const Image& img) {
    std::set<uint32_t> colours;
    for (int y = 0; y < img.height; y += 3)
        for (int x = 0; x < img.width; x += 3) {
            const Rgba8 p = img.Pixel(x, y);
            colours.insert(static_cast<uint32_t>(p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
        }
    return colours.size();
}

class GameScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        corvant::tessel::RegisterGameComponents(ComponentRegistry::Global());
        engine_.random().Seed(5);
        engine_.SetPlatform(&platform_);
        engine_.SetAssets(&assets_);
        assets_.Load<ProjectSettings>("project.json")->Apply(engine_);
        platform::desktop::DesktopOptions options;
        options.window.width = 540;
        options.window.height = 960;
        options.window.vsync = false;
        try {
            app_ = std::make_unique<platform::desktop::DesktopApp>(engine_, options);
        } catch (const Error& e) {
            GTEST_SKIP() << "no offscreen GL here: " << e.what();
        }
        engine_.LoadSceneNow(0);
    }

    // Steps and draws `n` frames and reads the last one back.
    Image Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine_.Frame(kDt);
            app_->renderer().Draw(engine_.GetSystem<RenderSystem>().drawList(),
                                  app_->window().DrawableSize());
        }
        return app_->window().ReadPixels();
    }
    void Keep(const Image& img, const char* name) {
        if (const char* dir = std::getenv("TESSEL_SCREENSHOT_DIR")) {
            Image opaque = img;  // the framebuffer's alpha is not part of the picture
            for (std::size_t i = 3; i < opaque.rgba.size(); i += 4) opaque.rgba[i] = 255;
            EXPECT_TRUE(WritePng(std::string(dir) + "/" + name, opaque)) << name;
        }
    }
    // The pixel (top-left origin) where the last frame's camera shows a world point.
    Vec2Int Pixel(Vec3 world, const Image& img) {
        const DrawList& list = engine_.GetSystem<RenderSystem>().drawList();
        const Matrix4 viewProjection = list.views.at(0).projection * list.views.at(0).view;
        const Vec3 ndc = viewProjection.MultiplyPoint(world);
        return {static_cast<int>((ndc.x * 0.5f + 0.5f) * img.width),
                static_cast<int>((0.5f - ndc.y * 0.5f) * img.height)};
    }
    // The share of pixels around `at` with the hue of `colour`.
    static float ShareLike(const Image& img, Vec2Int at, Color colour, int radius = 3) {
        int like = 0, all = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int x = at.x + dx, y = at.y + dy;
                if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
                ++all;
                const int row = img.origin == ImageOrigin::BottomLeft ? img.height - 1 - y : y;
                like += SameHue(img.Pixel(x, row), colour);
            }
        return all ? static_cast<float>(like) / all : 0;
    }
    Color MaterialColour(const char* path) { return assets_.Load<Material>(path)->color(); }
    ingame::TesselIngameScene& Scene() const {
        auto* game =
            corvant::plinth::services::ServiceManager::Get<corvant::tessel::TesselGameService>();
        return *game->ActiveScene();
    }

    HeadlessPlatform platform_;
    AssetDatabase assets_{TESSEL_SOURCE_ASSETS};
    Engine engine_;
    std::unique_ptr<platform::desktop::DesktopApp> app_;
};

TEST_F(GameScreenshotTest, MenuPlayAndResultAreDrawnAndThePlayFrameShowsTheBoardWhereTheGridSays) {
    const Image menu = Frames(45);
    Keep(menu, "game_menu.png");
    EXPECT_GT(ColourCount(menu), 150u) << "the menu picture is nearly blank";

    // The match starts as after the first swipe of a later match (no help screen): the
    // character walks left along the first room's row of pieces.
    ingame::TesselIngameScene& scene = Scene();
    corvant::plinth::services::ServiceManager::Get<corvant::plinth::services::flags::FlagService>()
        ->SetFlagToRaisedBy(corvant::tessel::FlagIds::GameMadeFirstRun, "test");
    corvant::grids::GridMover& mover = scene.PlayerBody()->Mover();
    const float startRow = mover.GridPos().y;
    const float startColumn = mover.GridPos().x;
    mover.TurnTo({-1, 0});
    scene.player()->GameStartRequested.Invoke();
    const Image play = Frames(40);
    Keep(play, "game_play.png");
    EXPECT_GT(ColourCount(play), 150u) << "the play picture is nearly blank";
    ASSERT_LT(mover.GridPos().x, startColumn - 1) << "the match did not start";
    EXPECT_EQ(mover.GridPos().y, startRow);

    corvant::grids::WorldGrid& grid = scene.WorldGrid();
    ingame::rooms::Room* room = scene.CurrentRoom();
    ASSERT_NE(room, nullptr);

    // The character: the colour its renderer wears (the skin's), on its centre.
    SceneObject& body = scene.PlayerBody()->sceneObject();
    auto* bodyRenderer = body.GetComponentInChildren<MeshRenderer>();
    ASSERT_NE(bodyRenderer, nullptr);
    // Above its centre: the wall along the first room's lowest row hides its foot.
    const Vec3 centre = body.Find("Model/Center")->position() + Vec3{0, 0.5f, 0};
    EXPECT_GT(ShareLike(play, Pixel(centre, play), bodyRenderer->sharedMaterial()->color()), 0.6f)
        << "the character at pixel " << Pixel(centre, play).x << ", " << Pixel(centre, play).y;

    // A wall of the room's top side, on its top face: of the lowest row of walls above the
    // character, the one nearest its column.
    SceneObject* wall = nullptr;
    const int column = static_cast<int>(std::lround(mover.GridPos().x));
    auto nearer = [&](Vec2Int a, Vec2Int b) {
        return a.y != b.y ? a.y < b.y : std::abs(a.x - column) < std::abs(b.x - column);
    };
    for (auto* r : engine_.FindObjectsOfType<MeshRenderer>()) {
        SceneObject* root = r->sceneObject().parent();
        if (!root || root->name() != "Wall") continue;
        const Vec2Int cell = grid.WorldToGridSnapped(root->position());
        if (cell.y <= mover.GridPos().y || std::abs(cell.x - column) > 3) continue;
        if (!wall || nearer(cell, grid.WorldToGridSnapped(wall->position()))) wall = root;
    }
    ASSERT_NE(wall, nullptr) << "no wall in the room";
    const Vec3 wallTop =
        grid.GridToWorld(grid.WorldToGridSnapped(wall->position())) + Vec3{0, 1, 0};
    EXPECT_GT(ShareLike(play, Pixel(wallTop, play), MaterialColour("materials/room_wall.json")),
              0.6f)
        << "the wall at pixel " << Pixel(wallTop, play).x << ", " << Pixel(wallTop, play).y;

    // A piece still on the floor, on its cell.
    int piecesSeen = 0;
    for (auto* piece : engine_.FindObjectsOfType<ingame::pieces::CollectablePiece>()) {
        if (piece->isSuper || !piece->sceneObject().ActiveInHierarchy()) continue;
        const Vec2Int cell = grid.WorldToGridSnapped(piece->sceneObject().position());
        const Vec2Int at = Pixel(grid.GridToWorld(cell) + Vec3{0, 0.4f, 0}, play);
        if (at.y < 120 || at.y > play.height - 20) continue;  // under the counters
        if (at.x < 10 || at.x > play.width - 10) continue;    // out of the picture
        EXPECT_GT(ShareLike(play, at, MaterialColour("materials/piece.json"), 2), 0.6f)
            << "the piece on cell " << cell.x << ", " << cell.y << " at pixel " << at.x << ", "
            << at.y;
        ++piecesSeen;
    }
    EXPECT_GE(piecesSeen, 1);

    // Into the wall: the result screen comes up over the board.
    bool dead = false;
    scene.player()->Died.Add([&dead] { dead = true; });
    const std::size_t particlesBefore = engine_.GetSystem<RenderSystem>().drawList().particles.size();
    mover.MoveToInstant(grid.WorldToGridSnapped(wall->position()));
    Frames(4);
    // The death's shatter is drawn, by the effect on the character's own template.
    EXPECT_GT(engine_.GetSystem<RenderSystem>().drawList().particles.size(), particlesBefore + 30);
    const Image result = Frames(146);
    Keep(result, "game_result.png");
    EXPECT_GT(ColourCount(result), 100u) << "the result picture is nearly blank";
    EXPECT_TRUE(dead);
}

// Three skins worn in turn in one match, each cut out around the character and set side by side
// (game_skins.png; in the middle one a piece has just been collected): the body wears the skin's
// colour where the camera shows it, and the three pictures differ.
TEST_F(GameScreenshotTest, ThreeSkinsInPlayAreDrawnSideBySide) {
    Frames(2);
    ingame::TesselIngameScene& scene = Scene();
    namespace ps = corvant::plinth::services;
    ps::ServiceManager::Get<ps::flags::FlagService>()->SetFlagToRaisedBy(
        corvant::tessel::FlagIds::GameMadeFirstRun, "test");
    corvant::grids::GridMover& mover = scene.PlayerBody()->Mover();
    mover.TurnTo({-1, 0});
    scene.player()->GameStartRequested.Invoke();
    mover.TurnTo({0, 1});
    auto& customization =
        *ps::ServiceManager::Get<corvant::tessel::customization::CustomizationService>();
    auto& store = *ps::ServiceManager::Get<corvant::tessel::store::TesselStoreService>();
    using corvant::tessel::store::unlockables::UnlockableSkin;
    std::vector<UnlockableSkin*> skins;
    for (const auto& item : store.AllUnlockables())
        if (auto* skin = dynamic_cast<UnlockableSkin*>(item.get())) skins.push_back(skin);
    ASSERT_GE(skins.size(), 9u);
    const int kW = 180, kH = 220;
    Image strip;
    strip.width = 3 * kW;
    strip.height = kH;
    strip.rgba.assign(static_cast<std::size_t>(strip.width) * kH * 4, 255);
    std::set<std::vector<uint8_t>> looks;
    std::size_t particlesOfFirst = 0;
    int slot = 0;
    for (std::size_t index : {2u, 7u, 8u}) {  // coral, night and gold
        UnlockableSkin& skin = *skins[index];
        SCOPED_TRACE(skin.Id());
        customization.SetActiveSkin(skin);
        Frames(13);
        if (slot == 1) {  // a piece collected: its burst and "+1" in the middle picture
            SceneObject* piece =
                Instantiate("templates/items/piece.template.json", scene.roomsParent.Get());
            piece->SetPosition(scene.PlayerBody()->sceneObject().position());
        }
        const Image frame = Frames(12);
        const std::size_t drawn = engine_.GetSystem<RenderSystem>().drawList().particles.size();
        if (slot == 0) {
            particlesOfFirst = drawn;
        } else if (slot == 1) {  // the collected piece's burst and its "+1"
            EXPECT_GT(drawn, particlesOfFirst + 10);
        }
        const Vec3 centre = scene.WorldGrid().GridToWorld(mover.GridPos()) + Vec3{0, 0.5f, 0};
        const Vec2Int at = Pixel(centre, frame);
        EXPECT_GT(ShareLike(frame, at, skin.Material()->color()), 0.5f);
        std::vector<uint8_t> cut;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const int fx = std::clamp(at.x - kW / 2 + x, 0, frame.width - 1);
                const int fy = std::clamp(at.y - kH / 2 - 20 + y, 0, frame.height - 1);
                const int row =
                    frame.origin == ImageOrigin::BottomLeft ? frame.height - 1 - fy : fy;
                Rgba8 p = frame.Pixel(fx, row);
                p.a = 255;
                strip.SetPixel(slot * kW + x, y, p);
                cut.insert(cut.end(), {p.r, p.g, p.b});
            }
        looks.insert(cut);
        ++slot;
    }
    EXPECT_EQ(looks.size(), 3u);
    Keep(strip, "game_skins.png");
}

}  // namespace
