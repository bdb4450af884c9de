/*
 * Keeps a sibling Text equal to one number of the metagame service. The base class does the
 * looking up, drawing and comparing; each derived class supplies only how to read its number and
 * which event announces a change. Start subscribes and draws once, and every later event leads
 * back to Show.
 */
#include "game/ingame_scene/ui/currency_indicator.h"

#include <string>

#include "engine/assets/fields.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"
#include "framework/services/service_manager.h"
#include "game/metagame/tessel_metagame_service.h"

namespace corvant::tessel::ingame_scene::ui {

using metagame::TesselMetagameService;

void MetagameValueIndicator::Describe(engine::Fields& f) {
    f("Increased", Increased);
}

void MetagameValueIndicator::Awake() {
    text_ = &engine::RequireSibling<engine::Text>(*this);
}

void MetagameValueIndicator::Start() {
    auto* meta = &plinth::services::ServiceManager::Require<TesselMetagameService>(*this);
    metaGameService_ = meta;
    token_ = Subscribe(*meta);
    // The event reports only later changes, so the starting value is drawn directly.
    Show();
}

void MetagameValueIndicator::Show() {
    if (!text_ || !metaGameService_) return;
    const int32_t value = Read(*metaGameService_);
    text_->SetText(std::to_string(value));
    // The first drawing never counts as a rise. Showing 50 first is silent, 50 to 70 fires
    // Increased, and 70 to 40 only rewrites the text.
    const bool rose = shown_ && value > value_;
    shown_ = true;
    value_ = value;
    if (rose) Increased.Invoke();
}

void MetagameValueIndicator::OnDestroy() {
    // The reference is set in Start, so an indicator destroyed before that has nothing to remove.
    if (metaGameService_) Unsubscribe(*metaGameService_, token_);
}

int32_t CurrencyIndicator::Read(const TesselMetagameService& meta) const {
    return meta.Currency();
}
engine::EventToken CurrencyIndicator::Subscribe(TesselMetagameService& meta) {
    // The event's arguments are ignored; Show reads the balance again from the service.
    return meta.CurrencyChanged.Add(this, [this](int32_t, int32_t) { Show(); });
}
void CurrencyIndicator::Unsubscribe(TesselMetagameService& meta, engine::EventToken token) {
    meta.CurrencyChanged.Remove(token);
}

int32_t HighScoreIndicator::Read(const TesselMetagameService& meta) const {
    return meta.HighScore();
}
engine::EventToken HighScoreIndicator::Subscribe(TesselMetagameService& meta) {
    return meta.HighScoreUpdated.Add(this, [this](int32_t) { Show(); });
}
void HighScoreIndicator::Unsubscribe(TesselMetagameService& meta, engine::EventToken token) {
    meta.HighScoreUpdated.Remove(token);
}

}  // namespace corvant::tessel::ingame_scene::ui
