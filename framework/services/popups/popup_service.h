// PopupService: shows and hides the popups of its table, at most one instance per popup class.
// Showing builds a fresh instance from the class's template on the layer the popup names,
// lets the caller prepare it (onSpawned, before the popup's own OnInit), initialises it and raises
// "FaderPopup" / "BlockerPopup" on its behalf when it fades or blocks; asking again while it is
// shown returns the same instance. Hiding runs the popup's hiding and lowers its flags. Hiding a
// class that is not shown is ignored.
#pragma once

#include <optional>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/assets/asset_database.h"
#include "engine/core/errors.h"
#include "engine/core/function.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/services/flags/internal/flag.h"
#include "framework/services/popups/popup.h"
#include "framework/services/popups/popup_db.h"
#include "framework/services/service.h"

namespace corvant::plinth::services::flags {
class FlagService;
}
namespace corvant::plinth::services::layering {
class LayeringService;
class UILayer;
}  // namespace corvant::plinth::services::layering

namespace corvant::plinth::services::popups {

class PopupService : public Service {
  public:
    static constexpr std::string_view BlockerPopupFlag = "BlockerPopup";
    static constexpr std::string_view FaderPopupFlag = "FaderPopup";

    enum class State : int32_t { Inactive = 0, Active = 1 };

    struct Entry {
        engine::TemplateRef prototype;
        // Of the instance created last; stays set after it is hidden.
        Popup::Handle instanceHandle;
        // The instance being shown, from the moment it is built.
        engine::Ref<Popup> instance;
        State state = State::Inactive;
        // Read from the template when the table is built.
        std::string canvasID, layerID;
        // What the shown instance raised, and as which owner, so that exactly that is lowered
        // even once the instance is gone.
        std::optional<flags::FlagOwner> owner;
        bool raisedFader = false, raisedBlocker = false;
        bool hiding = false;
    };

    void Describe(engine::Fields& f) override;
    void Verify() override {}

    void Prepare(flags::FlagService& flagService, layering::LayeringService& layeringService);

    // Shows the popup of class T, or returns the one already shown (then onSpawned is not
    // called). A class without a template is a key-not-found error and shows nothing.
    template <class T>
    T* SpawnOrGetPopup(engine::Function<void(T&)> onSpawned = nullptr) {
        Entry& entry = EntryOf(typeid(T));
        if (Popup* shown = ShownInstance(entry)) return Typed<T>(*shown);
        Popup& popup = CreateInstance(entry, typeid(T));
        T& typed = *Typed<T>(popup);
        try {
            if (onSpawned) onSpawned(typed);
            entry.instanceHandle = popup.Init(*this);
        } catch (...) {
            Discard(entry, popup);
            throw;
        }
        OnPopupSpawned(entry, popup);
        return &typed;
    }
    template <class T>
    void HidePopup() {
        HidePopup(typeid(T));
    }
    void HidePopup(std::type_index popupClass);

    // For inspection: whether an instance of the class is shown, and the table's size.
    bool IsShown(std::type_index popupClass) const;
    std::size_t EntryCount() const { return entries_.size(); }

  protected:
    void OnSpawned() override;

  private:
    void PreparePopupsFromDatabase();
    Entry& EntryOf(std::type_index popupClass);
    layering::UILayer& ParentFor(const Entry& entry, std::type_index popupClass);
    // The live shown instance; an instance destroyed behind the service's back is forgotten.
    Popup* ShownInstance(Entry& entry);
    Popup& CreateInstance(Entry& entry, std::type_index popupClass);
    void Discard(Entry& entry, Popup& popup);
    void OnPopupSpawned(Entry& entry, Popup& popup);
    void OnPopupHidden(Entry& entry);
    flags::FlagService& Flags();
    layering::LayeringService& Layering();

    template <class T>
    static T* Typed(Popup& p) {
        T* t = dynamic_cast<T*>(&p);
        if (!t)
            throw engine::InvalidCastError("popup '" + p.sceneObject().name() +
                                           "' has the wrong class");
        return t;
    }

    engine::AssetRef<PopupDB> database_;
    std::unordered_map<std::type_index, Entry> entries_;
    engine::Ref<flags::FlagService> flagService_;
    engine::Ref<layering::LayeringService> layeringService_;
};

}  // namespace corvant::plinth::services::popups
