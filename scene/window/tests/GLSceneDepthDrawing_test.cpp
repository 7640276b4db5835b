// A scene whose shapes sit thousands of frames deep, drawn, picked and
// ray-traced through a window on a thread with a small stack (the drawing's
// and the collection's recursion into the children ran out of it a few
// thousand frames deep). Between the frames that place the shapes stand
// frames of no transformation, so that the pictures equal those of the
// same shapes with those frames left out, pixel for pixel.
#include <gtest/gtest.h>

#include <memory>

#include "platform/image.h"
#include "scene/GLCamera.h"
#include "scene/GLCube.h"
#include "scene/GLFrame.h"
#include "scene/GLLight.h"
#include "scene/GLScene.h"
#include "scene/GLSphere.h"
#include "scene/GLViewPort.h"
#include "testing/GlDisplayTest.h"
#include "testing/scene/SceneDeepChain.h"
#include "testing/scene/SceneTestWindow.h"

namespace {

constexpr int kFramesBetween = 6000;

// Under the root: a frame that places a block and a frame further on, that
// one a sphere; with a chain of plain frames between each placing frame and
// what it places. The top frame is selected (its box outlines every shape
// below it). The camera looks from (10, 0, 0) at the origin, Z up.
struct DepthScene {
    explicit DepthScene(int between) {
        scene.Clear();
        camera = new GLCamera(&scene, nullptr);
        camera->GetPosition().Set(10, 0, 0);
        camera->GetAlwaysUpVector().Set(0, 0, 1);
        auto* top = new GLFrame(&scene, nullptr);
        top->GetPosition().Set(0, -1.5, 0.5);
        GLBasicObject* at = Chain(top, between);
        cube = new GLCube(&scene, at);
        cube->GetPosition().Set(0, -1, 0);
        auto* further = new GLFrame(&scene, at);
        further->GetPosition().Set(0, 2, -0.5);
        sphere = new GLSphere(&scene, Chain(further, between));
        sphere->GetPosition().Set(0, 1, 0);
        top->SetSelectionState(1, 0, 0, false);
    }
    GLBasicObject* Chain(GLBasicObject* from, int frames) {
        for (int i = 0; i < frames; ++i) from = new GLFrame(&scene, from);
        return from;
    }
    GLScene scene;
    GLCamera* camera = nullptr;
    GLCube* cube = nullptr;
    GLSphere* sphere = nullptr;
};

struct DepthPictures {
    platform::Image drawn, traced;
    GLBasicObject* pickedBlock = nullptr;
    GLBasicObject* pickedSphere = nullptr;
};

// Drawn into a picture of the window, picked at the block's and the
// sphere's centres, ray-traced.
void DrawPickAndTrace(DepthScene& depth, DepthPictures& out) {
    scene_test::TestGLWindow window(nullptr, 200, 150, true);
    ASSERT_EQ(1, window.Initialize());
    GLViewPort* viewport = window.GetViewPorts()[0];
    viewport->SetCamera(depth.camera);
    ASSERT_EQ(1, window.Render(nullptr, &out.drawn));
    ASSERT_TRUE(window.MakeCurrent());
    out.pickedBlock = depth.scene.PickObject(viewport, MyPoint(54, 66), nullptr);
    out.pickedSphere = depth.scene.PickObject(viewport, MyPoint(127, 75), nullptr);
    ASSERT_EQ(1, viewport->RayTrace(&depth.scene, 0, 4, &out.traced, 0, 0));
    window.ReleaseCurrent();
}

int DifferingPixels(const platform::Image& a, const platform::Image& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) ++differing;
    return differing;
}

int ForegroundPixels(const platform::Image& a) {
    int count = 0;
    const COLORREF background = a.GetPixel(0, 0);
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.GetPixel(x, y) != background) ++count;
    return count;
}

using GLSceneDepthDrawing = testing_support::GlDisplayTest;

TEST_F(GLSceneDepthDrawing, ShapesThousandsOfFramesDeepAreDrawnPickedAndTracedAsIfTheyWereNot) {
    DepthScene flat(0), deep(kFramesBetween);
    DepthPictures flatPictures, deepPictures;
    DrawPickAndTrace(flat, flatPictures);
    EXPECT_EQ(flatPictures.pickedBlock, flat.cube);
    EXPECT_EQ(flatPictures.pickedSphere, flat.sphere);
    EXPECT_GT(ForegroundPixels(flatPictures.drawn), 1000);
    EXPECT_GT(ForegroundPixels(flatPictures.traced), 300);

    scene_test::OnSmallStack([&] { DrawPickAndTrace(deep, deepPictures); });
    EXPECT_EQ(deepPictures.pickedBlock, deep.cube);
    EXPECT_EQ(deepPictures.pickedSphere, deep.sphere);
    EXPECT_EQ(0, DifferingPixels(flatPictures.drawn, deepPictures.drawn));
    EXPECT_EQ(0, DifferingPixels(flatPictures.traced, deepPictures.traced));
}

// A sphere lit by a point light that sits below a chain of plain frames,
// seen by the camera of DepthScene.
struct LitScene {
    explicit LitScene(int between, double side = 2) {
        scene.Clear();
        camera = new GLCamera(&scene, nullptr);
        camera->GetPosition().Set(10, 0, 0);
        camera->GetAlwaysUpVector().Set(0, 0, 1);
        new GLSphere(&scene, nullptr);
        GLBasicObject* lamp = new GLFrame(&scene, nullptr);
        lamp->GetPosition().Set(3, side, 3);
        for (int i = 0; i < between; ++i) lamp = new GLFrame(&scene, lamp);
        auto* light = new GLLight(&scene, lamp);
        light->Parallel = 0;
        light->AmbientOn = 0;
        light->GetDiffuseColor().SetValues(1, 0.5, 0.2, 1);
    }
    GLScene scene;
    GLCamera* camera = nullptr;
};

void DrawLit(LitScene& lit, platform::Image& out) {
    scene_test::TestGLWindow window(nullptr, 200, 150, true);
    ASSERT_EQ(1, window.Initialize());
    window.GetViewPorts()[0]->SetCamera(lit.camera);
    ASSERT_EQ(1, window.Render(nullptr, &out));
}

TEST_F(GLSceneDepthDrawing, ALightTensOfThousandsOfFramesDeepLightsAsIfItWereNot) {
    LitScene flat(0), deep(60000), otherSide(0, -2);
    platform::Image flatPicture, deepPicture, otherSidePicture;
    DrawLit(flat, flatPicture);
    EXPECT_GT(ForegroundPixels(flatPicture), 200);
    // Where the light stands shows.
    DrawLit(otherSide, otherSidePicture);
    EXPECT_GT(DifferingPixels(flatPicture, otherSidePicture), 100);
    scene_test::OnSmallStack([&] { DrawLit(deep, deepPicture); });
    EXPECT_EQ(0, DifferingPixels(flatPicture, deepPicture));
}

}  // namespace
