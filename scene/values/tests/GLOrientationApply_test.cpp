// The OpenGL side of orientations: what Apply multiplies onto the model-view
// matrix, read back from a real context.
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cmath>

#include "testing/scene/SceneGlContext.h"
#include "scene/EulerAngles.h"
#include "scene/GLOrientation.h"

namespace {

using GLOrientationApplyTest = scene_test::GlContextTest;

// OpenGL keeps its matrices in single precision.
constexpr double kTolerance = 1e-6;

}  // namespace

TEST_F(GLOrientationApplyTest, EveryTypeMultipliesItsMatrix) {
    // Bryant angles (0.3, 0, 0) turn as glRotated(17.1887..., 1, 0, 0).
    GLOrientation bryant;
    bryant.GetAngles().Set(0.3, 0.0, 0.0);
    bryant.ComputeMatrix();
    double applied[16], rotated[16];
    glLoadIdentity();
    bryant.Apply();
    ModelView(applied);
    glLoadIdentity();
    glRotated(17.188733853924695, 1.0, 0.0, 0.0);
    ModelView(rotated);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(rotated[i], applied[i], kTolerance) << i;

    // Every type multiplies its own matrix onto the current one.
    for (int type = 0; type <= 4; ++type) {
        GLOrientation o;
        o.GetAngles().Set(0.7, -0.3, 2.1);
        o.ComputeMatrix();
        o.SetOrientationType(type);
        double expected[16];
        o.ComputeMatrix();
        o.GetMatrix(expected);
        glLoadIdentity();
        o.Apply();
        ModelView(applied);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(expected[i], applied[i], kTolerance) << "type " << type << " " << i;
    }
}
