// DrawList: one frame of the scene as plain data, built by the RenderSystem after LateUpdate and
// handed to the backend (which draws it) or read by tests. Per camera view, in drawing order:
// opaque meshes front to back, transparent meshes back to front, particle batches, world-space
// quads (sprites, text meshes, world-space canvases), then the view's camera-space canvases in
// sorting order; after every view, the overlay canvases in sorting order. Buffers keep their
// capacity from frame to frame, so steady play allocates nothing here.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/matrix4.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

struct DrawRange {
    uint32_t first = 0, count = 0;
    uint32_t end() const { return first + count; }
};

struct MeshItem {
    MeshId mesh = MeshId::Cube;
    Matrix4 world;
    Color color;     // "_Color" of the material, alpha included
    Color emission;  // "_EmissionColor"
    float alpha = 1;
    uint16_t texture = 0;  // index into DrawList::textures, 0 for none
    bool transparent = false;
    int layer = 0;
    float depth = 0;  // distance along the view direction
    uint64_t sortKey = 0;
    Handle source;  // the renderer's object
};

struct ParticleItem {
    Vec3 position;  // world space
    float size = 1;
    Color color;
};

struct ParticleBatch {
    DrawRange particles;  // into DrawList::particles
    uint16_t texture = 0;
    float depth = 0;
    Handle source;
};

// A textured quad: corners counter-clockwise from the lower left, with their texture
// coordinates. World quads are in world units; UI quads in screen pixels (origin lower left).
struct Quad {
    Vec3 corners[4];
    Vec2 uvs[4];
    Color color;  // tint, with every canvas group's alpha applied
    uint16_t texture = 0;
    bool alphaTexture = false;  // coverage texture (glyphs): colour comes from `color`
    bool clipped = false;       // draw only inside `clip` (screen pixels)
    Rect clip;
};

// A run of quads from one source (a sprite, a text, one canvas graphic).
struct QuadRun {
    DrawRange quads;
    int sortingOrder = 0;
    float depth = 0;
    Handle source;
};

enum class CanvasRenderMode : uint8_t {
    ScreenSpaceOverlay = 0,
    ScreenSpaceCamera = 1,
    WorldSpace = 2
};

struct CanvasItem {
    Handle canvas;
    CanvasRenderMode mode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingLayer = 0;
    int sortingOrder = 0;
    float planeDistance = 100;
    int view = -1;   // the camera view that draws it; -1 for overlays
    DrawRange runs;  // into DrawList::uiRuns, in drawing order
};

struct CameraView {
    Handle camera;
    Matrix4 view;        // world to camera (camera looks along -Z in its own space)
    Matrix4 projection;  // orthographic, into GL clip space
    Color clearColor;
    bool clear = true;
    Rect viewport;  // pixels
    uint32_t cullingMask = ~0u;
    float depth = 0;
    DrawRange opaque, transparent;  // into meshes
    DrawRange particleBatches;
    DrawRange worldRuns;  // into worldRuns
    DrawRange canvases;   // into canvases: this view's camera-space canvases
};

struct LightData {
    bool present = false;
    Vec3 direction{0, -1, 0};  // the way the light travels
    Color color = Color::White();
    float intensity = 1;
    Color ambient{0.4f, 0.4f, 0.45f, 1};
};

struct DrawList {
    Vec2Int screen;
    LightData light;
    std::vector<CameraView> views;
    std::vector<MeshItem> meshes;
    std::vector<ParticleItem> particles;
    std::vector<ParticleBatch> particleBatches;
    std::vector<Quad> worldQuads;
    std::vector<QuadRun> worldRuns;
    std::vector<Quad> uiQuads;
    std::vector<QuadRun> uiRuns;
    std::vector<CanvasItem> canvases;  // each view's camera-space canvases, then the overlays
    DrawRange overlayCanvases;
    // Textures referenced this frame; index 0 is always empty. Holding them keeps a texture
    // alive until the frame has been drawn even if its object is destroyed meanwhile.
    std::vector<std::shared_ptr<Texture>> textures;

    void Clear();
    // The index of `t` in `textures`, adding it when new (0 for none).
    uint16_t TextureIndex(const std::shared_ptr<Texture>& t);
};

}  // namespace engine
