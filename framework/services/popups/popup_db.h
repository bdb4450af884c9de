// PopupDB: the designer's table of popup templates, each a template whose root carries a Popup
// subclass; one template per popup class.
//     { "popupList": [ "template:ui/popups/confirmation_popup.template.json" ] }
#pragma once

#include <span>
#include <vector>

#include "engine/assets/asset_database.h"

namespace corvant::plinth::services::popups {

class PopupDB : public engine::DataAsset {
  public:
    std::vector<engine::TemplateRef> popupList;

    void Describe(engine::Fields& f) override { f.Required("popupList", popupList); }
    std::span<const engine::TemplateRef> AllItems() const { return popupList; }
};

}  // namespace corvant::plinth::services::popups
