// Euler-angle conversions for the 24 axis orders.
#include "scene/EulerAngles.h"

#include <cmath>
#include <utility>

// Converts rotations between angle triples, 4x4 matrices and quaternions. The angle routines fetch
// their axis order from this read-only table through OrderOf and compute in permuted axes i, j, k,
// so two sets of formulas, with and without a repeated axis, cover all 24 orders. EulerToMatrix
// and EulerFromMatrix use column-major matrices, while QuaternionToMatrix and MatrixToQuaternion
// use row-major ones, so a matrix passed from one pair to the other must be transposed. Angles are
// in radians.
const int EulerOrderTable[24][7] = {
    {0, 1, 2, 0, 0, 0, 0}, {0, 1, 2, 0, 0, 0, 1}, {0, 1, 2, 2, 0, 1, 0}, {0, 1, 2, 2, 0, 1, 1},
    {0, 2, 1, 0, 1, 0, 0}, {0, 2, 1, 0, 1, 0, 1}, {0, 2, 1, 1, 1, 1, 0}, {0, 2, 1, 1, 1, 1, 1},
    {1, 2, 0, 1, 0, 0, 0}, {1, 2, 0, 1, 0, 0, 1}, {1, 2, 0, 0, 0, 1, 0}, {1, 2, 0, 0, 0, 1, 1},
    {1, 0, 2, 1, 1, 0, 0}, {1, 0, 2, 1, 1, 0, 1}, {1, 0, 2, 2, 1, 1, 0}, {1, 0, 2, 2, 1, 1, 1},
    {2, 0, 1, 2, 0, 0, 0}, {2, 0, 1, 2, 0, 0, 1}, {2, 0, 1, 1, 0, 1, 0}, {2, 0, 1, 1, 0, 1, 1},
    {2, 1, 0, 2, 1, 0, 0}, {2, 1, 0, 2, 1, 0, 1}, {2, 1, 0, 0, 1, 1, 0}, {2, 1, 0, 0, 1, 1, 1},
};

namespace {

// The axes i, j, k are a permutation of 0, 1, 2. Parity marks an odd permutation, repetition an
// order that turns about i twice, and frame one whose first and third angles trade places.
struct Order {
    int i, j, k, parity, repetition, frame;
};

// Any integer is accepted and wrapped into 0..23: 25 gives row 1, and -1 stays -1 after the
// remainder and becomes 23. Within a row number, bit 0 is frame, bit 1 repetition and bit 2
// parity, and code / 8 is axis i.
Order OrderOf(int code) {
    code %= 24;
    if (code < 0) code += 24;
    const int* row = EulerOrderTable[code];
    return {row[0], row[1], row[2], row[4], row[5], row[6]};
}

// Element of row r, column c of a column-major matrix.
inline double& At(double* m, int r, int c) { return m[c * 4 + r]; }
inline double At(const double* m, int r, int c) { return m[c * 4 + r]; }

}  // namespace

// Builds Rk(a3) Rj(a2) Ri(a1), or Ri(a3) Rj(a2) Ri(a1) with repetition, for column vectors. With
// order 0 and angles (0, 0, pi/2), matrix[1] is 1 and matrix[4] is -1: X turns onto Y.
void EulerToMatrix(Eskarot angles, double matrix[16]) {
    Order o = OrderOf(angles.order);
    double a1 = angles.x, a2 = angles.y, a3 = angles.z;
    if (o.frame) std::swap(a1, a3);
    // The formulas assume that i, j, k is an even permutation. In an odd one a positive turn runs
    // the other way, so all the angles change sign.
    if (o.parity) {
        a1 = -a1;
        a2 = -a2;
        a3 = -a3;
    }
    double ci = std::cos(a1), cj = std::cos(a2), ch = std::cos(a3);
    double si = std::sin(a1), sj = std::sin(a2), sh = std::sin(a3);
    double cc = ci * ch, cs = ci * sh, sc = si * ch, ss = si * sh;
    for (int n = 0; n < 16; ++n) matrix[n] = 0.0;
    const int i = o.i, j = o.j, k = o.k;
    if (o.repetition) {
        At(matrix, i, i) = cj;
        At(matrix, i, j) = sj * si;
        At(matrix, i, k) = sj * ci;
        At(matrix, j, i) = sj * sh;
        At(matrix, j, j) = -cj * ss + cc;
        At(matrix, j, k) = -cj * cs - sc;
        At(matrix, k, i) = -sj * ch;
        At(matrix, k, j) = cj * sc + cs;
        At(matrix, k, k) = cj * cc - ss;
    } else {
        At(matrix, i, i) = cj * ch;
        At(matrix, i, j) = sj * sc - cs;
        At(matrix, i, k) = sj * cc + ss;
        At(matrix, j, i) = cj * sh;
        At(matrix, j, j) = sj * ss + cc;
        At(matrix, j, k) = sj * cs - sc;
        At(matrix, k, i) = -sj;
        At(matrix, k, j) = cj * si;
        At(matrix, k, k) = cj * ci;
    }
    matrix[15] = 1.0;
}

// Gives the same rotation as EulerToMatrix, from half angles: order 0 with (pi/2, 0, 0) yields x =
// w = 0.7071.
Quaternion EulerToQuaternion(Eskarot angles) {
    Order o = OrderOf(angles.order);
    double a1 = angles.x, a2 = angles.y, a3 = angles.z;
    if (o.frame) std::swap(a1, a3);
    // For an odd permutation, negating a2 here and a[o.j] at the end has the same effect as
    // negating all three angles and then the vector part; neither step works without the other.
    if (o.parity) a2 = -a2;
    double ti = a1 * 0.5, tj = a2 * 0.5, th = a3 * 0.5;
    double ci = std::cos(ti), cj = std::cos(tj), ch = std::cos(th);
    double si = std::sin(ti), sj = std::sin(tj), sh = std::sin(th);
    double cc = ci * ch, cs = ci * sh, sc = si * ch, ss = si * sh;
    double a[3];
    double w;
    if (o.repetition) {
        a[o.i] = cj * (cs + sc);
        a[o.j] = sj * (cc + ss);
        a[o.k] = sj * (cs - sc);
        w = cj * (cc - ss);
    } else {
        a[o.i] = cj * sc - sj * cs;
        a[o.j] = cj * ss + sj * cc;
        a[o.k] = cj * cs - sj * sc;
        w = cj * cc + sj * ss;
    }
    if (o.parity) a[o.j] = -a[o.j];
    return {a[0], a[1], a[2], w};
}

// Returns one equivalent triple, not necessarily the one the matrix came from: order 0 with y =
// 120 degrees comes back as y = 60 with half turns in x and z. The order is returned as passed,
// not wrapped.
Eskarot EulerFromMatrix(const double matrix[16], int order) {
    Order o = OrderOf(order);
    const int i = o.i, j = o.j, k = o.k;
    double first, second, third;
    if (o.repetition) {
        double sy = std::sqrt(At(matrix, i, j) * At(matrix, i, j) + At(matrix, i, k) * At(matrix, i, k));
        if (sy > kEulerSingularityThreshold) {
            first = std::atan2(At(matrix, i, j), At(matrix, i, k));
            second = std::atan2(sy, At(matrix, i, i));
            third = std::atan2(At(matrix, j, i), -At(matrix, k, i));
        } else {
            // Here the first and third turns share an axis and only their sum can be recovered, so
            // it all goes into first.
            first = std::atan2(-At(matrix, j, k), At(matrix, j, j));
            second = std::atan2(sy, At(matrix, i, i));
            third = 0.0;
        }
    } else {
        double cy = std::sqrt(At(matrix, i, i) * At(matrix, i, i) + At(matrix, j, i) * At(matrix, j, i));
        if (cy > kEulerSingularityThreshold) {
            first = std::atan2(At(matrix, k, j), At(matrix, k, k));
            second = std::atan2(-At(matrix, k, i), cy);
            third = std::atan2(At(matrix, j, i), At(matrix, i, i));
        } else {
            // With a2 at +90 degrees only a1 - a3 is determined, at -90 only a1 + a3. Angles of 50
            // and 20 degrees at +90 therefore give first = 30 and third = 0.
            first = std::atan2(-At(matrix, j, k), At(matrix, j, j));
            second = std::atan2(-At(matrix, k, i), cy);
            third = 0.0;
        }
    }
    if (o.parity) {
        first = -first;
        second = -second;
        third = -third;
    }
    // Undoes the swap made on the way in; for these orders the zero of the singular case ends up
    // in x.
    if (o.frame) std::swap(first, third);
    return {first, second, third, order};
}

Eskarot EulerFromQuaternion(Quaternion q, int order) {
    // QuaternionToMatrix writes row-major; the angle routines read
    // column-major, so the matrix is transposed on the way.
    double rowMajor[16];
    double columnMajor[16];
    QuaternionToMatrix(q, rowMajor);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) columnMajor[c * 4 + r] = rowMajor[r * 4 + c];
    }
    return EulerFromMatrix(columnMajor, order);
}

// Dividing by the squared length makes any non-zero q usable: (0, 0, 2, 2) has s = 1/8 and gives
// m[4] = 1, a quarter turn about z. A zero q gives a zero rotation block, not the identity.
void QuaternionToMatrix(Quaternion q, double m[16]) {
    double x = q.x, y = q.y, z = q.z, w = q.w;
    double n = x * x + y * y + z * z + w * w;
    double s = n > 0.0 ? 1.0 / n : 0.0;
    m[0] = s * (w * w + x * x - y * y - z * z);
    m[1] = 2.0 * s * (x * y - z * w);
    m[2] = 2.0 * s * (x * z + y * w);
    m[4] = 2.0 * s * (x * y + z * w);
    m[5] = s * (w * w - x * x + y * y - z * z);
    m[6] = 2.0 * s * (y * z - x * w);
    m[8] = 2.0 * s * (x * z - y * w);
    m[9] = 2.0 * s * (y * z + x * w);
    m[10] = s * (w * w - x * x - y * y + z * z);
    m[3] = m[7] = m[11] = m[12] = m[13] = m[14] = 0.0;
    m[15] = 1.0;
}

Quaternion MatrixToQuaternion(const double p[16]) {
    Quaternion q;
    // The branch that divides by the largest of 4w^2, 4x^2, 4y^2 and 4z^2:
    // the trace alone loses digits near half turns, where w is small.
    const double trace = p[0] + p[5] + p[10];
    double t = 1.0 + trace;
    if (t > 0.0 && trace >= p[0] && trace >= p[5] && trace >= p[10]) {
        double s = 2.0 * std::sqrt(t);
        q.x = (p[9] - p[6]) / s;
        q.y = (p[2] - p[8]) / s;
        q.z = (p[4] - p[1]) / s;
        q.w = s / 4.0;
    } else if (p[0] > p[5] && p[0] > p[10]) {
        double s = 2.0 * std::sqrt(1.0 + p[0] - p[5] - p[10]);
        q.x = s / 4.0;
        q.y = (p[1] + p[4]) / s;
        q.z = (p[8] + p[2]) / s;
        q.w = (p[9] - p[6]) / s;
    } else if (p[5] > p[10]) {
        double s = 2.0 * std::sqrt(1.0 + p[5] - p[0] - p[10]);
        q.x = (p[1] + p[4]) / s;
        q.y = s / 4.0;
        q.z = (p[6] + p[9]) / s;
        q.w = (p[2] - p[8]) / s;
    } else {
        double s = 2.0 * std::sqrt(1.0 + p[10] - p[0] - p[5]);
        q.x = (p[8] + p[2]) / s;
        q.y = (p[6] + p[9]) / s;
        q.z = s / 4.0;
        q.w = (p[4] - p[1]) / s;
    }
    // w stays positive wherever the trace gives a rotation.
    if (t > 0.0 && q.w < 0.0) q = Quaternion{-q.x, -q.y, -q.z, -q.w};
    return q;
}
