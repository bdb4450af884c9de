// Templates: object trees described in *.template.json files.
//
//   { "name": "Player", "active": true, "tag": "Player", "layer": "Player",
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "GridMover", "configs": "asset:presets/player_movement.json" } ],
//     "children": [ { "name": "Model", "template": "templates/character_model.template.json" } ] }
//
// A child with "template" is that template's tree, with its name, active flag, tag, layer and
// transform overridden where given and more components and children appended. Reference fields
// are paths relative to the component's object: "Model/Center" (an object), "Model#PlayerAnimator"
// (a component on it), "#GridMover" (on the same object), ".." (the parent); a leading "/" starts
// from the scene's root objects ("/Player#PlayerBody").
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetDatabase;
class Engine;
class SceneObject;

class Template : public std::enable_shared_from_this<Template> {
  public:
    ~Template();
    const std::string& path() const { return path_; }
    // The root object's name as written in the file.
    std::string RootName() const;

    struct Data;
    const Data& data() const { return *data_; }

  private:
    friend class AssetDatabase;
    Template(std::string path, std::unique_ptr<Data> data);
    std::string path_;
    std::unique_ptr<Data> data_;
};

struct InstantiateOptions {
    // Leave the new root switched off, so that it can be configured before any of its code runs
    // (switching it on then runs Awake and OnEnable).
    bool inactive = false;
    // When the instance is destroyed, the engine keeps its objects and builds a later instance
    // of the template (made with this option too) in them instead of allocating new ones. The
    // kept instance is a new instance in every way that code can see (instance_pool.h).
    bool recycle = false;
};

// Builds the template's tree under `parent` (a root object when null), sets every component's
// fields, resolves references, then runs Awake and OnEnable in hierarchy order. A broken template
// is an AssetError and leaves nothing behind.
SceneObject* Instantiate(const Template& t, SceneObject* parent = nullptr,
                         InstantiateOptions options = {});
SceneObject* Instantiate(const std::string& templatePath, SceneObject* parent = nullptr,
                         InstantiateOptions options = {});

// The type names of the components on the template's root object, in order, including those of
// the template its root is based on ("template": ...). Lets code ask what a template carries
// without building it; a malformed root is an AssetError.
std::vector<std::string> RootComponentTypes(const Template& t, AssetDatabase& assets);

// Whether the template's root object is switched on ("active", else that of the template its
// root is based on, else true), without building it.
bool RootActive(const Template& t, AssetDatabase& assets);

}  // namespace engine
