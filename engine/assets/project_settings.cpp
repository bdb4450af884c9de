/*
 * Checks the settings loaded from the project data and pushes them into the running engine.
 * Validate throws on a bad layer index or collision pair, and Apply depends on it having passed:
 * it takes both names of a pair and hands the LayerIndex results on without testing them. Pairs
 * are looked up among the layers listed in these settings, so a layer has to be listed to appear
 * in one.
 */
#include "engine/assets/project_settings.h"

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/layers.h"
#include "engine/physics/physics_system.h"

namespace engine {

void ProjectSettings::Validate() {
    std::vector<bool> seen(32, false);
    for (const LayerName& l : layers) {
        if (l.index < 0 || l.index > 31)
            throw Error("layer index " + std::to_string(l.index) + " is not in 0..31");
        // The range test has to come first, because the index is a subscript into 32 flags here.
        if (seen[static_cast<size_t>(l.index)])
            throw Error("layer index " + std::to_string(l.index) + " is named twice");
        seen[static_cast<size_t>(l.index)] = true;
        if (l.name.empty()) throw Error("layer " + std::to_string(l.index) + " has an empty name");
    }
    for (std::size_t i = 0; i < ignoreLayerCollisions.size(); ++i) {
        const auto& pair = ignoreLayerCollisions[i];
        const std::string where = "ignoreLayerCollisions/" + std::to_string(i);
        if (pair.size() != 2)
            throw Error(where + ": expected two layer names, found " + std::to_string(pair.size()));
        for (const std::string& name : pair)
            if (LayerIndex(name) < 0) throw Error(where + ": no layer named '" + name + "'");
    }
}

int ProjectSettings::LayerIndex(const std::string& name) const {
    for (const LayerName& l : layers)
        if (l.name == name) return l.index;
    return -1;
}

void ProjectSettings::Apply(Engine& engine) const {
    Layers::Reset();
    for (const LayerName& l : layers) Layers::SetName(l.index, l.name);
    PhysicsSystem& physics = engine.GetSystem<PhysicsSystem>();
    // The loop below only adds ignored pairs, so the reset must come before it.
    physics.ResetLayerCollisions();
    for (const auto& pair : ignoreLayerCollisions)
        physics.IgnoreLayerCollision(LayerIndex(pair[0]), LayerIndex(pair[1]));
    engine.SetBuildScenes(scenes);
}

}  // namespace engine
