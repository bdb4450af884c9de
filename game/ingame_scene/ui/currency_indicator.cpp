#include "game/ingame_scene/ui/currency_indicator.h"

#include <string>

#include "engine/core/errors.h"
#include "framework/services/service_manager.h"
#include "game/metagame/tessel_metagame_service.h"

namespace corvant::tessel::ingame_scene::ui {
namespace {

engine::Text* RequireText(engine::Component& c) {
    auto* t = c.GetComponent<engine::Text>();
    if (!t)
        throw engine::InvalidOperationError(c.TypeName() + " on '" + c.sceneObject().name() +
                                            "' needs a Text on its object");
    return t;
}

metagame::TesselMetagameService& RequireMeta(engine::Component& c) {
    auto* m = plinth::services::ServiceManager::Get<metagame::TesselMetagameService>();
    if (!m)
        throw engine::InvalidOperationError(c.TypeName() + " on '" + c.sceneObject().name() +
                                            "': the metagame service has not been started");
    return *m;
}

}  // namespace

void CurrencyIndicator::Awake() {
    text_ = RequireText(*this);
}

void CurrencyIndicator::Start() {
    auto& meta = RequireMeta(*this);
    metaGameService_ = &meta;
    token_ = meta.CurrencyChanged.Add(this, [this](int32_t, int32_t) { Show(); });
    Show();
}

void CurrencyIndicator::Show() {
    if (text_ && metaGameService_) text_->SetText(std::to_string(metaGameService_->Currency()));
}

void CurrencyIndicator::OnDestroy() {
    if (metaGameService_) metaGameService_->CurrencyChanged.Remove(token_);
}

void HighScoreIndicator::Awake() {
    text_ = RequireText(*this);
}

void HighScoreIndicator::Start() {
    auto& meta = RequireMeta(*this);
    metaGameService_ = &meta;
    token_ = meta.HighScoreUpdated.Add(this, [this](int32_t) { Show(); });
    Show();
}

void HighScoreIndicator::Show() {
    if (text_ && metaGameService_) text_->SetText(std::to_string(metaGameService_->HighScore()));
}

void HighScoreIndicator::OnDestroy() {
    if (metaGameService_) metaGameService_->HighScoreUpdated.Remove(token_);
}

}  // namespace corvant::tessel::ingame_scene::ui
