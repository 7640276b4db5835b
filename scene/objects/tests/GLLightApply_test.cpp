// The OpenGL side of lights: what ApplyLight leaves in a real context.
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "testing/scene/SceneGlContext.h"
#include "scene/GLLight.h"
#include "scene/GLScene.h"

namespace {

using GLLightApplyTest = scene_test::GlContextTest;

void ExpectLight(GLenum light, GLenum parameter, std::initializer_list<float> expected) {
    GLfloat values[4] = {-7, -7, -7, -7};
    glGetLightfv(light, parameter, values);
    int i = 0;
    for (float e : expected) {
        EXPECT_NEAR(e, values[i], 1e-6) << "parameter " << parameter << " " << i;
        ++i;
    }
}

}  // namespace

TEST_F(GLLightApplyTest, FreshAndParallelLights) {
    GLScene scene;
    scene.SetRootFrame(new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr));
    auto* light = new GLLight(&scene, nullptr);
    ASSERT_EQ(GL_LIGHT0, light->GetLightNumber());
    glLoadIdentity();
    light->ApplyLight();
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    ExpectLight(GL_LIGHT0, GL_POSITION, {0, 0, 0, 1});
    ExpectLight(GL_LIGHT0, GL_SPOT_DIRECTION, {0, 0, 1});
    ExpectLight(GL_LIGHT0, GL_SPOT_CUTOFF, {180});
    ExpectLight(GL_LIGHT0, GL_AMBIENT, {0, 0, 0, 1});
    ExpectLight(GL_LIGHT0, GL_DIFFUSE, {0.5, 0.5, 0.5, 1});
    ExpectLight(GL_LIGHT0, GL_SPECULAR, {0.5, 0.5, 0.5, 1});
    ExpectLight(GL_LIGHT0, GL_CONSTANT_ATTENUATION, {1});

    // A parallel light under a turned and moved parent: its rays run along
    // the light's +Z axis, here the world's -X axis.
    auto* parent = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
    parent->GetPosition().Set(5, 6, 7);
    parent->GetOrientation().GetAngles().Set(0, -M_PI / 2, 0);
    parent->GetOrientation().ComputeMatrix();
    auto* parallel = new GLLight(&scene, parent);
    ASSERT_EQ(GL_LIGHT1, parallel->GetLightNumber());
    parallel->Parallel = 1;
    parallel->SpotCutOff = 30;
    parallel->GetDiffuseColor().SetValues(200, 100, 0, 0.6);
    parallel->DiffuseColorRange = 0;
    parallel->ApplyLight();
    ExpectLight(GL_LIGHT1, GL_POSITION, {1, 0, 0, 0});
    ExpectLight(GL_LIGHT1, GL_SPOT_CUTOFF, {180});
    ExpectLight(GL_LIGHT1, GL_DIFFUSE, {200.0f / 255, 100.0f / 255, 0, 0.6f});
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
    // The model-view matrix is as it was.
    double m[16];
    ModelView(m);
    EXPECT_EQ(0.0, m[12]);

    // Removing the first light renumbers the other; the number it leaves
    // goes dark.
    delete light;
    EXPECT_EQ(GL_LIGHT0, parallel->GetLightNumber());
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
}
