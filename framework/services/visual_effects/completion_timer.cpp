/*
 * Ties a wait to the effect on the same object: Awake finds it, Start begins the wait if autoRun
 * is set, and Run completes the effect when the time is up.
 */
#include "framework/services/visual_effects/completion_timer.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"

namespace corvant::plinth::services::visual_effects {

void CompletionTimer::Describe(engine::Fields& f) {
    if (f.Enter("time", false)) {
        f.Visit(time);
        // Written as a negation so that NaN, for which time >= 0 is false, is refused too.
        if (f.loading() && !(time >= 0)) f.Fail("expected a time of 0 seconds or more");
        f.Leave();
    }
    f("autoRun", autoRun);
}

void CompletionTimer::Awake() {
    fx = &engine::RequireSibling<VisualEffectBase>(*this);
}

void CompletionTimer::Start() {
    if (autoRun) Run();
}

void CompletionTimer::Run() {
    sceneObject().engine().routines().WaitThenDo(*this, time, [this] {
        if (VisualEffectBase* effect = fx.Get()) effect->Complete();
    });
}

}  // namespace corvant::plinth::services::visual_effects
