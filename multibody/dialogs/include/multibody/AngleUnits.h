// Angles in the editor's dialogs: stored in radians, shown in the model's
// angle unit (0 radians, 1 degrees, 2 grads; any other unit shows radians).
// Every dialog of the editor converts with these factors and nothing else.
#pragma once

namespace angle_units {

inline constexpr int kRadians = 0;
inline constexpr int kDegrees = 1;
inline constexpr int kGrads = 2;

// Radians to the unit: 57.29577951308232 for degrees, 63.66197723675813 for
// grads, 1 otherwise.
double DisplayFactor(int unit);
// The unit to radians: 0.017453292519943295 for degrees,
// 0.015707963267948967 for grads, 1 otherwise.
double InputFactor(int unit);

inline double ToUnit(double radians, int unit) { return radians * DisplayFactor(unit); }
inline double ToRadians(double value, int unit) { return value * InputFactor(unit); }

// A shown angle within 1e-12 of a multiple of 0.1 becomes that multiple
// (89.99999999999999 shows as 90); others, values that are not finite and
// values above 1e12 in magnitude are returned unchanged.
double SnapToTenth(double x);

}  // namespace angle_units
