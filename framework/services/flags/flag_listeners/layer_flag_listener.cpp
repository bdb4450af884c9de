/*
 * Re-parents a scene object as a designer's setup describes. Init records the layering service and
 * the starting parent, and each reaction then passes the component to a Setup's ApplyTo, which
 * picks the move by target type and throws when something that move needs is absent.
 */
#include "framework/services/flags/flag_listeners/layer_flag_listener.h"

#include "engine/assets/fields.h"
#include "engine/core/errors.h"
#include "engine/core/scene_object.h"
#include "framework/services/layering/layering_extensions.h"
#include "framework/services/layering/layering_service.h"
#include "framework/services/service_manager.h"

namespace corvant::plinth::services::flags::flag_listeners {

void LayerFlagListener::Setup::Describe(engine::Fields& f) {
    f.Enum("TargetType", TargetType, {{"Layer", 0}, {"Transform", 1}, {"OriginalParent", 2}});
    f("TransformTarget", TransformTarget);
    f("LayerCanvasID", LayerCanvasID);
    f("LayerID", LayerID);
}

void LayerFlagListener::Describe(engine::Fields& f) {
    FlagListenerBehaviour::Describe(f);
    f("raisedSetup", raisedSetup);
    f("loweredSetup", loweredSetup);
}

void LayerFlagListener::Init() {
    // The result is tested only in ApplyTo's Layer case, the one move that uses it.
    layeringService_ = ServiceManager::Get<layering::LayeringService>();
    // Read in Init because Start applies the current state right after it, and that first reaction
    // may already change the parent.
    originalParent_ = sceneObject().parent();
}

void LayerFlagListener::Setup::ApplyTo(LayerFlagListener& listener) const {
    engine::SceneObject& obj = listener.sceneObject();
    switch (TargetType) {
        case Target::Layer: {
            auto* service = listener.layeringService_.Get();
            if (!service)
                throw engine::InvalidOperationError("LayerFlagListener on '" + obj.name() +
                                                    "': the layering service has not been started");
            layering::LayeringExtensions::MoveToLayer(obj,
                                                      service->GetLayer(LayerCanvasID, LayerID));
            return;
        }
        case Target::Transform:
            if (!obj.parent() || !TransformTarget)
                throw engine::InvalidOperationError(
                    "LayerFlagListener on '" + obj.name() +
                    "': moving its parent needs a parent and a TransformTarget");
            // The parent is what moves, so the object's siblings go with it and the object itself
            // stays under the same parent.
            obj.parent()->SetParent(TransformTarget.Get(), true);
            return;
        case Target::OriginalParent:
            // An object that started without a parent has a null originalParent_, which is passed
            // on as it is.
            obj.SetParent(listener.originalParent_.Get(), true);
            return;
    }
    // Each case above returns or throws, so only a number outside the enum, such as 3, gets here.
    throw engine::NotImplementedError("LayerFlagListener on '" + obj.name() + "': target type " +
                                      std::to_string(static_cast<int>(TargetType)));
}

}  // namespace corvant::plinth::services::flags::flag_listeners
