// The engine's demo scene: objects that spin, a spawner that makes them on a timer with random
// placement, and a lifetime that removes them again. It exercises the frame, the timed routines,
// templates, destruction and the seeded random source with no game code.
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

void RegisterDemoComponents();

}  // namespace tessel_app
