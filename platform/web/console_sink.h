// ConsoleSink: the engine log in the browser's console (warnings as console.warn, errors as
// console.error, and info as console.log only with "?debug" in the page's address, since some
// info lines come every frame), and a count of each level for the debug hook.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/core/log.h"

namespace platform::web {

class ConsoleSink final : public engine::LogSink {
  public:
    // Installs itself for its lifetime.
    ConsoleSink();
    ~ConsoleSink() override;
    ConsoleSink(const ConsoleSink&) = delete;
    ConsoleSink& operator=(const ConsoleSink&) = delete;

    void Write(engine::LogLevel level, std::string_view text) override;
    std::size_t Count(engine::LogLevel level) const { return counts_[static_cast<std::size_t>(level)]; }

  private:
    std::array<std::size_t, 3> counts_{};
    std::string line_;
    bool showInfo_;
};

}  // namespace platform::web
