/*
 * Imitates an ad network with timed waits on the engine's routines. Initialize builds one state
 * entry per configured placement, and Load makes an entry ready after a delay. Show takes a ready
 * entry, marks it as the one on screen and counts down each frame until FinishShow reports the
 * result and loads the entry again. At most one show runs at a time, and `showing_` holds its
 * index in `state_`, or -1. Disabling the client cuts this cycle short, and enabling it starts the
 * loading again.
 */
#include "framework/services/ads/demo_ad_client.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/assets/fields.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/services/ads/demo_ad_overlay.h"

namespace corvant::plinth::services::ads {

void DemoAdClient::Describe(engine::Fields& f) {
    f("placements", placements);
    // Shared by both durations. The negated comparison also rejects NaN, which `value < 0` would
    // let through.
    auto seconds = [&f](const char* name, float& value) {
        if (f.Enter(name, false)) {
            f.Visit(value);
            if (f.loading() && !(value >= 0)) f.Fail("expected 0 seconds or more");
            f.Leave();
        }
    };
    seconds("readyDelay", readyDelay);
    seconds("videoSeconds", videoSeconds);
    f.Enum("result", result, {{"Failed", 0}, {"Skipped", 1}, {"Finished", 2}});
    f("overlayPrototype", overlayPrototype);
}

// The pointer refers into `state_`, so it holds only until Initialize rebuilds that vector.
DemoAdClient::Placement* DemoAdClient::Find(std::string_view id) {
    for (Placement& p : state_)
        if (p.id == id) return &p;
    return nullptr;
}
const DemoAdClient::Placement* DemoAdClient::Find(std::string_view id) const {
    return const_cast<DemoAdClient*>(this)->Find(id);
}

void DemoAdClient::Initialize(std::string_view gameId, bool testMode) {
    // Later calls do nothing once one has succeeded. A rejected identifier leaves the flag false,
    // so another call can still succeed.
    if (initialized_) return;
    const bool numeric = !gameId.empty() && std::all_of(gameId.begin(), gameId.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    if (!numeric) {
        engine::Log::Error("DemoAdClient: '{0}' is not a game identifier (a string of digits)",
                           gameId);
        NotifyError("invalid game identifier");
        return;
    }
    initialized_ = true;
    engine::Log::Info("DemoAdClient: initialized offline for game {0}{1}", gameId,
                      testMode ? " (test mode)" : "");
    state_.clear();
    for (const std::string& id : placements) state_.push_back(Placement{id, false, {}});
    // A second loop, because Load works out an entry's index from its address and push_back may
    // move the entries while the vector grows.
    for (Placement& p : state_) Load(p);
}

bool DemoAdClient::IsReady(std::string_view placementId) const {
    const Placement* p = Find(placementId);
    return p && p->ready;
}

// `placement` must be an element of `state_`: its distance from the start is its index, so the
// third entry gives 2. The delayed callback keeps that index instead of a reference.
void DemoAdClient::Load(Placement& placement) {
    const std::size_t index = static_cast<std::size_t>(&placement - state_.data());
    placement.loading =
        sceneObject().engine().routines().WaitThenDo(*this, readyDelay, [this, index] {
            Placement& p = state_[index];
            p.ready = true;
            NotifyReady(p.id);
        });
}

void DemoAdClient::Show(std::string_view placementId) {
    Placement* p = Find(placementId);
    if (!initialized_ || !p || !p->ready || isShowing()) {
        // The first reason that applies wins, so asking again for the placement on screen gives
        // "another ad is showing", not "not ready".
        std::string why = !initialized_ ? "the ad client is not initialized"
                          : !p          ? "unknown placement"
                          : isShowing() ? "another ad is showing"
                                        : "the placement is not ready";
        engine::Log::Info("DemoAdClient: cannot show '{0}': {1}", placementId, why);
        // Reported like a network would: not inside the call that asked.
        sceneObject().engine().routines().NextFrame(
            *this, [this, id = std::string(placementId), message = std::move(why)] {
                NotifyError(message);
                NotifyFinish(id, ShowResult::Failed);
            });
        return;
    }
    // The state changes before NotifyStart, so a listener already sees isShowing() true and
    // IsReady() false for this placement.
    p->ready = false;
    showing_ = static_cast<int>(p - state_.data());
    secondsLeft_ = videoSeconds;
    NotifyStart(p->id);
    if (overlayPrototype) {
        engine::SceneObject* shown = engine::Instantiate(*overlayPrototype);
        overlay_ = shown->GetComponent<DemoAdOverlay>();
        // An unusable overlay is removed at once, and the show continues without a countdown.
        if (!overlay_) {
            engine::Destroy(shown);
            engine::Log::Error("DemoAdClient: the overlay template {0} has no DemoAdOverlay",
                               overlayPrototype.path());
        }
    }
    // Counts down whole seconds on the overlay, then ends the show.
    sceneObject().engine().routines().WaitUntilThenDo(
        *this,
        [this] {
            secondsLeft_ -= sceneObject().engine().time().deltaTime;
            // Rounded up, so 2.4 seconds left reads 3 and the text reaches 0 only when the time is
            // up. The clamp keeps a long last frame from showing a negative number.
            if (DemoAdOverlay* o = overlay_.Get())
                o->SetSecondsLeft(static_cast<int>(std::ceil(std::max(secondsLeft_, 0.f))));
            return secondsLeft_ <= 0;
        },
        [this] { FinishShow(); }, /*skipFirstFrame=*/true);
    // The wait skips the first frame, so the starting number is set here; otherwise the overlay
    // would first appear with its template's text.
    if (DemoAdOverlay* o = overlay_.Get())
        o->SetSecondsLeft(static_cast<int>(std::ceil(videoSeconds)));
}

void DemoAdClient::FinishShow() {
    if (engine::SceneObject* o = overlay_ ? &overlay_->sceneObject() : nullptr) engine::Destroy(o);
    overlay_ = nullptr;
    Placement& p = state_[static_cast<std::size_t>(showing_)];
    // The show is closed and the next load begun before listeners are told, so from NotifyFinish
    // they see a client that is no longer showing.
    showing_ = -1;
    std::string id = p.id;
    Load(p);
    NotifyFinish(id, result);
}

}  // namespace corvant::plinth::services::ads

namespace corvant::plinth::services::ads {

void DemoAdClient::OnEnable() {
    // Before Initialize there are no placements to load; Initialize starts the first loads itself.
    if (!initialized_) return;
    for (Placement& p : state_)
        if (!p.ready) Load(p);
}

void DemoAdClient::OnDisable() {
    // Switching the client off ends its waits; a show in progress ends as failed.
    for (Placement& p : state_) p.ready = false;
    // FinishShow will not run once the wait has ended, so the rest repeats its cleanup. It does
    // not call Load, because OnEnable loads each placement that is not ready.
    if (!isShowing()) return;
    if (engine::SceneObject* o = overlay_ ? &overlay_->sceneObject() : nullptr) engine::Destroy(o);
    overlay_ = nullptr;
    std::string id = state_[static_cast<std::size_t>(showing_)].id;
    showing_ = -1;
    // Reported as failed whatever `result` says, so that a listener such as AdsController can
    // still stop its timer.
    NotifyFinish(id, ShowResult::Failed);
}

}  // namespace corvant::plinth::services::ads
