/*
 * Converts between world space and screen pixels for an orthographic view, using the object's
 * position and axes together with the half height and the screen's aspect. The RenderSystem
 * supplies the screen size and holds the camera while it is enabled, so the pixel conversions need
 * an engine with that system.
 */
#include "engine/render/camera.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"

namespace engine {

Camera* Camera::main() {
    // Without a current engine or a RenderSystem the result is null, so callers must check it.
    if (!Engine::HasCurrent()) return nullptr;
    auto* rs = Engine::Current().FindSystem<RenderSystem>();
    return rs ? rs->MainCamera() : nullptr;
}

Rect Camera::pixelRect() const {
    Vec2Int s = sceneObject().engine().GetSystem<RenderSystem>().screenSize();
    return {0, 0, static_cast<float>(s.x), static_cast<float>(s.y)};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // A screen of no height counts as square, which avoids dividing by zero.
    return r.height > 0 ? r.width / r.height : 1.f;
}

Matrix4 Camera::worldToCameraMatrix() const {
    // The camera looks along +Z of its object; camera space looks along -Z, so flip Z.
    Matrix4 flip;
    flip.m[10] = -1;
    const SceneObject& o = sceneObject();
    // Unit scale is passed so that scaling the object does not resize the view.
    return flip * Matrix4::TRS(o.position(), o.rotation(), Vec3::One()).InverseAffine();
}

Matrix4 Camera::projectionMatrix() const {
    const float h = orthographicSize_, w = orthographicSize_ * aspect();
    return Matrix4::Ortho(-w, w, -h, h, near_, far_);
}

Ray Camera::ScreenPointToRay(Vec2 pixel) const {
    // The view is orthographic, so rays from all pixels are parallel and only their origin
    // differs.
    const Vec3 p = ScreenToWorldPoint({pixel.x, pixel.y, near_});
    return {p, sceneObject().forward()};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const SceneObject& o = sceneObject();
    const Vec3 d = world - o.position();
    const float x = Vec3::Dot(d, o.right()), y = Vec3::Dot(d, o.up()),
                z = Vec3::Dot(d, o.forward());
    const Rect r = pixelRect();
    const float h = orthographicSize_, w = orthographicSize_ * aspect();
    // With size 5 on an 800 by 400 screen, w is 10: a point 5 units to the right gives 5 / 10 *
    // 0.5 + 0.5 = 0.75, so pixel x 600.
    return {r.x + (x / w * 0.5f + 0.5f) * r.width, r.y + (y / h * 0.5f + 0.5f) * r.height, z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const SceneObject& o = sceneObject();
    const Rect r = pixelRect();
    const float h = orthographicSize_, w = orthographicSize_ * aspect();
    // Undoes WorldToScreenPoint: pixel 600 of 800 gives 0.5, times w. A screen without width falls
    // back to the view's centre.
    const float vx = r.width > 0 ? ((screen.x - r.x) / r.width * 2 - 1) : 0;
    const float vy = r.height > 0 ? ((screen.y - r.y) / r.height * 2 - 1) : 0;
    return o.position() + o.right() * (vx * w) + o.up() * (vy * h) + o.forward() * screen.z;
}

void Camera::Describe(Fields& f) {
    f("orthographicSize", orthographicSize_);
    f("nearClipPlane", near_);
    f("farClipPlane", far_);
    f("backgroundColor", background_);
    f.Enum("clearFlags", clearFlags_, {{"SolidColor", 0}, {"DepthOnly", 1}});
    f("depth", depth_);
    f("cullingMask", cullingMask_);
    if (f.loading()) {
        if (orthographicSize_ <= 0) f.Fail("orthographicSize must be greater than 0");
        // The negated test also rejects NaN planes.
        if (!(near_ < far_)) f.Fail("nearClipPlane must be less than farClipPlane");
    }
}

void Camera::OnEnable() {
    sceneObject().engine().GetSystem<RenderSystem>().Add(this);
}
void Camera::OnDisable() {
    sceneObject().engine().GetSystem<RenderSystem>().Remove(this);
}

}  // namespace engine
