// Rigid motions: the SE(3) exponential and logarithm, their Jacobian, and
// dual quaternions.

#include "eskarot/RigidMotions.h"

#include <cmath>
#include <numbers>

#include "foundation/MyMatrix.h"
#include "scene/EulerAngles.h"

namespace eskarot {

namespace {

using Mat3 = double[3][3];

void Hat(const double w[3], Mat3 m) {
    m[0][0] = 0;     m[0][1] = -w[2]; m[0][2] = w[1];
    m[1][0] = w[2];  m[1][1] = 0;     m[1][2] = -w[0];
    m[2][0] = -w[1]; m[2][1] = w[0];  m[2][2] = 0;
}

// m = I + a [w] + b [w]^2
void Combine(const double w[3], double a, double b, Mat3 m) {
    Mat3 k;
    Hat(w, k);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double k2 = 0;
            for (int l = 0; l < 3; ++l)
                k2 += k[i][l] * k[l][j];
            m[i][j] = (i == j) + a * k[i][j] + b * k2;
        }
}

// The coefficients of exp([w]) = I + a[w] + b[w]^2 and of the translation
// factor V = I + b[w] + c[w]^2, with series near zero.
void ExpCoefficients(double theta, double& a, double& b, double& c) {
    const double t2 = theta * theta;
    if (theta < 1e-4) {
        a = 1 - t2 / 6 + t2 * t2 / 120;
        b = 0.5 - t2 / 24 + t2 * t2 / 720;
        c = 1.0 / 6 - t2 / 120 + t2 * t2 / 5040;
    } else {
        a = std::sin(theta) / theta;
        b = (1 - std::cos(theta)) / t2;
        c = (theta - std::sin(theta)) / (t2 * theta);
    }
}

double Norm3(const double w[3]) {
    return std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
}

// Hamilton product of (w, x, y, z) quaternions.
void Multiply(const double a[4], const double b[4], double r[4]) {
    r[0] = a[0] * b[0] - a[1] * b[1] - a[2] * b[2] - a[3] * b[3];
    r[1] = a[0] * b[1] + a[1] * b[0] + a[2] * b[3] - a[3] * b[2];
    r[2] = a[0] * b[2] - a[1] * b[3] + a[2] * b[0] + a[3] * b[1];
    r[3] = a[0] * b[3] + a[1] * b[2] - a[2] * b[1] + a[3] * b[0];
}

} // namespace

void ExpTwist(const double twist[6], double h[16]) {
    const double* w = twist;
    const double* v = twist + 3;
    double a, b, c;
    ExpCoefficients(Norm3(w), a, b, c);
    Mat3 r, translation;
    Combine(w, a, b, r);
    Combine(w, b, c, translation);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            h[i * 4 + j] = r[i][j];
        h[i * 4 + 3] = translation[i][0] * v[0] + translation[i][1] * v[1] + translation[i][2] * v[2];
    }
    h[12] = h[13] = h[14] = 0;
    h[15] = 1;
}

void LogTwist(const double h[16], double twist[6]) {
    auto R = [&](int i, int j) { return h[i * 4 + j]; };
    double cosine = (R(0, 0) + R(1, 1) + R(2, 2) - 1) / 2;
    cosine = std::fmax(-1.0, std::fmin(1.0, cosine));
    const double theta = std::acos(cosine);
    // The antisymmetric part is 2 sin(theta) times the axis.
    const double axial[3] = {R(2, 1) - R(1, 2), R(0, 2) - R(2, 0), R(1, 0) - R(0, 1)};
    double* w = twist;
    if (theta < 1e-4) {
        const double f = 0.5 * (1 + theta * theta / 6);
        for (int i = 0; i < 3; ++i)
            w[i] = f * axial[i];
    } else if (theta < std::numbers::pi / 2) {
        const double f = theta / (2 * std::sin(theta));
        for (int i = 0; i < 3; ++i)
            w[i] = f * axial[i];
    } else {
        // Near a half turn the antisymmetric part vanishes: the axis comes
        // from the symmetric part, k k^T = (S - cos I) / (1 - cos), its sign
        // from the antisymmetric part.
        double kk[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                kk[i][j] = ((R(i, j) + R(j, i)) / 2 - (i == j) * cosine) / (1 - cosine);
        int m = 0;
        for (int i = 1; i < 3; ++i)
            if (kk[i][i] > kk[m][m]) m = i;
        const double root = std::sqrt(std::fmax(kk[m][m], 0.0));
        double k[3];
        for (int i = 0; i < 3; ++i)
            k[i] = kk[i][m] / root;
        if (k[0] * axial[0] + k[1] * axial[1] + k[2] * axial[2] < 0)
            for (double& e : k)
                e = -e;
        for (int i = 0; i < 3; ++i)
            w[i] = theta * k[i];
    }
    // v = V^-1 p with V^-1 = I - [w]/2 + d [w]^2.
    double d;
    if (theta < 1e-3) {
        const double t2 = theta * theta;
        d = 1.0 / 12 + t2 / 720 + t2 * t2 / 30240;
    } else {
        d = (1 - theta * std::sin(theta) / (2 * (1 - std::cos(theta)))) / (theta * theta);
    }
    Mat3 inverse;
    Combine(w, -0.5, d, inverse);
    for (int i = 0; i < 3; ++i)
        twist[3 + i] = inverse[i][0] * h[3] + inverse[i][1] * h[7] + inverse[i][2] * h[11];
}

void TwistJacobian(const double twist[6], double jacobian[36]) {
    // J = (sum over k of (-ad)^k / (k + 1)!)^-1 with the twist's adjoint
    // ad = [[w], 0; [v], [w]]. The series converges for every twist; the
    // principal logarithm keeps the angle at most pi, where the sum is
    // regular.
    Mat3 w, v;
    Hat(twist, w);
    Hat(twist + 3, v);
    double minusAd[6][6] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            minusAd[i][j] = -w[i][j];
            minusAd[3 + i][3 + j] = -w[i][j];
            minusAd[3 + i][j] = -v[i][j];
        }
    MyMatrix sum(6, 6), term(6, 6), next(6, 6);
    sum.SetIdentity();
    term.SetIdentity();
    for (int k = 1; k <= 40; ++k) {
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) {
                double s = 0;
                for (int l = 0; l < 6; ++l)
                    s += term.GetAt(i, l) * minusAd[l][j];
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
    // For H * exph(e d): dqr = qr (0, w/2), dqd = qr (0, v/2) + qd (0, w/2).
    for (int i = 0; i < 48; ++i)
        jacobian[i] = 0;
    for (int j = 0; j < 3; ++j) {
        double unit[4] = {0, 0, 0, 0};
        unit[1 + j] = 0.5;
        double fromReal[4], fromDual[4];
        Multiply(dual, unit, fromReal);
        Multiply(dual + 4, unit, fromDual);
        for (int i = 0; i < 4; ++i) {
            jacobian[i * 6 + j] = fromReal[i];
            jacobian[(4 + i) * 6 + j] = fromDual[i];
            jacobian[(4 + i) * 6 + 3 + j] = fromReal[i];
        }
    }
}

} // namespace eskarot
