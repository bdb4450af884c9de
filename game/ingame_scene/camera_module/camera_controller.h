// CameraController: the in-game scene's camera. When it starts it builds the shared camera
// state, a default profile and one profile per designer setup, and a flag selector over them;
// every frame (after the character has moved) it steps the selected profile. When the character
// dies it shakes the camera for a moment.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "framework/services/flags/flag_listeners/select_by_flags.h"
#include "game/ingame_scene/camera_module/camera_profile.h"
#include "game/ingame_scene/camera_module/camera_state.h"

namespace corvant::tessel::ingame_scene::camera_module {

class CameraController : public engine::Component {
  public:
    static constexpr float kDeathShakeDuration = 0.4f;
    static constexpr float kDeathShakeAmplitude = 0.25f;  // world units
    struct Setup {
        std::vector<std::string> flags;
        std::vector<std::string> invertedFlags;
        CameraProfile::Configs configs;

        void Describe(engine::Fields& f);
    };

    // Designer settings.
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::SceneObject> pivot;
    CameraProfile::Configs defaultConfigs;
    std::vector<Setup> setups;

    CameraController();
    ~CameraController() override;
    void Describe(engine::Fields& f) override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Jolts the camera about where it stands, fading out over `duration` seconds.
    void Shake(float duration, float amplitude);
    bool Shaking() const { return shakeLeft_ > 0; }

    // The profile the flags select now; null before the controller has started.
    CameraProfile* ActiveProfile() const;
    const std::shared_ptr<CameraState>& State() const { return cameraState; }

  private:
    void StepShake(float dt);

    std::vector<std::unique_ptr<CameraProfile>> profiles_;
    float shakeLeft_ = 0, shakeDuration_ = 0, shakeAmplitude_ = 0;
    engine::Vec3 shakeBase_;
    std::unique_ptr<plinth::services::flags::flag_listeners::SelectByFlags<CameraProfile*>>
        cameraSelector;
    std::shared_ptr<CameraState> cameraState;
};

}  // namespace corvant::tessel::ingame_scene::camera_module
