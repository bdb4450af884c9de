/*
 * Puts the whole seconds it is given into the countdown text; the counting and rounding are done
 * by DemoAdClient.
 */
#include "framework/services/ads/demo_ad_overlay.h"

#include "engine/assets/fields.h"
#include "engine/core/format.h"
#include "engine/core/scene_object.h"

namespace corvant::plinth::services::ads {

void DemoAdOverlay::Describe(engine::Fields& f) {
    f.Required("countdown", countdown);
}

void DemoAdOverlay::SetSecondsLeft(int seconds) {
    // Without a text the call does nothing.
    if (engine::Text* text = countdown.Get()) text->SetText(engine::Format("{0}", seconds));
}

}  // namespace corvant::plinth::services::ads
