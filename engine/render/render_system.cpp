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

// One camera's mesh renderers in drawing order: opaque ones front to back, then see-through ones
// by sorting order and back to front, ties by the order they were added. The key measures depth
// along the camera's forward from the world's origin rather than from the camera, so that the
// camera moving along leaves every key as it was; only a turn of the camera sorts anew.
struct RenderSystem::MeshOrder {
    // Serials are unique, so no two entries compare equal and the order is fully determined. The
    // serial also identifies an entry whose renderer may no longer exist, where following the
    // pointer would not be allowed.
    struct Entry {
        uint64_t key;
        uint64_t serial;
        MeshRenderer* renderer;
        bool operator<(const Entry& o) const {
            return key != o.key ? key < o.key : serial < o.serial;
        }
    };
    const Camera* camera = nullptr;
    // The direction the keys were last measured along. OrderedMeshes compares it with the camera's
    // current one to notice a turn.
    Vec3 forward;
    bool sorted = false;     // false: sorted from scratch at the next build
    std::size_t added = 0;   // entries appended since the last build
    std::vector<Entry> entries;
};

// Working state kept from one frame to the next. The mesh orders gain from this, because last
// frame's order is nearly right for the next. sortedCanvases is refilled by each BuildDrawList and
// read by BuildView.
struct RenderSystem::Scratch {
    std::vector<MeshOrder> meshOrders;  // one per camera
    std::vector<uint64_t> removedSerials;  // mesh renderers removed since the last build
    std::vector<Canvas*> sortedCanvases;
};

namespace {

template <class T>
void AddUnique(std::vector<T*>& v, T* x) {
    // Adding the same object twice leaves one entry, at its first position.
    if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}
// Order matters to the callers: the first light in the list lights the scene, for example. An
// object that is not in the list is ignored.
template <class T>
void RemoveKeepingOrder(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

// Maps a float to an unsigned integer of the same order.
uint32_t OrderedBits(float f) {
    // The bits of non-negative floats already sort like integers, so they only need the top bit
    // set to come after the negatives. Negative floats sort backwards, so all their bits are
    // flipped. -1 (0xBF800000) becomes 0x407FFFFF, 0 becomes 0x80000000 and 1 becomes 0xBF800000.
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

bool InMask(uint32_t mask, int layer) {
    // The range is tested first because shifting a 32-bit value by 32 or more, or by a negative
    // count, is undefined. A layer outside 0 to 31 is hidden from every camera. With mask 5,
    // layers 0 and 2 show.
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

const Matrix4& WorldMatrix(const SceneObject& o) {
    return o.localToWorldMatrix();
}

// Where a mesh renderer goes in a camera's drawing order (see MeshOrder).
uint64_t MeshSortKey(const MeshRenderer& r, Vec3 forward) {
    const float along = Vec3::Dot(WorldMatrix(r.sceneObject()).GetPosition(), forward);
    // An opaque key fills the low 32 bits only, so it sorts before all see-through keys, which
    // have bit 63 set. The sorting order of an opaque mesh plays no part.
    if (!r.sharedMaterial()->transparent()) return OrderedBits(along);
    // Below the top bit come 16 bits of sorting order and then the inverted depth, so that farther
    // meshes get smaller keys. The offset keeps negative orders below positive ones: -1 becomes
    // 0x3FFF and 0 becomes 0x4000. This holds for orders from -16384 to 49151; beyond that the 16
    // bits wrap around.
    return (uint64_t(1) << 63) | (uint64_t(uint16_t(r.sortingOrder() + 0x4000)) << 32) |
           uint64_t(~OrderedBits(along));
}

// More than this many renderers added since the last frame (a room built) are placed by one sort
// rather than one by one.
constexpr std::size_t kResortAfterAdds = 64;

// Appends quads given in an object's local coordinates to a quad buffer, placed by a matrix.
class PlacingSink : public QuadSink {
  public:
    // Keeps references to the list, the buffer and the matrix, so all three must outlive the sink.
    // The callers create one per object and drop it straight after.
    PlacingSink(DrawList& list, std::vector<Quad>& out, const Matrix4& world)
        : list_(list), out_(out), world_(world) {}
    float alpha = 1;
    bool clipped = false;
    Rect clip;

    void Add(const Vec2 corners[4], const Vec2 uvs[4], Color color,
             const std::shared_ptr<Texture>& texture, bool alphaTexture) override {
        Quad q;
        for (int i = 0; i < 4; ++i) {
            // Text, sprites and UI are flat, so their local z is 0 and the matrix alone gives them
            // depth and tilt.
            q.corners[i] = world_.MultiplyPoint({corners[i].x, corners[i].y, 0});
            q.uvs[i] = uvs[i];
        }
        q.color = color;
        // Multiplied with the colour's own alpha: a colour at 0.8 in a group at 0.5 is drawn at
        // 0.4.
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

// Receives the callbacks of a CanvasWalker and turns graphics into quads. World canvases and
// screen canvases both go through it; they differ in the quad buffer and in whether runs is set.
struct CanvasDrawVisitor {
    Engine& engine;
    DrawList& list;
    std::vector<Quad>& quads;
    std::vector<QuadRun>* runs;  // one run per graphic, or null to make one run of the canvas
    int sortingOrder;

    void OnSelectable(Selectable& s) { s.UpdateTint(); }
    void OnGraphic(Graphic& g, const UIState& st) {
        // Invisible graphics are left out before Populate, so they cost no quads and get no run.
        if (st.alpha <= 0) return;
        RectTransform* rt = g.rectTransform();
        if (!rt) return;
        PlacingSink sink(list, quads, st.world);
        sink.alpha = st.alpha;
        sink.clipped = st.clipped;
        sink.clip = st.clip;
        const auto first = static_cast<uint32_t>(quads.size());
        engine.Guard("Render", &g, [&] { g.Populate(sink, rt->rect()); });
        // Measured by how far the buffer has grown, since the number of quads is up to each
        // graphic. One that adds none gets no run.
        const auto count = static_cast<uint32_t>(quads.size()) - first;
        if (runs && count > 0)
            runs->push_back({{first, count}, sortingOrder, 0, g.sceneObject().handle()});
    }
};

// The first sort key of root canvases: world canvases lowest, then camera canvases, then overlays,
// which end up on top.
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
// Defined here because destroying the unique_ptr needs the full Scratch type, which this file
// alone defines.
RenderSystem::~RenderSystem() = default;

void RenderSystem::SetScreenSize(Vec2Int size) {
    // An empty size is ignored and the last usable one stays.
    if (size.x <= 0 || size.y <= 0) return;
    if (size == screen_) return;
    screen_ = size;
    // Canvases are driven at once, so code that reads their layout before the next frame already
    // sees the new size.
    DriveCanvases();
}

// A camera tagged "MainCamera" wins over depth. Without one, the lowest depth is taken, and of
// equals the one earlier in cameras_. BuildDrawList sorts that list by depth, so the order in it
// is not lastingly the order of adding. Returns null when there are no cameras.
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
    // A nested canvas is not listed; it has to be reached through the walk of its root.
    for (Canvas* c : canvases_)
        if (c->isRootCanvas()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        const int ra = ModeRank(a->renderMode()), rb = ModeRank(b->renderMode());
        if (ra != rb) return ra < rb;
        if (a->sortingLayerID() != b->sortingLayerID())
            return a->sortingLayerID() < b->sortingLayerID();
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        // Of two otherwise equal canvases, the one enabled later comes later and is drawn on top.
        return a->enableSerial() < b->enableSerial();
    });
}

void RenderSystem::DriveCanvases() {
    for (Canvas* c : canvases_) c->Drive(screen_);
}

// Fonts are loaded on first request and kept by name. The first listed file that exists is used.
// Failures throw and are not remembered, so a later call tries again from the start.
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
        // With an error code, a path that cannot be examined counts as missing instead of
        // throwing, and the search goes on to the next file.
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) {
            // Existence alone decides. If loading this file throws, the remaining ones are not
            // tried.
            auto font = Font::Load(p, entry->bakeSize);
            fonts_.push_back({std::string(name), font});
            return font;
        }
        // Collected so that the final error can list every path looked at.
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
    // Orders are found by camera address. One left behind could be picked up by a new camera
    // created at the same address.
    std::erase_if(scratch_->meshOrders, [c](const MeshOrder& o) { return o.camera == c; });
}
void RenderSystem::Add(Light* l) {
    AddUnique(lights_, l);
}
void RenderSystem::Remove(Light* l) {
    RemoveKeepingOrder(lights_, l);
}
void RenderSystem::Add(Renderer* r) {
    // The flag stands in for a search of the list, which keeps adding and removing quick with many
    // renderers.
    if (r->listed_) return;
    r->listed_ = true;
    ++rendererCount_;
    if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
        r->meshSlot_ = static_cast<int32_t>(meshRenderers_.size());
        // Every add takes a new serial. If a renderer is removed and added again before the next
        // build, the pending removal matches its old entry and leaves the new one alone.
        r->meshSerial_ = nextMeshSerial_++;
        meshRenderers_.push_back(mr);
        // Appended with any key: the next build moves it to its place.
        for (MeshOrder& order : scratch_->meshOrders) {
            order.entries.push_back({0, r->meshSerial_, mr});
            ++order.added;
        }
    }
    if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) AddUnique(spriteRenderers_, sr);
}
void RenderSystem::Remove(Renderer* r) {
    if (!r->listed_) return;
    r->listed_ = false;
    --rendererCount_;
    if (r->meshSlot_ >= 0) {
        // The last one takes its slot.
        const auto slot = static_cast<std::size_t>(r->meshSlot_);
        // The order of meshRenderers_ may change freely because drawing goes by MeshOrder. When r
        // is itself the last one, these two statements write its own values back, so its slot must
        // be set to -1 after them.
        meshRenderers_[slot] = meshRenderers_.back();
        static_cast<Renderer*>(meshRenderers_[slot])->meshSlot_ = r->meshSlot_;
        meshRenderers_.pop_back();
        r->meshSlot_ = -1;
        // Each camera drops it at its next build, found by serial: the renderer may be gone by then.
        if (!scratch_->meshOrders.empty()) scratch_->removedSerials.push_back(r->meshSerial_);
        return;
    }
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
    // Needed in both branches: without a draw list the serials would otherwise pile up and the
    // entries of removed renderers would stay. BuildDrawList repeats the call for when it is used
    // directly; here it then finds nothing to do.
    DropRemovedMeshes();
    if (buildsDrawList_)
        BuildDrawList();
    else
        DriveCanvases();
}

// Refills list_ from scratch and returns a reference to it, valid until the next build. The steps
// depend on each other: removed renderers must go before OrderedMeshes follows their pointers, and
// canvases must be driven and sorted before the views walk them.
const DrawList& RenderSystem::BuildDrawList() {
    DropRemovedMeshes();
    list_.Clear();
    list_.screen = screen_;
    if (!lights_.empty()) {
        // One light is passed on, the earliest added of those still registered.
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

    // The views have already appended their own camera canvases, so what follows from here on is
    // one unbroken range of overlays.
    const auto firstOverlay = static_cast<uint32_t>(list_.canvases.size());
    for (Canvas* c : scratch_->sortedCanvases) {
        // A camera canvas with no camera to draw it is treated as an overlay, so it still shows.
        // Its view is then -1.
        const bool overlay =
            c->renderMode() == RenderMode::ScreenSpaceOverlay ||
            (c->renderMode() == RenderMode::ScreenSpaceCamera && !c->DrawingCamera());
        if (overlay) BuildCanvas(*c, -1);
    }
    list_.overlayCanvases = {firstOverlay,
                             static_cast<uint32_t>(list_.canvases.size()) - firstOverlay};
    return list_;
}

void RenderSystem::DropRemovedMeshes() {
    auto& removed = scratch_->removedSerials;
    if (removed.empty()) return;
    // Sorted once so that each entry can be looked up by binary search. erase_if keeps the
    // remaining entries in order, so an order that was sorted stays sorted.
    std::sort(removed.begin(), removed.end());
    for (MeshOrder& order : scratch_->meshOrders)
        std::erase_if(order.entries, [&](const MeshOrder::Entry& e) {
            return std::binary_search(removed.begin(), removed.end(), e.serial);
        });
    // Cleared only after every camera's order has been gone through, since all of them hold their
    // own entries.
    removed.clear();
}

// Finds or creates the camera's order and brings it up to date. Keys are recomputed at every build
// in both branches, because objects move and materials change; the branch only decides how the
// entries are sorted. Renderers removed since the last build must already have been dropped, as
// each entry's pointer is followed.
RenderSystem::MeshOrder& RenderSystem::OrderedMeshes(const Camera& camera) {
    auto& orders = scratch_->meshOrders;
    auto it = std::find_if(orders.begin(), orders.end(),
                           [&](const MeshOrder& o) { return o.camera == &camera; });
    if (it == orders.end()) {
        // A new order starts with all current mesh renderers. From then on Add appends to it, so
        // this fill happens once per camera. The keys of 0 are replaced before they are compared.
        MeshOrder& fresh = orders.emplace_back();
        fresh.camera = &camera;
        for (MeshRenderer* r : meshRenderers_)
            fresh.entries.push_back({0, static_cast<const Renderer*>(r)->meshSerial_, r});
        it = orders.end() - 1;
    }
    MeshOrder& order = *it;
    const Vec3 forward = camera.sceneObject().forward();
    // A turn changes the depth of every mesh by a different amount, so the old order says little
    // and a full sort is cheaper than many long moves.
    if (!(forward == order.forward)) {
        order.forward = forward;
        order.sorted = false;
    }
    auto& entries = order.entries;
    if (!order.sorted || order.added > kResortAfterAdds) {
        for (MeshOrder::Entry& e : entries) e.key = MeshSortKey(*e.renderer, forward);
        std::sort(entries.begin(), entries.end());
    } else {
        // Insertion: the keys before i are up to date and in order; entry i moves back past the
        // ones it now sorts before. An unchanged order costs one comparison per renderer.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i].key = MeshSortKey(*entries[i].renderer, forward);
            if (i == 0 || !(entries[i] < entries[i - 1])) continue;
            // Copied out because the loop shifts larger entries one place up over it. With keys 2,
            // 5, 9 and a new 4, the 9 and the 5 move up and 4 lands after 2.
            const MeshOrder::Entry moving = entries[i];
            std::size_t j = i;
            for (; j > 0 && moving < entries[j - 1]; --j) entries[j] = entries[j - 1];
            entries[j] = moving;
        }
    }
    order.sorted = true;
    order.added = 0;
    return order;
}

// Appends everything one camera sees to the shared lists and describes it by ranges of first index
// and count. Ranges work because each kind is appended without a break. Sorting a kind rearranges
// only this camera's part, from the range's first index on, and leaves earlier views alone.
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
    // With size 5 and aspect 1.6, the view reaches 8 to each side and 5 up and down. The same
    // extent is applied at every depth, as in a parallel projection, and nothing is left out for
    // being too near or too far.
    const float halfHeight = camera.orthographicSize(), halfWidth = halfHeight * camera.aspect();
    auto beside = [&](Vec3 centre, float reach) {
        const Vec3 d = centre - eye;
        // A thing goes only when its nearest possible point is outside: with a half width of 8, a
        // centre at 9 with reach 2 stays, and one at 11 goes.
        return std::fabs(Vec3::Dot(d, right)) > halfWidth + reach ||
               std::fabs(Vec3::Dot(d, up)) > halfHeight + reach;
    };
    auto meshReach = [](const Matrix4& w) {
        // Each group of three is one axis of the object with its scale. The sum of their lengths
        // is at least the diagonal of the scaled unit box, whatever the rotation. At scale 1 the
        // reach is 3.1, which also covers the cylinder, whose ends lie 1 from its centre.
        const float diagonal = Vec3{w.m[0], w.m[1], w.m[2]}.Magnitude() +
                               Vec3{w.m[4], w.m[5], w.m[6]}.Magnitude() +
                               Vec3{w.m[8], w.m[9], w.m[10]}.Magnitude();
        return diagonal + 0.1f;  // twice the half diagonal of the -0.5..0.5 mesh, and a little
    };

    // Meshes: opaque front to back, then transparent back to front.
    MeshOrder& order = OrderedMeshes(camera);
    v.opaque.first = static_cast<uint32_t>(list_.meshes.size());
    v.opaque.count = 0;
    v.transparent.count = 0;
    for (const MeshOrder::Entry& e : order.entries) {
        const MeshRenderer& r = *e.renderer;
        const SceneObject& o = r.sceneObject();
        if (!InMask(v.cullingMask, o.layer())) continue;
        const Matrix4& world = WorldMatrix(o);
        if (beside(world.GetPosition(), meshReach(world))) continue;
        const Material& m = *r.sharedMaterial();
        MeshItem item;
        item.mesh = r.mesh();
        item.world = world;
        item.color = m.color();
        item.emission = m.emission();
        item.alpha = m.alpha();
        item.texture = m.texture() ? list_.TextureIndex(m.texture()->texture()) : 0;
        item.transparent = m.transparent();
        item.layer = o.layer();
        // Measured from the camera, unlike the depth inside the sort key, which starts at the
        // world's origin.
        item.depth = depthOf(item.world.GetPosition());
        item.sortKey = e.key;
        item.source = o.handle();
        // Counting is enough to split the list, because the keys put every opaque mesh before the
        // first see-through one. The key was computed from the same transparent() in this build,
        // so both agree.
        ++(item.transparent ? v.transparent.count : v.opaque.count);
        list_.meshes.push_back(item);
    }
    v.transparent.first = v.opaque.first + v.opaque.count;

    // Particles, back to front by system.
    v.particleBatches.first = static_cast<uint32_t>(list_.particleBatches.size());
    for (ParticleSystem* ps : particleSystems_) {
        // A system without live particles makes no batch. The others are not tested against the
        // sides of the view, since their particles can be far from the object.
        if (ps->particleCount() == 0 || !InMask(v.cullingMask, ps->sceneObject().layer())) continue;
        ParticleBatch b;
        b.particles.first = static_cast<uint32_t>(list_.particles.size());
        for (const auto& p : ps->particles())
            list_.particles.push_back(
                {ps->WorldPosition(p), ps->CurrentSize(p), ps->CurrentColor(p)});
        b.particles.count = static_cast<uint32_t>(list_.particles.size()) - b.particles.first;
        b.texture = ps->texture() ? list_.TextureIndex(ps->texture()->texture()) : 0;
        // The whole system is placed by its object's position; the particles within a batch stay
        // in the order they were emitted.
        b.depth = depthOf(ps->sceneObject().position());
        b.source = ps->sceneObject().handle();
        list_.particleBatches.push_back(b);
    }
    // Only batches move. Their ranges still point at the right particles, which stay where they
    // are.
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
        // Pixels to world units: 32 pixels at 16 per unit make 2 units.
        const Vec2 size = s.size() / s.pixelsPerUnit();
        // Half of each side's length after scaling, added up, which is at least the distance to a
        // corner. Magnitudes are used, so mirrored objects with negative scale work too.
        const float reach =
            0.5f * (Vec3{world.m[0], world.m[1], world.m[2]}.Magnitude() * std::fabs(size.x) +
                    Vec3{world.m[4], world.m[5], world.m[6]}.Magnitude() * std::fabs(size.y));
        if (beside(world.GetPosition(), reach)) continue;
        PlacingSink sink(list_, list_.worldQuads, world);
        Rect uv = s.uv();
        // Flipping turns the picture and not the quad: x = 0.25 with width 0.5 becomes x = 0.75
        // with width -0.5, so the left edge reads what the right one did. Both flips can apply
        // together.
        if (sr->flipX()) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
        if (sr->flipY()) uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
        const auto first = static_cast<uint32_t>(list_.worldQuads.size());
        sink.AddRect({-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}, uv,
                     Multiply(sr->color(), r->sharedMaterial()->color()), s.texture(), false);
        // The count is fixed at one, so AddRect must append exactly one quad here.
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
        // A text can produce any number of quads, so the run is measured from the buffer, and a
        // text that yields none adds no run.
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
        // Without a runs list the whole canvas becomes a single run, sorted against sprites and
        // texts by the canvas's own order and position. Its graphics keep the order of the walk
        // among themselves.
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
                  // Equal runs keep the order they were appended in: sprites, then texts, then
                  // canvases. This also makes the result the same from frame to frame.
                  return a.quads.first < b.quads.first;
              });
    v.worldRuns.count = static_cast<uint32_t>(list_.worldRuns.size()) - v.worldRuns.first;

    // The list receives a copy of v, so the canvas range found below has to be written to the
    // stored view. Building canvases adds no views, so back() is still this one.
    list_.views.push_back(v);
    // The view's camera canvases, in sorting order.
    const auto firstCanvas = static_cast<uint32_t>(list_.canvases.size());
    for (Canvas* c : scratch_->sortedCanvases)
        if (c->renderMode() == RenderMode::ScreenSpaceCamera && c->DrawingCamera() == &camera)
            BuildCanvas(*c, viewIndex);
    list_.views.back().canvases = {firstCanvas,
                                   static_cast<uint32_t>(list_.canvases.size()) - firstCanvas};
}

// Appends one canvas and its graphics, one run per graphic in the order of the walk, without
// sorting. A canvas that shows nothing still gets an item, with a run count of 0. view is an index
// into list_.views, or -1 for an overlay.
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

// Asks the engine that is current at the time of the call, so the result follows SetScreenSize at
// once.
int Screen::width() {
    return Engine::Current().GetSystem<RenderSystem>().screenSize().x;
}
int Screen::height() {
    return Engine::Current().GetSystem<RenderSystem>().screenSize().y;
}

}  // namespace engine
