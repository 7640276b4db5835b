// Conversions between three angles about coordinate axes, rotation matrices
// and quaternions, for all 24 axis orders. Plain functions without state;
// angles in radians.
//
// Order codes: code = ((i*2 + parity)*2 + repetition)*2 + frame, with i the
// first axis (0 x, 1 y, 2 z), parity 1 for the odd axis sequence, repetition
// 1 when the third axis is the first again, frame 0 for static axes and 1 for
// rotating axes. With static axes A, B, C the matrix is
// R_C(third) * R_B(second) * R_A(first); with rotating axes it is
// R_A(first) * R_B(second) * R_C(third) (matrices acting on column vectors).
// Code 21 turns about x, y, z with rotating axes (Rx(a)*Ry(b)*Rz(c)); code 3
// about x, y, x with rotating axes.
//
// Matrix layouts: the angle routines store the element of row r, column c at
// index c*4 + r (column-major, as OpenGL takes it); QuaternionToMatrix and
// MatrixToQuaternion use index r*4 + c (row-major). Stored files and callers
// rely on both layouts.
#pragma once

// Three angles (first, second, third, whatever axes they turn about) and the
// order code.
struct Eskarot {
    double x;
    double y;
    double z;
    int order;
};

// x, y, z the vector part, w the scalar part.
struct Quaternion {
    double x;
    double y;
    double z;
    double w;
};

// One row per order code: i, j, k, h, parity, repetition, frame.
extern const int EulerOrderTable[24][7];

// Angles closer than this to the singularity (the second angle at +-pi/2, or
// at 0 or pi for repeated orders) take the degenerate formulas: 2^-19.
constexpr double kEulerSingularityThreshold = 1.9073486328125e-06;

// A code outside 0..23 is taken modulo 24 (its low bits give the axes).
Quaternion EulerToQuaternion(Eskarot angles);
// Column-major matrix (index c*4 + r).
void EulerToMatrix(Eskarot angles, double matrix[16]);
// From a column-major matrix. At the singularity the turn about the common
// axis goes into one angle and the third angle before the frame exchange is
// 0. The second angle lies in 0..pi for repeated orders of even parity, in
// -pi..0 for repeated orders of odd parity, in -pi/2..pi/2 otherwise.
Eskarot EulerFromMatrix(const double matrix[16], int order);
// The angles of the quaternion's rotation:
// EulerFromQuaternion(EulerToQuaternion(a), a.order) gives a back away from
// the singularity.
Eskarot EulerFromQuaternion(Quaternion q, int order);
// Row-major matrix (index r*4 + c); any non-zero length gives the matrix of
// the normalised quaternion, a zero quaternion a zero 3x3 part.
void QuaternionToMatrix(Quaternion q, double matrix[16]);
// From a row-major matrix; inverts QuaternionToMatrix for unit quaternions up
// to the sign of the whole quaternion.
Quaternion MatrixToQuaternion(const double matrix[16]);
