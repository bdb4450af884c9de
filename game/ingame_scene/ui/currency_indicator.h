// CurrencyIndicator and HighScoreIndicator: texts that show the coin balance and the best distance,
// read from the metagame service when they start and again at every change; `Increased` fires
// when the number shown goes up (designers hang a punch of the counter on it).
#pragma once

#include <cstdint>

#include "engine/assets/scene_event.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace corvant::tessel::metagame {
class TesselMetagameService;
}

namespace corvant::tessel::ingame_scene::ui {

// A text showing one number of the metagame service, kept up to date by one of its events.
class MetagameValueIndicator : public engine::Component {
  public:
    engine::SceneEvent Increased;

    void Describe(engine::Fields& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Show();

  protected:
    virtual int32_t Read(const metagame::TesselMetagameService& meta) const = 0;
    virtual engine::EventToken Subscribe(metagame::TesselMetagameService& meta) = 0;
    virtual void Unsubscribe(metagame::TesselMetagameService& meta, engine::EventToken token) = 0;

  private:
    engine::Ref<engine::Text> text_;
    engine::Ref<metagame::TesselMetagameService> metaGameService_;
    engine::EventToken token_;
    bool shown_ = false;
    int32_t value_ = 0;
};

class CurrencyIndicator : public MetagameValueIndicator {
  protected:
    int32_t Read(const metagame::TesselMetagameService& meta) const override;
    engine::EventToken Subscribe(metagame::TesselMetagameService& meta) override;
    void Unsubscribe(metagame::TesselMetagameService& meta, engine::EventToken token) override;
};

class HighScoreIndicator : public MetagameValueIndicator {
  protected:
    int32_t Read(const metagame::TesselMetagameService& meta) const override;
    engine::EventToken Subscribe(metagame::TesselMetagameService& meta) override;
    void Unsubscribe(metagame::TesselMetagameService& meta, engine::EventToken token) override;
};

}  // namespace corvant::tessel::ingame_scene::ui
