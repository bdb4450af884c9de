/*
 * Dresses the character in the active skin, once in Start and again whenever the service reports a
 * change. Each pass works from the scale saved in Awake, so skins replace one another instead of
 * adding up. The service is held through a reference that is checked again on destruction, before
 * unsubscribing.
 */
#include "game/ingame_scene/player_module/player_body_skin_changer.h"

#include <algorithm>

#include "engine/assets/fields.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "framework/services/service_manager.h"

namespace corvant::tessel::ingame_scene::player_module {

void PlayerBodySkinChanger::Describe(engine::Fields& f) {
    f.Required("renderer", renderer);
    f("trail", trail);
    f("face", face);
}

void PlayerBodySkinChanger::Awake() {
    // Must be read before the first ApplySkin, which overwrites this same scale.
    if (engine::Renderer* r = renderer.Get()) bodySize_ = r->sceneObject().localScale();
}

namespace {
// The extent of a built-in mesh along each axis.
engine::Vec3 MeshExtent(engine::MeshId id) {
    // Both corners start at the origin, so the box always includes it: points from 1 to 2 on an
    // axis would measure 2, not 1.
    engine::Vec3 lo{0, 0, 0}, hi{0, 0, 0};
    for (const engine::Vec3& p : engine::BuiltinMesh(id).positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // A flat mesh has no extent on one axis; 1 stands in so that ApplySkin never divides by zero.
    auto nonZero = [](float v) { return v > 0 ? v : 1.f; };
    return {nonZero(hi.x - lo.x), nonZero(hi.y - lo.y), nonZero(hi.z - lo.z)};
}
}  // namespace

void PlayerBodySkinChanger::Start() {
    auto& service =
        plinth::services::ServiceManager::Require<customization::CustomizationService>(*this);
    customizationService_ = &service;
    skinToken_ = service.ActiveSkinChanged.Add(
        this, [this](store::unlockables::UnlockableSkin& skin) { ApplySkin(skin); });
    // The skin already worn is applied directly, without waiting for a change event.
    if (store::unlockables::UnlockableSkin* skin = service.ActiveSkin()) ApplySkin(*skin);
}

void PlayerBodySkinChanger::OnDestroy() {
    if (auto* service = customizationService_.Get()) service->ActiveSkinChanged.Remove(skinToken_);
}

void PlayerBodySkinChanger::ApplySkin(store::unlockables::UnlockableSkin& skin) {
    const store::unlockables::UnlockableSkinAsset& look = skin.skinAsset();
    if (engine::Renderer* r = renderer.Get()) {
        r->SetSharedMaterial(skin.Material());
        auto* mesh = dynamic_cast<engine::MeshRenderer*>(r);
        if (mesh) mesh->SetMesh(look.bodyMesh);
        const engine::Vec3 size{bodySize_.x * look.bodyScale.x, bodySize_.y * look.bodyScale.y,
                                bodySize_.z * look.bodyScale.z};
        const engine::Vec3 extent = mesh ? MeshExtent(look.bodyMesh) : engine::Vec3{1, 1, 1};
        engine::SceneObject& body = r->sceneObject();
        // Dividing by the mesh's extent makes the result size units big. With a template height of
        // 1, a skin stretch of 1.5 and a mesh 2 tall, size.y is 1.5 and the scale 0.75; the body's
        // centre then goes to 0.75 and the face to 1.5.
        body.SetLocalScale({size.x / extent.x, size.y / extent.y, size.z / extent.z});
        const engine::Vec3 at = body.localPosition();
        body.SetLocalPosition({at.x, size.y * 0.5f, at.z});
        if (engine::SceneObject* f = face.Get()) {
            const engine::Vec3 was = f->localPosition();
            f->SetLocalPosition({was.x, size.y, size.z * 0.5f});
        }
    }
    if (engine::ParticleSystem* t = trail.Get()) {
        const engine::Color c = look.trailColor;
        t->SetStartColor(c);
        t->SetEndColor({c.r, c.g, c.b, 0});
        t->SetEmissionEnabled(c.a > 0);
        // Switching emission off only stops new particles; those already out are removed here.
        if (c.a <= 0) t->Clear();
    }
}

}  // namespace corvant::tessel::ingame_scene::player_module
