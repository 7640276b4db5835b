// Picking primitives: while the scene renders for picking the cylinder of
// many segments and the block draw coarse shapes directly; each is found
// where it shows and nothing beside it.
#include <gtest/gtest.h>

#include <memory>

#include "SceneTestWindow.h"
#include "scene/GLCamera.h"
#include "scene/GLCube.h"
#include "scene/GLCylinder.h"
#include "scene/GLScene.h"
#include "scene/GLSphere.h"
#include "scene/GLViewPort.h"
#include "testing/GlDisplayTest.h"

namespace {

// A window of 200 x 150 pixels with one viewport looking from (10, 0, 0) at
// the origin, Z up (+Y shows to the right).
class GLPrimitivePickTest : public testing_support::GlDisplayTest {
protected:
    void SetUp() override {
        GlDisplayTest::SetUp();
        scene.Clear();
        camera = new GLCamera(&scene, nullptr);
        camera->GetPosition().Set(10, 0, 0);
        camera->GetAlwaysUpVector().Set(0, 0, 1);
        window = std::make_unique<scene_test::TestGLWindow>(nullptr, 200, 150, true);
        ASSERT_EQ(1, window->Initialize());
        viewport = window->GetViewPorts()[0];
        viewport->SetCamera(camera);
        ASSERT_EQ(1, window->Render(nullptr, nullptr));
        ASSERT_TRUE(window->MakeCurrent());
    }
    GLScene scene;
    GLCamera* camera = nullptr;
    std::unique_ptr<scene_test::TestGLWindow> window;
    GLViewPort* viewport = nullptr;
};

}  // namespace

TEST_F(GLPrimitivePickTest, PrimitivesArePickedWhereTheyShow) {
    auto* cylinder = new GLCylinder(&scene, nullptr);
    cylinder->Accuracy = 32;  // drawn with 8 segments while picking
    cylinder->GetPosition().Set(0, -3, 0);
    auto* block = new GLCube(&scene, nullptr);
    auto* sphere = new GLSphere(&scene, nullptr);
    sphere->GetPosition().Set(0, 3, 0);
    const struct Case {
        MyPoint at;
        GLBasicObject* expected;
    } cases[] = {
        {MyPoint(45, 75), cylinder}, {MyPoint(100, 75), block}, {MyPoint(155, 75), sphere},
        {MyPoint(72, 75), nullptr},  {MyPoint(100, 20), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        EXPECT_EQ(c.expected, scene.PickObject(viewport, c.at, nullptr));
        EXPECT_EQ(0, scene.IsSelecting());
    }
    // The first pick built each surface; the later picks built nothing.
    EXPECT_EQ(1, cylinder->GetBuildCount());
    EXPECT_EQ(1, block->GetBuildCount());
}
