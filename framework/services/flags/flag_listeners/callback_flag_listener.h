// CallbackFlagListener: a flag listener for code, over a set of flags with no inverted ones,
// listening at once and calling back only on later switches.
#pragma once

#include <string>
#include <vector>

#include "framework/services/flags/internal/flag_listener.h"

namespace corvant::plinth::services::flags::flag_listeners {

class CallbackFlagListener : public internal::FlagListener {
  public:
    CallbackFlagListener(Callback raisedCallback, Callback loweredCallback,
                         std::vector<std::string> flagIds)
        : FlagListener(std::move(raisedCallback), std::move(loweredCallback), std::move(flagIds),
                       {}, true, false) {}
};

}  // namespace corvant::plinth::services::flags::flag_listeners
