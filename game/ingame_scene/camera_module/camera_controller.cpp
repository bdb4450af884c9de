/*
 * Drives the in-game camera by combining two independent movements. Start builds the profiles
 * around one shared CameraState and lets the flag selector choose among them; LateUpdate then
 * steps the chosen profile, which moves the pivot and the zoom, and afterwards the shake, which
 * offsets the camera's local position. The profiles are owned by profiles_, while the selector
 * holds plain pointers to them.
 */
#include "game/ingame_scene/camera_module/camera_controller.h"

#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/ingame_scene/player_module/ingame_scene_link.h"
#include "game/ingame_scene/player_module/player.h"

namespace corvant::tessel::ingame_scene::camera_module {

void CameraController::Setup::Describe(engine::Fields& f) {
    f("flags", flags);
    f("invertedFlags", invertedFlags);
    f("configs", configs);
}

CameraController::CameraController() = default;
CameraController::~CameraController() = default;

void CameraController::Describe(engine::Fields& f) {
    f.Required("camera", camera);
    f.Required("pivot", pivot);
    f("defaultConfigs", defaultConfigs);
    f("setups", setups);
}

void CameraController::Start() {
    // Checked first because the next line dereferences both.
    if (!camera || !pivot) engine::ThrowMissing(*this, "its camera and pivot");
    cameraState = std::make_shared<CameraState>(*camera, *pivot);
    // Every profile measures its offset now, from the same pivot position.
    auto defaultProfile = std::make_unique<CameraProfile>(cameraState, defaultConfigs);
    std::vector<CameraProfile*> options;
    std::vector<std::vector<std::string>> flags, invertedFlags;
    options.reserve(setups.size());
    // options, flags and invertedFlags grow together, so the same index in each belongs to the
    // same setup.
    for (const Setup& setup : setups) {
        profiles_.push_back(std::make_unique<CameraProfile>(cameraState, setup.configs));
        options.push_back(profiles_.back().get());
        flags.push_back(setup.flags);
        invertedFlags.push_back(setup.invertedFlags);
    }
    // The plain pointer is taken before the move empties defaultProfile. It stays valid, since
    // moving a unique_ptr does not move the profile it owns.
    CameraProfile* fallback = defaultProfile.get();
    profiles_.push_back(std::move(defaultProfile));
    cameraSelector =
        std::make_unique<plinth::services::flags::flag_listeners::SelectByFlags<CameraProfile*>>(
            std::move(options), flags, invertedFlags, fallback);
    cameraSelector->ValueChanged.Add(this, [](CameraProfile* const&, CameraProfile* const& now) {
        if (now) now->Activate();
    });
    // Without an active link or a player the camera still works; it just has no death shake.
    if (auto* link = player_module::IngameSceneLink::Active())
        if (player_module::Player* p = link->ScenePlayer())
            p->Died.Add(this, [this] { Shake(kDeathShakeDuration, kDeathShakeAmplitude); });
}

CameraProfile* CameraController::ActiveProfile() const {
    return cameraSelector ? cameraSelector->ActiveValue() : nullptr;
}

void CameraController::LateUpdate() {
    if (CameraProfile* profile = ActiveProfile()) profile->LateUpdate(engine::Time::deltaTime());
    StepShake(engine::Time::deltaTime());
}

void CameraController::Shake(float duration, float amplitude) {
    // A duration of zero or less is ignored; storing it would end a running shake without putting
    // the camera back.
    if (!camera || duration <= 0) return;
    // The resting position is read only when no shake is running. During one the camera is
    // displaced, and a base taken then would leave it off its place for good.
    if (shakeLeft_ <= 0) shakeBase_ = camera->sceneObject().localPosition();
    shakeDuration_ = shakeLeft_ = duration;
    shakeAmplitude_ = amplitude;
}

void CameraController::StepShake(float dt) {
    if (shakeLeft_ <= 0 || !camera) return;
    shakeLeft_ -= dt;
    engine::SceneObject& cam = camera->sceneObject();
    // The last step restores the exact base, so no offset remains.
    if (shakeLeft_ <= 0) {
        cam.SetLocalPosition(shakeBase_);
        return;
    }
    // Two incommensurate wobbles, fading out: a jolt, not a sway.
    const float t = shakeDuration_ - shakeLeft_;
    // The size falls linearly to zero. For the death shake, 0.1 s in, 0.3 s of 0.4 s is left: 0.25
    // * 0.3 / 0.4 = 0.1875 units.
    const float size = shakeAmplitude_ * shakeLeft_ / shakeDuration_;
    cam.SetLocalPosition(shakeBase_ +
                         engine::Vec3{std::sin(t * 71.f), std::cos(t * 53.f), 0} * size);
}

// cameraSelector is still null if Start never got as far as making it.
void CameraController::OnDestroy() {
    // The flag lists outlive the scene: stop listening before the profiles go.
    if (cameraSelector) cameraSelector->Dispose();
}

}  // namespace corvant::tessel::ingame_scene::camera_module
