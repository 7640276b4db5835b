// The factors of the motion laws, shared by the profile generators: for a
// rise of stroke 1 in time 1, the largest |velocity|, |acceleration| and
// |jerk|, the jerk just after the start and the jerk at the middle. A
// factor of kUnboundedLawFactor is infinite (the next lower derivative
// jumps).
//
// Codes are those of the motion laws' texts (MotionLawCode of
// MotionLawTexts.h).
#pragma once

#include "masks/MotionLawTexts.h"

namespace masks {

inline constexpr double kUnboundedLawFactor = 1e300;

struct LawFactors {
    double Position, Velocity, Acceleration, Jerk, InitialJerk, CrossoverJerk;
};

// The factors of a law without shape parameters other than the 1-3-5-7-9
// polynomial; null for the other laws and for codes outside the table.
const LawFactors* FixedLawFactors(int code);

// The 1-3-5-7-9 polynomial with the end jerk BB and the middle jerk BM: the
// true maxima of the rise (found where the next derivative vanishes), BB
// and BM.
LawFactors Polynomial13579Factors(double BB, double BM);

// The general modified sine with constant velocity, 0 < alpha < n < 1/2:
// its largest jerk lies in the quarter sine that starts the rise when
// n >= 2 alpha, else in the quarter cosine that follows it; the initial jerk
// is that of the quarter sine. Unbounded outside 0 < alpha, n < 1.
LawFactors GenModSineFactors(double alpha, double n);

// The partial cubic law (0 < CV, CA < 1): unbounded outside the ranges.
LawFactors PartialCubicFactors(double CV, double CA);

// The partial trapezoidal law (0 <= CV < 1): its acceleration jumps, so the
// jerks are unbounded.
LawFactors PartialTrapezoidalFactors(double CV);

}  // namespace masks
