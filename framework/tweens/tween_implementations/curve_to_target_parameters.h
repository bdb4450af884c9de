// CurveToTargetParameters: designer data shaping a curved flight from an origin to a target. Each
// offset point sits a fraction of the way along, pushed sideways along the flight's normal (the
// direction turned by NormalRotation) and by an absolute offset; the points become the control
// points of a Bezier curve between origin and target.
#pragma once

#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {
class Fields;
}

namespace corvant::plinth::tweens::tween_implementations {

class CurveToTargetParameters {
  public:
    struct OffsetPoint {
        float position = 0;  // fraction of the way from origin to target
        float offset = 0;    // how far along the normal
        engine::Vec3 offsetAbsolute{};

        engine::Vec3 Calculate(engine::Vec3 origin, engine::Vec3 delta, engine::Vec3 normal) const;
        void Describe(engine::Fields& f);
    };

    // 90 degrees about the world forward axis: turns the flight's direction into the offsets'.
    const engine::Quat& NormalRotation() const { return normalRotation_; }
    bool IsStraightLine() const { return offsetPoints.empty(); }
    // origin, one point per offset point in order, target.
    std::vector<engine::Vec3> GetPoints(engine::Vec3 origin, engine::Vec3 target) const;
    void Describe(engine::Fields& f);

    float scaleRatio = 1;
    bool scaleByDistance = false;
    std::vector<OffsetPoint> offsetPoints;

  private:
    engine::Quat normalRotation_ = engine::Quat::AngleAxis(90.f, engine::Vec3::Forward());
};

}  // namespace corvant::plinth::tweens::tween_implementations
