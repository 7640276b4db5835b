// The kinematic relations of the description: one quantity from the others
// and the law factors, with 1e300 for an infinite result.
//
// h = Stroke, T = RiseTime, v = MaxVelocity, a = MaxAcceleration,
// j = MaxJerk. A zero divisor gives 1e300 for a non-zero stroke and 0 for a
// zero one, unless the relation says otherwise.

#include <cmath>

#include "wendrix/SignalGeneratorDescription.h"

namespace wendrix {
namespace {

constexpr double kOneThird = 0.3333333333333333;
constexpr double kOneSixth = 0.16666666666666666;

// A limit instead of equality with kInfinity, so a factor that was scaled or rounded still counts
// as infinite.
bool Infinite(double factor) { return factor > kInfinityLimit; }

// A quotient whose divisor is zero.
double ZeroDivisor(double h) { return h != 0 ? kInfinity : 0.0; }

}  // namespace

// Like the other relations, this stores its result in the field as well as returning it, so the
// order of calls decides which values a later relation sees.
double CSignalGeneratorDescription::CalcRiseTimeFromStopTime() { return RiseTime = StopTime - StartTime; }

double CSignalGeneratorDescription::CalcStopTime() { return StopTime = StartTime + RiseTime; }

// The return takes as long as the rise: a return time of 5 and a rise time of 2 end at 7.
double CSignalGeneratorDescription::CalcEndTime() { return EndTime = ReturnTime + RiseTime; }

double CSignalGeneratorDescription::CalcMaxPosition() { return MaxPosition = Stroke * PositionFactor; }

double CSignalGeneratorDescription::CalcMaxVelocity() {
    const double h = Stroke, T = RiseTime;
    return MaxVelocity = T != 0 ? (h / T) * VelocityFactor : ZeroDivisor(h);
}

// The infinite factor is tested first, so it gives infinity even for a zero stroke or a zero rise
// time.
double CSignalGeneratorDescription::CalcMaxAcceleration() {
    const double h = Stroke, T = RiseTime;
    if (Infinite(AccelerationFactor)) return MaxAcceleration = kInfinity;
    return MaxAcceleration = T != 0 ? AccelerationFactor * (h / (T * T)) : ZeroDivisor(h);
}

double CSignalGeneratorDescription::CalcMaxJerk() {
    const double h = Stroke, T = RiseTime;
    // Unlike the other maxima, an infinite factor with a zero stroke gives 0.
    if (Infinite(JerkFactor)) return MaxJerk = ZeroDivisor(h);
    return MaxJerk = T != 0 ? JerkFactor * (h / (T * T * T)) : ZeroDivisor(h);
}

double CSignalGeneratorDescription::CalcInitialJerk() {
    const double h = Stroke, T = RiseTime;
    if (Infinite(InitialJerkFactor)) return InitialJerk = kInfinity;
    return InitialJerk = T != 0 ? InitialJerkFactor * (h / (T * T * T)) : ZeroDivisor(h);
}

double CSignalGeneratorDescription::CalcCrossoverJerk() {
    const double h = Stroke, T = RiseTime;
    if (Infinite(CrossoverJerkFactor)) return CrossoverJerk = kInfinity;
    return CrossoverJerk = T != 0 ? CrossoverJerkFactor * (h / (T * T * T)) : ZeroDivisor(h);
}

// The inverse of CalcMaxVelocity: with a factor of 2, a stroke of 10 and a velocity of 10 the rise
// time is 2. Opposite signs would give a negative time.
double CSignalGeneratorDescription::CalcRiseTimeFromMaxVelocity() {
    const double h = Stroke, v = MaxVelocity;
    return RiseTime = v != 0 ? VelocityFactor * h / v : ZeroDivisor(h);
}

// Stroke and acceleration must have the same sign, both negative included; otherwise the root is
// not a number.
double CSignalGeneratorDescription::CalcRiseTimeFromMaxAcceleration() {
    const double h = Stroke, a = MaxAcceleration;
    if (Infinite(AccelerationFactor)) return RiseTime = kInfinity;
    return RiseTime = a != 0 ? std::sqrt(AccelerationFactor * h / a) : ZeroDivisor(h);
}

// pow with a fractional exponent gives no number for a negative base, so stroke and jerk need the
// same sign. A factor of 32, a stroke of 10 and a jerk of 40 give the cube root of 8, about 2.
double CSignalGeneratorDescription::CalcRiseTimeFromMaxJerk() {
    const double h = Stroke, j = MaxJerk;
    if (Infinite(JerkFactor)) return RiseTime = kInfinity;
    return RiseTime = j != 0 ? std::pow(JerkFactor * h / j, kOneThird) : ZeroDivisor(h);
}

// Solves v = 2h / (T(1 + CV)). With h = 10 and T = 2, v = 10 gives 0, v = 8 gives 0.25 and v = 5
// gives 1.
double CSignalGeneratorDescription::CalcPartialTrapezoidalCVFromMaxVelocity() {
    const double h = Stroke, T = RiseTime, v = MaxVelocity;
    return CV = v != 0 && T != 0 ? 2 * h / (T * v) - 1 : 1.0;
}

// Solves a = 4h / (T²(1 - CV²)): h = 3, T = 2 and a = 4 give 0.5. The magnitude of a·T² must be at
// least that of 4h, or the root has no real value.
double CSignalGeneratorDescription::CalcPartialTrapezoidalCVFromMaxAcceleration() {
    const double h = Stroke, T = RiseTime, a = MaxAcceleration;
    if (a == 0 || T == 0) return CV = h == 0 ? 0.1 : 1.0;
    // A falling stroke has a negative acceleration: the fraction stays
    // positive, so the root is divided by the acceleration's magnitude.
    return CV = std::sqrt(a * (a * T * T - 4 * h)) / (std::fabs(a) * T);
}

// The rise time here is h/v + v/a: h = 3, v = 2 and a = 4 give 1.5 + 0.5 = 2 after the start. A
// zero maximum makes the stop time equal the start time.
double CSignalGeneratorDescription::CalcPartialTrapezoidalStopTime() {
    const double h = Stroke, v = MaxVelocity, a = MaxAcceleration;
    return StopTime = v != 0 && a != 0 ? h / v + v / a + StartTime : StartTime;
}

// RiseTime must already match the two maxima, so the stop time and then the rise time have to be
// calculated first. With h = 3, v = 2, a = 4 and T = 2 this gives (1.5 - 0.5) / 2 = 0.5.
double CSignalGeneratorDescription::CalcPartialTrapezoidalCVFromMaxima() {
    const double h = Stroke, T = RiseTime, v = MaxVelocity, a = MaxAcceleration;
    if (v == 0 || T == 0 || a == 0) return CV = h == 0 && v == 0 && a == 0 ? 0.1 : 1.0;
    return CV = (h / v - v / a) / T;
}

// The same fraction as the partial trapezoidal one, but a zero stroke with a zero velocity gives
// 0.1 instead of 1.
double CSignalGeneratorDescription::CalcPartialCubicCVFromMaxVelocity() {
    const double h = Stroke, T = RiseTime, v = MaxVelocity;
    if (v == 0 || T == 0) return CV = h == 0 && v == 0 ? 0.1 : 1.0;
    return CV = (2 * h - v * T) / (v * T);
}

// Reads CV, so that must be up to date first. With v = 2, a = 4, T = 2 and CV = 0.5 the result is
// 0.5 - 0.25 = 0.25.
double CSignalGeneratorDescription::CalcPartialCubicCAFromMaxima() {
    const double h = Stroke, T = RiseTime, v = MaxVelocity, a = MaxAcceleration;
    if (a == 0 || T == 0) return CA = h == 0 && a == 0 ? 0.1 : 1.0;
    return CA = 2 * v / (a * T) - (1 - CV) * 0.5;
}

namespace {

// The fallback of both general-modified-sine inverses.
double GenModSineFallback(CSignalGeneratorDescription& d) {
    // Both pairs keep n at twice alpha, as the regular results do.
    d.alpha = d.Stroke != 0 ? kOneSixth : 0.2;
    d.n = d.Stroke != 0 ? kOneThird : 0.4;
    return d.alpha;
}

}  // namespace

// Solves v = h / (T(1 - 2·alpha)): h = 3, T = 2 and v = 2 give alpha 0.125 and n 0.25.
double CSignalGeneratorDescription::CalcGenModSineAlphaFromMaxVelocity() {
    const double h = Stroke, T = RiseTime, v = MaxVelocity;
    if (v == 0 || T == 0) return GenModSineFallback(*this);
    alpha = (v * T - h) / (v * 2 * T);
    n = 2 * alpha;
    return alpha;
}

double CSignalGeneratorDescription::CalcGenModSineAlphaFromMaxAcceleration() {
    const double h = Stroke, T = RiseTime, a = MaxAcceleration;
    if (a == 0 || T == 0) return GenModSineFallback(*this);
    // The smaller root of a quadratic, so alpha does not exceed 0.25, reached when T²·a equals
    // 2·pi·h. A smaller acceleration of the stroke's sign makes the inner root negative and the
    // result not a number.
    alpha = (1 - std::sqrt(1 - h * 2 * kPi / (T * T * a))) * 0.25;
    n = 2 * alpha;
    return alpha;
}

}  // namespace wendrix
