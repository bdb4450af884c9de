// VfxDatabase: the designer's table of effect templates. Each template's root carries the effect
// component; templates are found by id, or by the exact class of that component.
//
//   { "idIndexedPrototypesPoolable": [ { "key": "piece-collected",
//                                        "value": "template:vfx/piece_collected.template.json" } ],
//     "typeIndexedPrototypes": [ "template:vfx/some_effect.template.json" ] }
#pragma once

#include <vector>

#include "engine/assets/asset_database.h"
#include "framework/data/mapping/string_mapping.h"

namespace corvant::plinth::services::visual_effects {

class VfxDatabase : public engine::DataAsset {
  public:
    // id -> template of a NonPoolableVisualEffect.
    using VFXMapping = data::mapping::StringMapping<engine::TemplateRef>;
    // id -> template of a PoolableVisualEffect.
    using PoolableVFXMapping = data::mapping::StringMapping<engine::TemplateRef>;

    std::vector<engine::TemplateRef> typeIndexedPrototypes;
    std::vector<VFXMapping> idIndexedPrototypes;
    std::vector<engine::TemplateRef> typeIndexedPrototypesPoolable;
    std::vector<PoolableVFXMapping> idIndexedPrototypesPoolable;

    void Describe(engine::Fields& f) override;
    // Every entry names a template.
    void Validate() override;
};

}  // namespace corvant::plinth::services::visual_effects
