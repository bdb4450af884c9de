// CurrencyIndicator and HighScoreIndicator: texts that show the coin balance and the best distance,
// read from the metagame service when they start and again at every change.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace corvant::tessel::metagame {
class TesselMetagameService;
}

namespace corvant::tessel::ingame_scene::ui {

class CurrencyIndicator : public engine::Component {
  public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Show();

  private:
    engine::Ref<engine::Text> text_;
    engine::Ref<metagame::TesselMetagameService> metaGameService_;
    engine::EventToken token_;
};

class HighScoreIndicator : public engine::Component {
  public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Show();

  private:
    engine::Ref<engine::Text> text_;
    engine::Ref<metagame::TesselMetagameService> metaGameService_;
    engine::EventToken token_;
};

}  // namespace corvant::tessel::ingame_scene::ui
