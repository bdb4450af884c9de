/*
 * Simulates particles and recycles their memory. OnEnable obtains a buffer from ParticleBuffers,
 * registers with the RenderSystem and may start playing; OnDisable undoes all three. While
 * enabled, Update runs Simulate, which first ages and moves the live particles and then emits new
 * ones through Emit and EmitOne. The drawing code reads the particles back through WorldPosition,
 * CurrentSize and CurrentColor, which work out the look from a particle's age and change nothing.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/math/mathf.h"
#include "engine/render/render_system.h"

namespace engine {

void ParticleSystem::Burst::Describe(Fields& f) {
    f.Required("time", time);
    f.Required("count", count);
    if (f.loading() && count < 0) f.Fail("a burst's count cannot be negative");
}

void ParticleSystem::Describe(Fields& f) {
    f("duration", duration_);
    f("looping", looping_);
    f("playOnAwake", playOnAwake_);
    f("startLifetime", startLifetime_);
    f("startLifetimeRandom", startLifetimeRandom_);
    f("startSpeed", startSpeed_);
    f("startSpeedRandom", startSpeedRandom_);
    f("startSize", startSize_);
    f("startSizeRandom", startSizeRandom_);
    f("startColor", startColor_);
    f("endSize", endSize_);
    f("colorOverLifetime", colorOverLifetime_);
    f("endColor", endColor_);
    f("gravityModifier", gravityModifier_);
    f.Enum("simulationSpace", space_, {{"Local", 0}, {"World", 1}});
    f("maxParticles", maxParticles_);
    f("emissionEnabled", emissionEnabled_);
    f("rateOverTime", rate_);
    f("bursts", bursts_);
    f.Enum("shape", shape_, {{"Circle", 0}, {"Sphere", 1}});
    f("radius", radius_);
    f("radiusSpread", radiusSpread_);
    f("arc", arc_);
    f("randomSeed", randomSeed_);
    f("texture", texture_);
    f("sortingOrder", sortingOrder_);
    // The checks run on loading only; setters such as SetRateOverTime do not repeat them. The code
    // below relies on them: duration_ is a divisor in Simulate, and a negative maxParticles_ would
    // turn into a huge size when cast.
    if (f.loading()) {
        if (duration_ <= 0) f.Fail("duration must be greater than 0");
        if (maxParticles_ < 0) f.Fail("maxParticles cannot be negative");
        if (startLifetime_ <= 0) f.Fail("startLifetime must be greater than 0");
        if (rate_ < 0) f.Fail("rateOverTime cannot be negative");
    }
}

void ParticleSystem::Awake() {
    // Each system draws from its own sequence, so effects never shift the game's random rolls.
    static std::atomic<uint32_t> serial{0};
    // A seed set by the designer gives the same sequence every time. Otherwise the serial, counted
    // from 1, is multiplied by an odd constant, which gives different seeds until the 32-bit
    // serial wraps.
    random_.Seed(randomSeed_ != 0 ? randomSeed_ : 0x9E3779B9u * ++serial);
}

void ParticleSystem::OnEnable() {
    Engine& engine = sceneObject().engine();
    const auto capacity = static_cast<std::size_t>(maxParticles_);
    // maxParticles_ is also the cap in EmitOne, so once the buffer has this capacity, emitting
    // does not reallocate.
    if (particles_.capacity() < capacity) {
        // Particles emitted while disabled come along.
        std::vector<Particle> buffer = engine.GetSystem<ParticleBuffers>().Take(capacity);
        buffer.insert(buffer.end(), particles_.begin(), particles_.end());
        particles_.swap(buffer);
    }
    engine.GetSystem<RenderSystem>().Add(this);
    if (playOnAwake_) Play();
}

void ParticleSystem::OnDisable() {
    Engine& engine = sceneObject().engine();
    engine.GetSystem<RenderSystem>().Remove(this);
    // Without this, Play would return at once when the system is enabled again.
    playing_ = false;
    particles_.clear();
    engine.GetSystem<ParticleBuffers>().Give(std::move(particles_));
    particles_.clear();  // a moved-from vector is valid but unspecified
}

void ParticleSystem::Play() {
    // Calling it on a playing system changes nothing; to start a cycle over, call Stop first.
    if (playing_) return;
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
    // Bursts at time 0 go off at once.
    for (const Burst& b : bursts_)
        if (b.time <= 0 && emissionEnabled_) Emit(b.count);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the cap the particle is dropped, not queued, and no random number is drawn for it.
    if (particles_.size() >= static_cast<std::size_t>(maxParticles_)) return;
    const float pi = std::numbers::pi_v<float>;
    Particle p;
    p.lifetime = startLifetime_ + random_.Value() * startLifetimeRandom_;
    const float speed = startSpeed_ + random_.Value() * startSpeedRandom_;
    p.size = startSize_ + random_.Value() * startSizeRandom_;
    p.color = startColor_;
    Vec3 pos, dir;
    if (shape_ == ParticleShape::Circle) {
        const float angle = random_.Value() * arc_ * pi / 180.f;
        // sqrt keeps the disc evenly covered.
        float fraction = std::sqrt(random_.Value());
        // Snaps to the nearest ring. With a spread of 0.25, a fraction of 0.6 becomes 0.5. With
        // 0.6, a fraction of 1 would round up to 1.2, hence the limit of 1.
        if (radiusSpread_ > 0)
            fraction = std::min(1.f, std::round(fraction / radiusSpread_) * radiusSpread_);
        dir = {Mathf::Cos(angle), Mathf::Sin(angle), 0};
        pos = dir * (fraction * radius_);
    } else {
        // An evenly drawn height z gives directions evenly spread over the sphere. The max keeps
        // rounding from putting a negative number under the root.
        const float z = random_.Value() * 2 - 1, a = random_.Value() * 2 * pi;
        const float r = std::sqrt(std::max(0.f, 1 - z * z));
        dir = {r * Mathf::Cos(a), r * Mathf::Sin(a), z};
        // Volume grows with the cube of the radius, so the cube root fills the ball evenly: a draw
        // of 0.125 lands at half the radius.
        pos = dir * (std::cbrt(random_.Value()) * radius_);
    }
    // World particles are converted once, at birth. Local ones are converted when drawn, by
    // WorldPosition.
    if (space_ == SimulationSpace::World) {
        const SceneObject& o = sceneObject();
        pos = o.TransformPoint(pos);
        dir = o.TransformDirection(dir);
    }
    p.position = pos;
    p.velocity = dir * speed;
    particles_.push_back(p);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move live particles, dropping those past their lifetime (order kept).
    Vec3 gravity = Vec3{0, -9.81f, 0} * gravityModifier_ * dt;
    // Gravity points down in the world, so local velocities need it turned into the object's
    // frame.
    if (space_ == SimulationSpace::Local) gravity = sceneObject().rotation().Inverse() * gravity;
    // w is where the next survivor goes. It cannot pass r, so nothing unread is overwritten.
    std::size_t w = 0;
    for (std::size_t r = 0; r < particles_.size(); ++r) {
        Particle p = particles_[r];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += gravity;
        p.position += p.velocity * dt;
        particles_[w++] = p;
    }
    particles_.resize(w);

    if (!playing_) return;
    const float before = time_;
    time_ += dt;
    if (emissionEnabled_) {
        // The fraction left over is carried on: at rate 10 and steps of 0.25 s, 2.5 are due, 2 are
        // emitted and 0.5 waits, so the next step emits 3. While emission is off nothing builds
        // up.
        emitDebt_ += rate_ * dt;
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
        for (const Burst& b : bursts_)
            if (b.time > before && b.time <= time_) Emit(b.count);
    }
    if (time_ >= duration_) {
        if (looping_) {
            // The overshoot is kept so that cycles do not drift: 5.02 s of a 5 s cycle becomes
            // 0.02. Bursts from 0 up to that point are then due again.
            time_ = std::fmod(time_, duration_);
            if (emissionEnabled_)
                for (const Burst& b : bursts_)
                    if (b.time <= time_) Emit(b.count);
        } else {
            playing_ = false;
        }
    }
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return space_ == SimulationSpace::World ? p.position : sceneObject().TransformPoint(p.position);
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    const float t = p.lifetime > 0 ? p.age / p.lifetime : 1.f;
    // With size 2 and endSize_ 0.5, a particle at half its life measures 2 * (1 - 0.25) = 1.5.
    return p.size * (1 + (endSize_ - 1) * t);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    if (!colorOverLifetime_) return p.color;
    const float t = p.lifetime > 0 ? p.age / p.lifetime : 1.f;
    // The start is the colour stored at birth, so SetStartColor affects later particles only.
    return Color::Lerp(p.color, endColor_, t);
}

std::vector<ParticleSystem::Particle> ParticleBuffers::Take(std::size_t capacity) {
    auto best = kept_.end();
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
        if (it->capacity() >= capacity && (best == kept_.end() || it->capacity() < best->capacity()))
            best = it;
    std::vector<ParticleSystem::Particle> buffer;
    if (best == kept_.end()) {
        buffer.reserve(capacity);
        return buffer;
    }
    buffer.swap(*best);
    // Moves the emptied slot to the end, where it can be removed without shifting the others. The
    // order of the kept buffers has no meaning.
    best->swap(kept_.back());
    kept_.pop_back();
    return buffer;
}

void ParticleBuffers::Give(std::vector<ParticleSystem::Particle>&& buffer) {
    if (buffer.capacity() == 0) return;
    // Clearing keeps the capacity, which is what Take searches by.
    buffer.clear();
    kept_.push_back(std::move(buffer));
}

}  // namespace engine
