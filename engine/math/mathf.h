// Mathf: the engine's own sine, cosine, arc functions, powers and logarithms. The C libraries of
// the native and WebAssembly builds round these differently in the last bit, which is enough to
// make a replay leave its recording; these use only addition, multiplication, division and
// square roots in double precision (exact by IEEE 754 on every target), so both builds compute
// the same floats. Accurate to well under a float's last bit away from the poles.
#pragma once

namespace engine {

class Mathf {
  public:
    static constexpr double kPi = 3.14159265358979323846;

    static float Sin(float radians);
    static float Cos(float radians);
    static float Acos(float x);  // x clamped to [-1, 1]
    static float Asin(float x);  // x clamped to [-1, 1]
    static float Atan(float x);
    static float Atan2(float y, float x);
    static float Exp2(float x);
    static float Log2(float x);  // x > 0; -inf at 0, NaN below
    // base^exponent for base > 0 (0 for base 0 and exponent > 0, 1 for exponent 0).
    static float Pow(float base, float exponent);

    static double SinD(double radians);
    static double CosD(double radians);
    static double AtanD(double x);
    static double Exp2D(double x);
    static double Log2D(double x);
};

}  // namespace engine
