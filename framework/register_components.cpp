#include "framework/register_components.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/scene_event.h"
#include "framework/services/ads/register_ads_components.h"
#include "framework/services/analytics/register_analytics_components.h"
#include "framework/services/audio/register_audio_components.h"
#include "framework/services/events/event_service.h"
#include "framework/services/events/fire_event.h"
#include "framework/services/flags/flag_listeners/button_flag_listener.h"
#include "framework/services/flags/flag_listeners/canvas_group_alpha_by_flags.h"
#include "framework/services/flags/flag_listeners/canvas_group_interaction_by_flags.h"
#include "framework/services/flags/flag_listeners/generic_flag_listener.h"
#include "framework/services/flags/flag_listeners/layer_flag_listener.h"
#include "framework/services/flags/flag_listeners/local_offset_flag_listener.h"
#include "framework/services/flags/flag_listeners/local_rotation_by_flags.h"
#include "framework/services/flags/flag_listeners/positioning_flag_listener.h"
#include "framework/services/flags/flag_raisers/raise_flag_while_alive.h"
#include "framework/services/flags/flag_raisers/raise_flag_while_enabled.h"
#include "framework/services/flags/flag_raisers/raise_flag_while_mouse_over.h"
#include "framework/services/flags/flag_raisers/toggle_flag_on_button_press.h"
#include "framework/services/flags/flag_service.h"
#include "framework/services/layering/auto_move_to_layer.h"
#include "framework/services/layering/layered_canvas.h"
#include "framework/services/layering/layering_service.h"
#include "framework/services/layering/ui_layer.h"
#include "framework/services/persistence/preferences_persistence_service.h"
#include "framework/services/popups/confirmation_popup.h"
#include "framework/services/popups/popup_close_button.h"
#include "framework/services/popups/popup_service.h"
#include "framework/services/service_manager.h"
#include "framework/services/social/register_social_components.h"
#include "framework/services/visual_effects/register_vfx_components.h"
#include "framework/tweens/tween_scripts/fade.h"
#include "framework/tweens/tween_scripts/punch.h"
#include "framework/tweens/tween_scripts/random_wobble.h"
#include "framework/tweens/tween_scripts/set_scale.h"
#include "framework/tweens/tween_scripts/spin.h"
#include "framework/tweens/tween_scripts/wobble.h"
#include "framework/utils/handhelds/haptic_feedback_trigger.h"
#include "framework/utils/handhelds/turn_device_hint.h"
#include "framework/utils/scripts/animator_bool_trigger.h"
#include "framework/utils/scripts/lock_transform_local_position.h"
#include "framework/utils/scripts/lock_transform_position.h"
#include "framework/utils/scripts/particle_triggers.h"
#include "framework/utils/scripts/self_destruct.h"
#include "framework/utils/scripts/simple_trigger.h"
#include "framework/utils/sort_groups/sorted_insert_element.h"
#include "framework/utils/sort_groups/sorted_insert_group.h"

namespace corvant::plinth {

namespace {
// Flag-driven components, popups and canvas layering.
void RegisterUiFrameworkComponents(engine::ComponentRegistry& registry) {
    using namespace services::flags::flag_listeners;
    using namespace services::flags::flag_raisers;
    using namespace services::layering;
    using namespace services::popups;
    auto& methods = engine::ComponentMethods::Global();
    registry.Register<ButtonFlagListener>();
    registry.Register<CanvasGroupAlphaByFlags>();
    registry.Register<CanvasGroupInteractionByFlags>();
    registry.Register<GenericFlagListener>();
    registry.Register<LayerFlagListener>();
    registry.Register<LocalOffsetFlagListener>();
    registry.Register<LocalRotationByFlags>();
    registry.Register<PositioningFlagListener>();
    registry.Register<RaiseFlagWhileAlive>();
    registry.Register<RaiseFlagWhileEnabled>();
    registry.Register<RaiseFlagWhileMouseOver>();
    registry.Register<ToggleFlagOnButtonPress>();
    methods.Register<ToggleFlagOnButtonPress>("Toggle", &ToggleFlagOnButtonPress::Toggle);
    methods.Register<ToggleFlagOnButtonPress>("SetOn", &ToggleFlagOnButtonPress::SetOn);
    methods.Register<ToggleFlagOnButtonPress>("SetOff", &ToggleFlagOnButtonPress::SetOff);
    registry.Register<LayeringService>();
    registry.Register<LayeredCanvas>();
    registry.Register<UILayer>();
    registry.Register<AutoMoveToLayer>();
    methods.Register<AutoMoveToLayer>("Move", &AutoMoveToLayer::Move);
    registry.Register<utils::sort_groups::SortedInsertGroup>();
    registry.Register<utils::sort_groups::SortedInsertElement>();
    registry.Register<PopupService>();
    registry.Register<PopupCloseButton>();
    registry.Register<ConfirmationPopup>();
    methods.Register<Popup>("Hide", &Popup::Hide);
}
}  // namespace

void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
    engine::RegisterEngineComponents(registry);
    registry.Register<services::ServiceManager>();
    services::audio::RegisterAudioComponents(registry);
    registry.Register<services::persistence::PreferencesPersistenceService>();
    registry.Register<services::flags::FlagService>();
    RegisterUiFrameworkComponents(registry);
    registry.Register<services::events::EventService>();
    registry.Register<services::events::FireEvent>();
    services::visual_effects::RegisterVfxComponents(registry);
    services::analytics::RegisterAnalyticsComponents(registry);
    services::ads::RegisterAdsComponents(registry);
    services::social::RegisterSocialComponents(registry);
    engine::ComponentMethods::Global().Register<services::events::FireEvent>(
        "Fire", &services::events::FireEvent::Fire);
    registry.Register<utils::handhelds::HapticFeedbackTrigger>();
    registry.Register<utils::handhelds::TurnDeviceHint>();
    engine::ComponentMethods::Global().Register<utils::handhelds::HapticFeedbackTrigger>(
        "Run", &utils::handhelds::HapticFeedbackTrigger::Run);
    registry.Register<utils::scripts::LockTransformPosition>();
    registry.Register<utils::scripts::LockTransformLocalPosition>();
    registry.Register<utils::scripts::SelfDestruct>();
    registry.Register<utils::scripts::SimpleTrigger>();
    registry.Register<utils::scripts::ParticleTriggers>();
    engine::ComponentMethods::Global().Register<utils::scripts::ParticleTriggers>(
        "StopEmmiting", &utils::scripts::ParticleTriggers::StopEmmiting);
    engine::ComponentMethods::Global().Register<utils::scripts::ParticleTriggers>(
        "ResetParticles", &utils::scripts::ParticleTriggers::ResetParticles);
    engine::ComponentMethods::Global().Register<utils::scripts::ParticleTriggers>(
        "AutoFindSystems", &utils::scripts::ParticleTriggers::AutoFindSystems);
    registry.Register<utils::scripts::AnimatorBoolTrigger>();
    engine::ComponentMethods::Global().Register<utils::scripts::AnimatorBoolTrigger>(
        "SetTrue", &utils::scripts::AnimatorBoolTrigger::SetTrue);
    engine::ComponentMethods::Global().Register<utils::scripts::AnimatorBoolTrigger>(
        "SetFalse", &utils::scripts::AnimatorBoolTrigger::SetFalse);
    engine::ComponentMethods::Global().Register<utils::scripts::SimpleTrigger>(
        "Fire", &utils::scripts::SimpleTrigger::Fire);
    {
        using namespace tweens::tween_scripts;
        auto& methods = engine::ComponentMethods::Global();
        registry.Register<Fade>();
        methods.Register<Fade>("Run", &Fade::Run);
        registry.Register<Punch>();
        methods.Register<Punch>("Run", &Punch::Run);
        registry.Register<SetScale>();
        methods.Register<SetScale>("Run", &SetScale::Run);
        registry.Register<Wobble>();
        methods.Register<Wobble>("Init", &Wobble::Init);
        methods.Register<Wobble>("ResetTween", &Wobble::ResetTween);
        methods.Register<Wobble>("Stop", &Wobble::Stop);
        registry.Register<RandomWobble>();
        methods.Register<RandomWobble>("Init", &RandomWobble::Init);
        methods.Register<RandomWobble>("ResetTween", &RandomWobble::ResetTween);
        methods.Register<RandomWobble>("Stop", &RandomWobble::Stop);
        registry.Register<Spin>();
        methods.Register<Spin>("Rotate", &Spin::Rotate);
    }
}

}  // namespace corvant::plinth
