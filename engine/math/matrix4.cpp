/*
 * Builds, multiplies, applies and inverts the engine's transforms. Points are treated as column
 * vectors, so in a * b the right-hand matrix acts first. The inverse covers affine matrices only
 * and takes the last row as 0, 0, 0, 1.
 */
#include "engine/math/matrix4.h"

namespace engine {

// Each of the first three columns is a rotated unit axis stretched by its scale, and the fourth is
// the position; this equals the full product without multiplying three matrices.
Matrix4 Matrix4::TRS(Vec3 p, Quat q, Vec3 s) {
    Matrix4 r;
    const Vec3 x = q * Vec3{1, 0, 0} * s.x;
    const Vec3 y = q * Vec3{0, 1, 0} * s.y;
    const Vec3 z = q * Vec3{0, 0, 1} * s.z;
    r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z, r.m[3] = 0;
    r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z, r.m[7] = 0;
    r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z, r.m[11] = 0;
    r.m[12] = p.x, r.m[13] = p.y, r.m[14] = p.z, r.m[15] = 1;
    return r;
}

// Each pair of bounds must differ, as their difference is a divisor. With l = 0 and r = 10, m[0]
// is 0.2 and m[12] is -1, so x = 0 maps to -1 and x = 10 to 1.
Matrix4 Matrix4::Ortho(float l, float r, float b, float t, float n, float f) {
    Matrix4 o;
    o.m[0] = 2.f / (r - l);
    o.m[5] = 2.f / (t - b);
    o.m[10] = -2.f / (f - n);
    o.m[12] = -(r + l) / (r - l);
    o.m[13] = -(t + b) / (t - b);
    o.m[14] = -(f + n) / (f - n);
    return o;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
            r.At(row, c) = s;
        }
    return r;
}

Vec3 Matrix4::MultiplyPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation column, as suits directions and offsets.
Vec3 Matrix4::MultiplyVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4 Matrix4::InverseAffine() const {
    // Inverse of the upper 3x3 by cofactors, then the translation through it.
    const float a = At(0, 0), b = At(0, 1), c = At(0, 2);
    const float d = At(1, 0), e = At(1, 1), f = At(1, 2);
    const float g = At(2, 0), h = At(2, 1), i = At(2, 2);
    // These first-row cofactors serve twice: for the determinant and as the first column of the
    // inverse.
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    // A zero determinant gives a zero 3x3 block rather than infinities.
    const float inv = det != 0 ? 1.f / det : 0.f;
    Matrix4 r;
    r.At(0, 0) = A * inv;
    r.At(0, 1) = -(b * i - c * h) * inv;
    r.At(0, 2) = (b * f - c * e) * inv;
    r.At(1, 0) = B * inv;
    r.At(1, 1) = (a * i - c * g) * inv;
    r.At(1, 2) = -(a * f - c * d) * inv;
    r.At(2, 0) = C * inv;
    r.At(2, 1) = -(a * h - b * g) * inv;
    r.At(2, 2) = (a * e - b * d) * inv;
    // Undoing p' = M * p + t gives a translation of -(inverse M * t), so the 3x3 block must be
    // complete before this step.
    const Vec3 t = r.MultiplyVector({m[12], m[13], m[14]});
    r.m[12] = -t.x, r.m[13] = -t.y, r.m[14] = -t.z;
    return r;
}

}  // namespace engine
