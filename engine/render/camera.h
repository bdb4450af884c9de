// Camera: an orthographic view of the world. It looks along its object's forward (+Z), with
// `orthographicSize` half the view's height in world units. Camera::main() is the enabled
// camera tagged "MainCamera", or else the enabled camera of lowest depth.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/matrix4.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"

namespace engine {

enum class CameraClearFlags { SolidColor = 0, DepthOnly = 1 };

class Camera : public Component {
  public:
    static Camera* main();

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s; }
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    void SetClipPlanes(float nearPlane, float farPlane) { near_ = nearPlane, far_ = farPlane; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t m) { cullingMask_ = m; }

    // The camera's part of the screen, in pixels (the whole screen).
    Rect pixelRect() const;
    float aspect() const;
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;

    // A ray from the near plane through the pixel (origin lower left), along the view direction.
    Ray ScreenPointToRay(Vec2 pixel) const;
    // Pixel position of a world point; z is its distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The world point at pixel (x, y), `z` world units in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    float orthographicSize_ = 5;
    float near_ = 0.3f;
    float far_ = 1000;
    Color background_{0.19215687f, 0.3019608f, 0.4745098f, 1};
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    float depth_ = 0;
    uint32_t cullingMask_ = ~0u;
};

}  // namespace engine
