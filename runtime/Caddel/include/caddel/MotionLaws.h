// The sixteen motion laws: position p, velocity v = dp/du and acceleration
// a = d2p/du2 of a motion over a unit stroke in a unit time, at the
// normalised time u (0 at the start of the motion, 1 at its end).
//
// The laws are pure functions; they assume the parameter ranges that the
// library's exports check and test nothing themselves. Cases are tested in
// order with ordered comparisons, so a NaN u takes a law's last case.
#pragma once

#include <numbers>

namespace caddel {

struct Motion {
    double p;
    double v;
    double a;
};

// The laws' common values: pi, at rest at the start and at the end.
inline constexpr double kPi = std::numbers::pi;
inline constexpr Motion kRest{0.0, 0.0, 0.0};
inline constexpr Motion kEnd{1.0, 0.0, 0.0};

// Polynomial and mechanism laws.
Motion Flat(double u);
Motion Ramp(double u);
Motion Trapezoidal(double u);
// cv: the fraction of the motion time at constant velocity, 0 <= cv < 1.
Motion PartialTrapezoidal(double u, double cv);
Motion Cubic(double u);
// cv, ca: the fractions at constant velocity and (per phase) constant
// acceleration, cv >= 0, ca >= 0, cv + 2 ca < 1.
Motion PartialCubic(double u, double cv, double ca);
Motion Polynomial345(double u);
// bb, bm: the jerk at both ends and at the middle of the motion.
Motion Polynomial13579(double u, double bb, double bm);
// r, l: crank and rod lengths, 0 < r < l.
Motion CrankRod(double u, double r, double l);
Motion GenevaMechanism(double u);

// Trigonometric laws.
Motion Sine(double u);
Motion Cycloidal(double u);
Motion StandardModifiedSine(double u);
Motion ModifiedTrapezoidal(double u);
Motion ModifiedSineWithConstantVelocity(double u);
// alpha: the fraction of the first quarter sine; n: where the velocity
// becomes constant; 0 <= alpha <= n <= 1/2.
Motion GeneralModifiedSineWithConstantVelocity(double u, double alpha, double n);

} // namespace caddel
