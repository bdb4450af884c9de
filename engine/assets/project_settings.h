// Project-wide settings from assets/project.json: layer names, tags, the scenes of the build and
// the layer pairs that physics never reports to each other.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/fields.h"

namespace engine {

class Engine;

class ProjectSettings : public DataAsset {
  public:
    struct LayerName {
        int index = 0;
        std::string name;
        void Describe(Fields& f) {
            f.Required("index", index);
            f.Required("name", name);
        }
    };
    std::vector<LayerName> layers;
    std::vector<std::string> tags;
    std::vector<std::string> scenes;  // scene files by build index
    // Pairs of layer names, ["Ground", "Piece"]: every other pair of layers collides.
    std::vector<std::vector<std::string>> ignoreLayerCollisions;

    void Describe(Fields& f) override {
        f("layers", layers);
        f("tags", tags);
        f("scenes", scenes);
        f("ignoreLayerCollisions", ignoreLayerCollisions);
    }
    void Validate() override;
    // Names the layers, sets the physics layer matrix and gives the engine its build scenes.
    void Apply(Engine& engine) const;
    // The index of a layer named in this file, or -1.
    int LayerIndex(const std::string& name) const;
};

}  // namespace engine
