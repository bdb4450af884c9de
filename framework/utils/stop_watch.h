// StopWatch: measures game time (scaled seconds) with start, pause, stop and reset.
#pragma once

#include <cstdint>

namespace corvant::plinth::utils {

class StopWatch {
  public:
    enum class State : int32_t { Stopped = 0, Active = 1, Paused = 2 };

    static StopWatch CreateAndStart();

    void Start();
    // Keeps the time so far; Elapsed stays put until Start.
    void Pause();
    // Records the elapsed time in LastTime and clears the watch.
    void Stop();
    // Stop, then Start: runs again from zero, LastTime keeps the run just ended.
    void Reset();

    bool IsPlaying() const { return state_ == State::Active; }
    // Stopped: LastTime; active: the running time plus what was stored; paused: the stored time.
    float Elapsed() const;
    // Game time since the last Start.
    float CurrentElapsed() const;
    float LerpValFor(float duration) const;
    float LerpValForUnclamped(float duration) const { return Elapsed() / duration; }

    State state() const { return state_; }
    float LastTime() const { return lastTime_; }
    void SetLastTime(float t) { lastTime_ = t; }

  private:
    State state_ = State::Stopped;
    float startTime_ = 0;
    float storedTime_ = 0;
    float lastTime_ = 0;
};

}  // namespace corvant::plinth::utils
