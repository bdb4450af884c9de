// Project-wide settings from assets/project.json: layer names, tags and the scenes of the build.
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

    void Describe(Fields& f) override {
        f("layers", layers);
        f("tags", tags);
        f("scenes", scenes);
    }
    void Validate() override;
    // Names the layers and gives the engine its build scenes.
    void Apply(Engine& engine) const;
};

}  // namespace engine
