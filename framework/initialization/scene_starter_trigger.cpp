#include "framework/initialization/scene_starter_trigger.h"

#include "engine/assets/fields.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"

namespace corvant::plinth::initialization {

void SceneStarterTrigger::Describe(engine::Fields& f) {
    f.Required("starter", starter);
}

void SceneStarterTrigger::Start() {
    engine::Require(*this, starter.Get(), "its starter").BeginStartupSequence();
}

}  // namespace corvant::plinth::initialization
