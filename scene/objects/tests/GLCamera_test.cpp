// Cameras without a display: placement, automatic planes, the projection and
// viewing matrices (the viewing matrix and the culling planes against numpy,
// tests/data/camera_reference.py), perspective/orthographic switching,
// pixel sizes and the mouse navigation.
#include "scene/GLCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CameraTestViewport.h"
#include "scene/GLScene.h"
#include "testing/TestData.h"

namespace {

using TestViewport = scene_test::CameraTestViewport;

// A scene with a root frame.
struct CameraScene {
    CameraScene() { scene.SetRootFrame(new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr)); }
    GLScene scene;
};

void ExpectPosition(const GLVector& v, double x, double y, double z, double tolerance = 1e-12) {
    EXPECT_NEAR(x, v.GetX(), tolerance);
    EXPECT_NEAR(y, v.GetY(), tolerance);
    EXPECT_NEAR(z, v.GetZ(), tolerance);
}

double Distance(GLCamera& c) {
    const double dx = c.GetPosition().GetX() - c.GetLookAtPosition().GetX();
    const double dy = c.GetPosition().GetY() - c.GetLookAtPosition().GetY();
    const double dz = c.GetPosition().GetZ() - c.GetLookAtPosition().GetZ();
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

TEST(GLCameraTest, PlacementAndRegistration) {
    CameraScene s;
    s.scene.SetGridSize(2.0, 0);
    auto* camera = new GLCamera(&s.scene, nullptr);
    ExpectPosition(camera->GetPosition(), 20, 10, 10);
    EXPECT_EQ(s.scene.GetRootFrame(), camera->GetParent());
    EXPECT_EQ(GLBasicObject::kCamera, camera->GetKind());
    ASSERT_EQ(1, s.scene.GetCameras().GetCount());
    EXPECT_FALSE(camera->IsRotatable(true));
    camera->UseLookAt = 0;
    EXPECT_TRUE(camera->IsRotatable(true));
    s.scene.SetActiveCamera(camera);
    delete camera;
    EXPECT_EQ(0, s.scene.GetCameras().GetCount());
    EXPECT_EQ(nullptr, s.scene.GetActiveCamera());

    GLCamera alone(nullptr, nullptr);
    ExpectPosition(alone.GetPosition(), 10, 5, 5);
    // Aimed at the origin: the viewing direction is the camera's Z axis.
    alone.AimAtLookAt();
    GLVECTOR x, y, z;
    alone.GetOrientation().GetAxes(&x, &z, &y);
    const double length = std::sqrt(150.0);
    EXPECT_NEAR(-10 / length, z.x, 1e-12);
    EXPECT_NEAR(-5 / length, z.y, 1e-12);
    EXPECT_NEAR(-5 / length, z.z, 1e-12);
}

TEST(GLCameraTest, AutomaticPlanesAndScaling) {
    CameraScene s;
    GLCamera camera(&s.scene, nullptr);
    struct Case {
        double distance, front, back;
    } cases[] = {{500, 0.01, 5000}, {0.005, 0.0005, 100}, {10, 0.01, 100}};
    for (const Case& c : cases) {
        camera.GetPosition().Set(c.distance, 0, 0);
        camera.UpdateAutoFrontBack();
        EXPECT_NEAR(c.front, camera.Front, 1e-15) << c.distance;
        EXPECT_NEAR(c.back, camera.Back, 1e-9) << c.distance;
    }
    // Switched off, or without a scene size, nothing changes.
    camera.AutoFrontBack = 0;
    camera.Front = 3;
    camera.UpdateAutoFrontBack();
    EXPECT_EQ(3, camera.Front);

    // The scene scales its cameras when a size changes with rescaling.
    camera.GetPosition().Set(1, 2, 3);
    camera.GetLookAtPosition().Set(1, 1, 1);
    camera.GetPosition().SetZ(new GLVariableValue(L"z", 3));
    s.scene.SetRefFramesSize(2.0, 1);
    ExpectPosition(camera.GetPosition(), 1, 2, 3);  // a bound component keeps them all
    ExpectPosition(camera.GetLookAtPosition(), 2, 2, 2);
    EXPECT_EQ(6, camera.Front);
    EXPECT_EQ(-20, camera.LeftPlane);
    EXPECT_EQ(45, camera.Fieldy);
    s.scene.SetRefFramesSize(0.0, 1);
    EXPECT_EQ(2.0, s.scene.GetRefFramesSize());
    EXPECT_EQ(6, camera.Front);
}

TEST(GLCameraTest, ProjectionMatrices) {
    GLCamera camera(nullptr, nullptr);
    double m[16];
    // Orthographic in a 2:1 viewport: -10..10 across, -5..5 up, whatever
    // the top and bottom planes hold.
    camera.Perspective = 0;
    camera.TopPlane = 99;
    camera.BottomPlane = -1;
    camera.ProjectionMatrix(2.0, m);
    EXPECT_DOUBLE_EQ(2.0 / 20.0, m[0]);
    EXPECT_DOUBLE_EQ(2.0 / 10.0, m[5]);
    EXPECT_EQ(0.0, m[13]);
    // Perspective: the near plane's half height is Front tan(Fieldy / 2).
    camera.Perspective = 1;
    camera.Fieldy = 90;
    camera.ProjectionMatrix(2.0, m);
    EXPECT_NEAR(1.0, m[5], 1e-15);
    EXPECT_NEAR(0.5, m[0], 1e-15);
    EXPECT_EQ(-1.0, m[11]);
}

TEST(GLCameraTest, ViewingMatrixAndCullingPlanesMatchNumpy) {
    const testing_support::NamedRows rows =
        testing_support::ReadNamedRows(testing_support::TestDataFile(__FILE__, "camera_reference.txt"));
    ASSERT_FALSE(rows.empty());
    struct Case {
        double p[3], t[3], up[3], front, back, field, aspect;
    } cases[] = {
        {{20, 10, 10}, {0, 0, 0}, {0, 0, 1}, 0.01, 100, 45, 1},
        {{-3, 4, 2.5}, {1, -2, 0.5}, {0, 1, 0}, 0.5, 40, 30, 2},
        {{0, 0, 10}, {0, 0, 0}, {0, 1, 0}, 0.1, 50, 60, 0.75},
    };
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        GLCamera camera(nullptr, nullptr);
        camera.AutoFrontBack = 0;
        camera.GetPosition().Set(c.p[0], c.p[1], c.p[2]);
        camera.GetLookAtPosition().Set(c.t[0], c.t[1], c.t[2]);
        camera.GetAlwaysUpVector().Set(c.up[0], c.up[1], c.up[2]);
        camera.Front = c.front;
        camera.Back = c.back;
        camera.Fieldy = c.field;
        camera.AimAtLookAt();
        double view[16];
        camera.ModelViewMatrix(view);
        camera.UpdateCullingPlanes(c.aspect);
        const auto& expected = rows.at("modelview_" + std::to_string(i)).at(0);
        for (int k = 0; k < 16; ++k)
            EXPECT_NEAR(expected[k], view[k], 1e-12) << "modelview " << k;
        for (int plane = 0; plane < 6; ++plane) {
            const auto& e = rows.at("plane_" + std::to_string(i) + "_" + std::to_string(plane)).at(0);
            for (int k = 0; k < 16; ++k)
                EXPECT_NEAR(e[k], camera.GetCullingPlane(plane).m[k], 1e-12) << "plane " << plane << " " << k;
        }
    }
}

TEST(GLCameraTest, SphereCulling) {
    GLCamera camera(nullptr, nullptr);
    camera.AutoFrontBack = 0;
    camera.GetPosition().Set(0, 0, 10);
    camera.GetAlwaysUpVector().Set(0, 1, 0);
    camera.AimAtLookAt();
    camera.UpdateCullingPlanes(1.0);
    GLMATRIX identity;
    SetGLIdentity(&identity);
    struct Case {
        GLVECTOR centre;
        double radius;
        int inView;
    } cases[] = {
        {{0, 0, 0}, 0.1, 1},     // straight ahead
        {{0, 0, 20}, 1, 0},      // behind the camera
        {{0, 0, 20}, 10.5, 1},   // behind, but reaching past the eye
        {{0, 0, -200}, 1, 0},    // beyond the far plane
        {{30, 0, 0}, 1, 0},      // far to the side
        {{3.5, 0, 0}, 0.1, 1},   // inside the picture's edge
        {{0, 0, 9.995}, 0.001, 0},  // in front of the near plane
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.inView, camera.IsSphereInView(identity, c.centre, c.radius))
            << c.centre.x << " " << c.centre.z << " " << c.radius;
    // A field of 90 degrees or more tests near and far planes only.
    camera.Fieldy = 100;
    camera.UpdateCullingPlanes(1.0);
    EXPECT_EQ(1, camera.IsSphereInView(identity, {30, 0, 0}, 1));
}

TEST(GLCameraTest, PerspectiveSwitching) {
    GLCamera camera(nullptr, nullptr);
    camera.AutoFrontBack = 0;
    camera.SetPerspective(0);
    EXPECT_EQ(0, camera.Perspective);
    EXPECT_NEAR(10, camera.TopPlane, 1e-12);
    EXPECT_NEAR(-10, camera.LeftPlane, 1e-12);
    EXPECT_NEAR(10, camera.RightPlane, 1e-12);
    EXPECT_NEAR(-10, camera.BottomPlane, 1e-12);
    camera.SetPerspective(0);  // no change
    EXPECT_NEAR(10, camera.TopPlane, 1e-12);
    camera.SetPerspective(1);
    EXPECT_NEAR(45, camera.Fieldy, 1e-12);
    EXPECT_EQ(0, camera.GetCameraType());

    // The viewing direction classifies the orthographic camera.
    struct Case {
        double matrix[16];
        int type;
    } cases[] = {
        {{-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1}, 1},
        {{0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}, 3},
        {{1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1}, 2},
    };
    for (const Case& c : cases) {
        GLCamera ortho(nullptr, nullptr);
        ortho.AutoFrontBack = 0;
        ortho.GetOrientation().SetOrientationType(4);
        ortho.GetOrientation().SetMatrix(c.matrix);
        ortho.SetPerspective(0);
        EXPECT_EQ(c.type, ortho.GetCameraType());
    }
    GLCamera free(nullptr, nullptr);
    free.AutoFrontBack = 0;
    free.GetOrientation().GetDirection().Set(1, 1, 0);
    free.GetOrientation().GetUp().Set(0, 0, 1);
    free.GetOrientation().UpdateMatrix(1);
    free.SetPerspective(0);
    EXPECT_EQ(4, free.GetCameraType());
}

TEST(GLCameraTest, PixelSizeAndSteps) {
    GLCamera camera(nullptr, nullptr);
    camera.Perspective = 0;
    struct Case {
        double top, result, step;
    } cases[] = {{5, 0.05, 0.1}, {10, 0.1, 1}, {370, 3.7, 10}, {25000, 250, 10}};
    TestViewport viewport(200, 100);
    for (const Case& c : cases) {
        camera.TopPlane = c.top;
        camera.BottomPlane = -c.top;
        double step = -1;
        EXPECT_NEAR(c.result, camera.GetPixelSize(&viewport, nullptr, &step), 1e-12);
        EXPECT_NEAR(c.step, step, 1e-12) << c.top;
    }
    TestViewport empty(0, 100);
    double step = -1;
    EXPECT_EQ(0, camera.GetPixelSize(&empty, nullptr, &step));
    EXPECT_EQ(0, step);
    TestViewport windowless(200, 100, false);
    EXPECT_EQ(camera.Back / 1000, camera.GetPixelSize(&windowless, nullptr, nullptr));
    EXPECT_EQ(camera.Back / 1000, camera.GetPixelSize(nullptr, nullptr, nullptr));
    // Perspective: tan(Fieldy / 2) 2 g / pixel height, g the distance to the
    // object.
    camera.Perspective = 1;
    camera.Fieldy = 90;
    camera.GetPosition().Set(0, 30, 40);
    EXPECT_NEAR(2.0 * 50 / 100, camera.GetPixelSize(&viewport, nullptr, nullptr), 1e-12);
}

TEST(GLCameraTest, MouseNavigation) {
    CameraScene s;
    TestViewport viewport(400, 300);
    auto* camera = new GLCamera(&s.scene, nullptr);
    camera->AimAtLookAt();
    const double start = Distance(*camera);

    // A plain drag orbits: the distance stays, the camera looks at the point.
    EXPECT_EQ(1, camera->HandleMouse(&viewport, nullptr, MyPoint(), 12, -7, 0, 0));
    EXPECT_NEAR(start, Distance(*camera), 1e-9);
    EXPECT_EQ(4, camera->GetLookAtMarkerFrames());
    GLVECTOR x, y, z;
    camera->GetOrientation().GetAxes(&x, &z, &y);
    const double p[3] = {camera->GetPosition().GetX(), camera->GetPosition().GetY(), camera->GetPosition().GetZ()};
    EXPECT_NEAR(-p[0] / start, z.x, 1e-9);
    EXPECT_NEAR(-p[1] / start, z.y, 1e-9);
    EXPECT_NEAR(-p[2] / start, z.z, 1e-9);

    // With Shift the point moves along.
    camera->HandleMouse(&viewport, nullptr, MyPoint(), 5, 5, 0, 1);
    EXPECT_NEAR(start, Distance(*camera), 1e-9);
    EXPECT_NE(0.0, camera->GetLookAtPosition().GetX());

    // A Ctrl-drag that lands on the point carries the camera through it.
    GLCamera through(&s.scene, nullptr);
    through.GetPosition().Set(0, 0, 1);
    through.GetAlwaysUpVector().Set(0, 1, 0);
    through.AimAtLookAt();  // looking along -Z; one step is 1/100
    through.HandleMouse(&viewport, nullptr, MyPoint(), 0, -100, 1, 0);
    ExpectPosition(through.GetPosition(), 0, 0, -1, 1e-12);

    // Ctrl with Shift and a fixed up vector does nothing.
    EXPECT_EQ(0, through.HandleMouse(&viewport, nullptr, MyPoint(), 3, 3, 1, 1));
    // Orthographic Ctrl-drag zooms the planes.
    through.Perspective = 0;
    through.HandleMouse(&viewport, nullptr, MyPoint(), 0, 10, 1, 0);
    EXPECT_NEAR(-10 * 1.1, through.LeftPlane, 1e-12);

    // Without a look-at point Shift turns the camera in place.
    GLCamera free(&s.scene, nullptr);
    free.UseLookAt = 0;
    free.GetPosition().Set(1, 2, 3);
    free.HandleMouse(&viewport, nullptr, MyPoint(), 0, 180, 0, 1);  // pitch 90 degrees
    ExpectPosition(free.GetPosition(), 1, 2, 3);
    GLVECTOR before[3], after[3];
    GLCamera reference(nullptr, nullptr);
    reference.GetOrientation().GetAxes(&before[0], &before[2], &before[1]);
    free.GetOrientation().GetAxes(&after[0], &after[2], &after[1]);
    // Turned about its own X axis: X stays, the new Z is the old -Y.
    EXPECT_NEAR(before[0].x, after[0].x, 1e-9);
    EXPECT_NEAR(-before[1].y, after[2].y, 1e-9);
    // Locked position components stay while the camera pans.
    free.SetLock(0, 1);
    free.HandleMouse(&viewport, nullptr, MyPoint(), 30, 0, 0, 0);
    EXPECT_EQ(1, free.GetPosition().GetX());
    delete camera;
}
