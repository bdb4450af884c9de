/*
 * Builds the objects of a scene file in two stages: each entry of "objects" is compiled to a
 * prototype, then a single TreeBuilder adds them all as roots. An error in the JSON or in a
 * prototype is therefore thrown before any building starts.
 */
#include "engine/assets/scene_file.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/json_fields.h"
#include "engine/assets/template.h"
#include "engine/assets/tree_builder.h"
#include "engine/core/engine.h"

namespace engine {

void InstantiateSceneFile(Engine& engine, AssetDatabase& assets, const std::string& scenePath) {
    nlohmann::json doc = ParseJson(assets.ReadText(scenePath), scenePath);
    if (!doc.is_object()) throw AssetError(scenePath, "", "expected an object with \"objects\"");
    // A misspelt key is reported at its own pointer, such as "/objcts", before "objects" is found
    // to be absent.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects")
            throw AssetError(scenePath, PointerJoin("", it.key()),
                             "unknown field '" + it.key() + "'");
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array())
        throw AssetError(scenePath, "/objects", "expected an array of scene objects");
    std::vector<PrototypeNode> roots;
    roots.reserve(objects->size());
    for (std::size_t i = 0; i < objects->size(); ++i)
        roots.push_back(CompilePrototype((*objects)[i], scenePath,
                                         "/objects/" + std::to_string(i), assets, 0));
    TreeBuilder builder(engine, assets);
    try {
        for (const PrototypeNode& root : roots) builder.AddRoot(root, nullptr);
        // Called once, after the last root.
        builder.Finish(false);
    } catch (...) {
        builder.Abort();
        throw;
    }
}

}  // namespace engine
