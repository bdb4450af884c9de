#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/errors.h"
#include "engine/render/draw_list.h"
#include "platform/gl/gl_renderer.h"
#include "platform/desktop/sdl_window.h"
#include "support/alloc_counter.h"

using namespace engine;
using namespace platform::gl;

namespace {

constexpr int kSize = 64;

// An offscreen window and a renderer, and draw lists made by hand: one camera looking down -Z
// from the origin over a 4x4 world-unit square, cleared to dark red.
class GlRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            window_ = std::make_unique<platform::desktop::SdlWindow>(
                platform::desktop::WindowOptions{.width = kSize, .height = kSize, .vsync = false});
        } catch (const Error& e) {
            GTEST_SKIP() << "no offscreen GL here: " << e.what();
        }
        renderer_ = std::make_unique<platform::gl::GlRenderer>();
        list_.Clear();
        list_.screen = {kSize, kSize};
        CameraView v;
        v.projection = Matrix4::Ortho(-2, 2, -2, 2, 0.1f, 100);
        v.clearColor = {0.5f, 0, 0, 1};
        v.viewport = {0, 0, kSize, kSize};
        list_.views.push_back(v);
    }

    CameraView& view() { return list_.views.front(); }

    void AddMesh(Vec3 position, Color color, Color emission = Color::Black(), float size = 2) {
        MeshItem m;
        m.world = Matrix4::TRS(position, Quat::Identity(), Vec3::One() * size);
        m.color = color;
        m.emission = emission;
        m.transparent = color.a < 1;
        DrawRange& r = m.transparent ? view().transparent : view().opaque;
        if (r.count == 0) r.first = static_cast<uint32_t>(list_.meshes.size());
        list_.meshes.push_back(m);
        ++r.count;
    }

    // An overlay canvas quad over the pixel rectangle, drawn on top of everything.
    void AddUiQuad(Rect r, Color color, uint16_t texture = 0, bool alphaTexture = false,
                   const Rect* clip = nullptr) {
        Quad q;
        q.corners[0] = {r.x, r.y, 0};
        q.corners[1] = {r.x + r.width, r.y, 0};
        q.corners[2] = {r.x + r.width, r.y + r.height, 0};
        q.corners[3] = {r.x, r.y + r.height, 0};
        q.uvs[0] = {0, 0};
        q.uvs[1] = {1, 0};
        q.uvs[2] = {1, 1};
        q.uvs[3] = {0, 1};
        q.color = color;
        q.texture = texture;
        q.alphaTexture = alphaTexture;
        if (clip) q.clipped = true, q.clip = *clip;
        const auto first = static_cast<uint32_t>(list_.uiQuads.size());
        list_.uiQuads.push_back(q);
        list_.uiRuns.push_back({{first, 1}, 0, 0, {}});
        CanvasItem c;
        c.runs = {static_cast<uint32_t>(list_.uiRuns.size() - 1), 1};
        if (list_.overlayCanvases.count == 0)
            list_.overlayCanvases.first = static_cast<uint32_t>(list_.canvases.size());
        list_.canvases.push_back(c);
        ++list_.overlayCanvases.count;
    }

    // Draws the list and returns the pixel at (x, y), origin lower left.
    Rgba8 DrawAndRead(int x, int y) {
        renderer_->Draw(list_, {kSize, kSize});
        return Read(x, y);
    }
    Rgba8 Read(int x, int y) {
        Image img = window_->ReadPixels();
        return img.Pixel(x, y);
    }

    std::unique_ptr<platform::desktop::SdlWindow> window_;
    std::unique_ptr<platform::gl::GlRenderer> renderer_;
    DrawList list_;
};

void ExpectNear(Rgba8 p, int r, int g, int b, int tolerance = 4) {
    EXPECT_NEAR(p.r, r, tolerance);
    EXPECT_NEAR(p.g, g, tolerance);
    EXPECT_NEAR(p.b, b, tolerance);
}

TEST_F(GlRendererTest, OverlayQuadsBlendOverTheClearedViewAndClipToTheirRectangle) {
    const Rect leftHalf{0, 0, kSize / 2.f, kSize};
    AddUiQuad({0, 0, kSize, kSize}, {0, 0, 1, 0.5f}, 0, false, &leftHalf);
    renderer_->Draw(list_, {kSize, kSize});
    ExpectNear(Read(10, 30), 64, 0, 128);  // half blue over dark red
    ExpectNear(Read(50, 30), 128, 0, 0);   // outside the clip: the clear colour only
    EXPECT_EQ(Read(10, 30).a, 255);        // blending keeps the picture opaque
}

TEST_F(GlRendererTest, CoverageTexturesTintAndChangedPixelsAreUploadedAgain) {
    auto glyphs = std::make_shared<Texture>("glyphs", 2, 1, TextureFormat::Alpha8);
    glyphs->MutablePixels() = {255, 0};
    const uint16_t index = list_.TextureIndex(glyphs);
    AddUiQuad({0, 0, kSize, kSize}, {0, 1, 0, 1}, index, true);
    renderer_->Draw(list_, {kSize, kSize});
    ExpectNear(Read(8, 32), 0, 255, 0);   // full coverage: the quad's colour
    ExpectNear(Read(56, 32), 128, 0, 0);  // no coverage: what was below

    glyphs->MutablePixels() = {0, 255};
    renderer_->Draw(list_, {kSize, kSize});
    ExpectNear(Read(8, 32), 128, 0, 0);
    ExpectNear(Read(56, 32), 0, 255, 0);
}

TEST_F(GlRendererTest, PictureTexturesMultiplyTheirColour) {
    auto picture = std::make_shared<Texture>("picture", 1, 1, TextureFormat::Rgba8);
    picture->MutablePixels() = {255, 128, 0, 255};
    AddUiQuad({0, 0, kSize, kSize}, {1, 1, 0.5f, 1}, list_.TextureIndex(picture));
    ExpectNear(DrawAndRead(32, 32), 255, 128, 0);
    // A texture whose pixels do not fill its size draws as nothing instead of reading past them.
    auto broken = std::make_shared<Texture>("broken", 16, 16, TextureFormat::Rgba8);
    list_.uiQuads.back().texture = list_.TextureIndex(broken);
    ExpectNear(DrawAndRead(32, 32), 128, 0, 0);
}

TEST_F(GlRendererTest, LitMeshesKeepTheirHueAndEmissionAdds) {
    list_.light.present = true;
    list_.light.direction = {0, 0, -1};  // from the camera onto the face it sees
    list_.light.ambient = {0.3f, 0.3f, 0.3f, 1};
    AddMesh({0, 0, -10}, {0.2f, 0.4f, 0.8f, 1});
    const Rgba8 lit = DrawAndRead(32, 32);
    EXPECT_GT(lit.b, lit.g);
    EXPECT_GT(lit.g, lit.r);
    EXPECT_GT(lit.b, 0.8f * 255 * 0.9f);  // facing the light: close to full strength

    list_.meshes.front().color = Color::Black();
    list_.meshes.front().emission = {0, 1, 0, 1};
    ExpectNear(DrawAndRead(32, 32), 0, 255, 0);
}

TEST_F(GlRendererTest, NearerMeshesHideFartherOnesWhateverTheOrder) {
    AddMesh({0, 0, -5}, {0, 1, 0, 1});   // near, green
    AddMesh({0, 0, -20}, {0, 0, 1, 1});  // far, blue, drawn later
    list_.light.ambient = Color::White();
    const Rgba8 p = DrawAndRead(32, 32);
    EXPECT_GT(p.g, 150);
    EXPECT_LT(p.b, 60);
}

TEST_F(GlRendererTest, TransparentMeshesShowWhatIsBehind) {
    list_.light.ambient = Color::White();
    AddMesh({0, 0, -20}, {0, 0, 1, 1}, Color::Black(), 3);
    AddMesh({0, 0, -5}, {1, 1, 1, 0.5f}, Color::Black(), 3);
    const Rgba8 p = DrawAndRead(32, 32);
    EXPECT_GT(p.b, 200);  // the blue cube through the glass
    EXPECT_GT(p.r, 60);   // and the glass's white over it
    EXPECT_GT(p.g, 60);
}

TEST_F(GlRendererTest, SteadyFramesAllocateNothing) {
    list_.light.present = true;
    AddMesh({0, 0, -10}, {1, 0, 0, 1});
    AddUiQuad({0, 0, 10, 10}, Color::White());
    list_.particles.push_back({{1, 1, -5}, 0.5f, Color::White()});
    list_.particleBatches.push_back({{0, 1}, 0, 0, {}});
    view().particleBatches = {0, 1};
    for (int i = 0; i < 3; ++i) renderer_->Draw(list_, {kSize, kSize});
    test_support::AllocationScope scope;
    for (int i = 0; i < 10; ++i) renderer_->Draw(list_, {kSize, kSize});
    EXPECT_EQ(scope.Count(), 0u);
}

}  // namespace
