// The plane under the mouse, seen through a viewport's camera.
#include "scene/GLCameraViewport.h"

#include <gtest/gtest.h>

#include <cmath>

#include "CameraTestViewport.h"
#include "scene/GLCamera.h"
#include "scene/GLScene.h"

TEST(GLCameraViewportTest, MouseRaysMeetPlanes) {
    GLScene scene;
    scene.Clear();
    scene.SetGridSize(1e-6, 0);  // snapping to 1e-7
    scene_test::CameraTestViewport viewport(400, 300);
    auto* camera = new GLCamera(&scene, nullptr);
    viewport.camera = camera;
    camera->GetPosition().Set(0, 0, 0);
    camera->GetOrientation().SetOrientationType(4);
    // With an identity matrix at the origin the camera looks along +Z, so the plane at 10 lies
    // ahead and the one at -10 behind.
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    camera->GetOrientation().SetMatrix(identity);
    camera->Front = 0.5;
    camera->Back = 100;
    // Half the height and width of the front plane: h is about 0.207 and a, by the 400 to 300
    // aspect, about 0.276.
    const double h = std::tan(22.5 * M_PI / 180) * 0.5, a = 4.0 / 3.0 * h;
    // The corners: rays through (a, h, Front) and (-a, -h, Front).
    struct Case {
        MyPoint mouse;
        double sx, sy;
    } cases[] = {{MyPoint(0, 0), 1, 1}, {MyPoint(400, 300), -1, -1}, {MyPoint(200, 150), 0, 0}};
    for (const Case& c : cases) {
        GLVECTOR out{};
        ASSERT_EQ(1, viewport.ProjectMouseToPlane(nullptr, nullptr, c.mouse, &out, 2, 10.0));
        // Similar triangles stretch the front plane by 10 / 0.5 = 20, so the corner at (0, 0)
        // lands near (5.52, 4.14). Its x is positive because, looking along +Z with Y up, +X
        // points left.
        EXPECT_NEAR(c.sx * a / 0.5 * 10, out.x, 1e-6);
        EXPECT_NEAR(c.sy * h / 0.5 * 10, out.y, 1e-6);
        EXPECT_NEAR(10, out.z, 1e-6);
    }
    GLVECTOR out{};
    EXPECT_EQ(0, viewport.ProjectMouseToPlane(nullptr, nullptr, MyPoint(0, 0), &out, 2, 1000.0));  // past Back
    EXPECT_EQ(0, viewport.ProjectMouseToPlane(nullptr, nullptr, MyPoint(0, 0), &out, 2, -10.0));   // behind
    // 5 selects no plane, so the call fails.
    EXPECT_EQ(0, viewport.ProjectMouseToPlane(nullptr, nullptr, MyPoint(0, 0), &out, 5, 1.0));
    // An orthographic camera along Z always meets the z plane.
    camera->Perspective = 0;
    camera->CameraType = 1;
    ASSERT_EQ(1, viewport.ProjectMouseToPlane(nullptr, nullptr, MyPoint(0, 0), &out, 0, 7.0));
    EXPECT_NEAR(7, out.z, 1e-6);
    EXPECT_NEAR(10, out.x, 1e-6);
    // The half height follows from the half width: 10 * 300 / 400 = 7.5.
    EXPECT_NEAR(7.5, out.y, 1e-6);
    viewport.enabled = 0;
    EXPECT_EQ(0, viewport.ProjectMouseToPlane(nullptr, nullptr, MyPoint(0, 0), &out, 2, 7.0));
}
