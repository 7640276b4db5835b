// Rendering the scene into a real context: lights and their numbers, lights
// deleted where the context is not current, the global ambient term, the
// error state, and one picture of a lit object seen through a camera,
// compared with a reference image.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cmath>

#include <vector>

#include "testing/scene/SceneGlContext.h"
#include "testing/scene/SceneOffscreen.h"
#include "platform/dc.h"
#include "scene/GLCamera.h"
#include "scene/GLCameraViewport.h"
#include "scene/GLLight.h"
#include "scene/GLScene.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

namespace {

using GLSceneRenderTest = scene_test::GlContextTest;

// A unit square facing +Z with its normal, drawn in the object's frame; it
// counts its renders.
class Square : public GLBasicObject {
public:
    Square(GLScene* scene, GLBasicObject* parent) : GLBasicObject(kSquare, scene, parent) {}
    bool Render(bool applyTransformation, int mode) override {
        ++renders;
        if (!GLBasicObject::Render(applyTransformation, mode)) return false;
        // Only the main pass draws, and in the solo pass only a solo object.
        if ((mode & 3) != 1 || ((mode & 4) && !GetDrawSolo())) return true;
        glColor4d(0.9, 0.6, 0.2, 1.0);
        glBegin(GL_QUADS);
        glNormal3d(0, 0, 1);
        const int steps = 16;  // fine enough for the spot light's cone to show
        for (int i = 0; i < steps; ++i) {
            for (int j = 0; j < steps; ++j) {
                const double x = -1 + 2.0 * i / steps, y = -1 + 2.0 * j / steps, d = 2.0 / steps;
                glVertex3d(x, y, 0);
                glVertex3d(x + d, y, 0);
                glVertex3d(x + d, y + d, 0);
                glVertex3d(x, y + d, 0);
            }
        }
        glEnd();
        return true;
    }
    int renders = 0;
};

class Viewport : public GLCameraViewport {
public:
    Viewport(int width, int height) : width(width), height(height) {}
    double GetAspectRatio() const override { return static_cast<double>(width) / height; }
    bool GetPixelRect(MyRect& out) const override {
        out = MyRect(0, 0, width, height);
        return true;
    }
    int width, height;
};

void Ambient(float out[4]) { glGetFloatv(GL_LIGHT_MODEL_AMBIENT, out); }

}  // namespace

TEST_F(GLSceneRenderTest, LightsAmbientTermAndErrors) {
    GLScene scene;
    scene.Clear();
    GLLight* lights[3] = {new GLLight(&scene, nullptr), new GLLight(&scene, nullptr), new GLLight(&scene, nullptr)};
    lights[0]->GetAmbientColor().SetValues(0.8, 0.8, 0.8, 1);
    lights[1]->GetAmbientColor().SetValues(0.5, 0.5, 0.5, 1);
    lights[2]->AmbientOn = 0;
    lights[2]->GetAmbientColor().SetValues(0.9, 0.9, 0.9, 1);
    ASSERT_EQ(1, scene.Render3D());
    float ambient[4];
    Ambient(ambient);
    EXPECT_FLOAT_EQ(1, ambient[0]);
    EXPECT_FLOAT_EQ(1, ambient[3]);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT2));
    // The lights' own ambient parts stay out of GL; they are on again after.
    float own[4];
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, own);
    EXPECT_EQ(0.0f, own[0]);
    EXPECT_EQ(1, lights[0]->AmbientOn);

    // 0..255 range: 127.5 adds one half.
    lights[0]->AmbientOn = 0;
    lights[1]->GetAmbientColor().SetValues(127.5, 0, 255, 1);
    lights[1]->AmbientColorRange = 0;
    scene.Render3D();
    Ambient(ambient);
    EXPECT_FLOAT_EQ(0.5, ambient[0]);
    EXPECT_FLOAT_EQ(0, ambient[1]);
    EXPECT_FLOAT_EQ(1, ambient[2]);

    // The middle light goes: the last moves down to its number, and the
    // number it leaves goes dark.
    delete lights[1];
    EXPECT_EQ(GL_LIGHT1, lights[2]->GetLightNumber());
    EXPECT_FALSE(glIsEnabled(GL_LIGHT2));
    scene.Render3D();
    EXPECT_FALSE(glIsEnabled(GL_LIGHT2));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));

    // More lights than GL has: the extra ones stay unlit and GL raises no
    // error.
    GLint max = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &max);
    std::vector<GLLight*> more;
    for (int i = 0; i < max; ++i)
        more.push_back(new GLLight(&scene, nullptr));
    EXPECT_EQ(max, scene.GetMaxLights());
    EXPECT_EQ(-1, more.back()->GetLightNumber());
    EXPECT_EQ(GL_LIGHT0 + max - 1, more[more.size() - 3]->GetLightNumber());
    EXPECT_EQ(1, scene.Render3D());
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());

    // With an error set no object is drawn and the answer is 1.
    auto* square = new Square(&scene, nullptr);
    scene.Render3D();
    EXPECT_EQ(4, square->renders);  // two solo passes, the main and the overlay pass
    // A solo object: the solo passes draw it and the others are skipped.
    square->SetDrawSolo(1, false);
    EXPECT_EQ(1, scene.Render3D());
    EXPECT_EQ(6, square->renders);
    square->SetDrawSolo(0, false);
    scene.SetError(2, L"stopped");
    EXPECT_EQ(1, scene.Render3D());
    EXPECT_EQ(6, square->renders);
}

TEST_F(GLSceneRenderTest, LightsDeletedWhereTheContextIsNotCurrentGoDarkInTheNextFrame) {
    GLScene scene;
    scene.Clear();
    scene.CreateDefaultLights(nullptr);
    ASSERT_EQ(1, scene.Render3D());
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(glIsEnabled(GL_LIGHT0 + i)) << i;
    // The scene is read anew on a thread of its own, where the context of
    // the window's render thread is not current: the lights go, one light
    // comes.
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
    std::vector<GLLight*> present;
    for (int i = 0; i < scene.GetLights().GetCount(); ++i)
        present.push_back(scene.GetLights()[i]);
    for (GLLight* light : present)
        delete light;
    new GLLight(&scene, nullptr);
    ASSERT_TRUE(wglMakeCurrent(dc, context));
    ASSERT_EQ(1, scene.Render3D());
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(glIsEnabled(GL_LIGHT0 + i)) << "the number of a light that is gone: " << i;
}

TEST_F(GLSceneRenderTest, LitObjectThroughACameraMatchesTheReference) {
    const int width = 160, height = 120;
    ASSERT_EQ(glewInit(), static_cast<GLenum>(GLEW_OK));
    ASSERT_TRUE(GLEW_EXT_framebuffer_object);
    scene_test::OffscreenTarget target(width, height);
    ASSERT_TRUE(target.complete);

    // A frame (the root) holding a square, a spot light above it and a
    // camera looking down at it from the side.
    GLScene scene;
    scene.Clear();
    new Square(&scene, nullptr);
    auto* light = new GLLight(&scene, nullptr);
    light->SetLightType(3);
    light->SpotCutOff = 30;
    light->GetDiffuseColor().SetValues(1, 1, 1, 1);
    light->GetPosition().Set(0.3, 0.3, 2);
    light->GetOrientation().GetAngles().Set(M_PI, 0, 0);  // shining down -Z
    light->GetOrientation().ComputeMatrix();
    auto* camera = new GLCamera(&scene, nullptr);
    camera->GetPosition().Set(0, -3, 3);
    camera->GetAlwaysUpVector().Set(0, 0, 1);
    scene.SetActiveCamera(camera);
    scene.SetBackgroundColor(0.2, 0.3, 0.4, 1);
    scene.SetShowGrid(0);  // the picture is of the lit square alone

    Viewport viewport(width, height);
    glViewport(0, 0, width, height);
    const GLColor& background = scene.GetBackgroundColor();
    glClearColor(static_cast<GLfloat>(background.red), static_cast<GLfloat>(background.green),
                 static_cast<GLfloat>(background.blue), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    ASSERT_EQ(1, camera->SetupProjection(&viewport));
    ASSERT_EQ(1, camera->SetupModelView(&viewport));
    ASSERT_EQ(1, scene.Render());
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());

    CBitmap image;
    ASSERT_TRUE(target.Picture(image));
    EXPECT_TRUE(image_compare::MatchesReference(image, testing_support::TestDataFile(__FILE__, "lit_square.png"), 40));
}
