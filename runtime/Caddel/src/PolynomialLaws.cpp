// The motion laws whose position is a polynomial in u, and the two mechanism
// laws (crank and rod, four-slot Geneva wheel).

#include <cmath>
#include <numbers>

#include "caddel/MotionLaws.h"

namespace caddel {

// Ignores u and stays at position 0 even at u = 1, so it never returns kEnd.
Motion Flat(double) {
    return kRest;
}

// Only the position is clamped to [0, 1]; the velocity stays 1 outside the stroke too.
Motion Ramp(double u) {
    double p = u;
    if (u < 0) p = 0;
    else if (u > 1) p = 1;
    return {p, 1.0, 0.0};
}

Motion Trapezoidal(double u) {
    // The exact test for 0 gives zero acceleration at the start, where the next formula would give
    // 4. A negative u still takes that formula.
    if (u == 0) return kRest;
    if (u <= 0.5) return {2 * u * u, 4 * u, 4.0};
    if (u < 1) return {4 * u - 2 * u * u - 1, 4 * (1 - u), -4.0};
    return kEnd;
}

Motion PartialTrapezoidal(double u, double cv) {
    // The peak velocity is acceleration * u1 and the stroke is that times u2, so a unit stroke
    // needs 4 / (1 - cv^2). For cv = 0.5 this is 16/3, with bounds 0.25 and 0.75 and peak velocity
    // 4/3. A cv of 1 would divide by zero.
    const double acceleration = 4 / (1 - cv * cv);
    const double u1 = (1 - cv) / 2;
    const double u2 = (1 + cv) / 2;
    if (u == 0) return kRest;
    if (u <= u1) return {acceleration * u * u / 2, acceleration * u, acceleration};
    if (u <= u2)
        return {acceleration * ((1 - cv) * (1 - cv) / 8 + ((1 - cv) / 2) * (u - u1)),
                acceleration * (1 - cv) / 2, 0.0};
    if (u < 1)
        return {acceleration * (u - u * u / 2 - cv * cv / 4 - 0.25), acceleration * (1 - u), -acceleration};
    return kEnd;
}

Motion Cubic(double u) {
    if (u == 0) return kRest;
    // The acceleration climbs to 8 at u = 0.25, falls through 0 to -8 at 0.75 and returns to 0.
    // Position and velocity agree where pieces meet: 1/12 and 1 at u = 0.25.
    if (u <= 0.25) return {16 * u * u * u / 3, 16 * u * u, 32 * u};
    if (u <= 0.75) return {1.0 / 6 - 2 * u + 8 * u * u - 16 * u * u * u / 3, 16 * u - 2 - 16 * u * u, 16 - 32 * u};
    if (u <= 1) return {16 * u - 13.0 / 3 - 16 * u * u + 16 * u * u * u / 3, 16 - 32 * u + 16 * u * u, 32 * u - 32};
    return kEnd;
}

Motion PartialCubic(double u, double cv, double ca) {
    // The four jerk phases last t each, so 4t + 2 ca + cv = 1; cv + 2 ca < 1 keeps t above zero
    // for the division below. The peak acceleration makes the stroke 1. With cv = ca = 0.2, t is
    // 0.1, peak 8 / 1.44 and top velocity peak * (t + ca) = 5/3.
    const double t = 0.25 - ca / 2 - cv / 4;
    const double peak = 8 / (1 + 2 * ca + 2 * ca * cv - cv * cv);
    const double jerk = peak / t;
    // The seven phases: where each begins, its acceleration there and its
    // (constant) jerk; the last ends at u = 1.
    const double bound[7] = {0, t, t + ca, 2 * t + ca, 2 * t + ca + cv, 3 * t + ca + cv, 3 * t + 2 * ca + cv};
    const double startAcceleration[7] = {0, peak, peak, 0, 0, -peak, -peak};
    const double phaseJerk[7] = {jerk, 0, -jerk, 0, -jerk, 0, jerk};

    if (u == 0) return kRest;
    if (!(u < 1)) return kEnd;
    // Phase k holds u <= bound[k + 1]; the last phase holds u < 1. A u below
    // zero takes the first phase's formula.
    int phase = 6;
    for (int k = 0; k < 6; ++k) {
        // When ca or cv is 0 the bounds of a phase coincide, and this test picks the earlier
        // phase, so an empty phase is never chosen.
        if (u <= bound[k + 1]) {
            phase = k;
            break;
        }
    }
    // Velocity and position at the start of the phase: the exact integrals of
    // the earlier phases from rest at u = 0.
    double v = 0, p = 0;
    for (int k = 0; k < phase; ++k) {
        const double d = bound[k + 1] - bound[k];
        const double a = startAcceleration[k], j = phaseJerk[k];
        // The position must be updated before v, because it needs the velocity at the start of the
        // phase.
        p += v * d + a * d * d / 2 + j * d * d * d / 6;
        v += a * d + j * d * d / 2;
    }
    const double d = u - bound[phase];
    const double a = startAcceleration[phase], j = phaseJerk[phase];
    return {p + v * d + a * d * d / 2 + j * d * d * d / 6, v + a * d + j * d * d / 2, a + j * d};
}

// Velocity is 30 u^2 (1 - u)^2 and acceleration 60 u (1 - u)(1 - 2u), so both vanish at the ends
// and meet kRest and kEnd without a jump.
Motion Polynomial345(double u) {
    if (u == 0) return kRest;
    if (u < 1) {
        const double u2 = u * u, u3 = u2 * u;
        return {10 * u3 - 15 * u3 * u + 6 * u3 * u2, 30 * u2 - 60 * u3 + 30 * u3 * u, 60 * u - 180 * u2 + 120 * u3};
    }
    return kEnd;
}

Motion Polynomial13579(double u, double bb, double bm) {
    if (u <= 0) return kRest;
    if (u < 1) {
        // Only odd powers of x = u - 0.5 appear, which makes the motion symmetric about its
        // midpoint. The five coefficients together meet five conditions: the end position, zero
        // velocity and acceleration there, jerk bb at the ends and bm in the middle. Changing one
        // alone breaks the join with kEnd.
        const double a1 = (1260 - bb - 8 * bm) / 768;
        const double a3 = bm / 6;
        const double a5 = (bb - 8 * bm - 252) / 8;
        const double a7 = (-2 * bb + 8 * bm + 360) / 3;
        const double a9 = (3 * bb - 8 * bm - 420) / 3;
        const double x = u - 0.5;
        const double x2 = x * x, x3 = x2 * x, x4 = x2 * x2, x5 = x4 * x, x6 = x4 * x2, x7 = x6 * x, x8 = x4 * x4,
                     x9 = x8 * x;
        return {0.5 + a1 * x + a3 * x3 + a5 * x5 + a7 * x7 + a9 * x9,
                a1 + 3 * a3 * x2 + 5 * a5 * x4 + 7 * a7 * x6 + 9 * a9 * x8,
                6 * a3 * x + 20 * a5 * x3 + 42 * a7 * x5 + 72 * a9 * x7};
    }
    return kEnd;
}

// The crank makes half a turn, and the slider's travel is divided by the stroke 2r. No end cases
// are needed for position and velocity, but acceleration is not zero at the ends: for l = 2r it
// starts at pi^2 / 4.
Motion CrankRod(double u, double r, double l) {
    const double phi = kPi * u;
    const double s = std::sin(phi), c = std::cos(phi);
    const double k = l / r;
    // r < l gives k > 1, which keeps the root real and w above zero for the divisions.
    const double w = std::sqrt(k * k - s * s);
    return {(1 - c + w - k) / 2, (kPi / 2) * (s - s * c / w),
            (kPi * kPi / 2) * (c - (1 - 2 * s * s) / w - s * s * c * c / (w * w * w))};
}

Motion GenevaMechanism(double u) {
    if (u <= 0) return kRest;
    if (u < 1) {
        // The driver angle runs from -45 to 45 degrees. At the middle the position is 0.5 and the
        // velocity peaks near 2.414; just inside the ends the acceleration is close to pi/2 and
        // -pi/2, so it jumps to the zero of kRest and kEnd.
        const double phi = u * kPi / 2 - kPi / 4;
        const double s = std::sin(phi), c = std::cos(phi);
        return {0.6366197723675814 * std::atan(s / (1.4142135623730951 - c)) + 0.5,
                (1.4142135623730951 * c - 1) / (3 - 2.8284271247461903 * c),
                -2.221441469079183 * s / (9 - 16.970562748477143 * c + 8 * c * c)};
    }
    return kEnd;
}

} // namespace caddel
