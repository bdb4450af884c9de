/*
 * Keeps one table entry per popup class and moves it between inactive and active. At spawn each
 * template is probed for its class and layer ids; SpawnOrGetPopup then runs ShownInstance,
 * CreateInstance, the caller's preparation, Init and OnPopupSpawned in that order. HidePopup runs
 * the popup's hiding through its handle, after which OnPopupHidden lowers the flags and frees the
 * entry. The table is keyed by exact dynamic class, so a popup's own Hide and the typed calls
 * reach the same entry.
 */
#include "framework/services/popups/popup_service.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/format.h"
#include "engine/core/requirements.h"
#include "engine/core/scope_exit.h"
#include "framework/services/flags/flag_service.h"
#include "framework/services/layering/layering_service.h"
#include "framework/services/layering/ui_layer.h"
#include "framework/services/service_manager.h"

namespace corvant::plinth::services::popups {

void PopupService::Describe(engine::Fields& f) {
    f.Required("database", database_);
}

// Supplies both services up front; without this call, Flags and Layering look them up on first
// use.
void PopupService::Prepare(flags::FlagService& flagService,
                           layering::LayeringService& layeringService) {
    flagService_ = &flagService;
    layeringService_ = &layeringService;
}

void PopupService::OnSpawned() {
    PreparePopupsFromDatabase();
}

void PopupService::PreparePopupsFromDatabase() {
    entries_.clear();
    if (!database_) engine::ThrowMissing(*this, "its database");
    for (const engine::TemplateRef& prototype : database_->AllItems()) {
        if (!prototype)
            throw engine::InvalidOperationError(database_->assetPath() +
                                                ": the popup list holds an empty template");
        // A switched-off copy tells the popup's exact class and settings; none of its code runs.
        engine::SceneObject* probe =
            engine::Instantiate(*prototype, &sceneObject(), {.inactive = true});
        Popup* popup = probe->GetComponent<Popup>();
        Entry entry;
        entry.prototype = prototype;
        // std::type_index has no default constructor, so void stands in until a Popup is found.
        std::type_index type = typeid(void);
        if (popup) {
            type = typeid(*popup);
            entry.canvasID = popup->CanvasID();
            entry.layerID = popup->LayerID();
        }
        // Class and ids are copied out above because the probe's popup dies here; afterwards the
        // pointer is only tested for null. Destroying before that test means a template without a
        // Popup leaves no probe behind when it throws.
        probe->engine().DestroyImmediate(probe);
        if (!popup)
            throw engine::InvalidOperationError(database_->assetPath() + ": template " +
                                                prototype.path() + " has no Popup on its root");
        // emplace refuses a class that is already in the table, which is how a second template for
        // it is detected.
        if (!entries_.emplace(type, std::move(entry)).second)
            throw engine::DuplicateKeyError(database_->assetPath() + ": two templates of popup " +
                                            engine::ComponentRegistry::NameOf(type) +
                                            " (the second is " + prototype.path() + ")");
    }
}

PopupService::Entry& PopupService::EntryOf(std::type_index popupClass) {
    auto it = entries_.find(popupClass);
    if (it == entries_.end())
        throw engine::KeyNotFoundError("the popup database holds no template of popup " +
                                       engine::ComponentRegistry::NameOf(popupClass));
    return it->second;
}

bool PopupService::IsShown(std::type_index popupClass) const {
    auto it = entries_.find(popupClass);
    // Searches the map directly instead of using EntryOf, so a class without a template gives
    // false rather than an error.
    return it != entries_.end() && it->second.state == State::Active;
}

layering::UILayer& PopupService::ParentFor(const Entry& entry, std::type_index popupClass) {
    // With both ids empty this asks for the default canvas's default layer. An unknown canvas id
    // throws inside the call; the null case below is a missing default layer.
    layering::UILayer* layer = Layering().GetLayer(entry.canvasID, entry.layerID);
    if (!layer)
        throw engine::KeyNotFoundError(
            engine::Format("popup {0} names no layer, and canvas '{1}' has no default layer",
                           engine::ComponentRegistry::NameOf(popupClass), entry.canvasID));
    return *layer;
}

Popup* PopupService::ShownInstance(Entry& entry) {
    if (entry.state != State::Active) return nullptr;
    Popup* p = entry.instance.Get();
    if (p && !p->sceneObject().destroyQueued()) return p;
    // While hiding is under way, a request for this class gets the outgoing instance rather than a
    // second one being built.
    if (entry.hiding) return p;  // hidden right now: the instance until the end of the frame
    // Destroyed by someone else: it is no longer shown, and what it held is let go.
    OnPopupHidden(entry);
    return nullptr;
}

Popup& PopupService::CreateInstance(Entry& entry, std::type_index popupClass) {
    // The layer is resolved before anything is instantiated, so a bad canvas or layer id leaves no
    // object to clean up.
    layering::UILayer& layer = ParentFor(entry, popupClass);
    engine::SceneObject* obj = engine::Instantiate(*entry.prototype, &layer.sceneObject());
    Popup* popup = nullptr;
    for (std::size_t i = 0; i < obj->ComponentCount() && !popup; ++i) {
        auto* candidate = dynamic_cast<Popup*>(obj->GetComponentAt(i));
        // The class must match exactly: a component derived from the requested popup class passes
        // the cast but not this comparison.
        if (candidate && std::type_index(typeid(*candidate)) == popupClass) popup = candidate;
    }
    if (!popup) {
        engine::Destroy(obj);
        throw engine::InvalidOperationError("template " + entry.prototype.path() +
                                            " no longer builds popup " +
                                            engine::ComponentRegistry::NameOf(popupClass));
    }
    // Marked active before the caller's preparation and Init run, so a nested request for the same
    // class from either returns this instance.
    entry.state = State::Active;
    entry.instance = popup;
    return *popup;
}

// No flags need lowering here, since OnPopupSpawned raises them only after Init has succeeded.
void PopupService::Discard(Entry& entry, Popup& popup) {
    // A popup whose preparation or initialisation failed is not shown.
    entry.state = State::Inactive;
    engine::Destroy(&popup.sceneObject());
}

void PopupService::OnPopupSpawned(Entry& entry, Popup& popup) {
    entry.owner.emplace(static_cast<const engine::Object*>(&popup));
    // With fadesBG true and blocksInput false, only "FaderPopup" is raised now and only that flag
    // is lowered on hiding, even if the popup's settings change meanwhile.
    entry.raisedFader = popup.FadesBG();
    entry.raisedBlocker = popup.BlocksInput();
    if (entry.raisedFader) Flags().SetFlagToRaisedBy(FaderPopupFlag, *entry.owner);
    if (entry.raisedBlocker) Flags().SetFlagToRaisedBy(BlockerPopupFlag, *entry.owner);
}

void PopupService::HidePopup(std::type_index popupClass) {
    // A class with no template throws even when hiding; only a known class that is not shown is
    // ignored.
    Entry& entry = EntryOf(popupClass);
    if (entry.state != State::Active || entry.hiding) return;
    Popup* popup = entry.instance.Get();
    // The object is already gone or going, so the popup's hook and OnHidden subscribers are not
    // run; only the entry and flags are settled.
    if (!popup || popup->sceneObject().destroyQueued()) {
        OnPopupHidden(entry);
        return;
    }
    // The flags are lowered and the entry let go even when a hook or subscriber fails; a hide
    // asked for meanwhile (by a subscriber, or by a flag listener) is ignored.
    entry.hiding = true;
    // Runs on leaving the function, after OnPopupHidden, so listeners called while the flags are
    // lowered still find the entry hiding.
    engine::ScopeExit clear([&entry] { entry.hiding = false; });
    try {
        entry.instanceHandle.HidePopup();
    } catch (...) {
        OnPopupHidden(entry);
        throw;
    }
    OnPopupHidden(entry);
}

void PopupService::OnPopupHidden(Entry& entry) {
    struct Deactivate {
        Entry& entry;
        // As a destructor this runs after the flag calls, which still need the owner, and also
        // when one of them throws.
        ~Deactivate() {
            entry.state = State::Inactive;
            entry.owner.reset();
        }
    } deactivate{entry};
    // The marks are cleared as they are read. The owner is dereferenced only for a mark that was
    // set, and OnPopupSpawned fills the owner before setting either.
    const bool fader = std::exchange(entry.raisedFader, false);
    const bool blocker = std::exchange(entry.raisedBlocker, false);
    if (fader) Flags().SetFlagToLoweredBy(FaderPopupFlag, *entry.owner);
    if (blocker) Flags().SetFlagToLoweredBy(BlockerPopupFlag, *entry.owner);
}

flags::FlagService& PopupService::Flags() {
    if (!flagService_) flagService_ = &ServiceManager::Require<flags::FlagService>(*this);
    return *flagService_;
}

layering::LayeringService& PopupService::Layering() {
    if (!layeringService_)
        layeringService_ = &ServiceManager::Require<layering::LayeringService>(*this);
    return *layeringService_;
}

}  // namespace corvant::plinth::services::popups
