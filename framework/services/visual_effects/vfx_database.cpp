/*
 * Names the four template lists for the field reader and rejects entries without a template.
 * Repeated keys and effects of the wrong kind pass here; they come to light when
 * VfxService::OnSpawned builds its tables from these lists.
 */
#include "framework/services/visual_effects/vfx_database.h"

#include <string>

#include "engine/core/errors.h"

namespace corvant::plinth::services::visual_effects {

void VfxDatabase::Describe(engine::Fields& f) {
    f("typeIndexedPrototypes", typeIndexedPrototypes);
    f("idIndexedPrototypes", idIndexedPrototypes);
    f("typeIndexedPrototypesPoolable", typeIndexedPrototypesPoolable);
    f("idIndexedPrototypesPoolable", idIndexedPrototypesPoolable);
}

void VfxDatabase::Validate() {
    // These entries have no key, so the message gives a zero-based index: an unset second entry
    // reads "typeIndexedPrototypes[1] names no template".
    auto checkList = [](const std::vector<engine::TemplateRef>& list, const char* name) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!list[i])
                throw engine::InvalidOperationError(std::string(name) + "[" + std::to_string(i) +
                                                    "] names no template");
    };
    // One lambda serves both mapping lists because VFXMapping and PoolableVFXMapping are aliases
    // of the same type.
    auto checkMappings = [](const std::vector<VFXMapping>& list, const char* name) {
        for (const VFXMapping& m : list)
            if (!m.value)
                throw engine::InvalidOperationError(std::string(name) + ": the effect \"" + m.key +
                                                    "\" names no template");
    };
    // The first bad entry throws, so a single run reports one problem at most.
    checkList(typeIndexedPrototypes, "typeIndexedPrototypes");
    checkList(typeIndexedPrototypesPoolable, "typeIndexedPrototypesPoolable");
    checkMappings(idIndexedPrototypes, "idIndexedPrototypes");
    checkMappings(idIndexedPrototypesPoolable, "idIndexedPrototypesPoolable");
}

}  // namespace corvant::plinth::services::visual_effects
