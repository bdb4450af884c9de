// VfxService: runs visual effects by id or by effect class. Pooled effects are searched first
// and come from pools built when the service is spawned (one child object per pool); the others
// are fresh copies of their template. Either way the effect is placed under `parent`, moved to
// `position` when one is given, configured and run:
// - a pooled effect is configured after it is placed, and is not verified;
// - a fresh effect is configured before it becomes active and before it is moved, then verified.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/assets/template.h"
#include "engine/core/errors.h"
#include "engine/core/scene_object.h"
#include "engine/math/vec.h"
#include "framework/data/mapping/map_asset.h"
#include "framework/pooling/object_pool.h"
#include "framework/services/service.h"
#include "framework/services/visual_effects/non_poolable_visual_effect.h"
#include "framework/services/visual_effects/poolable_visual_effect.h"
#include "framework/services/visual_effects/vfx_database.h"
#include "framework/utils/extensions/instantiate_configured.h"

namespace corvant::plinth::services::visual_effects {

class VfxService : public Service {
  public:
    using Pool = pooling::ObjectPool<PoolableVisualEffect>;

    engine::AssetRef<VfxDatabase> database;

    void Describe(engine::Fields& f) override { f.Required("database", database); }

    template <class T = VisualEffectBase>
    T* RunById(std::string_view id, engine::SceneObject* parent,
               std::optional<engine::Vec3> position = std::nullopt,
               std::type_identity_t<VfxConfigAction<T>> configAction = nullptr) {
        T* effect = nullptr;
        if (Pool* pool = FindPool(id)) {
            effect = SpawnConfigured<T>(*pool, parent, position, std::move(configAction));
        } else if (const engine::TemplateRef* prototype =
                       idIndexedPrototypes_.TryGet(std::string(id))) {
            effect =
                InstantiateConfigured<T>(**prototype, parent, position, std::move(configAction));
        } else {
            throw engine::KeyNotFoundError(engine::Format(
                "No Effect Registered for ID {1} with type {0}", ClassName(typeid(T)), id));
        }
        effect->Run();
        return effect;
    }

    template <class T>
    T* RunByType(engine::SceneObject* parent, std::optional<engine::Vec3> position = std::nullopt,
                 std::type_identity_t<VfxConfigAction<T>> configAction = nullptr) {
        T* effect = nullptr;
        if (auto pool = typeIndexedPools_.find(typeid(T)); pool != typeIndexedPools_.end()) {
            effect = SpawnConfigured<T>(*pool->second, parent, position, std::move(configAction));
        } else if (auto prototype = typeIndexedPrototypes_.find(typeid(T));
                   prototype != typeIndexedPrototypes_.end()) {
            effect = InstantiateConfigured<T>(*prototype->second, parent, position,
                                              std::move(configAction));
        } else {
            throw engine::KeyNotFoundError(
                engine::Format("No Effect Registered for type {0}", ClassName(typeid(T))));
        }
        effect->Run();
        return effect;
    }

    // The pool behind a pooled id, or null.
    Pool* FindPool(std::string_view id) const;
    bool HasEffect(std::string_view id) const {
        return FindPool(id) || idIndexedPrototypes_.Contains(std::string(id));
    }
    // A class's name as error messages show it: its registered name, or its bare C++ name.
    static std::string ClassName(std::type_index type);

  protected:
    // Builds the effect tables and the pools; a repeated id or class, or a template whose root
    // carries no effect of the listed kind, fails the build.
    void OnSpawned() override;

  private:
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    struct Probe {
        std::type_index type;
        int32_t startingPoolSize;
    };
    // What the template's root effect is, read from a copy that never wakes up.
    Probe ProbeTemplate(const engine::TemplateRef& prototype, bool poolable) const;
    Pool& MakePool(const engine::TemplateRef& prototype, const std::string& originName,
                   int32_t startingPoolSize);

    template <class T>
    T* SpawnConfigured(Pool& pool, engine::SceneObject* parent,
                       std::optional<engine::Vec3> position, VfxConfigAction<T> configAction) {
        PoolableVisualEffect* spawned = pool.Spawn();
        T* effect = dynamic_cast<T*>(spawned);
        if (!effect) {
            pool.Despawn(spawned);
            throw engine::InvalidCastError(engine::Format(
                "The pooled effect {0} is a {1}, not a {2}", spawned->sceneObject().name(),
                ClassName(typeid(*spawned)), ClassName(typeid(T))));
        }
        spawned->sceneObject().SetParent(parent, true);
        if (position) spawned->sceneObject().SetPosition(*position);
        if (configAction) configAction(*effect);
        return effect;
    }

    template <class T>
    T* InstantiateConfigured(const engine::Template& prototype, engine::SceneObject* parent,
                             std::optional<engine::Vec3> position,
                             VfxConfigAction<T> configAction) {
        VfxConfigAction<T> action = ConvertToAction<T>(std::move(configAction));
        T* effect = utils::extensions::InstantiateConfigured<T>(prototype, parent, action);
        if (position) effect->sceneObject().SetPosition(*position);
        effect->Verify();
        return effect;
    }

    template <class T>
    static VfxConfigAction<T> ConvertToAction(VfxConfigAction<T> configAction) {
        if (configAction) return configAction;
        return [](T&) {};
    }

    data::mapping::LookupMap<std::string, engine::TemplateRef> idIndexedPrototypes_;
    std::unordered_map<std::type_index, engine::TemplateRef> typeIndexedPrototypes_;
    std::unordered_map<std::string, Pool*, IdHash, std::equal_to<>> idIndexedPools_;
    std::unordered_map<std::type_index, Pool*> typeIndexedPools_;
    std::vector<std::unique_ptr<Pool>> pools_;
};

}  // namespace corvant::plinth::services::visual_effects
