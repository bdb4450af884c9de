// StartGameButton: a button that turns the character (Up by default), which asks for the match
// to start just as the first swipe does.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "grids/direction.h"

namespace corvant::tessel::ingame_scene::ui {

class StartGameButton : public engine::Component {
  public:
    grids::Direction dir = grids::Direction::Up;

    void Describe(engine::Fields& f) override;
    void Start() override;
    void OnClick();

  private:
    engine::Ref<engine::Button> btn_;
};

}  // namespace corvant::tessel::ingame_scene::ui
