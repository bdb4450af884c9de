// RenderSystem: knows every enabled camera, light, renderer, particle system, text mesh and
// canvas, holds the screen size, and after LateUpdate turns the scene into the frame's DrawList
// (see draw_list.h for the order). Each camera keeps its mesh renderers in drawing order from
// frame to frame; a frame fixes the order up where keys changed (things that moved, changed
// material or sorting order, were added) instead of sorting every visible mesh anew. Also gives
// texts their baked fonts (assets/fonts.json).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/system.h"
#include "engine/math/vec.h"
#include "engine/render/draw_list.h"

namespace engine {

class Camera;
class Canvas;
class Font;
class Light;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
class TextMesh;

class RenderSystem : public EngineSystem {
  public:
    RenderSystem();
    ~RenderSystem() override;

    int Priority() const override { return 100; }
    void Render() override;

    // The last frame's draw list.
    const DrawList& drawList() const { return list_; }
    // Whether each frame builds a draw list (on until told otherwise). A run with nothing that
    // draws turns it off: the canvases are still placed over the screen for pointer input.
    void SetBuildsDrawList(bool on) { buildsDrawList_ = on; }
    bool buildsDrawList() const { return buildsDrawList_; }
    // Builds the draw list now (tests and tools that render outside a frame).
    const DrawList& BuildDrawList();

    // The screen in pixels; the platform sets it (1080x1920 until then).
    Vec2Int screenSize() const { return screen_; }
    void SetScreenSize(Vec2Int size);

    Camera* MainCamera() const;
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    // Enabled renderers (for tests and benchmarks).
    std::size_t RendererCount() const { return rendererCount_; }
    // Enabled root canvases in drawing order: world, then camera, then overlay canvases, each
    // by sorting layer, sorting order and the order they were enabled.
    void SortedRootCanvases(std::vector<Canvas*>& out) const;
    // Places every root screen canvas over the current screen.
    void DriveCanvases();

    // A font of assets/fonts.json by name (empty: the default font), baked on first use.
    std::shared_ptr<Font> GetFont(std::string_view name);

    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(Light* l);
    void Remove(Light* l);
    void Add(Renderer* r);
    void Remove(Renderer* r);
    void Add(ParticleSystem* p);
    void Remove(ParticleSystem* p);
    void Add(TextMesh* t);
    void Remove(TextMesh* t);
    void Add(Canvas* c);
    void Remove(Canvas* c);

  private:
    struct Scratch;
    struct MeshOrder;
    // Takes the mesh renderers removed since the last build out of every camera's order.
    void DropRemovedMeshes();
    // The camera's mesh renderers in drawing order, brought up to date for this frame.
    MeshOrder& OrderedMeshes(const Camera& camera);
    void BuildView(Camera& camera);
    void BuildCanvas(Canvas& canvas, int view);

    Vec2Int screen_{1080, 1920};
    bool buildsDrawList_ = true;
    DrawList list_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::size_t rendererCount_ = 0;
    // The renderers by kind, so that building a view looks at each kind's own list. Mesh
    // renderers are in no particular order (each camera keeps its own drawing order); each has a
    // serial in the order they were added, which breaks ties in the drawing order.
    std::vector<MeshRenderer*> meshRenderers_;
    uint64_t nextMeshSerial_ = 1;
    std::vector<SpriteRenderer*> spriteRenderers_;  // in the order they were enabled
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<TextMesh*> textMeshes_;
    std::vector<Canvas*> canvases_;
    struct NamedFont {
        std::string name;
        std::shared_ptr<Font> font;
    };
    std::vector<NamedFont> fonts_;
    std::unique_ptr<Scratch> scratch_;
};

// The screen of the running engine.
class Screen {
  public:
    static int width();
    static int height();
};

}  // namespace engine
