#include "game/ingame_scene/camera_module/camera_controller.h"

#include "engine/assets/fields.h"
#include "engine/core/requirements.h"
#include "engine/core/time.h"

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
    if (!camera || !pivot) engine::ThrowMissing(*this, "its camera and pivot");
    cameraState = std::make_shared<CameraState>(*camera, *pivot);
    // Every profile measures its offset now, from the same pivot position.
    auto defaultProfile = std::make_unique<CameraProfile>(cameraState, defaultConfigs);
    std::vector<CameraProfile*> options;
    std::vector<std::vector<std::string>> flags, invertedFlags;
    options.reserve(setups.size());
    for (const Setup& setup : setups) {
        profiles_.push_back(std::make_unique<CameraProfile>(cameraState, setup.configs));
        options.push_back(profiles_.back().get());
        flags.push_back(setup.flags);
        invertedFlags.push_back(setup.invertedFlags);
    }
    CameraProfile* fallback = defaultProfile.get();
    profiles_.push_back(std::move(defaultProfile));
    cameraSelector =
        std::make_unique<plinth::services::flags::flag_listeners::SelectByFlags<CameraProfile*>>(
            std::move(options), flags, invertedFlags, fallback);
    cameraSelector->ValueChanged.Add(this, [](CameraProfile* const&, CameraProfile* const& now) {
        if (now) now->Activate();
    });
}

CameraProfile* CameraController::ActiveProfile() const {
    return cameraSelector ? cameraSelector->ActiveValue() : nullptr;
}

void CameraController::LateUpdate() {
    if (CameraProfile* profile = ActiveProfile()) profile->LateUpdate(engine::Time::deltaTime());
}

void CameraController::OnDestroy() {
    // The flag lists outlive the scene: stop listening before the profiles go.
    if (cameraSelector) cameraSelector->Dispose();
}

}  // namespace corvant::tessel::ingame_scene::camera_module
