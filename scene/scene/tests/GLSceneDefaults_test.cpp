// The default contents of a scene: the four lights in their order with their
// GL light numbers, the four cameras and the grid planes they choose, the
// frames of the default scenery, and what 2D scenes and scenes without a
// root frame get.
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "scene/GLCamera.h"
#include "scene/GLCube.h"
#include "scene/GLLight.h"
#include "scene/GLScene.h"
#include "scene/GLSphere.h"
#include "scene/GLSpiral.h"

namespace {

// Returns a std::wstring so that comparing it with a literal compares the characters, not the
// pointers.
std::wstring ObjectName(GLBasicObject* object) { return object->GetNameText().GetString(); }

// A new scene has no root frame until Clear or one of the default makers runs, so a null parent
// leaves the lights and cameras nowhere to go.
TEST(GLSceneDefaults, NothingIsMadeWithoutAParentOrRootFrame) {
    GLScene scene;
    scene.CreateDefaultLights(nullptr);
    scene.CreateDefaultCameras(nullptr);
    EXPECT_EQ(0, scene.GetLights().GetCount());
    EXPECT_EQ(0, scene.GetCameras().GetCount());
    // 2D scenes get no scenery and no contents.
    GLScene drawing(nullptr, 0);
    // Clear gives the 2D scene a root frame, so the child count at the end can be read and shows
    // that nothing was added.
    drawing.Clear();
    drawing.CreateDefaultScenery();
    drawing.CreateDefaultContents();
    EXPECT_EQ(0, drawing.GetRootFrame()->GetChildCount());
}

TEST(GLSceneDefaults, TheLightsAreNumberedInTheirOrderWithTheirSettings) {
    GLScene scene;
    // Clear makes the root frame that the lights are attached to when the parent passed is null.
    scene.Clear();
    scene.CreateDefaultLights(nullptr);
    struct Row {
        const wchar_t* name;
        int number;
        int ambientOn, diffuseOn, specularOn, parallel;
        double cutOff;
        double linear;
        double x;
    };
    const Row rows[] = {
        {L"Ambient", GL_LIGHT0, 1, 0, 0, 1, 180, 0.05, 0},
        {L"Parallel", GL_LIGHT1, 0, 1, 1, 1, 180, 0.0, -3},
        {L"Spot Light 1", GL_LIGHT2, 0, 1, 1, 0, 60, 0.05, -3},
        {L"Spot Light 2", GL_LIGHT3, 0, 1, 1, 0, 90, 0.05, 2},
    };
    // Stops the test on a wrong count, before the loop indexes the list.
    ASSERT_EQ(4, scene.GetLights().GetCount());
    for (int i = 0; i < 4; ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(testing::Message() << i);
        GLLight* light = scene.GetLights()[i];
        EXPECT_EQ(row.name, ObjectName(light));
        EXPECT_EQ(row.number, scene.GetLightNumber(light));
        EXPECT_EQ(row.ambientOn, light->AmbientOn);
        EXPECT_EQ(row.diffuseOn, light->DiffuseOn);
        EXPECT_EQ(row.specularOn, light->SpecularOn);
        EXPECT_EQ(row.parallel, light->Parallel);
        EXPECT_EQ(row.cutOff, light->SpotCutOff);
        EXPECT_EQ(row.linear, light->SpotLinearAttenuation);
        // The quadratic attenuation is checked against the same column as the linear one: the two
        // are expected to be equal for each light.
        EXPECT_EQ(row.linear, light->SpotQuadraticAttenuation);
        EXPECT_EQ(row.x, light->GetPosition().GetX());
        EXPECT_EQ(0, light->GetOrientation().GetOrientationType());
    }
    // The spot lights point along their direction: the matrix was built
    // from it.
    GLLight* spot = scene.GetLights()[3];
    double m[16];
    spot->GetOrientation().GetMatrix(m);
    // The expected direction is (-2, 3, 1), whose length is the square root of 14, about 3.742.
    // Elements 8 to 10 of the matrix, its z axis, should then be about -0.535, 0.802 and 0.267.
    const double n = std::sqrt(4.0 + 9.0 + 1.0);
    EXPECT_NEAR(-2 / n, m[8], 1e-12);
    EXPECT_NEAR(3 / n, m[9], 1e-12);
    EXPECT_NEAR(1 / n, m[10], 1e-12);
}

// Each orthographic camera keeps a grid plane of its own, while the perspective camera takes the
// scene's. The expected camera types 1, 3 and 2 go with the grid types 2, 0 and 1.
TEST(GLSceneDefaults, TheOrthographicCamerasChooseTheGridPlaneOfTheirName) {
    GLScene scene;
    scene.Clear();
    // The front camera also expects 2, so this value alone can't tell a fixed plane from the
    // scene's; the later change to 1 shows that the first camera follows the scene.
    scene.SetGridType(2);
    scene.CreateDefaultCameras(nullptr);
    ASSERT_EQ(4, scene.GetCameras().GetCount());
    struct Row {
        const wchar_t* name;
        int perspective;
        int cameraType;
        int gridType;
    };
    const Row rows[] = {
        {L"Camera Looking at Origin", 1, 0, 2},  // the scene's grid type
        {L"Front(XY)-Camera", 0, 1, 2},
        {L"Side(YZ)-Camera", 0, 3, 0},
        {L"Top(XZ)-Camera", 0, 2, 1},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << i);
        GLCamera* camera = scene.GetCameras()[i];
        EXPECT_EQ(rows[i].name, ObjectName(camera));
        EXPECT_EQ(rows[i].perspective, camera->Perspective);
        EXPECT_EQ(rows[i].cameraType, camera->GetCameraType());
        EXPECT_EQ(rows[i].gridType, scene.GetGridTypeForCamera(camera));
        EXPECT_EQ(1, camera->UseLookAt);
        EXPECT_EQ(1, camera->AlwaysUseUp);
    }
    scene.SetGridType(1);
    EXPECT_EQ(1, scene.GetGridTypeForCamera(scene.GetCameras()[0]));
    // The first camera looks at the origin along the normalised direction.
    GLCamera* first = scene.GetCameras()[0];
    // 96 is 64 + 16 + 16, the squared length before normalising. The x and z parts, -8 and -4,
    // become about -0.816 and -0.408.
    const double n = std::sqrt(96.0);
    EXPECT_NEAR(-8 / n, first->GetOrientation().GetDirection().GetX(), 1e-12);
    EXPECT_NEAR(-4 / n, first->GetOrientation().GetDirection().GetZ(), 1e-12);
}

// Clear is not called here on purpose of the check: the root frame is null beforehand and must
// exist after the scenery is made.
TEST(GLSceneDefaults, TheSceneryClearsFirstAndMakesTwoFrames) {
    GLScene scene;
    ASSERT_EQ(nullptr, scene.GetRootFrame());
    scene.CreateDefaultScenery();
    GLBasicObject* root = scene.GetRootFrame();
    ASSERT_NE(nullptr, root);
    ASSERT_EQ(2, root->GetChildCount());
    GLBasicObject* defaults = root->GetChildObject(0);
    EXPECT_EQ(L"Default Lights and Cameras", ObjectName(defaults));
    // Four lights and four cameras, all directly under the first frame; the second frame starts
    // empty.
    EXPECT_EQ(8, defaults->GetChildCount());
    EXPECT_EQ(L"Scenery", ObjectName(root->GetChildObject(1)));
    EXPECT_EQ(0, root->GetChildObject(1)->GetChildCount());
    EXPECT_EQ(4, scene.GetLights().GetCount());
    EXPECT_EQ(4, scene.GetCameras().GetCount());
}

// These contents differ from the scenery in having one camera instead of four, with all four
// lights kept.
TEST(GLSceneDefaults, TheContentsStartWithLightsAndACamera) {
    GLScene scene;
    scene.CreateDefaultContents();
    ASSERT_NE(nullptr, scene.GetRootFrame());
    EXPECT_EQ(4, scene.GetLights().GetCount());
    ASSERT_EQ(1, scene.GetCameras().GetCount());
    EXPECT_EQ(8, scene.GetCameras()[0]->GetPosition().GetX());
    // Then a green spiral with its frame shown, a block under it and a red
    // sphere under the block.
    GLBasicObject* root = scene.GetRootFrame();
    EXPECT_EQ(1, root->GetShowReferenceFrame());
    // The spiral is expected as the root's last child, so it is found by position from the end,
    // whatever number of objects comes before it.
    GLBasicObject* spiral = root->GetChildObject(root->GetChildCount() - 1);
    ASSERT_NE(nullptr, dynamic_cast<GLSpiral*>(spiral));
    EXPECT_EQ(2.0, spiral->GetPosition().GetZ());
    EXPECT_EQ(1, spiral->GetShowReferenceFrame());
    EXPECT_EQ(1.0, spiral->AsMesh()->GetColorValue().GetGreen()->GetValue());
    EXPECT_EQ(0.0, spiral->AsMesh()->GetColorValue().GetRed()->GetValue());
    ASSERT_EQ(1, spiral->GetChildCount());
    // The objects are nested: the cube is the spiral's only child and the sphere the cube's. Their
    // positions are therefore checked as stored on each object, not as places in the world.
    auto* cube = dynamic_cast<GLCube*>(spiral->GetChildObject(0));
    // The casts give null for another class, so these assertions must come before the pointers are
    // used.
    ASSERT_NE(nullptr, cube);
    EXPECT_EQ(1.0, cube->GetPosition().GetY());
    EXPECT_EQ(0.5, cube->GetMeshScale().GetY());
    ASSERT_EQ(1, cube->GetChildCount());
    auto* sphere = dynamic_cast<GLSphere*>(cube->GetChildObject(0));
    ASSERT_NE(nullptr, sphere);
    EXPECT_EQ(1.0, sphere->GetPosition().GetX());
    EXPECT_EQ(1.0, sphere->GetColorValue().GetRed()->GetValue());
    EXPECT_EQ(0.0, sphere->GetColorValue().GetGreen()->GetValue());
}

}  // namespace
