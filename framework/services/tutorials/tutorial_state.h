// TutorialState: where a tutorial segment is in its life. A segment in Done or Canceled never
// runs again.
#pragma once

#include <cstdint>

namespace corvant::plinth::services::tutorials {

enum class TutorialState : int32_t { Idle = 0, Enqueued = 1, Running = 2, Done = 3, Canceled = 4 };

}  // namespace corvant::plinth::services::tutorials
