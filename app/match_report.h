// MatchReport: watches the game during a headless run and records every match: its score,
// pieces, super pieces, rooms passed, what ended it and whether it set a new high score.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"

namespace engine {
class Engine;
}
namespace corvant::tessel::ingame_scene {
class TesselIngameScene;
}
namespace corvant::tessel::metagame {
class TesselMetagameService;
class TesselMatch;
}  // namespace corvant::tessel::metagame

namespace tessel_app {

struct MatchRecord {
    bool completed = false;
    int32_t score = 0;
    int32_t pieces = 0;
    int32_t superPieces = 0;  // coins paid at once while the match ran
    int32_t roomsPassed = 0;
    bool newHighScore = false;
    std::string causeOfDeath;
};

class MatchReport final : public engine::EngineSystem {
  public:
    int Priority() const override { return 1000; }
    void EndOfFrame() override;

    const std::vector<MatchRecord>& matches() const { return matches_; }
    // The flags raised now, and the stored save document (empty when none).
    static std::vector<std::string> RaisedFlags();
    static std::string SaveDocument(engine::Engine& engine);

  private:
    void Attach(corvant::tessel::metagame::TesselMetagameService& meta);
    MatchRecord* Current();

    std::vector<MatchRecord> matches_;
    engine::Ref<corvant::tessel::metagame::TesselMetagameService> meta_;
    engine::Ref<corvant::tessel::ingame_scene::TesselIngameScene> scene_;
    corvant::tessel::metagame::TesselMatch* completedMatch_ = nullptr;
    bool running_ = false;
};

}  // namespace tessel_app
