#include "engine/assets/project_settings.h"

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/layers.h"

namespace engine {

void ProjectSettings::Validate() {
    std::vector<bool> seen(32, false);
    for (const LayerName& l : layers) {
        if (l.index < 0 || l.index > 31) throw Error("layer index " + std::to_string(l.index) + " is not in 0..31");
        if (seen[static_cast<size_t>(l.index)]) throw Error("layer index " + std::to_string(l.index) + " is named twice");
        seen[static_cast<size_t>(l.index)] = true;
        if (l.name.empty()) throw Error("layer " + std::to_string(l.index) + " has an empty name");
    }
}

void ProjectSettings::Apply(Engine& engine) const {
    Layers::Reset();
    for (const LayerName& l : layers) Layers::SetName(l.index, l.name);
    engine.SetBuildScenes(scenes);
}

}  // namespace engine
