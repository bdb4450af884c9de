/*
 * Turns touches or the mouse into pointer events and delivers them to handlers found by walking
 * the canvases. BeginFrame calls PointerDown, PointerMove or PointerUp; each of them casts a ray,
 * records the hit in that pointer's state and updates the hover. A press stores its targets in the
 * state, and the matching release reads and clears them to decide about the click. Hover and press
 * targets are objects, not components, and Execute then calls every active handler on the object.
 */
#include "engine/ui/event_system.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walker.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

// The object itself or its nearest ancestor with an enabled, active component of type I.
template <class I>
SceneObject* FindHandler(SceneObject* obj) {
    // Disabled handlers are passed over in favour of an ancestor. A button that is enabled but not
    // interactable still counts, so it absorbs the click instead of letting it through to an
    // object above it.
    for (SceneObject* o = obj; o; o = o->parent())
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            Component* c = o->GetComponentAt(i);
            if (c->isActiveAndEnabled() && dynamic_cast<I*>(c)) return o;
        }
    return nullptr;
}

// Calls `fn` on every enabled component of `obj` of interface I, guarding each.
template <class I, class F>
void Execute(SceneObject* obj, const char* what, F&& fn) {
    if (!obj) return;
    Engine& engine = obj->engine();
    for (std::size_t i = 0; i < obj->ComponentCount(); ++i) {
        Component* c = obj->GetComponentAt(i);
        // Tested right before each call, so a handler that disables the object keeps its remaining
        // components from being called.
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<I*>(c)) engine.Guard(what, c, [&] { fn(*h); });
    }
}

bool InsideQuad(Vec2 p, const Vec2 q[4]) {
    // Inside a convex quad when on the same side of all four edges.
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = q[i], b = q[(i + 1) % 4];
        // For the square (0,0) (2,0) (2,2) (0,2), the point (1,1) gives 2 on each edge and is
        // inside; (3,1) gives 2 on the first edge but -2 on the second and is outside. The first
        // nonzero sign sets the expected side, so either winding works.
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross == 0) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}

// Keeps the last graphic that contains the point. The walker visits in drawing order, so that is
// the topmost one.
struct HitVisitor {
    Vec2 point;
    Camera* camera;  // projects world canvases; null for screen canvases
    SceneObject* hit = nullptr;

    void OnSelectable(Selectable&) {}
    void OnGraphic(Graphic& g, const UIState& st) {
        if (!g.raycastTarget() || !st.blocksRaycasts) return;
        RectTransform* rt = g.rectTransform();
        if (!rt) return;
        const Rect r = rt->rect();
        const Vec3 local[4] = {{r.x, r.y, 0},
                               {r.x + r.width, r.y, 0},
                               {r.x + r.width, r.y + r.height, 0},
                               {r.x, r.y + r.height, 0}};
        Vec2 screen[4];
        for (int i = 0; i < 4; ++i) {
            Vec3 w = st.world.MultiplyPoint(local[i]);
            if (camera) w = camera->WorldToScreenPoint(w);
            screen[i] = {w.x, w.y};
        }
        // The clip is in the canvas's world space, which matches pixels only when there is no
        // camera to project through.
        if (st.clipped && !camera && !st.clip.Contains(point)) return;
        if (InsideQuad(point, screen)) hit = &g.sceneObject();
    }
};

}  // namespace

EventSystem::EventSystem() {
    // Callers hold a reference from State while handlers run, and a handler may introduce another
    // pointer. Room for ten ids lets that happen without moving the entries.
    pointers_.reserve(10);
}
EventSystem::~EventSystem() = default;

// Creates the entry the first time an id is seen. Entries are never removed, so a finger id that
// returns finds its old state.
EventSystem::PointerState& EventSystem::State(int id) {
    for (PointerState& p : pointers_)
        if (p.id == id) return p;
    pointers_.push_back({});
    pointers_.back().id = id;
    return pointers_.back();
}

PointerEventData EventSystem::MakeData(const PointerState& st) const {
    PointerEventData e;
    e.pointerId = st.id;
    e.position = st.position;
    e.pressPosition = st.pressPosition;
    e.pointerPress = st.press;
    e.pointerEnter = st.enter;
    return e;
}

SceneObject* EventSystem::Raycast(Vec2 position) {
    if (!Engine::HasCurrent()) return nullptr;
    RenderSystem& rs = Engine::Current().GetSystem<RenderSystem>();
    // The walker does not lay out root rectangles, so they must be fitted to the current screen
    // before the walk.
    rs.DriveCanvases();
    rs.SortedRootCanvases(canvases_);
    SceneObject* hit = nullptr;
    // Later canvases draw above earlier ones, so the last hit wins.
    for (Canvas* c : canvases_) {
        Camera* cam = nullptr;
        if (c->renderMode() == RenderMode::WorldSpace) {
            cam = c->worldCamera() ? c->worldCamera() : Camera::main();
            // Without a camera a world canvas cannot be projected to pixels, so it takes no hits.
            if (!cam) continue;
        }
        HitVisitor v{position, cam};
        CanvasWalker<HitVisitor>(v).Walk(*c);
        if (v.hit) hit = v.hit;
    }
    return hit;
}

// An id that has sent no event yet gives false. Lifting a finger ends its hover but leaves `over`
// alone, so this still tells what the release hit.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const PointerState& p : pointers_)
        if (p.id == pointerId) return p.over.Get() != nullptr;
    return false;
}

void EventSystem::SetSelectedGameObject(SceneObject* obj) {
    SceneObject* old = selected_.Get();
    if (old == obj) return;
    // Assigned before the tints are refreshed, so that a tint depending on the selection sees the
    // new one.
    selected_ = obj;
    for (SceneObject* o : {old, obj})
        if (o)
            if (auto* s = o->GetComponent<Selectable>()) s->UpdateTint();
}

void EventSystem::UpdateHover(PointerState& st, SceneObject* hit) {
    SceneObject* old = st.enter.Get();
    if (old == hit) return;
    // Leave the old object and its ancestors up to the one both share, then enter the new.
    SceneObject* common = nullptr;
    // Moving between two siblings finds their parent, so one sibling leaves and the other enters
    // while the parent hears nothing. Moving from an object to its own child makes the object
    // common, so only the child enters. Without a common object both chains run up to the root.
    for (SceneObject* a = old; a && !common; a = a->parent())
        if (hit && (hit == a || hit->IsChildOf(a))) common = a;
    // Stored before the event data is built, so exit handlers also see the new object as
    // pointerEnter.
    st.enter = hit;
    PointerEventData e = MakeData(st);
    for (SceneObject* a = old; a && a != common; a = a->parent())
        Execute<IPointerExitHandler>(a, "OnPointerExit",
                                     [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    for (SceneObject* b = hit; b && b != common; b = b->parent())
        Execute<IPointerEnterHandler>(b, "OnPointerEnter",
                                      [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void EventSystem::PointerDown(int pointerId, Vec2 position) {
    PointerState& st = State(pointerId);
    st.position = position;
    SceneObject* hit = Raycast(position);
    st.over = hit;
    UpdateHover(st, hit);
    st.down = true;
    st.pressPosition = position;
    SceneObject* down = FindHandler<IPointerDownHandler>(hit);
    SceneObject* click = FindHandler<IPointerClickHandler>(hit);
    // With no down handler the click target takes the press, and so receives OnPointerUp. Execute
    // below is still given `down`, and does nothing when that is null.
    st.press = down ? down : click;
    st.click = click;

    Selectable* sel = hit ? hit->GetComponentInParent<Selectable>() : nullptr;
    // The nearest selectable alone decides: when it is not interactable, the selection is cleared
    // rather than passed to one further up. This happens before OnPointerDown, so handlers see the
    // new selection.
    SetSelectedGameObject(sel && sel->IsInteractable() ? &sel->sceneObject() : nullptr);

    PointerEventData e = MakeData(st);
    Execute<IPointerDownHandler>(down, "OnPointerDown",
                                 [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::PointerMove(int pointerId, Vec2 position) {
    PointerState& st = State(pointerId);
    st.position = position;
    SceneObject* hit = Raycast(position);
    st.over = hit;
    UpdateHover(st, hit);
}

void EventSystem::PointerUp(int pointerId, Vec2 position) {
    PointerState& st = State(pointerId);
    st.position = position;
    SceneObject* hit = Raycast(position);
    st.over = hit;
    // The mouse moves its hover before the release is delivered; a finger keeps its hover through
    // OnPointerUp and OnPointerClick and leaves afterwards.
    if (pointerId == kMousePointer) UpdateHover(st, hit);
    PointerEventData e = MakeData(st);
    SceneObject* press = st.press.Get();
    SceneObject* click = st.click.Get();
    // Cleared before any handler runs, so a handler that feeds in new pointer events finds this
    // press already finished.
    st.down = false;
    st.press = nullptr;
    st.click = nullptr;
    Execute<IPointerUpHandler>(press, "OnPointerUp",
                               [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // Compares handlers, not hit graphics: pressing a button's label and releasing on its icon is
    // still a click, because both lead up to the button.
    if (click && FindHandler<IPointerClickHandler>(hit) == click)
        Execute<IPointerClickHandler>(click, "OnPointerClick",
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    // A lifted finger no longer hovers anything.
    if (pointerId != kMousePointer) UpdateHover(st, nullptr);
}

void EventSystem::BeginFrame() {
    if (!Engine::HasCurrent()) return;
    InputSystem* in = Engine::Current().FindSystem<InputSystem>();
    if (!in) return;
    const Vec2 mouse = in->mousePosition();
    if (in->touchCount() > 0) {
        // Fingers drive the UI themselves; the mouse they simulate is ignored here.
        for (int i = 0; i < in->touchCount(); ++i) {
            const Touch& t = in->GetTouch(i);
            switch (t.phase) {
                case TouchPhase::Began:
                    PointerDown(t.fingerId, t.position);
                    break;
                case TouchPhase::Moved:
                    PointerMove(t.fingerId, t.position);
                    break;
                case TouchPhase::Ended:
                case TouchPhase::Canceled:
                    PointerUp(t.fingerId, t.position);
                    break;
                // Nothing is sent, so the hover is not refreshed when the UI moves under a resting
                // finger.
                case TouchPhase::Stationary:
                    break;
            }
        }
    } else {
        // A press carries its own position, so no separate move is sent in that frame. The release
        // is tested on its own, so a press and release within one frame both arrive, in that
        // order.
        if (in->GetMouseButtonDown(0)) {
            PointerDown(kMousePointer, mouse);
        } else if (!(mouse == lastMouse_)) {
            PointerMove(kMousePointer, mouse);
        }
        if (in->GetMouseButtonUp(0)) PointerUp(kMousePointer, mouse);
    }
    // Kept up to date during touches too, so a position the mouse reached meanwhile does not count
    // as a move once the fingers are gone.
    lastMouse_ = mouse;
}

bool EventSystem::ScreenCenter(const SceneObject& obj, Vec2& out) {
    auto* rt = obj.GetComponent<RectTransform>();
    auto* canvas = obj.GetComponentInParent<Canvas>();
    if (!rt || !canvas || canvas->renderMode() == RenderMode::WorldSpace) return false;
    rt->ApplyLayout();
    const Rect r = rt->rect();
    // Under a screen canvas world positions are pixels, so the transformed centre needs no camera.
    const Vec3 c = obj.TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0});
    out = {c.x, c.y};
    return true;
}

}  // namespace engine
