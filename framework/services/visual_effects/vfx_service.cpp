/*
 * Builds the tables that RunById and RunByType search. OnSpawned walks the database's four lists,
 * lets ProbeTemplate read each effect's class and pool size from a throwaway copy, and has
 * MakePool create a pool for each pooled entry. The pool tables hold plain pointers to pools owned
 * by pools_, so a pool must outlive its entries.
 */
#include "framework/services/visual_effects/vfx_service.h"

#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/scope_exit.h"
#include "framework/data/mapping/string_mapping.h"

namespace corvant::plinth::services::visual_effects {

std::string VfxService::ClassName(std::type_index type) {
    if (const auto* entry = engine::ComponentRegistry::Global().Find(type)) return entry->name;
    std::string name = engine::Demangle(type);
    // The bare class name, as designers know it.
    std::size_t depth = 0, cut = std::string::npos;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>' && depth > 0) --depth;
        // A "::" counts only outside angle brackets, so template arguments keep their namespaces:
        // for "a::B<c::D>" cut ends at 2, the second colon, and the result is "B<c::D>".
        if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 1;
    }
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

VfxService::Pool* VfxService::FindPool(std::string_view id) const {
    // IdHash and std::equal_to<> are transparent, so the view is looked up without building a
    // std::string.
    auto it = idIndexedPools_.find(id);
    return it == idIndexedPools_.end() ? nullptr : it->second;
}

VfxService::Probe VfxService::ProbeTemplate(const engine::TemplateRef& prototype,
                                            bool poolable) const {
    // Built switched off and removed at once: none of its code runs.
    engine::SceneObject* copy =
        engine::Instantiate(*prototype, nullptr, engine::InstantiateOptions{.inactive = true});
    // The guard also removes the copy when a check below throws. The returned Probe holds plain
    // values, so it does not depend on the copy.
    engine::ScopeExit remove([copy] { copy->engine().DestroyImmediate(copy); });
    VisualEffectBase* effect = copy->GetComponent<VisualEffectBase>();
    if (poolable) {
        // dynamic_cast turns null into null, so a null effect gets the same error as one of the
        // wrong kind.
        auto* pooled = dynamic_cast<PoolableVisualEffect*>(effect);
        if (!pooled)
            throw engine::InvalidOperationError(database.path() + ": the template " +
                                                prototype.path() +
                                                " has no poolable visual effect on its root");
        // typeid on the object gives its most derived class. RunByType therefore finds an effect
        // only under that exact class, not under a base class.
        return {typeid(*pooled), pooled->StartingPoolSize()};
    }
    if (!dynamic_cast<NonPoolableVisualEffect*>(effect))
        throw engine::InvalidOperationError(database.path() + ": the template " + prototype.path() +
                                            " has no non-poolable visual effect on its root");
    return {typeid(*effect), 0};
}

VfxService::Pool& VfxService::MakePool(const engine::TemplateRef& prototype,
                                       const std::string& originName, int32_t startingPoolSize) {
    engine::SceneObject* origin = sceneObject().engine().CreateObject(originName, &sceneObject());
    // Each pool has its own allocation, so the pointers in the tables stay valid when the vector
    // grows.
    pools_.push_back(std::make_unique<Pool>(prototype, startingPoolSize, origin, 2.f));
    return *pools_.back();
}

void VfxService::OnSpawned() {
    if (!database) throw engine::InvalidOperationError("VfxService: no effect table (database)");
    const VfxDatabase& db = *database;

    idIndexedPrototypes_ = data::mapping::StringMappingExtensions::ConvertToDictionary(
        db.idIndexedPrototypes, database.path());
    // The result is dropped: the probe is made only for its check that the root effect is
    // non-poolable.
    for (const auto& [id, prototype] : idIndexedPrototypes_) ProbeTemplate(prototype, false);

    typeIndexedPrototypes_.clear();
    for (const engine::TemplateRef& prototype : db.typeIndexedPrototypes) {
        Probe probe = ProbeTemplate(prototype, false);
        if (!typeIndexedPrototypes_.emplace(probe.type, prototype).second)
            throw engine::DuplicateKeyError(database.path() + ": the effect class " +
                                            ClassName(probe.type) + " appears twice");
    }

    idIndexedPools_.clear();
    for (const VfxDatabase::PoolableVFXMapping& mapping : db.idIndexedPrototypesPoolable) {
        // Tested before MakePool, since emplace's arguments are evaluated first and a repeated key
        // would already have built another pool.
        if (idIndexedPools_.count(mapping.key))
            throw engine::DuplicateKeyError(database.path() + ": key '" + mapping.key +
                                            "' appears twice");
        Probe probe = ProbeTemplate(mapping.value, true);
        idIndexedPools_.emplace(mapping.key,
                                &MakePool(mapping.value, mapping.key, probe.startingPoolSize));
    }

    typeIndexedPools_.clear();
    for (const engine::TemplateRef& prototype : db.typeIndexedPrototypesPoolable) {
        Probe probe = ProbeTemplate(prototype, true);
        if (typeIndexedPools_.count(probe.type))
            throw engine::DuplicateKeyError(database.path() + ": the effect class " +
                                            ClassName(probe.type) + " appears twice");
        // A template listed both by id and by class gets two separate pools, one per list, with
        // origins named after the id and the class.
        typeIndexedPools_.emplace(
            probe.type, &MakePool(prototype, ClassName(probe.type), probe.startingPoolSize));
    }
}

}  // namespace corvant::plinth::services::visual_effects
