// The factors of the motion laws.

#include "masks/MotionLawFactors.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace masks {
namespace {

constexpr double U = kUnboundedLawFactor;
constexpr double kPi = std::numbers::pi;

// The Geneva mechanism's velocity factor lies eight units in the last place
// above 1 + sqrt 2.
struct FixedLaw {
    int code;
    LawFactors factors;
};
const FixedLaw kFixedLaws[] = {
    {kRamp, {1, 1, U, U, U, 0}},
    {kTrapezoidal, {1, 2, 4, U, U, U}},
    {kGenevaMechanism, {1, 2.4142135623730985, 8.493265948123, U, U, -118.53797210346663}},
    {kSine, {1, 1.5707963267948966, 4.934802200544679, U, U, -15.503138340149908}},
    {kCubic, {1, 2, 8, 32, 32, -32}},
    {kCycloidal, {1, 2, 6.283185307179586, 39.47841760435743, 39.47841760435743, -39.47841760435743}},
    {kModSine, {1, 1.7596033859537705, 5.52795707054409, 69.46635728872427, 69.46635728872427, -23.15545242957476}},
    {kModTrapezoidal, {1, 2, 4.888123762813258, 61.425974812367315, 61.425974812367315, -61.425974812367315}},
    {kModSineConstVelocity, {1, 1.2557636781522392, 9.207492413480612, 173.55714314504664, 173.55714314504664, 0}},
    {k345Polynomial, {1, 1.875, 5.773502691896258, 60, 60, -30}},
};

constexpr LawFactors kUnboundedLaw = {1, U, U, U, U, U};

// A polynomial sum c[k] x^k of at most nine coefficients.
struct Polynomial {
    double c[9] = {};
    double operator()(double x) const {
        double value = 0;
        for (int k = 8; k >= 0; --k)
            value = value * x + c[k];
        return value;
    }
    Polynomial Derivative() const {
        Polynomial d;
        for (int k = 1; k < 9; ++k)
            d.c[k - 1] = k * c[k];
        return d;
    }
};

// The largest |p| over [lo, hi]: at the ends and where p' changes sign
// between neighbouring points of a fine grid, located by bisection to the
// last bit.
double LargestMagnitude(const Polynomial& p, double lo, double hi) {
    const Polynomial slope = p.Derivative();
    double largest = std::fmax(std::fabs(p(lo)), std::fabs(p(hi)));
    constexpr int kCells = 4096;
    double left = lo, slopeLeft = slope(lo);
    for (int i = 1; i <= kCells; ++i) {
        const double right = lo + (hi - lo) * i / kCells, slopeRight = slope(right);
        if (slopeLeft == 0) largest = std::fmax(largest, std::fabs(p(left)));
        if ((slopeLeft < 0 && slopeRight > 0) || (slopeLeft > 0 && slopeRight < 0)) {
            double a = left, b = right;
            const bool rising = slopeLeft < 0;
            for (int step = 0; step < 200 && a < b; ++step) {
                const double middle = 0.5 * (a + b);
                if (middle <= a || middle >= b) break;
                if ((slope(middle) < 0) == rising) a = middle;
                else b = middle;
            }
            largest = std::fmax(largest, std::fmax(std::fabs(p(a)), std::fabs(p(b))));
        }
        left = right;
        slopeLeft = slopeRight;
    }
    return largest;
}

}  // namespace

const LawFactors* FixedLawFactors(int code) {
    for (const FixedLaw& law : kFixedLaws)
        if (law.code == code) return &law.factors;
    return nullptr;
}

LawFactors Polynomial13579Factors(double BB, double BM) {
    // The velocity over the time t from the middle of the rise; the law is
    // symmetric about it, so the half rise 0 <= t <= 1/2 holds every maximum.
    const double c = BB - 8 * BM - 252, d = -2 * BB + 8 * BM + 360, e = 3 * BB - 8 * BM - 420;
    Polynomial velocity;
    velocity.c[0] = 1.640625 - BB / 768 - BM / 96;
    velocity.c[2] = BM / 2;
    velocity.c[4] = 5 * c / 8;
    velocity.c[6] = 7 * d / 3;
    velocity.c[8] = 3 * e;
    const Polynomial acceleration = velocity.Derivative();
    const Polynomial jerk = acceleration.Derivative();
    return {1, LargestMagnitude(velocity, 0, 0.5), LargestMagnitude(acceleration, 0, 0.5),
            LargestMagnitude(jerk, 0, 0.5), BB, BM};
}

LawFactors GenModSineFactors(double alpha, double n) {
    if (alpha <= 0 || alpha >= 1 || n <= 0 || n >= 1) return kUnboundedLaw;
    const double d = 4 * n - 8 * alpha + kPi - 2 * kPi * n + 2 * kPi * alpha;
    const double velocity = d == 0 ? U : kPi / d;
    const double acceleration = kPi * kPi / (2 * n) / d;
    // The quarter sine's jerk, and the quarter cosine's, steeper when n < 2 alpha.
    const double startJerk = kPi * kPi * kPi / (4 * alpha * n) / d;
    const double jerk = n > 2 * alpha ? startJerk : kPi * kPi * kPi / (4 * (n * n - n * alpha)) / d;
    return {1, velocity, acceleration, jerk, startJerk, 0};
}

LawFactors PartialCubicFactors(double CV, double CA) {
    if (CV <= 0 || CV >= 1 || CA <= 0 || CA >= 1) return kUnboundedLaw;
    const double c = 1 + 2 * CA + 2 * CA * CV - CV * CV;
    // The share of the rise over which the acceleration ramps up or down.
    const double d = 0.25 - 0.5 * CA - 0.25 * CV;
    const double acceleration = c == 0 ? U : 8 / c;
    const double jerk = (c == 0 || d == 0) ? U : (8 / c) / d;
    return {1, 2 / (CV + 1), acceleration, jerk, jerk, 0};
}

LawFactors PartialTrapezoidalFactors(double CV) {
    if (CV < 0 || CV >= 1) return {1, U, U, U, U, 0};
    return {1, (2 - 2 * CV) / (1 - CV * CV), 4 / (1 - CV * CV), U, U, 0};
}

}  // namespace masks
