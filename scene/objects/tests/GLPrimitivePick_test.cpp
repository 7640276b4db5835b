// Picking primitives: while the scene renders for picking the cylinder of
// many segments and the block draw coarse shapes directly (read back through
// the feedback buffer); each is found where it shows and nothing beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "testing/scene/SceneFeedback.h"
#include "testing/scene/SceneTestWindow.h"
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

namespace {

// A scene that can be told to answer as while it renders for picking, so
// that a shape's drawing is read back through the feedback buffer.
class PickingScene : public GLScene {
public:
    int IsSelecting() const override { return picking || GLScene::IsSelecting(); }
    int picking = 0;
};

// The directions (degrees, rounded) of the corners' x and y about the
// axis, leaving out corners on it.
std::set<int> CornerDirections(const std::vector<scene_test::FeedbackPrimitive>& drawn) {
    std::set<int> out;
    for (const scene_test::FeedbackPrimitive& p : drawn)
        for (const auto& c : p.corners)
            if (std::hypot(c[0], c[1]) > 1e-3)
                out.insert(static_cast<int>(std::lround(std::atan2(c[1], c[0]) * 180.0 / M_PI + 360.0)) % 360);
    return out;
}

// The face of the box [-h, h]^3 that a polygon lies in (-x +x -y +y -z +z
// as 0 to 5), -1 when it lies in none.
int BoxFace(const scene_test::FeedbackPrimitive& p, double h) {
    for (size_t axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            const double at = side ? h : -h;
            bool all = p.kind == scene_test::FeedbackPrimitive::kPolygon;
            for (const auto& c : p.corners)
                all = all && std::abs(c[axis] - at) < 1e-3;
            if (all) return static_cast<int>(axis) * 2 + side;
        }
    return -1;
}

}  // namespace

// While the scene renders for picking, a cylinder of many segments is drawn
// with 8 and the block as its six faces, one cell each; otherwise both draw
// their surfaces. A cylinder of few segments draws its surface either way.
TEST_F(GLPrimitivePickTest, PickingDrawsTheCoarseShapes) {
    PickingScene picking;
    picking.Clear();
    auto* cylinder = new GLCylinder(&picking, nullptr);
    cylinder->Accuracy = 32;
    cylinder->CenterInOrigin = 1;
    auto* few = new GLCylinder(&picking, nullptr);
    few->Accuracy = 6;
    few->CenterInOrigin = 1;
    auto* block = new GLCube(&picking, nullptr);
    block->Accuracy = 4;
    block->RibLength = 2;
    std::map<int, size_t> perFace[2];
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode ? "picking" : "drawing");
        picking.picking = mode;
        EXPECT_EQ(mode ? 8u : 32u, CornerDirections(scene_test::ReadFeedback([&] { cylinder->DrawShape(); })).size());
        EXPECT_EQ(6u, CornerDirections(scene_test::ReadFeedback([&] { few->DrawShape(); })).size());
        // Every face of the block (culling off, so that none is left out),
        // counted per face.
        const auto faces = scene_test::ReadFeedback([&] {
            glDisable(GL_CULL_FACE);
            block->DrawShape();
        });
        for (const scene_test::FeedbackPrimitive& p : faces)
            ++perFace[mode][BoxFace(p, 1.0)];
        EXPECT_EQ(0u, perFace[mode].count(-1));
    }
    // Each of the six faces: one cell while picking against the surface's
    // 4 x 4 cells.
    for (int face = 0; face < 6; ++face) {
        SCOPED_TRACE(face);
        EXPECT_GE(perFace[1][face], 1u);
        EXPECT_EQ(16 * perFace[1][face], perFace[0][face]);
    }
}
