// The exponential and logarithm of rigid motions.
#include "scene/RigidTwist.h"

#include <cmath>
#include <numbers>

namespace {

using TwistMat3 = double[3][3];

// m = I + a [w] + b [w]^2
void TwistCombine(const double w[3], double a, double b, TwistMat3 m) {
    TwistMat3 k;
    TwistCrossMatrix(w, k);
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
void TwistExpCoefficients(double theta, double& a, double& b, double& c) {
    const double t2 = theta * theta;
    if (theta < 1e-4) {
        a = 1 - t2 / 6 + t2 * t2 / 120;
        b = 0.5 - t2 / 24 + t2 * t2 / 720;
        c = 1.0 / 6 - t2 / 120 + t2 * t2 / 5040;
    } else {
        // 1 - cos t as 2 sin^2(t/2): the difference loses digits for small t,
        // and B multiplies [w] in the translation factor.
        const double half = std::sin(theta / 2) / (theta / 2);
        a = std::sin(theta) / theta;
        b = 0.5 * half * half;
        c = (theta - std::sin(theta)) / (t2 * theta);
    }
}

} // namespace

void TwistCrossMatrix(const double w[3], double m[3][3]) {
    m[0][0] = 0;     m[0][1] = -w[2]; m[0][2] = w[1];
    m[1][0] = w[2];  m[1][1] = 0;     m[1][2] = -w[0];
    m[2][0] = -w[1]; m[2][1] = w[0];  m[2][2] = 0;
}

void ExpTwist(const double twist[6], double h[16]) {
    const double* w = twist;
    const double* v = twist + 3;
    double a, b, c;
    TwistExpCoefficients(std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]), a, b, c);
    TwistMat3 r, translation;
    TwistCombine(w, a, b, r);
    TwistCombine(w, b, c, translation);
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
    // The antisymmetric part is 2 sin(theta) times the axis. The angle comes
    // from its sine and cosine together: the arc cosine alone loses half
    // the digits near a half turn.
    const double axial[3] = {R(2, 1) - R(1, 2), R(0, 2) - R(2, 0), R(1, 0) - R(0, 1)};
    const double sine = std::sqrt(axial[0] * axial[0] + axial[1] * axial[1] + axial[2] * axial[2]) / 2;
    const double theta = std::atan2(sine, cosine);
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
        const double halfSine = std::sin(theta / 2);
        d = (1 - theta * std::sin(theta) / (4 * halfSine * halfSine)) / (theta * theta);
    }
    TwistMat3 inverse;
    TwistCombine(w, -0.5, d, inverse);
    for (int i = 0; i < 3; ++i)
        twist[3 + i] = inverse[i][0] * h[3] + inverse[i][1] * h[7] + inverse[i][2] * h[11];
}
