// Scene files (assets/scenes/*.scene.json): { "objects": [ node, ... ] } where each node is an
// object as in a template (usually { "template": "templates/x.template.json" } with overrides).
// All roots are built first, so references may cross between them ("/Player#PlayerBody").
#pragma once

#include <string>

namespace engine {

class Engine;
class AssetDatabase;

void InstantiateSceneFile(Engine& engine, AssetDatabase& assets, const std::string& scenePath);

}  // namespace engine
