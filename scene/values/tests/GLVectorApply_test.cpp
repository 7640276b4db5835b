// The OpenGL side of positions and scales: what Apply multiplies onto the
// model-view matrix, read back from a real context.
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cmath>

#include "testing/scene/SceneGlContext.h"
#include "scene/GLOrientation.h"
#include "scene/GLVector.h"

namespace {

using GLVectorApplyTest = scene_test::GlContextTest;

// OpenGL keeps its matrices in single precision.
constexpr double kTolerance = 1e-6;

}  // namespace

// Position, orientation and scale in this order, as objects draw.
TEST_F(GLVectorApplyTest, PositionOrientationAndScaleInDrawingOrder) {
    double applied[16];
    GLPosition position;
    position.Set(1.0, -2.0, 3.0);
    GLScale scale;
    scale.Set(2.0, 0.5, 1.0);
    GLOrientation quarter;
    quarter.GetAngles().Set(0.0, 0.0, M_PI / 2);
    quarter.ComputeMatrix();
    glLoadIdentity();
    position.Apply();
    quarter.Apply();
    scale.Apply();
    ModelView(applied);
    const double expected[16] = {0, 2, 0, 0, -0.5, 0, 0, 0, 0, 0, 1, 0, 1, -2, 3, 1};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(expected[i], applied[i], kTolerance) << i;
}
