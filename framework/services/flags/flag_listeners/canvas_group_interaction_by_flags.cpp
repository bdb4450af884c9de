#include "framework/services/flags/flag_listeners/canvas_group_interaction_by_flags.h"

#include "engine/assets/fields.h"
#include "engine/core/errors.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace corvant::plinth::services::flags::flag_listeners {

void CanvasGroupInteractionByFlags::Describe(engine::Fields& f) {
    FlagListenerBehaviour::Describe(f);
    f.Enum("mode", mode, {{"InteractableWhileRaised", 0}, {"InteractableWhileLowered", 1}});
}

void CanvasGroupInteractionByFlags::Awake() {
    cg_ = GetComponent<engine::CanvasGroup>();
}

void CanvasGroupInteractionByFlags::Apply(bool raised) {
    bool interactable;
    switch (mode) {
        case Mode::InteractableWhileRaised:
            interactable = raised;
            break;
        case Mode::InteractableWhileLowered:
            interactable = !raised;
            break;
        default:
            throw engine::NotImplementedError("CanvasGroupInteractionByFlags on '" +
                                              sceneObject().name() + "': mode " +
                                              std::to_string(static_cast<int>(mode)));
    }
    engine::Require(*this, cg_.Get(), "a CanvasGroup on its object").SetInteractable(interactable);
}

}  // namespace corvant::plinth::services::flags::flag_listeners
