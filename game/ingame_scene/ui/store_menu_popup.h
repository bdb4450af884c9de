// StoreMenuPopup: the store screen. It lists every skin of the store as a skin button, slides its
// window in from the closed position when it starts and out again when asked to close, then hides.
// "ui-store-open" is raised from the start of the opening slide to the start of the closing one,
// "ui-store-open-animating" while the opening slide runs.
#pragma once

#include <cstddef>

#include "engine/assets/asset_database.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "framework/services/popups/popup.h"

namespace corvant::plinth::services::flags {
class FlagService;
}
namespace corvant::tessel::store {
class TesselStoreService;
}

namespace corvant::tessel::ingame_scene::ui {

class StoreMenuPopup : public plinth::services::popups::Popup {
  public:
    static constexpr float kSlideDuration = 0.3f;

    engine::TemplateRef skinButtonPrototype;
    engine::Ref<engine::SceneObject> Window;
    engine::Ref<engine::SceneObject> Content;
    engine::Ref<engine::SceneObject> ClosedPosRef;

    void Describe(engine::Fields& f) override;
    void Verify() override {}
    void Start() override { StartOpening(); }
    // A screen taken away without closing (its layer destroyed, the run ending) gives its flags up.
    void OnDestroy() override;

    void StartOpening();
    // Bound by designers to the close control; a second request while closing is ignored.
    void StartClosing();

    std::size_t SkinButtonCount() const { return skinButtonCount_; }
    bool closing() const { return closing_; }

  protected:
    void OnInit() override;
    void OnBeforeHide() override {}

  private:
    void OnOpened();
    void OnClosed() { Hide(); }
    engine::SceneObject& Require(const engine::Ref<engine::SceneObject>& ref,
                                 const char* name) const;
    void Raise(const char* flag);
    void Lower(const char* flag);

    engine::Ref<plinth::services::flags::FlagService> flagService_;
    engine::Ref<store::TesselStoreService> storeService_;
    engine::Tween slide_;
    std::size_t skinButtonCount_ = 0;
    bool closing_ = false;
};

}  // namespace corvant::tessel::ingame_scene::ui
