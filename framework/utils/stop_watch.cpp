/*
 * Adds up game time over several stretches: Pause banks the time so far in storedTime_, and Start
 * opens a new stretch at the current time. Elapsed picks its source by state, and the other
 * methods build on it.
 */
#include "framework/utils/stop_watch.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/time.h"

namespace corvant::plinth::utils {

StopWatch StopWatch::CreateAndStart() {
    StopWatch w;
    w.Start();
    return w;
}

void StopWatch::Start() {
    state_ = State::Active;
    startTime_ = engine::Time::time();
}

void StopWatch::Pause() {
    // Elapsed depends on state_, so it is read before the state changes.
    storedTime_ = Elapsed();
    state_ = State::Paused;
}

void StopWatch::Stop() {
    // On a stopped watch Elapsed returns lastTime_, so a second Stop keeps it.
    lastTime_ = Elapsed();
    state_ = State::Stopped;
    storedTime_ = 0;
}

void StopWatch::Reset() {
    Stop();
    Start();
}

float StopWatch::Elapsed() const {
    switch (state_) {
        case State::Stopped:
            return lastTime_;
        case State::Active:
            // Three seconds before a pause and two since the restart give 5.
            return CurrentElapsed() + storedTime_;
        case State::Paused:
            return storedTime_;
    }
    throw engine::NotImplementedError("StopWatch.Elapsed in state " +
                                      std::to_string(static_cast<int>(state_)));
}

float StopWatch::CurrentElapsed() const {
    return engine::Time::time() - startTime_;
}

float StopWatch::LerpValFor(float duration) const {
    return std::min(1.f, Elapsed() / duration);
}

}  // namespace corvant::plinth::utils
