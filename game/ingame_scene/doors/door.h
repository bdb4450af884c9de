// Door: the door in the gap of a room's top wall. Its label counts the pieces still needed, or the
// carried ones against the requirement ("2/3") while the character brings pieces to it; while
// the character is in its room it watches the carried count and, the first time the count reaches
// the requirement, raises OnCollectedEnough. The character consumes pieces into it (ShowConsume)
// and then opens it: the indicators fade, the hazards of its hierarchy switch off their hit
// volumes and move away, the callback runs, and the door switches itself off 1.5 s later.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/scene_event.h"
#include "engine/core/component.h"
#include "engine/core/function.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text_mesh.h"

namespace corvant::tessel::ingame_scene::player_module {
class Player;
}
namespace corvant::tessel::ingame_scene::hazards {
class Hazard;
}

namespace corvant::tessel::ingame_scene::doors {

class Door : public engine::Component {
  public:
    // How long the indicators take to fade and the hazards to move away, each.
    static constexpr float kFadeDuration = 0.3f;
    // How long after the opening sequence the door switches itself off.
    static constexpr float kDeactivateDelay = 1.5f;

    engine::Ref<engine::TextMesh> text;           // the label
    engine::Ref<engine::CanvasGroup> indicators;  // faded out when the door opens
    engine::SceneEvent OnCollectedEnough;         // once, when enough pieces are carried
    engine::SceneEvent OpenSequenceStart;         // the character begins to open the door
    engine::SceneEvent WallOpenStart;             // Open has started
    engine::SceneEvent OpenSequenceEnd;           // the opening sequence has finished

    void Describe(engine::Fields& f) override;

    // Called by the room builder once the door is placed: stores the requirement, takes the
    // player of the active in-game scene and the active hazards of the door's hierarchy, and
    // shows the requirement on the label.
    void Init(int32_t requirement);

    // Called by the room spawner when the character enters and leaves the door's room.
    void OnPlayerEnteredRoom();
    void OnPlayerLeftRoom();

    // Called by the character: the opening begins; one piece has been consumed into the door;
    // the consumption has ended and the door opens, calling `callback` when it is done.
    void OnOpenStart();
    void ShowConsume();
    void Open(engine::Function<void()> callback);

    bool opened() const { return opened_; }
    int32_t Requirement() const { return requirement_; }
    int32_t receivedItems() const { return receivedItems_; }
    bool collectedEnough() const { return collectedEnough_; }
    player_module::Player* player() const { return player_; }
    const std::vector<engine::Ref<hazards::Hazard>>& hazards() const { return hazards_; }

  private:
    void UpdateText();
    void OnPieceCountChanged(int32_t endValue, int32_t delta);
    void CheckForEnough(int32_t pieceCount);
    void OnSequenceComplete();

    int32_t receivedItems_ = 0;
    player_module::Player* player_ = nullptr;
    std::vector<engine::Ref<hazards::Hazard>> hazards_;
    int32_t requirement_ = 3;
    bool collectedEnough_ = false;
    bool opened_ = false;
    bool opening_ = false;
    bool watching_ = false;
    engine::Function<void()> openCallback_;
};

}  // namespace corvant::tessel::ingame_scene::doors
