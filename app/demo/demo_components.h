// The engine's demo scene: objects that spin, a spawner that makes them on a timer with random
// placement, a lifetime that removes them again, and a checkerboard floor laid out from two tile
// templates. It exercises the frame, the timed routines, templates, destruction, the seeded
// random source and the renderer with no game code.
#pragma once

#include "engine/assets/asset_database.h"
#include "engine/core/component.h"
#include "engine/core/routines.h"

namespace tessel_app {

class DemoSpinner : public engine::Component {
  public:
    float degreesPerSecond = 90;
    void Describe(engine::Fields& f) override { f("degreesPerSecond", degreesPerSecond); }
    void Update() override;
};

class DemoLifetime : public engine::Component {
  public:
    float seconds = 2;
    void Describe(engine::Fields& f) override { f("seconds", seconds); }
    void Start() override;
};

class DemoSpawner : public engine::Component {
  public:
    engine::TemplateRef prototype;
    float interval = 0.25f;
    float radius = 4;
    int maxAlive = 64;
    void Describe(engine::Fields& f) override {
        f.Required("prototype", prototype);
        f("interval", interval);
        f("radius", radius);
        f("maxAlive", maxAlive);
    }
    void Start() override;
    int spawned() const { return spawned_; }

  private:
    void SpawnOne();
    int spawned_ = 0;
};

// Lays `columns` x `rows` tiles of `cellSize` under its object, alternating the two templates,
// centred on the object.
class DemoBoard : public engine::Component {
  public:
    engine::TemplateRef lightTile, darkTile;
    int columns = 4;
    int rows = 6;
    float cellSize = 1;
    void Describe(engine::Fields& f) override {
        f.Required("lightTile", lightTile);
        f.Required("darkTile", darkTile);
        f("columns", columns);
        f("rows", rows);
        f("cellSize", cellSize);
        if (f.loading() && (columns < 1 || rows < 1 || columns * rows > 4096))
            f.Fail("the board needs 1 to 4096 tiles");
        if (f.loading() && !(cellSize > 0)) f.Fail("cellSize must be greater than 0");
    }
    void Awake() override;
};

void RegisterDemoComponents();

}  // namespace tessel_app
