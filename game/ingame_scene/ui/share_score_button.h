// ShareScoreButton: a button on the result screen that shares the match's distance through the
// social controller ("I climbed 57m in Tessel"): the system's share sheet where there is one,
// else the clipboard, as the social client and the platform decide.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace corvant::tessel::ingame_scene::ui {

class ShareScoreButton : public engine::Component {
  public:
    // "{0}" is the score in whole metres.
    std::string message = "I climbed {0}m in Tessel";

    void Describe(engine::Fields& f) override;
    void Start() override;
    void OnClick();

  private:
    engine::Ref<engine::Button> btn_;
};

}  // namespace corvant::tessel::ingame_scene::ui
