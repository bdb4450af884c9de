// TesselSaver: the glue that writes currency and high-score changes announced by the metagame
// service into the save document, and makes it durable when a match is settled. It listens from
// Init until Cleanup (or its destruction).
#pragma once

#include <cstdint>

#include "engine/core/ref.h"

namespace corvant::tessel::metagame {
class TesselMetagameService;
class TesselMatch;
}  // namespace corvant::tessel::metagame
namespace corvant::tessel::save {
class TesselSaveService;
}

namespace corvant::tessel {

class TesselSaver {
  public:
    // Keeps both services and calls Init.
    TesselSaver(metagame::TesselMetagameService& metagameService,
                save::TesselSaveService& saveService);
    ~TesselSaver() { Cleanup(); }
    TesselSaver(const TesselSaver&) = delete;
    TesselSaver& operator=(const TesselSaver&) = delete;

    void Init();
    void Cleanup();

    // The new total goes to the save; the change itself is not needed.
    void OnCoinsChanged(int32_t result, int32_t delta);
    void OnHighScoreUpdated(int32_t score);
    void OnMatchSettled(metagame::TesselMatch& match);

  private:
    engine::Ref<metagame::TesselMetagameService> metagameService_;
    engine::Ref<save::TesselSaveService> saveService_;
    bool listening_ = false;
};

}  // namespace corvant::tessel
