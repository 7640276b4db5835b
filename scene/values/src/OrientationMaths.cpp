// The rotation arithmetic of orientations.
#include "scene/OrientationMaths.h"

#include <cmath>

#include "scene/EulerAngles.h"

namespace {

// Order codes of the two angle conventions of orientations.
constexpr int kBryantOrder = 21;  // x, y, z, rotating axes
// The code is ((first axis * 2 + parity) * 2 + repetition) * 2 + frame: first axis 0, parity 0,
// repetition 1 and frame 1 give 3.
constexpr int kEulerOrder = 3;    // x, y, x, rotating axes

void Cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// Normalises v; 0 for a zero vector (left zero).
int Normalize(double v[3]) {
    double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length == 0.0) return 0;
    v[0] /= length;
    v[1] /= length;
    v[2] /= length;
    return 1;
}

// Only the nine rotation elements are written, so a position in m[12] to m[14] survives.
void SetColumns(const double x[3], const double y[3], const double z[3], double m[16]) {
    for (int r = 0; r < 3; ++r) {
        m[r] = x[r];
        m[4 + r] = y[r];
        m[8 + r] = z[r];
    }
}

void SetIdentityRotation(double m[16]) {
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) m[4 * c + r] = r == c ? 1.0 : 0.0;
    }
}

void AnglesToRotation(double a, double b, double c, int order, double m[16]) {
    // EulerToMatrix also writes outside the rotation part, so it fills a local matrix and only the
    // nine rotation elements reach m.
    double full[16];
    EulerToMatrix(Eskarot{a, b, c, order}, full);
    CopyRotation(full, m);
}

// The fields x, y and z hold the first, second and third angle; in the x, y, x order the field z
// is thus a turn about x.
void RotationToAngles(const double m[16], int order, double angles[3]) {
    Eskarot e = EulerFromMatrix(m, order);
    angles[0] = e.x;
    angles[1] = e.y;
    angles[2] = e.z;
}

}  // namespace

void CopyRotation(const double from[16], double to[16]) {
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) to[4 * c + r] = from[4 * c + r];
    }
}

void BryantAnglesToRotation(double a, double b, double c, double m[16]) { AnglesToRotation(a, b, c, kBryantOrder, m); }

void EulerAnglesToRotation(double a, double b, double c, double m[16]) { AnglesToRotation(a, b, c, kEulerOrder, m); }

void EulerParametersToRotation(double x, double y, double z, double w, double m[16]) {
    // The quaternion routine writes the usual matrix row by row; read in
    // OpenGL order that is its transpose, which is this convention.
    double full[16];
    // The quaternion may have any length but 0; four zeros give a rotation part of zeros.
    QuaternionToMatrix(Quaternion{x, y, z, w}, full);
    CopyRotation(full, m);
}

void RotationToBryantAngles(const double m[16], double angles[3]) { RotationToAngles(m, kBryantOrder, angles); }

void RotationToEulerAngles(const double m[16], double angles[3]) { RotationToAngles(m, kEulerOrder, angles); }

void RotationToEulerParameters(const double m[16], double parameters[4]) {
    // m is handed in OpenGL order to a row by row routine, the same transposition as in
    // EulerParametersToRotation, so the two functions undo each other up to the sign of the
    // quaternion.
    Quaternion q = MatrixToQuaternion(m);
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) {
        q = Quaternion{0.0, 0.0, 0.0, 1.0};
    }
    parameters[0] = q.x;
    parameters[1] = q.y;
    parameters[2] = q.z;
    parameters[3] = q.w;
}

// direction and up must already be perpendicular unit vectors, as they go into the columns
// unchanged.
void RotationFromDirectionUp(const double direction[3], const double up[3], double m[16]) {
    double x[3];
    Cross(up, direction, x);
    SetColumns(x, up, direction, m);
}

void RotationFromNormalizedDirectionUp(const double direction[3], const double up[3], double m[16]) {
    double z[3] = {direction[0], direction[1], direction[2]};
    double y[3] = {up[0], up[1], up[2]};
    Normalize(z);
    Normalize(y);
    double x[3];
    Cross(y, z, x);
    Cross(z, x, y);
    SetColumns(x, y, z, m);
}

void OrthonormalizeRotation(double m[16]) {
    double y[3] = {m[4], m[5], m[6]};
    double z[3] = {m[8], m[9], m[10]};
    if (!Normalize(y)) y[0] = 0.0, y[1] = 1.0, y[2] = 0.0;
    // The two substitutes are perpendicular, so two zero columns still give a rotation, with x =
    // (0, 0, -1).
    if (!Normalize(z)) z[0] = 1.0, z[1] = 0.0, z[2] = 0.0;
    double x[3];
    Cross(y, z, x);
    SetColumns(x, y, z, m);
    double lengthX = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    // Parallel y and z give a zero x, and a NaN fails the comparison too; both end as the
    // identity.
    if (!(lengthX > 0.0) || !std::isfinite(lengthX)) SetIdentityRotation(m);
}

// One bad element discards the whole rotation, and 1 tells the caller of the change. The position
// is not examined.
int ReplaceNonFiniteRotation(double m[16]) {
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            if (!std::isfinite(m[4 * c + r])) {
                SetIdentityRotation(m);
                return 1;
            }
        }
    }
    return 0;
}
