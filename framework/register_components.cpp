#include "framework/register_components.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/scene_event.h"
#include "framework/services/audio/register_audio_components.h"
#include "framework/services/events/event_service.h"
#include "framework/services/events/fire_event.h"
#include "framework/services/flags/flag_service.h"
#include "framework/services/persistence/preferences_persistence_service.h"
#include "framework/services/service_manager.h"
#include "framework/tweens/tween_scripts/fade.h"
#include "framework/tweens/tween_scripts/random_wobble.h"
#include "framework/tweens/tween_scripts/set_scale.h"
#include "framework/tweens/tween_scripts/spin.h"
#include "framework/tweens/tween_scripts/wobble.h"
#include "framework/utils/handhelds/haptic_feedback_trigger.h"
#include "framework/utils/scripts/animator_bool_trigger.h"
#include "framework/utils/scripts/lock_transform_local_position.h"
#include "framework/utils/scripts/lock_transform_position.h"
#include "framework/utils/scripts/particle_triggers.h"
#include "framework/utils/scripts/self_destruct.h"
#include "framework/utils/scripts/simple_trigger.h"

namespace corvant::plinth {

void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
    engine::RegisterEngineComponents(registry);
    registry.Register<services::ServiceManager>("ServiceManager");
    services::audio::RegisterAudioComponents(registry);
    registry.Register<services::persistence::PreferencesPersistenceService>(
        "PreferencesPersistenceService");
    registry.Register<services::flags::FlagService>("FlagService");
    registry.Register<services::events::EventService>("EventService");
    registry.Register<services::events::FireEvent>("FireEvent");
    engine::ComponentMethods::Global().Register<services::events::FireEvent>(
        "Fire", &services::events::FireEvent::Fire);
    registry.Register<utils::handhelds::HapticFeedbackTrigger>("HapticFeedbackTrigger");
    engine::ComponentMethods::Global().Register<utils::handhelds::HapticFeedbackTrigger>(
        "Run", &utils::handhelds::HapticFeedbackTrigger::Run);
    registry.Register<utils::scripts::LockTransformPosition>("LockTransformPosition");
    registry.Register<utils::scripts::LockTransformLocalPosition>("LockTransformLocalPosition");
    registry.Register<utils::scripts::SelfDestruct>("SelfDestruct");
    registry.Register<utils::scripts::SimpleTrigger>("SimpleTrigger");
    registry.Register<utils::scripts::ParticleTriggers>("ParticleTriggers");
    engine::ComponentMethods::Global().Register<utils::scripts::ParticleTriggers>(
        "StopEmmiting", &utils::scripts::ParticleTriggers::StopEmmiting);
    engine::ComponentMethods::Global().Register<utils::scripts::ParticleTriggers>(
        "ResetParticles", &utils::scripts::ParticleTriggers::ResetParticles);
    engine::ComponentMethods::Global().Register<utils::scripts::ParticleTriggers>(
        "AutoFindSystems", &utils::scripts::ParticleTriggers::AutoFindSystems);
    registry.Register<utils::scripts::AnimatorBoolTrigger>("AnimatorBoolTrigger");
    engine::ComponentMethods::Global().Register<utils::scripts::AnimatorBoolTrigger>(
        "SetTrue", &utils::scripts::AnimatorBoolTrigger::SetTrue);
    engine::ComponentMethods::Global().Register<utils::scripts::AnimatorBoolTrigger>(
        "SetFalse", &utils::scripts::AnimatorBoolTrigger::SetFalse);
    engine::ComponentMethods::Global().Register<utils::scripts::SimpleTrigger>(
        "Fire", &utils::scripts::SimpleTrigger::Fire);
    {
        using namespace tweens::tween_scripts;
        auto& methods = engine::ComponentMethods::Global();
        registry.Register<Fade>("Fade");
        methods.Register<Fade>("Run", &Fade::Run);
        registry.Register<SetScale>("SetScale");
        methods.Register<SetScale>("Run", &SetScale::Run);
        registry.Register<Wobble>("Wobble");
        methods.Register<Wobble>("Init", &Wobble::Init);
        methods.Register<Wobble>("ResetTween", &Wobble::ResetTween);
        methods.Register<Wobble>("Stop", &Wobble::Stop);
        registry.Register<RandomWobble>("RandomWobble");
        methods.Register<RandomWobble>("Init", &RandomWobble::Init);
        methods.Register<RandomWobble>("ResetTween", &RandomWobble::ResetTween);
        methods.Register<RandomWobble>("Stop", &RandomWobble::Stop);
        registry.Register<Spin>("Spin");
        methods.Register<Spin>("Rotate", &Spin::Rotate);
    }
}

}  // namespace corvant::plinth
