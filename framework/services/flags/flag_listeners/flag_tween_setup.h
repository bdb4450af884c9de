// FlagTweenSetup: what every tweening flag listener's setups share: how long the tween runs and
// the designer curve it is eased by (the straight line by default).
#pragma once

#include "engine/assets/fields.h"
#include "engine/tween/curve.h"
#include "engine/tween/tween.h"

namespace corvant::plinth::services::flags::flag_listeners {

struct FlagTweenSetup {
    float tweenDuration = 0.5f;
    engine::Curve animationCurve;

    void DescribeTween(engine::Fields& f) {
        f("tweenDuration", tweenDuration);
        f("animationCurve", animationCurve);
    }
    // The tween, eased by the curve.
    engine::Tween Eased(engine::Tween tween) const { return tween.SetEase(animationCurve); }
};

}  // namespace corvant::plinth::services::flags::flag_listeners
