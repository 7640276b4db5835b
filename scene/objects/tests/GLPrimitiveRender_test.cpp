// A scene of primitives drawn with OpenGL into an off-screen picture and
// ray-traced through a viewport, both through the scene's one camera: a
// cylinder, a cone, a block with inner faces, a circle sector and a cut
// sphere, lit by one parallel light and seen from above at an angle. Each picture matches its reference file,
// and the two pictures show the same shapes in the same places.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cmath>

#include "testing/scene/SceneGlContext.h"
#include "testing/scene/SceneOffscreen.h"
#include "testing/scene/SceneTestWindow.h"
#include "platform/image.h"
#include "scene/GLCamera.h"
#include "scene/GLCircle.h"
#include "scene/GLCube.h"
#include "scene/GLCylinder.h"
#include "scene/GLLight.h"
#include "scene/GLScene.h"
#include "scene/GLSphere.h"
#include "scene/GLViewPort.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

namespace {

constexpr int kPictureWidth = 160;
constexpr int kPictureHeight = 120;
// The view turns the world by -55 degrees about x: the eye looks down on
// the x-y plane from the front.
constexpr double kViewAngle = -55.0;
const double kLightDirection[3] = {0.4, 0.3, 0.866};  // towards the light

// The eye's axes in world coordinates: the rows of the view rotation.
void PrimitiveViewAxes(GLVECTOR* x, GLVECTOR* y, GLVECTOR* z) {
    const double a = kViewAngle * M_PI / 180.0;
    *x = {1, 0, 0};
    *y = {0, std::cos(a), -std::sin(a)};
    *z = {0, std::sin(a), std::cos(a)};
}

class PrimitiveScene {
public:
    PrimitiveScene() {
        // The camera and the light stand outside the tree (made before the
        // root; the drawing of the tree shows neither).
        GLVECTOR ex, ey, ez;
        PrimitiveViewAxes(&ex, &ey, &ez);
        camera = new GLCamera(&scene, nullptr);
        camera->GetPosition().Set(10 * ez.x, 10 * ez.y, 10 * ez.z);
        PointAlong(camera->GetOrientation(), {-ez.x, -ez.y, -ez.z}, ey);
        camera->Perspective = 0;
        camera->RightPlane = 4;
        light = new GLLight(&scene, nullptr);
        const GLVECTOR towards{kLightDirection[0], kLightDirection[1], kLightDirection[2]};
        PointAlong(light->GetOrientation(), towards, {0, towards.z, -towards.y});
        light->Parallel = 1;
        light->DiffuseOn = 1;
        light->SpecularOn = 0;
        light->GetAmbientColor().SetValues(0.2, 0.2, 0.2, 1);
        light->GetDiffuseColor().SetValues(0.8, 0.8, 0.8, 1);
        light->GetSpecularColor().SetValues(0, 0, 0, 1);
        scene.SetBackgroundColor(0, 0, 0, 1);

        root = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
        scene.SetRootFrame(root);

        auto* cylinder = new GLCylinder(&scene, root);
        cylinder->GetPosition().Set(-2.6, 1.0, 0);
        cylinder->GetMeshScale().Set(1.4, 1.4, 1.5);
        cylinder->Accuracy = 32;
        Paint(cylinder, 0.9, 0.2, 0.2);

        auto* cone = new GLCylinder(&scene, root);
        cone->MakeCone();
        cone->LowerRadius = 0.7;
        cone->Height = 1.6;
        cone->Accuracy = 24;
        cone->GetPosition().Set(-0.6, 1.0, 0);
        Paint(cone, 0.2, 0.8, 0.2);

        auto* block = new GLCube(&scene, root);
        block->CubeCenter = GLCube::kBottom;
        block->RibLength = 1.3;
        block->ShowInnerSide = 1;
        block->GetPosition().Set(1.5, 1.0, 0);
        block->GetOrientation().GetAngles().Set(0, 0, 0.5);
        block->GetOrientation().ComputeMatrix();
        Paint(block, 0.2, 0.3, 0.9);

        auto* sector = new GLCircle(&scene, root);
        sector->XRadius = sector->YRadius = 0.9;
        sector->StartAngle = 0.3;
        sector->EndAngle = 4.5;
        sector->Accuracy = 24;
        sector->GetPosition().Set(-1.8, -1.3, 0);
        Paint(sector, 0.9, 0.8, 0.1);

        auto* sphere = new GLSphere(&scene, root);
        sphere->SphereAdvanced = 1;
        sphere->Theta1 = 0.0;
        sphere->Theta2 = 4.7;
        sphere->Phi1 = -1.5707963267948966;
        sphere->Phi2 = 1.0;
        sphere->SideMode = 2;
        sphere->Accuracy = 32;
        sphere->GetMeshScale().Set(1.8, 1.8, 1.8);
        sphere->GetPosition().Set(1.3, -1.3, 0.3);
        Paint(sphere, 0.8, 0.2, 0.8);
    }
    ~PrimitiveScene() {
        delete light;
        delete camera;
    }

    // Turns the orientation's z axis onto z with y as its up direction.
    static void PointAlong(GLOrientation& orientation, const GLVECTOR& z, const GLVECTOR& y) {
        orientation.SetOrientationType(0);
        orientation.GetDirection().Set(z.x, z.y, z.z);
        orientation.GetUp().Set(y.x, y.y, y.z);
        orientation.UpdateMatrix(1);
    }

    static void Paint(GLMesh* mesh, double r, double g, double b) {
        mesh->GetColorValue().SetValues(r, g, b, 1);
        mesh->GetShininessPower()->SetValue(0);  // no mirror in the trace
        mesh->GetSpecularColor().Set(0, 0, 0);
    }

    GLScene scene;
    GLBasicObject* root;
    GLCamera* camera;
    GLLight* light;
};

class GLPrimitiveRenderTest : public scene_test::GlContextTest {};

bool IsBackground(const CBitmap& image, int x, int y) {
    const COLORREF c = image.GetPixel(x, y);
    return image_compare::Channel(c, 0) < 20 && image_compare::Channel(c, 1) < 20 && image_compare::Channel(c, 2) < 20;
}

}  // namespace

TEST_F(GLPrimitiveRenderTest, TheSceneRendersAndRayTracesAsItsReferences) {
    ASSERT_EQ(glewInit(), static_cast<GLenum>(GLEW_OK));
    ASSERT_TRUE(GLEW_EXT_framebuffer_object);
    PrimitiveScene primitives;

    // OpenGL: orthographic, the view turned, one parallel light.
    scene_test::OffscreenTarget target(kPictureWidth, kPictureHeight);
    ASSERT_TRUE(target.complete);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-4, 4, -3, 3, -20, 20);
    glMatrixMode(GL_MODELVIEW);
    double view[16];
    primitives.camera->ModelViewMatrix(view);
    glLoadMatrixd(view);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    const GLfloat noAmbient[4] = {0, 0, 0, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, noAmbient);
    glEnable(GL_LIGHT0);
    const GLfloat position[4] = {(GLfloat)kLightDirection[0], (GLfloat)kLightDirection[1],
                                 (GLfloat)kLightDirection[2], 0};
    const GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1}, diffuse[4] = {0.8f, 0.8f, 0.8f, 1}, none[4] = {0, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, none);
    ASSERT_TRUE(primitives.root->Render(true, 0));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    CBitmap rendered;
    ASSERT_TRUE(target.Picture(rendered));
    EXPECT_TRUE(image_compare::MatchesReference(
        rendered, testing_support::TestDataFile(__FILE__, "primitives_rendered.png"), 40));

    // The tracer through a viewport with the scene's camera and light: the
    // cylinder as an exact shape, the others as triangles.
    ASSERT_EQ(1, primitives.scene.GetLights().GetCount());
    scene_test::TestGLWindow window(nullptr, kPictureWidth, kPictureHeight);
    GLViewPort viewport(&window, 0);
    viewport.SetCamera(primitives.camera);
    platform::Image image;
    ASSERT_EQ(1, viewport.RayTrace(&primitives.scene, 0, 4, &image, 0, 0));
    const int width = image.Width(), height = image.Height();
    ASSERT_EQ(kPictureWidth, width);
    ASSERT_EQ(kPictureHeight, height);
    CBitmap traced;
    ASSERT_TRUE(scene_test::BitmapFromImage(image, traced));
    EXPECT_TRUE(image_compare::MatchesReference(
        traced, testing_support::TestDataFile(__FILE__, "primitives_traced.png"), 40));
    // Every record is gone after the trace.
    EXPECT_EQ(0, static_cast<GLCylinder*>(primitives.root->GetChildObject(0))->RayCylinders.GetCount());

    // Both pictures cover the same pixels (up to the shapes' outlines).
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (IsBackground(rendered, x, y) != IsBackground(traced, x, y)) ++differing;
    EXPECT_LT(differing, width * height / 40) << differing << " pixels differ in coverage";
}
