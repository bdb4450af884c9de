/*
 * Hands the wired event to a routine that invokes it once the delay is over.
 */
#include "framework/utils/scripts/simple_trigger.h"

#include "framework/utils/extensions/routine_extensions.h"

namespace corvant::plinth::utils::scripts {

void SimpleTrigger::Describe(engine::Fields& f) {
    f("autoFire", autoFire);
    f("delay", delay);
    f("trigger", trigger);
}

void SimpleTrigger::Start() {
    if (autoFire) Fire();
}

void SimpleTrigger::Fire() {
    // Each call asks for its own wait; none is remembered here.
    extensions::RoutineExtensions::WaitThenDo(*this, delay, [this] { trigger.Invoke(); });
}

}  // namespace corvant::plinth::utils::scripts
