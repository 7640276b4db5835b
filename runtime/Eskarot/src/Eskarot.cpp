// The rotation function library that generated multibody submodels call:
// Euler angles, quaternions, twists and dual quaternions of homogeneous
// matrices. Matrices travel row-major. Every function checks that it gets
// exactly the counts it reads and writes; nothing is read or written past
// the given arrays.
//
// Conventions:
// - "r" sequences turn about rotating axes, first axis first:
//   XYZ is Rx(a) Ry(b) Rz(c). The second angle lies in [-pi/2, pi/2], the
//   others in [-pi, pi].
// - Quaternions are (x, y, z, w), w the scalar part, with w >= 0. The vector
//   part has the sign that makes q' = 0.5 * Omega(v) * q, with the matrix
//   Omega(v) that the generated equations write, integrate the rotation
//   R' = [v] R of an angular velocity v given in the reference frame: the
//   quaternion of R is the conjugate of R's usual (Hamilton) quaternion.
// - Twists, their Jacobians and dual quaternions: see RigidMotions.h.

#include <cmath>
#include <cstdio>
#include <utility>

#include "eskarot/RigidMotions.h"
#include "engine/ModelCall.h"
#include "platform/export.h"
#include "scene/EulerAngles.h"

namespace {

constexpr int kMessageSize = 256;
thread_local char g_message[kMessageSize] = "";

// The counts a function reads and writes; 1 with a message when the caller
// gave others.
bool WrongCounts(const char* function, const double* in, int nIn, const double* out, int nOut, int wantIn,
                 int wantOut) {
    if (in && out && nIn == wantIn && nOut == wantOut) return false;
    std::snprintf(g_message, kMessageSize, "%s expects %d inputs and %d outputs, not %d and %d", function, wantIn,
                  wantOut, nIn, nOut);
    return true;
}

// The order codes of the rotating-axes sequences.
constexpr int kXYZ = 21, kYXZ = 17, kZXY = 13, kYZX = 5, kXZY = 9;

// The angles of a sequence of three different axes from the rotation block
// of a row-major H, with the order table's axes i, j, k, parity and frame
// (the table's angles before the frame exchange and with odd parity
// negated). The second angle and the one beside it whose elements vanish
// at gimbal lock come from the usual arc tangents; the other one from the
// elements that keep their size there, given that angle. Near lock each of
// the two is poorly fixed but the rotation they rebuild is exact to
// rounding; at lock itself (cy = 0) the whole turn goes into one angle.
void AnglesFromRotation(const double* h, int order, double out[3]) {
    const int* row = EulerOrderTable[order];
    const int i = row[0], j = row[1], k = row[2];
    auto m = [h](int r, int c) { return h[r * 4 + c]; };
    const double cy = std::hypot(m(i, i), m(j, i));
    const double third = cy > 0 ? std::atan2(m(j, i), m(i, i)) : 0.0;
    const double sh = std::sin(third), ch = std::cos(third);
    double first = std::atan2(sh * m(i, k) - ch * m(j, k), ch * m(j, j) - sh * m(i, j));
    double second = std::atan2(-m(k, i), cy);
    double last = third;
    if (row[4]) {
        first = -first;
        second = -second;
        last = -last;
    }
    if (row[6]) std::swap(first, last);
    out[0] = first;
    out[1] = second;
    out[2] = last;
}

int AnglesFromH(const char* function, int order, double* in, int nIn, double* out, int nOut) {
    if (WrongCounts(function, in, nIn, out, nOut, 16, 3)) return 1;
    AnglesFromRotation(in, order, out);
    return 0;
}

} // namespace

extern "C" {

VELTRA_EXPORT int HMatrixFromEulXYZr(double* in, int nIn, double* out, int nOut, int) {
    if (WrongCounts("HMatrixFromEulXYZr", in, nIn, out, nOut, 3, 16)) return 1;
    double m[16];
    EulerToMatrix({in[0], in[1], in[2], kXYZ}, m);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[r * 4 + c] = (r < 3 && c < 3) ? m[c * 4 + r] : (r == c ? 1.0 : 0.0);
    return 0;
}

VELTRA_EXPORT int EulXYZrFromHMatrix(double* in, int nIn, double* out, int nOut, int) {
    return AnglesFromH("EulXYZrFromHMatrix", kXYZ, in, nIn, out, nOut);
}
VELTRA_EXPORT int EulYXZrFromHMatrix(double* in, int nIn, double* out, int nOut, int) {
    return AnglesFromH("EulYXZrFromHMatrix", kYXZ, in, nIn, out, nOut);
}
VELTRA_EXPORT int EulZXYrFromHMatrix(double* in, int nIn, double* out, int nOut, int) {
    return AnglesFromH("EulZXYrFromHMatrix", kZXY, in, nIn, out, nOut);
}
VELTRA_EXPORT int EulYZXrFromHMatrix(double* in, int nIn, double* out, int nOut, int) {
    return AnglesFromH("EulYZXrFromHMatrix", kYZX, in, nIn, out, nOut);
}
VELTRA_EXPORT int EulXZYrFromHMatrix(double* in, int nIn, double* out, int nOut, int) {
    return AnglesFromH("EulXZYrFromHMatrix", kXZY, in, nIn, out, nOut);
}

VELTRA_EXPORT int QuaternionFromHMatrix(double* in, int nIn, double* out, int nOut, int) {
    if (WrongCounts("QuaternionFromHMatrix", in, nIn, out, nOut, 16, 4)) return 1;
    Quaternion q = MatrixToQuaternion(in);
    // The conjugate of the usual quaternion, with w >= 0.
    const double sign = q.w < 0 ? -1.0 : 1.0;
    out[0] = -sign * q.x;
    out[1] = -sign * q.y;
    out[2] = -sign * q.z;
    out[3] = sign * q.w;
    return 0;
}

VELTRA_EXPORT int HMatrixFromQuaternion(double* in, int nIn, double* out, int nOut, int) {
    if (WrongCounts("HMatrixFromQuaternion", in, nIn, out, nOut, 4, 16)) return 1;
    QuaternionToMatrix({-in[0], -in[1], -in[2], in[3]}, out);
    return 0;
}

VELTRA_EXPORT int logH(double* in, int nIn, double* out, int nOut, int) {
    if (WrongCounts("logH", in, nIn, out, nOut, 16, 6)) return 1;
    eskarot::LogTwist(in, out);
    return 0;
}

VELTRA_EXPORT int exph(double* in, int nIn, double* out, int nOut, int) {
    if (WrongCounts("exph", in, nIn, out, nOut, 6, 16)) return 1;
    eskarot::ExpTwist(in, out);
    return 0;
}

VELTRA_EXPORT int JhT(double* in, int nIn, double* out, int nOut, int) {
    if (WrongCounts("JhT", in, nIn, out, nOut, 6, 36)) return 1;
    eskarot::TwistJacobian(in, out);
    return 0;
}

VELTRA_EXPORT int H2L(double* in, int nIn, double* out, int nOut, int) {
    if (WrongCounts("H2L", in, nIn, out, nOut, 16, 8)) return 1;
    eskarot::DualQuaternionFromH(in, out);
    return 0;
}

VELTRA_EXPORT int L2H(double* in, int nIn, double* out, int nOut, int) {
    if (WrongCounts("L2H", in, nIn, out, nOut, 8, 16)) return 1;
    eskarot::HFromDualQuaternion(in, out);
    return 0;
}

VELTRA_EXPORT int JLT(double* in, int nIn, double* out, int nOut, int) {
    if (WrongCounts("JLT", in, nIn, out, nOut, 8, 48)) return 1;
    eskarot::DualQuaternionJacobian(in, out);
    return 0;
}

// The text of the calling thread's last refused call.
VELTRA_EXPORT const char* LastErrorMessage() {
    return g_message;
}

} // extern "C"
