/*
 * Small behaviours for a demo scene: turning an object, destroying one after a delay, spawning
 * from a template and laying a checkerboard. The spawner works from a repeating routine started in
 * Start, while the board builds all its tiles once in Awake. New objects become children of the
 * object that makes them, so their positions are relative to it.
 */
#include "app/demo/demo_components.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"

namespace tessel_app {

void DemoSpinner::Update() {
    auto& o = sceneObject();
    o.SetLocalRotation(
        engine::Quat::AngleAxis(degreesPerSecond * engine::Time::deltaTime(), engine::Vec3::Up()) *
        o.localRotation());
}

void DemoLifetime::Start() {
    sceneObject().engine().Destroy(&sceneObject(), seconds);
}

void DemoSpawner::Start() {
    sceneObject().engine().routines().WaitThenDoRepeated(*this, interval, interval,
                                                         [this] { SpawnOne(); });
}

void DemoSpawner::SpawnOne() {
    // The limit applies to all children of this object, whether spawned here or not. A skipped
    // spawn is not made up for; the next interval simply tries again.
    if (static_cast<int>(sceneObject().ChildCount()) >= maxAlive) {
        engine::Log::Warning("DemoSpawner: {0} objects alive, skipping a spawn", maxAlive);
        return;
    }
    engine::SceneObject* obj = engine::Instantiate(*prototype, &sceneObject());
    obj->SetLocalPosition(
        {engine::Random::Range(-radius, radius), 0, engine::Random::Range(-radius, radius)});
    ++spawned_;
    if (spawned_ % 20 == 0) engine::Log::Info("DemoSpawner: {0} objects spawned", spawned_);
}

void DemoBoard::Awake() {
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const engine::TemplateRef& tile = (row + column) % 2 == 0 ? lightTile : darkTile;
            engine::SceneObject* obj = engine::Instantiate(*tile, &sceneObject());
            // Subtracting half the span centres the grid: 4 columns of size 1 stand at -1.5, -0.5,
            // 0.5 and 1.5.
            obj->SetLocalPosition({(static_cast<float>(column) - (columns - 1) * 0.5f) * cellSize,
                                   0, (static_cast<float>(row) - (rows - 1) * 0.5f) * cellSize});
        }
}

void RegisterDemoComponents() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<DemoSpinner>();
    r.Register<DemoLifetime>();
    r.Register<DemoSpawner>();
    r.Register<DemoBoard>();
}

}  // namespace tessel_app
