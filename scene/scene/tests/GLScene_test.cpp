// The scene's registries and settings: light numbers, cameras and sizes.
#include "scene/GLScene.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>

#include "scene/GLBasicObject.h"
#include "scene/GLCamera.h"
#include "scene/GLLight.h"
#include "testing/LogCapture.h"

namespace {

struct SceneWithRoot {
    SceneWithRoot() { scene.SetRootFrame(new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr)); }
    GLScene scene;
};

}  // namespace

TEST(GLSceneTest, LightNumbers) {
    SceneWithRoot s;
    GLLight* lights[3] = {new GLLight(&s.scene, nullptr), new GLLight(&s.scene, nullptr),
                          new GLLight(&s.scene, nullptr)};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GL_LIGHT0 + i, lights[i]->GetLightNumber());
    // A registered light keeps its number.
    EXPECT_EQ(GL_LIGHT1, s.scene.AddLight(lights[1]));
    EXPECT_EQ(3, s.scene.GetLights().GetCount());
    // The middle one goes: the last moves from GL_LIGHT2 to GL_LIGHT1.
    delete lights[1];
    EXPECT_EQ(GL_LIGHT0, s.scene.GetLightNumber(lights[0]));
    EXPECT_EQ(GL_LIGHT1, s.scene.GetLightNumber(lights[2]));
    EXPECT_EQ(2, s.scene.GetLights().GetCount());
    s.scene.RemoveLight(lights[0]);
    EXPECT_EQ(-1, s.scene.GetLightNumber(lights[0]));
    EXPECT_EQ(GL_LIGHT0, lights[2]->GetLightNumber());
    EXPECT_EQ(GL_LIGHT1, s.scene.AddLight(lights[0]));
}

TEST(GLSceneTest, LightsPastTheLimitStayUnlit) {
    testing_support::LogCapture log;
    SceneWithRoot s;
    GLLight* lights[10];
    for (GLLight*& light : lights)
        light = new GLLight(&s.scene, nullptr);
    EXPECT_EQ(GL_LIGHT7, lights[7]->GetLightNumber());
    EXPECT_EQ(-1, lights[8]->GetLightNumber());
    EXPECT_EQ(-1, s.scene.GetLightNumber(lights[9]));
    EXPECT_EQ(10, s.scene.GetLights().GetCount());
    EXPECT_EQ(10, s.scene.GetRootFrame()->GetChildCount());
    int reports = 0;
    for (const auto& line : log.lines())
        reports += line.text.find(L"more lights than OpenGL can show") != std::wstring::npos;
    EXPECT_EQ(1, reports);
    // An unlit light takes no number when set up.
    lights[9]->ApplyLight();
    EXPECT_EQ(-1, lights[9]->GetLightNumber());
    // One goes: the ninth becomes GL_LIGHT7.
    delete lights[0];
    EXPECT_EQ(GL_LIGHT7, lights[8]->GetLightNumber());
    EXPECT_EQ(-1, lights[9]->GetLightNumber());
    // A context that has more lights numbers them all.
    s.scene.SetMaxLights(16);
    EXPECT_EQ(GL_LIGHT0 + 8, lights[9]->GetLightNumber());
}

TEST(GLSceneTest, CamerasAndSizes) {
    SceneWithRoot s;
    auto* a = new GLCamera(&s.scene, nullptr);
    auto* b = new GLCamera(&s.scene, nullptr);
    s.scene.AddCamera(a);
    EXPECT_EQ(2, s.scene.GetCameras().GetCount());
    s.scene.SetActiveCamera(b);
    delete b;
    EXPECT_EQ(nullptr, s.scene.GetActiveCamera());
    EXPECT_EQ(1, s.scene.GetCameras().GetCount());

    // Rescaling sizes scales the cameras; bad sizes change nothing.
    s.scene.SetRefFramesSize(2.0, 1);
    EXPECT_EQ(20.0, a->GetPosition().GetX());
    s.scene.SetRefFramesSize(0.0, 1);
    s.scene.SetRefFramesSize(-1.0, 1);
    EXPECT_EQ(2.0, s.scene.GetRefFramesSize());
    s.scene.SetGridSize(4.0, 0);
    EXPECT_EQ(20.0, a->GetPosition().GetX());
    s.scene.SetGridSize(2.0, 1);
    EXPECT_EQ(10.0, a->GetPosition().GetX());
    s.scene.SetRefFramesThickness(-1);
    EXPECT_EQ(1.0, s.scene.GetRefFramesThickness());
    s.scene.SetRefFramesThickness(0);
    EXPECT_EQ(0.0, s.scene.GetRefFramesThickness());
}
