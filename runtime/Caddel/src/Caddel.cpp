// The motion-law library's exports: one model function per law, the
// parameter checks with their messages, and LastErrorMessage.
//
// The message buffer belongs to the calling thread: two models that run at
// the same time each read the message of their own failed call.

#include <cstdio>

#include "caddel/MotionLaws.h"
#include "engine/ModelCall.h"
#include "platform/export.h"

namespace {

constexpr int kMessageSize = 512;
thread_local char g_message[kMessageSize] = "";

// Stores a message; the texts pass through printf-style formatting with no
// arguments, so "%%" arrives as one percent sign.
int Fail(const char* text) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(g_message, kMessageSize, text);
#pragma GCC diagnostic pop
    return 1;
}

// The caller's arrays must hold u, the law's parameters and three outputs;
// a shorter array is refused rather than read or written past its end.
bool Fits(const double* in, int nIn, const double* out, int nOut, int parameters) {
    return in && out && nIn >= 1 + parameters && nOut >= 3;
}

int NotEnoughValues() {
    return Fail("not enough inputs/outputs");
}

int Write(double* out, const caddel::Motion& motion) {
    out[0] = motion.p;
    out[1] = motion.v;
    out[2] = motion.a;
    return 0;
}

using Law0 = caddel::Motion (*)(double);

int Evaluate0(Law0 law, double* in, int nIn, double* out, int nOut) {
    if (!Fits(in, nIn, out, nOut, 0)) return NotEnoughValues();
    return Write(out, law(in[0]));
}

} // namespace

extern "C" {

VELTRA_EXPORT int ProfileFlat(double* in, int nIn, double* out, int nOut, int) {
    return Evaluate0(caddel::Flat, in, nIn, out, nOut);
}

VELTRA_EXPORT int ProfileRamp(double* in, int nIn, double* out, int nOut, int) {
    return Evaluate0(caddel::Ramp, in, nIn, out, nOut);
}

VELTRA_EXPORT int ProfileSine(double* in, int nIn, double* out, int nOut, int) {
    return Evaluate0(caddel::Sine, in, nIn, out, nOut);
}

VELTRA_EXPORT int ProfileCubic(double* in, int nIn, double* out, int nOut, int) {
    return Evaluate0(caddel::Cubic, in, nIn, out, nOut);
}

VELTRA_EXPORT int ProfilePartialCubic(double* in, int nIn, double* out, int nOut, int) {
    if (!Fits(in, nIn, out, nOut, 2)) return NotEnoughValues();
    const double cv = in[1], ca = in[2];
    if (cv < 0 || cv > 1) return Fail("The Continuous Velocity must be in range [0..100]%%");
    if (ca < 0 || ca > 1) return Fail("The Continuous Acceleration must be in range [0..100]%%");
    if (cv + 2 * ca >= 1) return Fail("CV + 2*CA must be smaller than 100%%");
    return Write(out, caddel::PartialCubic(in[0], cv, ca));
}

VELTRA_EXPORT int ProfileCycloidal(double* in, int nIn, double* out, int nOut, int) {
    return Evaluate0(caddel::Cycloidal, in, nIn, out, nOut);
}

VELTRA_EXPORT int ProfileStandardModifiedSine(double* in, int nIn, double* out, int nOut, int) {
    return Evaluate0(caddel::StandardModifiedSine, in, nIn, out, nOut);
}

VELTRA_EXPORT int ProfileModifiedSineWithConstantVelocity(double* in, int nIn, double* out, int nOut, int) {
    return Evaluate0(caddel::ModifiedSineWithConstantVelocity, in, nIn, out, nOut);
}

VELTRA_EXPORT int ProfileGeneralModifiedSineWithConstantVelocity(double* in, int nIn, double* out, int nOut, int) {
    if (!Fits(in, nIn, out, nOut, 2)) return NotEnoughValues();
    const double alpha = in[1], n = in[2];
    if (alpha < 0 || alpha > 0.5) return Fail("Alpha must be in range [0..50]%%");
    if (alpha > n || n > 0.5) return Fail("N must be in range [alpha..50]%%");
    return Write(out, caddel::GeneralModifiedSineWithConstantVelocity(in[0], alpha, n));
}

VELTRA_EXPORT int ProfilePolynomial345(double* in, int nIn, double* out, int nOut, int) {
    return Evaluate0(caddel::Polynomial345, in, nIn, out, nOut);
}

// Its own length rule: exactly three inputs and three outputs, refused
// without a message.
VELTRA_EXPORT int ProfilePolynomial13579(double* in, int nIn, double* out, int nOut, int) {
    if (nIn != 3 || nOut != 3 || !in || !out) return 1;
    return Write(out, caddel::Polynomial13579(in[0], in[1], in[2]));
}

VELTRA_EXPORT int ProfileCrankRod(double* in, int nIn, double* out, int nOut, int) {
    if (!Fits(in, nIn, out, nOut, 2)) return NotEnoughValues();
    const double r = in[1], l = in[2];
    if (r <= 0) return Fail("The Crank Length must be larger then zero");
    if (l <= 0) return Fail("The Rod Length must be larger then zero");
    if (r >= l) return Fail("The Crank Length must be smaller than the Rod Length");
    return Write(out, caddel::CrankRod(in[0], r, l));
}

VELTRA_EXPORT int ProfileGenevaMechanism(double* in, int nIn, double* out, int nOut, int) {
    return Evaluate0(caddel::GenevaMechanism, in, nIn, out, nOut);
}

VELTRA_EXPORT int ProfileModifiedTrapezoidal(double* in, int nIn, double* out, int nOut, int) {
    return Evaluate0(caddel::ModifiedTrapezoidal, in, nIn, out, nOut);
}

VELTRA_EXPORT int ProfilePartialTrapezoidal(double* in, int nIn, double* out, int nOut, int) {
    if (!Fits(in, nIn, out, nOut, 1)) return NotEnoughValues();
    const double cv = in[1];
    if (cv < 0 || cv >= 1) return Fail("The Continuous Velocity must be in range [0..100]%%");
    return Write(out, caddel::PartialTrapezoidal(in[0], cv));
}

VELTRA_EXPORT int ProfileTrapezoidal(double* in, int nIn, double* out, int nOut, int) {
    return Evaluate0(caddel::Trapezoidal, in, nIn, out, nOut);
}

// The text of the calling thread's last failed check; empty when none has
// failed on it.
VELTRA_EXPORT const char* LastErrorMessage() {
    return g_message;
}

} // extern "C"
