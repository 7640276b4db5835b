// A square with waves, a spiral, a torus and a spring rendered with one
// light into a frame buffer and compared with a reference picture
// (tests/data/primitives_render.png), with a few pixels checked by hand.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include "testing/scene/SceneBindingReader.h"
#include "testing/scene/SceneGlContext.h"
#include "testing/scene/SceneOffscreen.h"
#include "scene/GLSpiral.h"
#include "scene/GLSpring.h"
#include "scene/GLSquare.h"
#include "scene/GLTorus.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

namespace {

using GLSquareSpiralRenderTest = scene_test::GlContextTest;

} // namespace

TEST_F(GLSquareSpiralRenderTest, SquareSpiralTorusAndSpringRenderAsTheReference) {
    // GLEW loads the frame buffer entry points from the current context, so this has to come
    // before the target is made.
    ASSERT_EQ(glewInit(), static_cast<GLenum>(GLEW_OK));
    ASSERT_TRUE(GLEW_EXT_framebuffer_object);
    const int width = 160, height = 120;
    scene_test::OffscreenTarget target(width, height);
    ASSERT_TRUE(target.complete);
    glClearColor(0, 0, 0.25f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // 8 x 6 units on 160 x 120 pixels make 20 pixels a unit in both directions.
    glOrtho(-4, 4, -3, 3, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Seen from the front and a little above: z up on the screen.
    glRotated(-70, 1, 0, 0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);
    const GLfloat direction[4] = {0.3f, -1.0f, 0.6f, 0.0f};
    // GL transforms a light's position by the modelview matrix of the moment. Set after the
    // rotation, the direction is in scene coordinates; the last component 0 makes it a light at
    // infinity, in front and above.
    glLightfv(GL_LIGHT0, GL_POSITION, direction);

    scene_test::BindingReader reader;
    // The square binds its time while it is constructed, so the scope must be open by then.
    // Without a reader GetTimeValue returns null and the SetValue below would have nothing to
    // write to.
    GLValueReaderScope scope(&reader);
    GLSquare square(nullptr, nullptr);
    square.XLength = 3;
    square.YLength = 2;
    square.GetPosition().Set(-2, 0, -1.8);
    square.GetColorValue().SetValues(0.2, 0.6, 1.0, 1);
    auto* wave = new WaveSquare;
    wave->Amplitude = 0.3;
    wave->LengthX = 1.5;
    wave->LengthY = 0;
    square.AddWave(wave);
    // A fixed time freezes the wave, so that the picture can be compared.
    square.GetTimeValue()->SetValue(2.5);

    GLSpiral spiral(nullptr, nullptr);
    spiral.GetPosition().Set(1.8, 0, -1.2);
    spiral.SpiralRadius = 0.7;
    spiral.TubeRadius = 0.1;
    spiral.Height = 1.6;
    spiral.NrTurns = 3;
    spiral.GetColorValue().SetValues(1.0, 0.5, 0.1, 1);

    GLTorus torus(nullptr, nullptr);
    torus.GetPosition().Set(-2, 0, 1.5);
    torus.GetOrientation().GetAngles().Set(1.2, 0, 0);
    torus.GetOrientation().ComputeMatrix();
    torus.TorusRadius = 0.8;
    torus.TubeRadius = 0.25;
    torus.GetColorValue().SetValues(0.9, 0.9, 0.2, 1);

    GLSpring spring(nullptr, nullptr);
    spring.GetPosition().Set(1.0, 0, 0.6);
    // The end is a position like the start, not an offset: the spring spans (1.6, 0, 1.6).
    spring.GetEndPosition().Set(2.6, 0, 2.2);
    spring.GetEndOrientation().GetAngles().Set(0, 0.6, 0);
    spring.GetColorValue().SetValues(0.3, 1.0, 0.3, 1);
    spring.SetWireRadius(0.06);

    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (GLBasicObject* object : {static_cast<GLBasicObject*>(&square), static_cast<GLBasicObject*>(&spiral),
                                  static_cast<GLBasicObject*>(&torus), static_cast<GLBasicObject*>(&spring)}) {
        // Keeps one object's transform from reaching the next.
        glPushMatrix();
        ASSERT_TRUE(object->Render(true, 0));
        glPopMatrix();
    }
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);

    // The corners are background; each shape shows its own hue where it
    // lies (blue water, orange coil, yellow ring, green spring).
    int rgb[3];
    target.Pixel(2, 2, rgb);
    EXPECT_EQ(0, rgb[0]);
    // 0.25 x 255 = 63.75, give or take the rounding.
    EXPECT_NEAR(64, rgb[2], 1);
    // Rows count from the top. The torus centre is at column (-2 + 4) x 20 = 40 and row 60 - 20 x
    // 1.5 sin 70, about 32; the probe at (40, 12) is one unit higher, on the ring. A shape that
    // moves needs new probes.
    struct Probe {
        int x, y;
        int strongest; // the channel that leads
        int weakest;
    } probes[] = {{40, 12, 0, 2}, {20, 92, 2, 0}, {108, 68, 0, 2}, {116, 20, 1, 0}};
    for (const Probe& p : probes) {
        target.Pixel(p.x, p.y, rgb);
        // Comparing channels checks the hue without fixing the exact shade.
        EXPECT_GT(rgb[p.strongest], 120) << p.x << "," << p.y;
        EXPECT_LT(rgb[p.weakest], rgb[p.strongest] / 2) << p.x << "," << p.y;
    }
    CBitmap image;
    ASSERT_TRUE(target.Picture(image));
    EXPECT_TRUE(image_compare::MatchesReference(
        image, testing_support::TestDataFile(__FILE__, "primitives_render.png"), 20));
}
