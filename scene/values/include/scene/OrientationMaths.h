// The rotation arithmetic of orientations on 16 doubles in OpenGL order
// (element of row r, column c at index 4c + r; columns 0, 1, 2 the X, Y and Z
// axes of the rotated frame). Only the rotation part (indices 0-2, 4-6, 8-10)
// is written; the other seven numbers stay.
#pragma once

// Bryant angles: Rx(a) * Ry(b) * Rz(c), about X, the new Y, the new Z.
void BryantAnglesToRotation(double a, double b, double c, double m[16]);
// Euler angles: Rx(a) * Ry(b) * Rx(c), about X, the new Y, the new X.
void EulerAnglesToRotation(double a, double b, double c, double m[16]);
// Euler parameters (x, y, z, w), not necessarily normalised; all zero gives a
// zero rotation part. The matrix is the transpose of the usual rotation
// matrix of the quaternion (w; x, y, z): the rotation by -theta about the
// axis when (x, y, z) = sin(theta/2) axis and w = cos(theta/2).
void EulerParametersToRotation(double x, double y, double z, double w, double m[16]);
// The inverses: angles with a and c in -pi..pi and b in -pi/2..pi/2 (Bryant)
// or 0..pi (Euler); at the singularity the whole turn about the common axis
// goes into c (the Bryant a is then -0, the Euler a +0).
void RotationToBryantAngles(const double m[16], double angles[3]);
void RotationToEulerAngles(const double m[16], double angles[3]);
// x, y, z, w; a rotation part that gives none yields (0, 0, 0, 1).
void RotationToEulerParameters(const double m[16], double parameters[4]);

// Columns X = up x direction, up, direction, as given (not normalised).
void RotationFromDirectionUp(const double direction[3], const double up[3], double m[16]);
// Y = up and Z = direction normalised (a zero vector stays zero), X = Y x Z,
// Y = Z x X.
void RotationFromNormalizedDirectionUp(const double direction[3], const double up[3], double m[16]);
// The Y column normalised (a zero column becomes (0, 1, 0)), the Z column
// normalised (a zero column becomes (1, 0, 0)), X = Y x Z. When that still
// gives no rotation (Z along Y, or numbers that are not finite) the rotation
// part becomes the identity.
void OrthonormalizeRotation(double m[16]);
// A rotation part holding a number that is not finite becomes the identity;
// 1 when it was replaced.
int ReplaceNonFiniteRotation(double m[16]);
// Copies the rotation part.
void CopyRotation(const double from[16], double to[16]);
