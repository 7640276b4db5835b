// Rigid motions: the SE(3) exponential and logarithm, their Jacobian, and
// dual quaternions.

#include "eskarot/RigidMotions.h"

#include <cmath>

#include "foundation/MyMatrix.h"
#include "scene/EulerAngles.h"
#include "scene/RigidTwist.h"

namespace eskarot {

namespace {

using Mat3 = double[3][3];
using Mat6 = double[6][6];

void Identity(Mat6 m) {
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            m[i][j] = i == j;
}

void Copy(const Mat6 from, Mat6 to) {
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            to[i][j] = from[i][j];
}

// r = a b (r apart from a and b).
void Multiply(const Mat6 a, const Mat6 b, Mat6 r) {
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            double s = 0;
            for (int l = 0; l < 6; ++l)
                s += a[i][l] * b[l][j];
            r[i][j] = s;
        }
}

// Hamilton product of (w, x, y, z) quaternions.
void Multiply(const double a[4], const double b[4], double r[4]) {
    r[0] = a[0] * b[0] - a[1] * b[1] - a[2] * b[2] - a[3] * b[3];
    r[1] = a[0] * b[1] + a[1] * b[0] + a[2] * b[3] - a[3] * b[2];
    r[2] = a[0] * b[2] - a[1] * b[3] + a[2] * b[0] + a[3] * b[1];
    r[3] = a[0] * b[3] + a[1] * b[2] - a[2] * b[1] + a[3] * b[0];
}

} // namespace

void TwistJacobian(const double twist[6], double jacobian[36]) {
    // J = S^-1 with S = sum over k of ad^k / (k + 1)! = integral over s in
    // [0, 1] of exp(s ad), for the twist's adjoint ad = [[w], 0; [v], [w]]:
    // the inverse of the exponential's derivative for a twist taken in the
    // reference frame. An integrated state may turn any number of times, so
    // the series is summed for ad / 2^m, small enough that it converges in
    // a few terms, and doubled m times with S(2A) = S(A) (I + exp(A)) / 2 and
    // exp(2A) = exp(A)^2 (exp(A) = I + A S(A)).
    Mat3 w, v;
    TwistCrossMatrix(twist, w);
    TwistCrossMatrix(twist + 3, v);
    const double angle = std::sqrt(twist[0] * twist[0] + twist[1] * twist[1] + twist[2] * twist[2]);
    int halvings = 0;
    double scale = 1;
    while (angle * scale > 0.5 && halvings < 1100) {
        scale /= 2;
        ++halvings;
    }
    Mat6 ad = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            ad[i][j] = scale * w[i][j];
            ad[3 + i][3 + j] = scale * w[i][j];
            ad[3 + i][j] = scale * v[i][j];
        }
    Mat6 sum, term, next;
    Identity(sum);
    Identity(term);
    for (int k = 1; k <= 30; ++k) {
        Multiply(term, ad, next);
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) {
                term[i][j] = next[i][j] / (k + 1);
                sum[i][j] += term[i][j];
            }
    }
    Mat6 exponential;
    Multiply(ad, sum, exponential);
    for (int i = 0; i < 6; ++i)
        exponential[i][i] += 1;
    for (int step = 0; step < halvings; ++step) {
        Mat6 half;
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                half[i][j] = ((i == j) + exponential[i][j]) / 2;
        Multiply(sum, half, next);
        Copy(next, sum);
        Multiply(exponential, exponential, next);
        Copy(next, exponential);
    }
    MyMatrix source(6, 6), inverse(6, 6);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            source.SetAt(sum[i][j], i, j);
    double work[2 * 36 + 3 * 6 + 12];
    InvertMatrix(inverse, source, work);
    for (int i = 0; i < 36; ++i)
        jacobian[i] = inverse.values[i];
}

void DualQuaternionFromH(const double h[16], double dual[8]) {
    const Quaternion q = MatrixToQuaternion(h);
    double real[4] = {q.w, q.x, q.y, q.z};
    if (real[0] < 0)
        for (double& e : real)
            e = -e;
    const double translation[4] = {0, h[3] / 2, h[7] / 2, h[11] / 2};
    double part[4];
    Multiply(translation, real, part);
    for (int i = 0; i < 4; ++i) {
        dual[i] = real[i];
        dual[4 + i] = part[i];
    }
}

void HFromDualQuaternion(const double dual[8], double h[16]) {
    const double* real = dual;
    QuaternionToMatrix({real[1], real[2], real[3], real[0]}, h);
    // t = 2 qd conj(qr) / |qr|^2
    const double norm = real[0] * real[0] + real[1] * real[1] + real[2] * real[2] + real[3] * real[3];
    const double conjugate[4] = {real[0], -real[1], -real[2], -real[3]};
    double t[4];
    Multiply(dual + 4, conjugate, t);
    for (int i = 0; i < 3; ++i)
        h[i * 4 + 3] = norm > 0 ? 2 * t[1 + i] / norm : 0;
}

void DualQuaternionJacobian(const double dual[8], double jacobian[48]) {
    // For exph(e d) * H: dqr = (0, w/2) qr, dqd = (0, w/2) qd + (0, v/2) qr.
    for (int i = 0; i < 48; ++i)
        jacobian[i] = 0;
    for (int j = 0; j < 3; ++j) {
        double unit[4] = {0, 0, 0, 0};
        unit[1 + j] = 0.5;
        double fromReal[4], fromDual[4];
        Multiply(unit, dual, fromReal);
        Multiply(unit, dual + 4, fromDual);
        for (int i = 0; i < 4; ++i) {
            jacobian[i * 6 + j] = fromReal[i];
            jacobian[(4 + i) * 6 + j] = fromDual[i];
            jacobian[(4 + i) * 6 + 3 + j] = fromReal[i];
        }
    }
}

} // namespace eskarot
