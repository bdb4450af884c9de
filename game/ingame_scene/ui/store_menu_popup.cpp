/*
 * Fills the store window with one button per skin and slides it in and out, telling the rest of
 * the game through two flags. The open flag is up from the start of opening to the start of
 * closing; the animating flag covers only the opening slide. Both slides share one tween handle,
 * so closing can cut an unfinished opening short.
 */
#include "game/ingame_scene/ui/store_menu_popup.h"

#include "engine/assets/fields.h"
#include "engine/core/requirements.h"
#include "engine/tween/tweens.h"
#include "framework/services/flags/flag_service.h"
#include "framework/services/service_manager.h"
#include "framework/utils/extensions/instantiate_configured.h"
#include "game/flag_ids.h"
#include "game/ingame_scene/ui/skin_button.h"
#include "game/store/tessel_store_service.h"

namespace corvant::tessel::ingame_scene::ui {

using plinth::services::ServiceManager;

void StoreMenuPopup::Describe(engine::Fields& f) {
    Popup::Describe(f);
    f.Required("skinButtonPrototype", skinButtonPrototype);
    f.Required("Window", Window);
    f.Required("Content", Content);
    f.Required("ClosedPosRef", ClosedPosRef);
}

engine::SceneObject& StoreMenuPopup::Require(const engine::Ref<engine::SceneObject>& ref,
                                             const char* name) const {
    return engine::Require(*this, ref.Get(), std::string("its ") + name);
}

void StoreMenuPopup::OnInit() {
    flagService_ = &ServiceManager::Require<plinth::services::flags::FlagService>(*this);
    storeService_ = &ServiceManager::Require<store::TesselStoreService>(*this);
    // Checked before the loop, which dereferences the prototype for each skin.
    if (!skinButtonPrototype) engine::ThrowMissing(*this, "its skinButtonPrototype");
    engine::SceneObject& content = Require(Content, "Content");
    for (const auto& item : storeService_->AllUnlockables()) {
        auto* skin = dynamic_cast<store::unlockables::UnlockableSkin*>(item.get());
        // The store may list other kinds of unlockable; they get no button and are not counted.
        if (!skin) continue;
        // Prepare runs as the configuring step, so each button has its skin before its object is
        // switched on.
        plinth::utils::extensions::InstantiateConfigured<SkinButton>(
            *skinButtonPrototype, &content, [skin](SkinButton& button) { button.Prepare(*skin); });
        ++skinButtonCount_;
    }
}

// The flag is raised in this popup's name, and Lower must pass the same owner to take it back.
void StoreMenuPopup::Raise(const char* flag) {
    if (auto* flags = flagService_.Get()) flags->SetFlagToRaisedBy(flag, this);
}

void StoreMenuPopup::Lower(const char* flag) {
    if (auto* flags = flagService_.Get()) flags->SetFlagToLoweredBy(flag, this);
}

void StoreMenuPopup::StartOpening() {
    engine::SceneObject& window = Require(Window, "Window");
    // Both ends of this slide are local positions, so the reference object should share the
    // window's parent. The window's own placement in the scene is the open position: it is read as
    // the target before the slide starts from the closed one.
    const engine::Vec3 closed = Require(ClosedPosRef, "ClosedPosRef").localPosition();
    slide_ = engine::Tweens::LocalMove(window, window.localPosition(), kSlideDuration)
                 .From(closed)
                 .SetLink(this)
                 .OnComplete([this] { OnOpened(); });
    Raise(FlagIds::UiStoreOpen);
    Raise(FlagIds::UiStoreOpenAnimating);
}

void StoreMenuPopup::OnOpened() {
    Lower(FlagIds::UiStoreOpenAnimating);
}

void StoreMenuPopup::StartClosing() {
    // A second call returns at once, so the closing slide is not restarted and OnClosed is not
    // scheduled twice.
    if (closing_) return;
    closing_ = true;
    // Closing in the middle of the opening slide takes over from where the window stands.
    slide_.Kill();
    Lower(FlagIds::UiStoreOpen);
    // Killing the opening slide may mean OnOpened never runs, so the animating flag is lowered
    // here as well.
    Lower(FlagIds::UiStoreOpenAnimating);
    engine::SceneObject& window = Require(Window, "Window");
    slide_ = engine::Tweens::Move(window, Require(ClosedPosRef, "ClosedPosRef").position(),
                                  kSlideDuration)
                 .SetLink(this)
                 .OnComplete([this] { OnClosed(); });
}

// Covers a popup destroyed without having been closed, whose flags would otherwise stay raised;
// after a normal close this merely repeats the lowering.
void StoreMenuPopup::OnDestroy() {
    Lower(FlagIds::UiStoreOpen);
    Lower(FlagIds::UiStoreOpenAnimating);
}

}  // namespace corvant::tessel::ingame_scene::ui
