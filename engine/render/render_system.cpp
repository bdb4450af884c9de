// RenderSystem: keeps the scene's cameras, renderers, lights and canvases and turns them into one
// draw list per frame. In order: ordering and matrix helpers; screen size, main camera, canvas
// order and fonts; registration (Add and Remove per kind); building the draw list (the 3D view,
// then the canvases); the Screen size queries.
#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assets/asset_database.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walker.h"
#include "engine/ui/font.h"
#include "engine/ui/font_table.h"
#include "engine/ui/text_mesh.h"

namespace engine {

struct RenderSystem::Scratch {
    std::vector<MeshItem> transparent;
    std::vector<Canvas*> sortedCanvases;
};

namespace {

template <class T>
void AddUnique(std::vector<T*>& v, T* x) {
    if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}
template <class T>
void RemoveKeepingOrder(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

// Maps a float to an unsigned integer of the same order.
uint32_t OrderedBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

bool InMask(uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

const Matrix4& WorldMatrix(const SceneObject& o) {
    return o.localToWorldMatrix();
}

// Appends quads given in an object's local coordinates to a quad buffer, placed by a matrix.
class PlacingSink : public QuadSink {
  public:
    PlacingSink(DrawList& list, std::vector<Quad>& out, const Matrix4& world)
        : list_(list), out_(out), world_(world) {}
    float alpha = 1;
    bool clipped = false;
    Rect clip;

    void Add(const Vec2 corners[4], const Vec2 uvs[4], Color color,
             const std::shared_ptr<Texture>& texture, bool alphaTexture) override {
        Quad q;
        for (int i = 0; i < 4; ++i) {
            q.corners[i] = world_.MultiplyPoint({corners[i].x, corners[i].y, 0});
            q.uvs[i] = uvs[i];
        }
        q.color = color;
        q.color.a *= alpha;
        q.texture = list_.TextureIndex(texture);
        q.alphaTexture = alphaTexture;
        q.clipped = clipped;
        q.clip = clip;
        out_.push_back(q);
    }

  private:
    DrawList& list_;
    std::vector<Quad>& out_;
    const Matrix4& world_;
};

struct CanvasDrawVisitor {
    Engine& engine;
    DrawList& list;
    std::vector<Quad>& quads;
    std::vector<QuadRun>* runs;  // one run per graphic, or null to make one run of the canvas
    int sortingOrder;

    void OnSelectable(Selectable& s) { s.UpdateTint(); }
    void OnGraphic(Graphic& g, const UIState& st) {
        if (st.alpha <= 0) return;
        RectTransform* rt = g.rectTransform();
        if (!rt) return;
        PlacingSink sink(list, quads, st.world);
        sink.alpha = st.alpha;
        sink.clipped = st.clipped;
        sink.clip = st.clip;
        const auto first = static_cast<uint32_t>(quads.size());
        engine.Guard("Render", &g, [&] { g.Populate(sink, rt->rect()); });
        const auto count = static_cast<uint32_t>(quads.size()) - first;
        if (runs && count > 0)
            runs->push_back({{first, count}, sortingOrder, 0, g.sceneObject().handle()});
    }
};

int ModeRank(RenderMode m) {
    switch (m) {
        case RenderMode::WorldSpace:
            return 0;
        case RenderMode::ScreenSpaceCamera:
            return 1;
        default:
            return 2;
    }
}

}  // namespace

RenderSystem::RenderSystem() : scratch_(std::make_unique<Scratch>()) {
    list_.Clear();
}
RenderSystem::~RenderSystem() = default;

void RenderSystem::SetScreenSize(Vec2Int size) {
    if (size.x <= 0 || size.y <= 0) return;
    if (size == screen_) return;
    screen_ = size;
    DriveCanvases();
}

Camera* RenderSystem::MainCamera() const {
    Camera* best = nullptr;
    for (Camera* c : cameras_)
        if (c->sceneObject().CompareTag("MainCamera")) return c;
    for (Camera* c : cameras_)
        if (!best || c->depth() < best->depth()) best = c;
    return best;
}

void RenderSystem::SortedRootCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    for (Canvas* c : canvases_)
        if (c->isRootCanvas()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        const int ra = ModeRank(a->renderMode()), rb = ModeRank(b->renderMode());
        if (ra != rb) return ra < rb;
        if (a->sortingLayerID() != b->sortingLayerID())
            return a->sortingLayerID() < b->sortingLayerID();
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->enableSerial() < b->enableSerial();
    });
}

void RenderSystem::DriveCanvases() {
    for (Canvas* c : canvases_) c->Drive(screen_);
}

std::shared_ptr<Font> RenderSystem::GetFont(std::string_view name) {
    for (const NamedFont& f : fonts_)
        if (f.name == name) return f.font;
    Engine& engine = Engine::Current();
    if (!engine.HasAssets())
        throw InvalidOperationError("texts need an asset database holding fonts.json");
    AssetDatabase& assets = engine.assets();
    auto table = assets.Load<FontTable>(FontTable::kPath);
    const FontTable::Entry* entry = table->Find(name);
    if (!entry) throw KeyNotFoundError("no font named \"" + std::string(name) + "\" in fonts.json");
    std::string tried;
    for (const std::string& file : entry->files) {
        std::filesystem::path p(file);
        if (p.is_relative()) p = assets.FullPath(file);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) {
            auto font = Font::Load(p, entry->bakeSize);
            fonts_.push_back({std::string(name), font});
            return font;
        }
        tried += (tried.empty() ? "" : ", ") + p.string();
    }
    throw AssetError(FontTable::kPath, "",
                     "none of the files of font \"" + entry->name + "\" exists (" + tried + ")");
}

void RenderSystem::Add(Camera* c) {
    AddUnique(cameras_, c);
}
void RenderSystem::Remove(Camera* c) {
    RemoveKeepingOrder(cameras_, c);
}
void RenderSystem::Add(Light* l) {
    AddUnique(lights_, l);
}
void RenderSystem::Remove(Light* l) {
    RemoveKeepingOrder(lights_, l);
}
void RenderSystem::Add(Renderer* r) {
    AddUnique(renderers_, r);
    if (auto* mr = dynamic_cast<MeshRenderer*>(r)) AddUnique(meshRenderers_, mr);
    if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) AddUnique(spriteRenderers_, sr);
}
void RenderSystem::Remove(Renderer* r) {
    RemoveKeepingOrder(renderers_, r);
    if (auto* mr = dynamic_cast<MeshRenderer*>(r)) RemoveKeepingOrder(meshRenderers_, mr);
    if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) RemoveKeepingOrder(spriteRenderers_, sr);
}
void RenderSystem::Add(ParticleSystem* p) {
    AddUnique(particleSystems_, p);
}
void RenderSystem::Remove(ParticleSystem* p) {
    RemoveKeepingOrder(particleSystems_, p);
}
void RenderSystem::Add(TextMesh* t) {
    AddUnique(textMeshes_, t);
}
void RenderSystem::Remove(TextMesh* t) {
    RemoveKeepingOrder(textMeshes_, t);
}
void RenderSystem::Add(Canvas* c) {
    AddUnique(canvases_, c);
}
void RenderSystem::Remove(Canvas* c) {
    RemoveKeepingOrder(canvases_, c);
}

void RenderSystem::Render() {
    if (buildsDrawList_)
        BuildDrawList();
    else
        DriveCanvases();
}

const DrawList& RenderSystem::BuildDrawList() {
    list_.Clear();
    list_.screen = screen_;
    if (!lights_.empty()) {
        const Light& l = *lights_.front();
        list_.light.present = true;
        list_.light.direction = l.sceneObject().forward();
        list_.light.color = l.color();
        list_.light.intensity = l.intensity();
        list_.light.ambient = l.ambient();
    }
    DriveCanvases();
    SortedRootCanvases(scratch_->sortedCanvases);

    // Cameras by depth (a few, so a simple insertion order is enough).
    std::sort(cameras_.begin(), cameras_.end(),
              [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    for (Camera* c : cameras_) BuildView(*c);

    const auto firstOverlay = static_cast<uint32_t>(list_.canvases.size());
    for (Canvas* c : scratch_->sortedCanvases) {
        const bool overlay =
            c->renderMode() == RenderMode::ScreenSpaceOverlay ||
            (c->renderMode() == RenderMode::ScreenSpaceCamera && !c->DrawingCamera());
        if (overlay) BuildCanvas(*c, -1);
    }
    list_.overlayCanvases = {firstOverlay,
                             static_cast<uint32_t>(list_.canvases.size()) - firstOverlay};
    return list_;
}

void RenderSystem::BuildView(Camera& camera) {
    const int viewIndex = static_cast<int>(list_.views.size());
    CameraView v;
    v.camera = camera.sceneObject().handle();
    v.view = camera.worldToCameraMatrix();
    v.projection = camera.projectionMatrix();
    v.clearColor = camera.backgroundColor();
    v.clear = camera.clearFlags() == CameraClearFlags::SolidColor;
    v.viewport = camera.pixelRect();
    v.cullingMask = camera.cullingMask();
    v.depth = camera.depth();
    const Vec3 eye = camera.sceneObject().position(), fwd = camera.sceneObject().forward();
    auto depthOf = [&](Vec3 p) { return Vec3::Dot(p - eye, fwd); };
    // What lies wholly beside the view is left out. `reach` is how far from its centre a thing
    // can show: a mesh's half diagonal, doubled for the blob shadow a backend may draw under it.
    const Vec3 right = camera.sceneObject().right(), up = camera.sceneObject().up();
    const float halfHeight = camera.orthographicSize(), halfWidth = halfHeight * camera.aspect();
    auto beside = [&](Vec3 centre, float reach) {
        const Vec3 d = centre - eye;
        return std::fabs(Vec3::Dot(d, right)) > halfWidth + reach ||
               std::fabs(Vec3::Dot(d, up)) > halfHeight + reach;
    };
    auto meshReach = [](const Matrix4& w) {
        const float diagonal = Vec3{w.m[0], w.m[1], w.m[2]}.Magnitude() +
                               Vec3{w.m[4], w.m[5], w.m[6]}.Magnitude() +
                               Vec3{w.m[8], w.m[9], w.m[10]}.Magnitude();
        return diagonal + 0.1f;  // twice the half diagonal of the -0.5..0.5 mesh, and a little
    };

    // Meshes: opaque front to back, then transparent back to front.
    auto& transparent = scratch_->transparent;
    transparent.clear();
    v.opaque.first = static_cast<uint32_t>(list_.meshes.size());
    uint32_t serial = 0;
    for (MeshRenderer* r : meshRenderers_) {
        ++serial;
        const SceneObject& o = r->sceneObject();
        if (!InMask(v.cullingMask, o.layer())) continue;
        const Matrix4& world = WorldMatrix(o);
        if (beside(world.GetPosition(), meshReach(world))) continue;
        const Material& m = *r->sharedMaterial();
        MeshItem item;
        item.mesh = r->mesh();
        item.world = world;
        item.color = m.color();
        item.emission = m.emission();
        item.alpha = m.alpha();
        item.texture = m.texture() ? list_.TextureIndex(m.texture()->texture()) : 0;
        item.transparent = m.transparent();
        item.layer = o.layer();
        item.depth = depthOf(item.world.GetPosition());
        item.source = o.handle();
        if (item.transparent) {
            item.sortKey = (uint64_t(1) << 63) |
                           (uint64_t(uint16_t(r->sortingOrder() + 0x4000)) << 47) |
                           (uint64_t(~OrderedBits(item.depth)) << 15) | (serial & 0x7FFF);
            transparent.push_back(item);
        } else {
            item.sortKey = (uint64_t(OrderedBits(item.depth)) << 31) | (serial & 0x7FFFFFFF);
            list_.meshes.push_back(item);
        }
    }
    auto byKey = [](const MeshItem& a, const MeshItem& b) { return a.sortKey < b.sortKey; };
    std::sort(list_.meshes.begin() + v.opaque.first, list_.meshes.end(), byKey);
    v.opaque.count = static_cast<uint32_t>(list_.meshes.size()) - v.opaque.first;
    std::sort(transparent.begin(), transparent.end(), byKey);
    v.transparent.first = static_cast<uint32_t>(list_.meshes.size());
    list_.meshes.insert(list_.meshes.end(), transparent.begin(), transparent.end());
    v.transparent.count = static_cast<uint32_t>(transparent.size());

    // Particles, back to front by system.
    v.particleBatches.first = static_cast<uint32_t>(list_.particleBatches.size());
    for (ParticleSystem* ps : particleSystems_) {
        if (ps->particleCount() == 0 || !InMask(v.cullingMask, ps->sceneObject().layer())) continue;
        ParticleBatch b;
        b.particles.first = static_cast<uint32_t>(list_.particles.size());
        for (const auto& p : ps->particles())
            list_.particles.push_back(
                {ps->WorldPosition(p), ps->CurrentSize(p), ps->CurrentColor(p)});
        b.particles.count = static_cast<uint32_t>(list_.particles.size()) - b.particles.first;
        b.texture = ps->texture() ? list_.TextureIndex(ps->texture()->texture()) : 0;
        b.depth = depthOf(ps->sceneObject().position());
        b.source = ps->sceneObject().handle();
        list_.particleBatches.push_back(b);
    }
    std::sort(list_.particleBatches.begin() + v.particleBatches.first, list_.particleBatches.end(),
              [](const ParticleBatch& a, const ParticleBatch& b) { return a.depth > b.depth; });
    v.particleBatches.count =
        static_cast<uint32_t>(list_.particleBatches.size()) - v.particleBatches.first;

    // World quads: sprites, text meshes and world canvases, by sorting order, then back to front.
    v.worldRuns.first = static_cast<uint32_t>(list_.worldRuns.size());
    for (SpriteRenderer* sr : spriteRenderers_) {
        Renderer* r = sr;
        if (!sr->sprite() || !InMask(v.cullingMask, r->sceneObject().layer())) continue;
        const Sprite& s = *sr->sprite().get();
        const Matrix4& world = WorldMatrix(r->sceneObject());
        const Vec2 size = s.size() / s.pixelsPerUnit();
        const float reach =
            0.5f * (Vec3{world.m[0], world.m[1], world.m[2]}.Magnitude() * std::fabs(size.x) +
                    Vec3{world.m[4], world.m[5], world.m[6]}.Magnitude() * std::fabs(size.y));
        if (beside(world.GetPosition(), reach)) continue;
        PlacingSink sink(list_, list_.worldQuads, world);
        Rect uv = s.uv();
        if (sr->flipX()) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
        if (sr->flipY()) uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
        const auto first = static_cast<uint32_t>(list_.worldQuads.size());
        sink.AddRect({-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}, uv,
                     Multiply(sr->color(), r->sharedMaterial()->color()), s.texture(), false);
        list_.worldRuns.push_back({{first, 1},
                                   r->sortingOrder(),
                                   depthOf(world.GetPosition()),
                                   r->sceneObject().handle()});
    }
    for (TextMesh* t : textMeshes_) {
        if (t->text().empty() || !InMask(v.cullingMask, t->sceneObject().layer())) continue;
        const Matrix4 world = WorldMatrix(t->sceneObject());
        PlacingSink sink(list_, list_.worldQuads, world);
        const auto first = static_cast<uint32_t>(list_.worldQuads.size());
        t->sceneObject().engine().Guard("Render", t, [&] { t->Populate(sink); });
        const auto count = static_cast<uint32_t>(list_.worldQuads.size()) - first;
        if (count)
            list_.worldRuns.push_back({{first, count},
                                       t->sortingOrder(),
                                       depthOf(world.GetPosition()),
                                       t->sceneObject().handle()});
    }
    for (Canvas* c : scratch_->sortedCanvases) {
        if (c->renderMode() != RenderMode::WorldSpace ||
            !InMask(v.cullingMask, c->sceneObject().layer()))
            continue;
        const auto first = static_cast<uint32_t>(list_.worldQuads.size());
        CanvasDrawVisitor visitor{c->sceneObject().engine(), list_, list_.worldQuads, nullptr,
                                  c->sortingOrder()};
        CanvasWalker<CanvasDrawVisitor>(visitor).Walk(*c);
        const auto count = static_cast<uint32_t>(list_.worldQuads.size()) - first;
        if (count)
            list_.worldRuns.push_back({{first, count},
                                       c->sortingOrder(),
                                       depthOf(c->sceneObject().position()),
                                       c->sceneObject().handle()});
    }
    std::sort(list_.worldRuns.begin() + v.worldRuns.first, list_.worldRuns.end(),
              [](const QuadRun& a, const QuadRun& b) {
                  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
                  if (a.depth != b.depth) return a.depth > b.depth;
                  return a.quads.first < b.quads.first;
              });
    v.worldRuns.count = static_cast<uint32_t>(list_.worldRuns.size()) - v.worldRuns.first;

    list_.views.push_back(v);
    // The view's camera canvases, in sorting order.
    const auto firstCanvas = static_cast<uint32_t>(list_.canvases.size());
    for (Canvas* c : scratch_->sortedCanvases)
        if (c->renderMode() == RenderMode::ScreenSpaceCamera && c->DrawingCamera() == &camera)
            BuildCanvas(*c, viewIndex);
    list_.views.back().canvases = {firstCanvas,
                                   static_cast<uint32_t>(list_.canvases.size()) - firstCanvas};
}

void RenderSystem::BuildCanvas(Canvas& canvas, int view) {
    CanvasItem item;
    item.canvas = canvas.sceneObject().handle();
    item.mode = canvas.renderMode();
    item.sortingLayer = canvas.sortingLayerID();
    item.sortingOrder = canvas.sortingOrder();
    item.planeDistance = canvas.planeDistance();
    item.view = view;
    item.runs.first = static_cast<uint32_t>(list_.uiRuns.size());
    CanvasDrawVisitor visitor{canvas.sceneObject().engine(), list_, list_.uiQuads, &list_.uiRuns,
                              canvas.sortingOrder()};
    CanvasWalker<CanvasDrawVisitor>(visitor).Walk(canvas);
    item.runs.count = static_cast<uint32_t>(list_.uiRuns.size()) - item.runs.first;
    list_.canvases.push_back(item);
}

int Screen::width() {
    return Engine::Current().GetSystem<RenderSystem>().screenSize().x;
}
int Screen::height() {
    return Engine::Current().GetSystem<RenderSystem>().screenSize().y;
}

}  // namespace engine
