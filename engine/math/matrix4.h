// 4x4 float matrix, column-major (m[column * 4 + row]) as GL expects, for world and camera
// transforms in the draw list.
#pragma once

#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4 Identity() { return {}; }
    // Translation * rotation * scale.
    static Matrix4 TRS(Vec3 position, Quat rotation, Vec3 scale);
    // Orthographic projection into GL clip space (z from -near to -far maps to -1..1).
    static Matrix4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    float At(int row, int column) const { return m[column * 4 + row]; }
    float& At(int row, int column) { return m[column * 4 + row]; }
    Matrix4 operator*(const Matrix4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;  // affine part only (w assumed 1, no divide)
    Vec3 MultiplyVector(Vec3 v) const;
    Vec3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // Inverse of an affine matrix (rotation, scale, translation); scale must not be zero.
    Matrix4 InverseAffine() const;
    bool operator==(const Matrix4&) const = default;
};

}  // namespace engine
