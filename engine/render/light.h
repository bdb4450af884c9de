// Light: the scene's directional light, shining along its object's forward. The first enabled
// light lights the frame.
#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace engine {

class Light : public Component {
  public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i; }
    Color ambient() const { return ambient_; }

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Color color_ = Color::White();
    float intensity_ = 1;
    Color ambient_{0.4f, 0.4f, 0.45f, 1};
};

}  // namespace engine
