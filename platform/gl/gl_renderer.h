// GlRenderer: draws the engine's DrawList with OpenGL ES 2 and GLSL ES 1.00 only, so the same
// code runs on WebGL 1. Per camera view: opaque meshes lit by the directional light (half-Lambert
// with a sky/ground ambient, a soft rim and a little contact darkening low on each mesh), soft
// blob shadows under standing objects, transparent meshes blended back to front, particles as
// camera-facing squares, world quads (sprites, world text), then the view's camera canvases;
// the overlay canvases go on top. Buffers and texture copies are kept from frame to frame, so a
// steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"
#include "engine/render/draw_list.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/gl_texture_cache.h"

namespace platform::gl {

class GlRenderer {
  public:
    // Needs a current OpenGL ES 2 context; shader failures are engine::Error.
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws one frame into the current framebuffer of `framebuffer` pixels.
    void Draw(const engine::DrawList& list, engine::Vec2Int framebuffer);
    // Waits until GL has drawn everything asked of it (a GL that draws on the CPU does it on
    // threads of its own, frames behind, unless asked to finish).
    void Finish();

    struct Stats {
        int drawCalls = 0;
        int meshes = 0;
        int quads = 0;  // blob shadows, particles, world and UI quads
    };
    const Stats& lastFrame() const { return stats_; }
    // Samples per pixel of the framebuffer (0 without multisampling).
    int samples() const { return samples_; }
    // Whether GL runs on the CPU (Mesa's llvmpipe or softpipe, SwiftShader), where multisampling
    // costs more than it gives.
    bool softwareRenderer() const { return software_; }

  private:
    struct Vertex {
        engine::Vec3 position;
        engine::Vec2 uv;
        uint8_t color[4];
    };
    // Consecutive quads drawn with one texture and one scissor rectangle.
    struct Batch {
        uint32_t firstQuad = 0, quadCount = 0;
        unsigned texture = 0;
        bool alphaTexture = false;
        bool clipped = false;
        engine::Rect clip;
    };
    struct BatchRange {
        uint32_t first = 0, count = 0;
    };
    struct ViewBatches {
        BatchRange shadows, particles, world, canvases;
    };
    struct GpuMesh {
        unsigned vertices = 0, indices = 0;
        int indexCount = 0;
    };

    void UploadMeshes();
    // Appends one quad (corners counter-clockwise from the lower left) to the current batch.
    void AddQuad(const engine::Vec3 corners[4], const engine::Vec2 uvs[4], engine::Color color, unsigned texture,
                 bool alphaTexture, bool clipped = false, engine::Rect clip = {});
    BatchRange BeginRange() const;
    void EndRange(BatchRange& r) const;
    void BuildShadows(const engine::DrawList& list, const engine::CameraView& view);
    void BuildParticles(const engine::DrawList& list, const engine::CameraView& view);
    void BuildRuns(const engine::DrawList& list, const std::vector<engine::Quad>& quads, const engine::QuadRun* runs,
                   engine::DrawRange range);
    void BuildCanvases(const engine::DrawList& list, engine::DrawRange canvases);
    unsigned TextureName(const engine::DrawList& list, uint16_t index);

    void DrawMeshes(const engine::DrawList& list, const engine::CameraView& view, engine::DrawRange range,
                    bool transparent);
    void DrawBatches(BatchRange range, const engine::Matrix4& viewProjection);
    void SetScissor(bool clipped, engine::Rect clip);

    std::unique_ptr<GlProgram> meshProgram_, quadProgram_;
    struct {
        int mvp, normalMatrix, color, emission, toLight, lightColor, sky, ground, viewDir, texture;
    } meshUniforms_{};
    struct {
        int viewProjection, texture, alphaTexture;
    } quadUniforms_{};
    GpuMesh meshes_[engine::kMeshCount];
    unsigned quadVertexBuffer_ = 0, quadIndexBuffer_ = 0;
    std::size_t quadVertexCapacity_ = 0;  // in vertices, on the GPU
    GlTextureCache textures_;
    std::shared_ptr<engine::Texture> white_, shadowBlob_, particleDot_;

    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<ViewBatches> viewBatches_;
    BatchRange overlayBatches_;
    std::size_t openRange_ = 0;  // first batch of the range being built; earlier ones are closed
    engine::Vec2 pixelScale_{1, 1};      // framebuffer pixels per draw-list screen pixel
    engine::Vec2Int framebuffer_;
    engine::LightData light_;
    Stats stats_;
    uint64_t frames_ = 0;
    int samples_ = 0;
    bool software_ = false;
};

}  // namespace platform::gl
