// ParticleSystem: particles simulated on the CPU, drawn as camera-facing squares.
// - Emission: `rateOverTime` particles per second while playing and emission is on, plus
//   `bursts` ({ "time": s, "count": n }) at times within each cycle of `duration` seconds.
// - Each particle starts with a lifetime, speed and size (base value plus a random amount up to
//   the "...Random" field) and `startColor`; over its life its size goes to `endSize` times the
//   start and, with `colorOverLifetime`, its colour to `endColor`.
// - Shape: "Circle" emits from a disc of `radius` in the object's XY plane, moving outward;
//   `radiusSpread` > 0 puts particles only on rings at multiples of that fraction of the radius.
//   "Sphere" emits from a ball in every direction.
// - `simulationSpace` "Local" moves particles with the object, "World" leaves them behind.
// Play() restarts emission, Stop() ends emission and lets live particles finish, Clear() removes
// them, Emit(n) adds n at once whether or not the system plays.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/system.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/sprite.h"

namespace engine {

enum class ParticleShape { Circle = 0, Sphere = 1 };
enum class SimulationSpace { Local = 0, World = 1 };

class ParticleSystem : public Component {
  public:
    struct Burst {
        float time = 0;
        int32_t count = 10;
        void Describe(Fields& f);
    };
    struct Particle {
        Vec3 position;  // in the simulation space
        Vec3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color;
    };

    void Play();
    void Stop() { Stop(false); }
    void Stop(bool clear);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    bool isPlaying() const { return playing_ || !particles_.empty(); }
    bool isEmitting() const { return playing_ && emissionEnabled_; }
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    bool emissionEnabled() const { return emissionEnabled_; }
    void SetEmissionEnabled(bool on) { emissionEnabled_ = on; }
    float rateOverTime() const { return rate_; }
    void SetRateOverTime(float r) { rate_ = r; }
    float shapeRadius() const { return radius_; }
    void SetShapeRadius(float r) { radius_ = r; }
    float shapeRadiusSpread() const { return radiusSpread_; }
    void SetShapeRadiusSpread(float s) { radiusSpread_ = s; }
    SimulationSpace simulationSpace() const { return space_; }
    Color startColor() const { return startColor_; }
    void SetStartColor(Color c) { startColor_ = c; }
    Color endColor() const { return endColor_; }
    void SetEndColor(Color c) { endColor_ = c; }
    const SpriteRef& texture() const { return texture_; }
    int sortingOrder() const { return sortingOrder_; }

    // Where a particle is drawn, its size and colour at its age.
    Vec3 WorldPosition(const Particle& p) const;
    float CurrentSize(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;

    void Describe(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Advances the simulation (Update does it with the frame's scaled time).
    void Simulate(float dt);

  private:
    void EmitOne();

    // Designer settings.
    float duration_ = 5;
    bool looping_ = true;
    bool playOnAwake_ = true;
    float startLifetime_ = 5, startLifetimeRandom_ = 0;
    float startSpeed_ = 5, startSpeedRandom_ = 0;
    float startSize_ = 1, startSizeRandom_ = 0;
    Color startColor_ = Color::White();
    float endSize_ = 1;
    bool colorOverLifetime_ = false;
    Color endColor_{1, 1, 1, 0};
    float gravityModifier_ = 0;
    SimulationSpace space_ = SimulationSpace::Local;
    int32_t maxParticles_ = 1000;
    bool emissionEnabled_ = true;
    float rate_ = 10;
    std::vector<Burst> bursts_;
    ParticleShape shape_ = ParticleShape::Circle;
    float radius_ = 1;
    float radiusSpread_ = 0;
    float arc_ = 360;
    uint32_t randomSeed_ = 0;
    SpriteRef texture_;
    int sortingOrder_ = 0;

    // Runtime. Held only while enabled: taken from and handed back to the engine's
    // ParticleBuffers, so that effects which come and go reuse the same memory.
    std::vector<Particle> particles_;
    RandomSource random_;
    bool playing_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
};

// The particle buffers of disabled systems, kept for the next system that is enabled.
class ParticleBuffers final : public EngineSystem {
  public:
    // An empty buffer holding at least `capacity` particles: the smallest kept one that does,
    // else a new one.
    std::vector<ParticleSystem::Particle> Take(std::size_t capacity);
    void Give(std::vector<ParticleSystem::Particle>&& buffer);

  private:
    std::vector<std::vector<ParticleSystem::Particle>> kept_;
};

}  // namespace engine
