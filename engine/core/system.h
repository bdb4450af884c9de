// EngineSystem: an engine module with work at fixed points of the frame (input, physics contacts,
// tweens, rendering, audio). Systems are created on first use through Engine::GetSystem<T>() and
// live as long as the engine; within a phase they run in ascending Priority(), then creation order.
#pragma once

namespace engine {

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual int Priority() const { return 0; }
    // Start of the frame: platform input is fed here.
    virtual void BeginFrame() {}
    // After each fixed step's FixedUpdate: trigger contacts.
    virtual void AfterFixedUpdate() {}
    // After Update and timed routines: tweens.
    virtual void AfterRoutines() {}
    // After LateUpdate: build draw lists, mix audio.
    virtual void Render() {}
    // After destroys and scene loads.
    virtual void EndOfFrame() {}
    // The application was paused or resumed (focus loss, page hidden, minimised).
    virtual void OnApplicationPause(bool) {}
};

}  // namespace engine
