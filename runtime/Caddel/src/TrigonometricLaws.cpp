// The motion laws built from sines and cosines. Decimal constants in some
// positions are used as written: those laws' positions differ from the
// integrals of their velocities by a few parts in 1e8.

#include <cmath>
#include <numbers>

#include "caddel/MotionLaws.h"

namespace caddel {

Motion Sine(double u) {
    return {(1 - std::cos(kPi * u)) / 2, (kPi / 2) * std::sin(kPi * u), (kPi * kPi / 2) * std::cos(kPi * u)};
}

Motion Cycloidal(double u) {
    if (u == 0) return kRest;
    const double angle = 2 * kPi * u;
    return {u - std::sin(angle) / (2 * kPi), 1 - std::cos(angle), 2 * kPi * std::sin(angle)};
}

Motion StandardModifiedSine(double u) {
    const double k = 4 * kPi * kPi / (4 + kPi);
    const double k4 = k / (4 * kPi);
    if (u < 0.125) {
        const double angle = 4 * kPi * u;
        return {k4 * (u - std::sin(angle) / (4 * kPi)), k4 * (1 - std::cos(angle)), k * std::sin(angle)};
    }
    if (u < 0.875) {
        const double theta = (4 * kPi / 3) * (u - 0.125);
        return {k * (u / (4 * kPi) + 1 / (2 * kPi * kPi) - (9 / (16 * kPi * kPi)) * std::cos(theta)),
                k4 * (1 + 3 * std::sin(theta)), k * std::cos(theta)};
    }
    if (u < 1) {
        const double angle = 4 * kPi * (u - 0.875);
        return {k * (0.006332573978 * std::cos(4 * kPi * u - 10.99557429) + u / (4 * kPi) + 0.101321183),
                k4 * (1 - std::sin(angle)), -k * std::cos(angle)};
    }
    return kEnd;
}

Motion ModifiedTrapezoidal(double u) {
    const double k = 8 * kPi / (2 + kPi);
    if (u < 0.125) {
        const double angle = 4 * kPi * u;
        return {k * (u - std::sin(angle) / (4 * kPi)) / (4 * kPi), k * (1 - std::cos(angle)) / (4 * kPi),
                k * std::sin(angle)};
    }
    if (u < 0.375)
        return {k * (u * u / 2 - 0.04542252 * u + 0.001479926023), k * (u + (1 / kPi - 0.5) / 4), k};
    if (u < 0.625) {
        const double angle = 4 * kPi * (u - 0.375);
        return {k * (0.329577471 * u - 0.0625 - 0.006332573978 * std::cos(4 * kPi * u - 4.71238898)),
                k * (std::sin(angle) / (4 * kPi) + 0.25 + 1 / (4 * kPi)), k * std::cos(angle)};
    }
    if (u < 0.875) return {k * (-u * u / 2 + 0.954577471 * u - 0.25147992), k * ((7 + 2 / kPi) / 8 - u), -k};
    if (u < 1) {
        const double angle = 4 * kPi * (u - 0.875);
        return {k * (0.006332573978 * std::cos(4 * kPi * u - 10.99557429) + 0.079577471 * u + 0.125),
                k * (1 - std::sin(angle)) / (4 * kPi), -k * std::cos(angle)};
    }
    return kEnd;
}

Motion ModifiedSineWithConstantVelocity(double u) {
    const double a = 18 * kPi / (3 + kPi);
    const double w = 6 * kPi;
    const double aw = a / w;
    if (u < 1.0 / 12) return {aw * (u - std::sin(w * u) / w), aw * (1 - std::cos(w * u)), a * std::sin(w * u)};
    if (u < 0.25) {
        const double theta = w * u - kPi / 2;
        return {(a / 2) * (u * u / 2 - std::cos(theta) / (w * w)) + a * u / w - a * u / 24 + a / 576 -
                    a / (72 * kPi * kPi),
                (a / 2) * (u + std::sin(theta) / w) + aw - a / 24, (a / 2) * (1 + std::cos(theta))};
    }
    if (u < 0.75) return {a * u / w + a * u / 12 - a / 72, aw + a / 12, 0.0};
    if (u < 11.0 / 12) {
        const double theta = w * u - 9 * kPi / 2;
        return {-(a / 2) * (std::cos(theta) / (w * w) + u * u / 2) + a * u / w + 11 * a * u / 24 +
                    a / (72 * kPi * kPi) - 89 * a / 576,
                (a / 2) * (std::sin(theta) / w - u) + aw + 11 * a / 24, -(a / 2) * (1 - std::cos(theta))};
    }
    return {aw * (u - std::sin(w * u) / w) + a / 18, aw * (1 - std::cos(w * u)), a * std::sin(w * u)};
}

namespace {

// alpha = 0 divides by zero in the general law; it takes the law's limit as
// alpha goes to 0 with n fixed: the acceleration starts at its peak and
// falls as a quarter cosine until n, constant velocity follows, and the
// mirror image ends the motion. With n = 0 as well the law is constant
// velocity 1 over the motion.
Motion GeneralModifiedSineWithoutQuarterSine(double u, double n) {
    const double bn = 2 * n / kPi;
    const double k = kPi / (4 * n + kPi * (1 - 2 * n)); // the constant velocity
    if (n > 0 && u < n) {
        const double theta = kPi * u / (2 * n);
        return {k * bn * (1 - std::cos(theta)), k * std::sin(theta), (k / bn) * std::cos(theta)};
    }
    if (u < 1 - n) return {k * (u + bn - n), k, 0.0};
    if (n > 0 && u < 1) {
        const double theta = (u - 1) / bn;
        return {k * bn * std::cos(theta) + 2 * k * n * (1 / kPi - 1) + k, -k * std::sin(theta),
                -(k / bn) * std::cos(theta)};
    }
    return kEnd;
}

} // namespace

Motion GeneralModifiedSineWithConstantVelocity(double u, double alpha, double n) {
    const double m = n / alpha;
    // A quarter sine so short against n that (m - 1)^2 overflows is the
    // alpha = 0 law to rounding; the general formulas would give inf - inf.
    if (alpha == 0 || !std::isfinite((m - 1) * (m - 1))) return GeneralModifiedSineWithoutQuarterSine(u, n);
    const double b = 2 * alpha / kPi;
    const double a = kPi * kPi / (2 * alpha * (4 * alpha * m * (m - 2) + kPi * m * (1 - 2 * alpha * (m - 1))));
    const double ab = a * b;
    if (u < alpha) return {ab * (u - b * std::sin(u / b)), ab * (1 - std::cos(u / b)), a * std::sin(u / b)};
    if (u < m * alpha) {
        const double theta = (u - alpha) / (b * (m - 1));
        return {ab * (u - (m - 1) * (m - 1) * b * std::cos(theta) + b * m * (m - 2)),
                ab * (1 + (m - 1) * std::sin(theta)), a * std::cos(theta)};
    }
    if (u < 1 - m * alpha) return {ab * m * (u + alpha * (1 + 2 * (m - 2) / kPi - m)), ab * m, 0.0};
    if (u < 1 - alpha) {
        const double theta = (u - (1 - alpha)) / (b * (m - 1));
        return {ab * ((m - 1) * (m - 1) * b * std::cos(theta) + u + 2 * m * alpha * ((m - 2) / kPi + 1 - m) + (m - 1)),
                ab * (1 - (m - 1) * std::sin(theta)), -a * std::cos(theta)};
    }
    const double theta = (u - 1) / b;
    return {ab * (u - b * std::sin(theta) + 2 * b * m * (m - 2) + (1 - 2 * m * alpha) * (m - 1)),
            ab * (1 - std::cos(theta)), a * std::sin(theta)};
}

} // namespace caddel
