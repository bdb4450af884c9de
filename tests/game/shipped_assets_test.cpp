// Every shipped template and scene names only registered component types, and every template
// loads: a component whose registration was forgotten is found here, not when a player's match
// first builds the object that carries it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/demo/demo_components.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/register_components.h"

namespace {

namespace fs = std::filesystem;

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// "file: type" for every component type in the tree of objects that the registry does not know.
void CollectUnknown(const nlohmann::json& node, const std::string& file,
                    std::vector<std::string>& unknown) {
    if (node.is_array()) {
        for (const auto& item : node) CollectUnknown(item, file, unknown);
        return;
    }
    if (!node.is_object()) return;
    if (auto it = node.find("components"); it != node.end() && it->is_array())
        for (const auto& c : *it)
            if (c.is_object() && c.contains("type") && c["type"].is_string() &&
                !engine::ComponentRegistry::Global().Find(c["type"].get<std::string>()))
                unknown.push_back(file + ": " + c["type"].get<std::string>());
    for (const auto& [key, value] : node.items())
        if (key != "components") CollectUnknown(value, file, unknown);
}

TEST(ShippedAssetsTest, EveryComponentTypeIsRegisteredAndEveryTemplateLoads) {
    corvant::tessel::RegisterGameComponents(engine::ComponentRegistry::Global());
    tessel_app::RegisterDemoComponents();
    const fs::path root = TESSEL_SOURCE_ASSETS;
    engine::Engine engine;
    engine::AssetDatabase assets(root);
    engine.SetAssets(&assets);
    assets.Load<engine::ProjectSettings>("project.json")->Apply(engine);  // the layers
    engine::CapturingSink log;

    std::vector<std::string> unknown, broken;
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string path = fs::relative(entry.path(), root).generic_string();
        const bool isTemplate = EndsWith(path, ".template.json");
        if (!isTemplate && !EndsWith(path, ".scene.json")) continue;
        ++files;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        CollectUnknown(nlohmann::json::parse(text.str()), path, unknown);
        if (!isTemplate) continue;
        try {
            // Switched off, so that the fields and references load but none of its code runs.
            engine::SceneObject* obj = engine::Instantiate(path, nullptr, {.inactive = true});
            engine.DestroyImmediate(obj);
        } catch (const std::exception& e) {
            broken.push_back(e.what());
        }
    }
    EXPECT_GT(files, 10u);
    EXPECT_TRUE(unknown.empty()) << "unregistered component types:\n"
                                 << ::testing::PrintToString(unknown);
    EXPECT_TRUE(broken.empty()) << "templates that do not load:\n"
                                << ::testing::PrintToString(broken);
}

}  // namespace
