/*
 * Reads a designer's RunEffect action and plays the effect through VfxService. Describe notes
 * which optional objects were named, and Run relies on those notes to choose between skipping the
 * effect, placing it and using the defaults.
 */
#include "framework/services/visual_effects/helpers/run_effect_action.h"

#include <optional>

#include "engine/assets/fields.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "framework/services/service_manager.h"
#include "framework/services/visual_effects/vfx_service.h"

namespace corvant::plinth::services::visual_effects::helpers {

void RunEffectAction::Describe(engine::Fields& f) {
    f.Required("id", id);
    if (f.loading() && id.empty()) f.Fail("expected the id of an effect");
    // Whether the designer named the objects, so that a named object that is gone later is told
    // apart from one that was never named.
    if (f.Enter("at", false)) {
        f.Visit(at);
        f.Leave();
        // Set only while loading, so describing the action at other times never marks an object as
        // named.
        if (f.loading()) hasAt_ = true;
    }
    if (f.Enter("parent", false)) {
        f.Visit(parent);
        f.Leave();
        if (f.loading()) hasParent_ = true;
    }
}

void RunEffectAction::Run() {
    ServiceManager* registry = ServiceManager::Instance();
    VfxService* vfx = registry ? registry->GetService<VfxService>() : nullptr;
    if (!vfx)
        throw engine::InvalidOperationError("RunEffect '" + id +
                                            "': the effect service is not running");
    // A field that was never named passes this test; a named one whose Ref is now empty stops the
    // effect, so at is not null where its position is read below.
    if ((hasAt_ && !at) || (hasParent_ && !parent)) {
        engine::Log::Warning("RunEffect '{0}': the object it names is gone", id);
        return;
    }
    std::optional<engine::Vec3> position;
    if (hasAt_) position = at->position();
    vfx->RunById(id, hasParent_ ? parent.Get() : &vfx->sceneObject(), position);
}

}  // namespace corvant::plinth::services::visual_effects::helpers
