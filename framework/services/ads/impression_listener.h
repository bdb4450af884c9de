// ImpressionListener: the hook an ad-mediation client would call for each ad impression. No
// mediation client is in use, so listening does nothing.
#pragma once

#include <string_view>

#include "engine/core/function.h"

namespace corvant::plinth::services::ads {

class ImpressionListener {
  public:
    using ImpressionCallback = engine::Function<void(std::string_view impressionJson)>;
    static void ListenForImpressions(ImpressionCallback) {}
};

}  // namespace corvant::plinth::services::ads
