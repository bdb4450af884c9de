#include "platform/headless/headless_platform.h"

#include "engine/core/engine.h"

namespace platform::headless {

std::optional<std::string> MemoryPreferencesStore::GetString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

HeadlessPlatform::HeadlessPlatform(std::unique_ptr<engine::PreferencesStore> store,
                                   std::unique_ptr<engine::LocalClock> clock, std::string dataFolder)
    : store_(store ? std::move(store) : std::make_unique<MemoryPreferencesStore>()),
      clock_(clock ? std::move(clock) : std::make_unique<engine::FakeClock>()),
      dataFolder_(std::move(dataFolder)) {}

void HeadlessPlatform::Run(engine::Engine& engine, int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine.Frame(dt);
}

}  // namespace platform::headless
