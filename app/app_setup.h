// What every tessel command does before running the engine: find the assets, register the
// component types, apply the project settings.
#pragma once

#include <string>

namespace engine {
class Engine;
class AssetDatabase;
}  // namespace engine

namespace tessel_app {

// $TESSEL_ASSETS, else an "assets" folder beside the program, else the source tree's.
std::string DefaultAssetsFolder();
// Registers the engine's, framework's, grids', game's and demo components (once per process).
void RegisterAllComponents();
// Loads project.json into the engine (layers, build scenes).
void ApplyProjectSettings(engine::Engine& engine, engine::AssetDatabase& assets);

}  // namespace tessel_app
