/*
 * Builds, combines, blends and takes apart rotations held as quaternions. Callers work in degrees,
 * while the trigonometry runs in radians through Mathf. LookRotation and the interpolations end in
 * Normalized, because rotating a vector and measuring an angle both assume unit length; products
 * are returned as computed.
 */
#include "engine/math/quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/mathf.h"

namespace engine {
namespace {
constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.f;
constexpr float kRad2Deg = 180.f / std::numbers::pi_v<float>;
// fmod keeps the sign of its argument, so -450 becomes -90 and then 270. Values within 1e-4 of 360
// snap to 0, so rounding noise such as -0.00001 does not come out as almost a full turn.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.f);
    if (d < 0) d += 360.f;
    if (d >= 360.f - 1e-4f) d = 0;
    return d;
}
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float h = degrees * kDeg2Rad * 0.5f;
    float s = Mathf::Sin(h);
    return {n.x * s, n.y * s, n.z * s, Mathf::Cos(h)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // Rotation about z, then x, then y (as applied to a vector).
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) *
           AngleAxis(zDeg, Vec3::Forward());
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrMagnitude() < 1e-8f) return Identity();
    Vec3 r = Vec3::Cross(up, f).Normalized();
    if (r.SqrMagnitude() < 1e-8f) r = Vec3::Cross(Vec3::Forward(), f).Normalized();
    Vec3 u = Vec3::Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by a term built from the largest candidate, which keeps s well away from
    // zero. A half turn about y has diagonal (-1, 1, -1) and trace -1; the m11 branch then gives s
    // = 4 and y = 1, where the first branch would divide by zero.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

float Quat::Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value. The cutoff reports rotations less
    // than about 0.16 degrees apart as 0.
    float d = std::min(std::fabs(Dot(a, b)), 1.f);
    return d > 1.f - 1e-6f ? 0.f : 2.f * Mathf::Acos(d) * kRad2Deg;
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.f, 1.f));
}

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
    float d = Dot(a, b);
    // Negating b leaves its rotation unchanged but makes the blend take the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Near-equal rotations have a sine close to zero, which the weights below divide by, so they
    // are blended linearly and normalised.
    if (d > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
               a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float theta = Mathf::Acos(std::min(d, 1.f));
    float s = Mathf::Sin(theta);
    float wa = Mathf::Sin((1 - t) * theta) / s, wb = Mathf::Sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    // Expands q * v * inverse(q) into two cross products; this holds for unit quaternions only.
    Vec3 t = Vec3::Cross(u, v) * 2.f;
    return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-8f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): q = Ry * Rx * Rz.
    float sinX = 2.f * (w * x - y * z);
    sinX = std::clamp(sinX, -1.f, 1.f);
    float ax = Mathf::Asin(sinX);
    float ay, az;
    // Near x = ±90 degrees, y and z turn about the same axis and can't be told apart, so y takes
    // the whole turn: Euler(90, 30, 10) comes back as about (90, 20, 0).
    if (std::fabs(sinX) < 0.9999f) {
        ay = Mathf::Atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y));
        az = Mathf::Atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z));
    } else {
        ay = Mathf::Atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
        az = 0;
    }
    return {WrapDegrees(ax * kRad2Deg), WrapDegrees(ay * kRad2Deg), WrapDegrees(az * kRad2Deg)};
}

}  // namespace engine
