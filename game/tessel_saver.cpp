/*
 * Passes metagame events on to the save service: a new coin total or high score is handed over as
 * it is announced, and a settled match calls Sync. Init and Cleanup share listening_, so repeated
 * calls neither add the handlers twice nor remove them twice.
 */
#include "game/tessel_saver.h"

#include "game/metagame/tessel_metagame_service.h"
#include "game/save/tessel_save_service.h"

namespace corvant::tessel {

TesselSaver::TesselSaver(metagame::TesselMetagameService& metagameService,
                         save::TesselSaveService& saveService)
    : metagameService_(&metagameService), saveService_(&saveService) {
    Init();
}

void TesselSaver::Init() {
    metagame::TesselMetagameService* meta = metagameService_.Get();
    if (!meta || listening_) return;
    meta->CurrencyChanged.Add(this, &TesselSaver::OnCoinsChanged);
    meta->HighScoreUpdated.Add(this, &TesselSaver::OnHighScoreUpdated);
    meta->MatchSettled.Add(this, &TesselSaver::OnMatchSettled);
    listening_ = true;
}

void TesselSaver::Cleanup() {
    metagame::TesselMetagameService* meta = metagameService_.Get();
    // The service may be gone when the destructor gets here; there is then nothing to unsubscribe
    // from, and the flag is still cleared.
    if (meta && listening_) {
        meta->CurrencyChanged.Remove(this, &TesselSaver::OnCoinsChanged);
        meta->HighScoreUpdated.Remove(this, &TesselSaver::OnHighScoreUpdated);
        meta->MatchSettled.Remove(this, &TesselSaver::OnMatchSettled);
    }
    listening_ = false;
}

void TesselSaver::OnCoinsChanged(int32_t result, int32_t) {
    // If the save service no longer exists, the event is dropped.
    if (save::TesselSaveService* s = saveService_.Get()) s->OnCoinsUpdated(result);
}

void TesselSaver::OnHighScoreUpdated(int32_t score) {
    if (save::TesselSaveService* s = saveService_.Get()) s->OnNewHighScore(score);
}

// A match's score and payout are durable before the next screen shows.
void TesselSaver::OnMatchSettled(metagame::TesselMatch&) {
    if (save::TesselSaveService* s = saveService_.Get()) s->Sync();
}

}  // namespace corvant::tessel
