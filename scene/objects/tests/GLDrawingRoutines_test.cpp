// The matrix routines against the utility library: the same matrices in
// plain arithmetic (GL-free) and on the GL stacks.
#include "scene/GLDrawingRoutines.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <gtest/gtest.h>

#include <cmath>

#include "testing/scene/SceneGlContext.h"

namespace {

using GLDrawingRoutinesTest = scene_test::GlContextTest;

void Current(double out[16]) { glGetDoublev(GL_MODELVIEW_MATRIX, out); }

void ExpectSame(const double a[16], const double b[16], double tolerance) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a[i], b[i], tolerance * std::fmax(1.0, std::fabs(a[i]))) << i;
}

}  // namespace

TEST(GLDrawingRoutinesMathTest, MatricesFollowTheUtilityFormulas) {
    // gluPerspective: cot(fovy / 2) / aspect, cot(fovy / 2), (f + n) / (n - f), -1, 2 f n / (n - f).
    double m[16];
    PerspectiveMatrix(60, 1.5, 0.5, 50, m);
    const double cot = 1.0 / std::tan(M_PI / 6);
    EXPECT_NEAR(cot / 1.5, m[0], 1e-14);
    EXPECT_NEAR(cot, m[5], 1e-14);
    EXPECT_NEAR(50.5 / -49.5, m[10], 1e-14);
    EXPECT_EQ(-1.0, m[11]);
    EXPECT_NEAR(2 * 50 * 0.5 / -49.5, m[14], 1e-14);
    EXPECT_EQ(0.0, m[15]);

    // Looking from (0, 0, 5) at the origin with Y up: a translation by -5.
    LookAtMatrix(0, 0, 5, 0, 0, 0, 0, 1, 0, m);
    const double expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected[i], m[i], 1e-15) << i;
    // Up along the view: s stays zero, nothing is not a number.
    LookAtMatrix(0, 0, 5, 0, 0, 0, 0, 0, 1, m);
    for (double v : m)
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(0.0, m[0]);

    const int viewport[4] = {10, 20, 200, 100};
    EXPECT_FALSE(PickMatrix(50, 60, 0, 4, viewport, m));
    ASSERT_TRUE(PickMatrix(50, 60, 4, 5, viewport, m));
    EXPECT_EQ(50.0, m[0]);
    EXPECT_EQ(20.0, m[5]);
    EXPECT_EQ((200 - 2.0 * 40) / 4, m[12]);
    EXPECT_EQ((100 - 2.0 * 40) / 5, m[13]);
}

TEST_F(GLDrawingRoutinesTest, LeaveTheSameMatricesAsTheUtilityLibrary) {
    double ours[16], theirs[16];
    struct Perspective {
        double fovy, aspect, n, f;
    } perspectives[] = {{45, 1, 0.01, 100}, {30, 2, 0.5, 40}, {90, 0.75, 1, 10}};
    for (const auto& c : perspectives) {
        glLoadIdentity();
        SetPerspectiveProjection(c.fovy, c.aspect, c.n, c.f);
        Current(ours);
        glLoadIdentity();
        gluPerspective(c.fovy, c.aspect, c.n, c.f);
        Current(theirs);
        ExpectSame(theirs, ours, 1e-12);
    }
    struct LookAt {
        double e[3], c[3], u[3];
    } looks[] = {{{20, 10, 10}, {0, 0, 0}, {0, 0, 1}}, {{-3, 4, 2.5}, {1, -2, 0.5}, {0, 1, 0}}};
    for (const auto& l : looks) {
        glLoadIdentity();
        SetLookAt(l.e[0], l.e[1], l.e[2], l.c[0], l.c[1], l.c[2], l.u[0], l.u[1], l.u[2]);
        Current(ours);
        glLoadIdentity();
        gluLookAt(l.e[0], l.e[1], l.e[2], l.c[0], l.c[1], l.c[2], l.u[0], l.u[1], l.u[2]);
        Current(theirs);
        // The utility library translates after the rotation, in the GL's
        // single precision.
        ExpectSame(theirs, ours, 1e-6);
    }
    GLint viewport[4] = {10, 20, 200, 100};
    glLoadIdentity();
    SetPickMatrix(50, 60, 4, 5, viewport);
    Current(ours);
    glLoadIdentity();
    gluPickMatrix(50, 60, 4, 5, viewport);
    Current(theirs);
    ExpectSame(theirs, ours, 1e-12);
    // A zero width changes nothing.
    glLoadIdentity();
    glTranslated(1, 2, 3);
    Current(theirs);
    SetPickMatrix(50, 60, 0, 5, viewport);
    Current(ours);
    ExpectSame(theirs, ours, 0);
}
