// SaveReplayButton: the result screen's "save replay", on an object that holds the button. The
// button is shown only where the platform can hand the player the replay of the match that
// ended last (the browser downloads it; natively every match's replay is a file in the data
// folder already), and a press asks the platform to. Whether it is shown is settled when the
// result screen is built, so a replay recorded where it was shows it when played anywhere.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace corvant::tessel::ingame_scene::ui {

class SaveReplayButton : public engine::Component {
  public:
    engine::Ref<engine::Button> button;

    void Describe(engine::Fields& f) override;
    void Awake() override;
    void Start() override;
    void OnClick();
};

}  // namespace corvant::tessel::ingame_scene::ui
