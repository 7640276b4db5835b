// The exponential and logarithm of rigid motions. A motion is a homogeneous
// 4x4 matrix stored row by row (rotation in the upper-left 3x3 block,
// translation in the fourth column); its twist is six numbers, the rotation
// vector w first, then the linear part u, so that exp of the twist's 4x4
// matrix [[w], u; 0, 0] is the motion.
#pragma once

// The cross-product matrix [w] of w, row by row.
void TwistCrossMatrix(const double w[3], double m[3][3]);
// exp: rotation I + A [w] + B [w]^2, translation (I + B [w] + C [w]^2) u
// with A = sin(t)/t, B = (1 - cos t)/t^2, C = (t - sin t)/t^3, t = |w|
// (series near t = 0). Writes all 16 numbers (bottom row 0, 0, 0, 1).
void ExpTwist(const double twist[6], double h[16]);
// The principal logarithm: rotation angle in [0, pi], also at and near a
// half turn, where the axis comes from the symmetric part of the rotation;
// cosines rounded past +-1 are clamped, so a rigid input never gives a
// number that is not one. u = (I - [w]/2 + d [w]^2) t.
void LogTwist(const double h[16], double twist[6]);
