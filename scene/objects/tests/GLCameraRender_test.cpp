// The OpenGL side of cameras: the matrices SetupProjection and SetupModelView
// leave in a real context against what the utility library's perspective,
// orthographic and look-at calls leave for the same numbers.
#include <GL/gl.h>
#include <GL/glu.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CameraTestViewport.h"
#include "testing/scene/SceneGlContext.h"
#include "scene/GLCamera.h"
#include "scene/GLScene.h"

namespace {

using GLCameraRenderTest = scene_test::GlContextTest;

// Within tolerance times the larger magnitude (at least floor).
void ExpectRelativelyEqual(const double expected[16], const double actual[16], double tolerance, const char* what,
                           double floor = 1e-300) {
    for (int i = 0; i < 16; ++i) {
        const double scale = std::max({std::fabs(expected[i]), std::fabs(actual[i]), floor});
        EXPECT_LE(std::fabs(expected[i] - actual[i]), tolerance * scale)
            << what << " " << i << ": " << expected[i] << " vs " << actual[i];
    }
}

}  // namespace

TEST_F(GLCameraRenderTest, MatricesMatchTheUtilityLibrary) {
    GLScene scene;
    scene.SetRootFrame(new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr));
    // A parent frame moves and turns every camera.
    auto* parent = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
    parent->GetPosition().Set(1.5, -2, 0.5);
    parent->GetOrientation().GetAngles().Set(0.2, -0.1, 0.3);
    parent->GetOrientation().ComputeMatrix();

    struct Case {
        int perspective;
        double width, height;
        int useLookAt;
    } cases[] = {
        {1, 300, 300, 1}, {1, 400, 200, 1}, {1, 300, 300, 0}, {1, 400, 200, 0},
        {0, 300, 300, 1}, {0, 400, 200, 1}, {0, 300, 300, 0}, {0, 400, 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.perspective << " " << c.width << "x" << c.height << " " << c.useLookAt);
        GLCamera camera(&scene, parent);
        camera.Perspective = c.perspective;
        camera.UseLookAt = c.useLookAt;
        camera.Fieldy = 38.5;
        camera.LeftPlane = -7.5;
        camera.RightPlane = 9.0;
        camera.GetLookAtPosition().Set(0.5, 1, -1);
        camera.GetOrientation().SetOrientationType(1);
        camera.GetOrientation().GetAngles().Set(0.4, 0.9, -0.6);
        camera.GetOrientation().ComputeMatrix();
        scene_test::CameraTestViewport viewport(c.width, c.height);
        const double aspect = c.width / c.height;

        double ours[16], theirs[16];
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        ASSERT_EQ(1, camera.SetupProjection(&viewport));
        glGetDoublev(GL_PROJECTION_MATRIX, ours);
        glLoadIdentity();
        if (c.perspective)
            gluPerspective(camera.Fieldy, aspect, camera.Front, camera.Back);
        else
            glOrtho(camera.LeftPlane, camera.RightPlane, camera.LeftPlane / aspect, camera.RightPlane / aspect,
                    camera.Front, camera.Back);
        glGetDoublev(GL_PROJECTION_MATRIX, theirs);
        ExpectRelativelyEqual(theirs, ours, 1e-12, "projection");

        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        ASSERT_EQ(1, camera.SetupModelView(&viewport));
        glGetDoublev(GL_MODELVIEW_MATRIX, ours);
        GLMATRIX w;
        camera.GetMatrixRelativeTo(nullptr, &w, false);
        glLoadIdentity();
        gluLookAt(w.m[12], w.m[13], w.m[14], w.m[12] + w.m[8], w.m[13] + w.m[9], w.m[14] + w.m[10], w.m[4], w.m[5],
                  w.m[6]);
        glGetDoublev(GL_MODELVIEW_MATRIX, theirs);
        // The utility library translates after loading the rotation, and the
        // GL keeps its matrices in single precision: the translation, a sum
        // of products of the eye's size, differs in the last bits of a float.
        ExpectRelativelyEqual(theirs, ours, 1e-6, "model-view", 20.0);
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
    }
    // A pick matrix loaded before the projection stays in front of it.
    GLCamera camera(&scene, nullptr);
    scene_test::CameraTestViewport viewport(100, 100);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScaled(2, 2, 1);
    camera.SetupProjection(&viewport);
    double picked[16], plain[16];
    glGetDoublev(GL_PROJECTION_MATRIX, picked);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    camera.SetupProjection(&viewport);
    glGetDoublev(GL_PROJECTION_MATRIX, plain);
    EXPECT_NEAR(2 * plain[0], picked[0], 1e-9);
    glMatrixMode(GL_MODELVIEW);
}
