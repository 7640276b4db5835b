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

// Hamilton product of (w, x, y, z) quaternions.
void Multiply(const double a[4], const double b[4], double r[4]) {
    r[0] = a[0] * b[0] - a[1] * b[1] - a[2] * b[2] - a[3] * b[3];
    r[1] = a[0] * b[1] + a[1] * b[0] + a[2] * b[3] - a[3] * b[2];
    r[2] = a[0] * b[2] - a[1] * b[3] + a[2] * b[0] + a[3] * b[1];
    r[3] = a[0] * b[3] + a[1] * b[2] - a[2] * b[1] + a[3] * b[0];
}

} // namespace

void TwistJacobian(const double twist[6], double jacobian[36]) {
    // J = (sum over k of ad^k / (k + 1)!)^-1 with the twist's adjoint
    // ad = [[w], 0; [v], [w]]: the inverse of the exponential's derivative
    // for a twist taken in the reference frame. The series converges for
    // every twist; the principal logarithm keeps the angle at most pi,
    // where the sum is regular.
    Mat3 w, v;
    TwistCrossMatrix(twist, w);
    TwistCrossMatrix(twist + 3, v);
    double ad[6][6] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            ad[i][j] = w[i][j];
            ad[3 + i][3 + j] = w[i][j];
            ad[3 + i][j] = v[i][j];
        }
    MyMatrix sum(6, 6), term(6, 6), next(6, 6);
    sum.SetIdentity();
    term.SetIdentity();
    for (int k = 1; k <= 40; ++k) {
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) {
                double s = 0;
                for (int l = 0; l < 6; ++l)
                    s += term.GetAt(i, l) * ad[l][j];
                next.SetAt(s / (k + 1), i, j);
            }
        for (int i = 0; i < 36; ++i) {
            term.values[i] = next.values[i];
            sum.values[i] += term.values[i];
        }
    }
    MyMatrix inverse(6, 6);
    double work[2 * 36 + 3 * 6 + 12];
    InvertMatrix(inverse, sum, work);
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
