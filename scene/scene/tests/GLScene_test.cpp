// The scene's registries and settings: light numbers, cameras and sizes.
#include "scene/GLScene.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "testing/scene/SceneTestWindow.h"
#include "platform/app.h"
#include "platform/timing.h"
#include "scene/GLBasicObject.h"
#include "scene/GLCamera.h"
#include "scene/GLCylinder.h"
#include "scene/GLFont.h"
#include "scene/GLFrame.h"
#include "scene/GLLight.h"
#include "scene/GLManager.h"
#include "scene/GLMouseEvent.h"
#include "scene/GLSphere.h"
#include "scene/GLSpring.h"
#include "scene/GLVectorArrow.h"
#include "scene/GLViewPort.h"
#include "scene/GLWindowAndDC.h"
#include "testing/LogCapture.h"

namespace {

struct SceneWithRoot {
    SceneWithRoot() { scene.SetRootFrame(new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr)); }
    GLScene scene;
};

// An object that records the drags it is asked for; it moves only in the
// frame modes it accepts.
class DragRecorder : public GLBasicObject {
public:
    DragRecorder(GLScene* scene, GLBasicObject* parent, std::vector<int> accepts = {0, 1, 2, 3})
        : GLBasicObject(kCube, scene, parent), accepts(std::move(accepts)) {}
    bool DragWithMouse(GLCameraViewport*, int frameMode, GLCamera*, GLBasicObject*, GLMouseEvent*, const MyPoint&, double,
                       double, int, int, GLBasicObject** moved) override {
        modes.push_back(frameMode);
        for (int accepted : accepts) {
            if (accepted == frameMode) {
                if (moved) *moved = this;
                return true;
            }
        }
        return false;
    }
    std::vector<int> accepts;
    std::vector<int> modes;
};

// A manager that hands out one font of fixed advances.
class FontManager : public GLManager {
public:
    explicit FontManager(int advance = 6, int height = 12) {
        for (int& a : font.advances)
            a = advance;
        font.lineHeight = height;
    }
    GLFont* CreateDefaultFont(bool) override {
        ++made;
        return &font;
    }
    void DeleteFont(GLFont*) override { ++deleted; }
    GLFont font;
    int made = 0;
    int deleted = 0;
};

// A scene whose clock is set by the test.
class ClockedScene : public GLScene {
public:
    explicit ClockedScene(GLManager* manager) : GLScene(manager, 1) {}
    double now = 0.0;

protected:
    double SecondsSinceStart() const override { return now; }
};

// A scene whose performance counter runs ahead of the system's by the
// counts the test sets.
class AheadScene : public GLScene {
public:
    AheadScene() : GLScene(nullptr, 1) {}
    double Seconds() const { return SecondsSinceStart(); }
    int64_t ahead = 0;

protected:
    bool ReadCounter(int64_t& now) const override {
        LARGE_INTEGER count;
        if (!QueryPerformanceCounter(&count)) return false;
        now = count.QuadPart + ahead;
        return true;
    }
};

std::vector<std::wstring> Texts(const std::vector<GLOverlayText>& items) {
    std::vector<std::wstring> out;
    for (const GLOverlayText& item : items)
        out.push_back(item.text);
    return out;
}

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

TEST(GLSceneTest, ClearKeepsColoursAndResetsTheRest) {
    GLScene scene;
    EXPECT_EQ(nullptr, scene.GetRootFrame());
    EXPECT_EQ(0, scene.Render());  // no root: nothing drawn, no GL call
    scene.SetBackgroundColor(0.1, 0.2, 0.3, 1.0);
    scene.SetGridType(0);
    scene.SetGridSize(3.0, 0);
    scene.SetRefFramesSize(2.0, 0);
    scene.SetShowGrid(0);
    scene.SetShowAllFrames(1);
    scene.Clear();
    auto* camera = new GLCamera(&scene, nullptr);
    scene.AddToSelection(camera, false, 0, 0, true);
    scene.Clear();
    EXPECT_EQ(0, scene.GetCameras().GetCount());
    EXPECT_EQ(nullptr, scene.GetCurrentObject());
    EXPECT_EQ(0, scene.GetSelection(0).GetCount());
    EXPECT_EQ(0.2, scene.GetBackgroundColor().green);
    EXPECT_EQ(0, scene.GetGridType());
    EXPECT_EQ(1.0, scene.GetGridSize());
    EXPECT_EQ(1.0, scene.GetRefFramesSize());
    EXPECT_EQ(1, scene.GetShowGrid());
    EXPECT_EQ(16, scene.GetGridNrSquares());
    EXPECT_EQ(0, scene.GetShowAllFrames());
    MyString image;
    scene.GetBackgroundImageName(image);
    EXPECT_STREQ(L"Gradients\\BlueWhite.png", image.GetString());
    EXPECT_EQ(1, scene.GetUseBackgroundImage());
    auto* root = dynamic_cast<GLFrame*>(scene.GetRootFrame());
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(MyRect(-100, -100, 2000, 1500), root->GetGridRect());
    EXPECT_EQ(1, root->GetShowGrid());
    EXPECT_EQ(1, root->GetShowReferenceFrame());
    GLScene flat(nullptr, 0);
    flat.Clear();
    EXPECT_EQ(0, flat.GetRootFrame()->GetShowGrid());

    scene.SetFogRange(5, 2);
    double start = 0, end = 0;
    scene.GetFogRange(start, end);
    EXPECT_EQ(2, start);
    EXPECT_EQ(2, end);
}

TEST(GLSceneTest, CameraCyclingAndLookUp) {
    GLScene scene;
    EXPECT_EQ(nullptr, scene.NewCamera(nullptr));  // neither parent nor root
    EXPECT_EQ(nullptr, scene.GetNextCamera(nullptr));
    scene.Clear();
    GLCamera* a = scene.NewCamera(nullptr);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(scene.GetRootFrame(), a->GetParent());
    EXPECT_EQ(nullptr, scene.GetNextCamera(a));  // the only camera
    GLCamera* b = scene.NewCamera(a);
    GLCamera* c = scene.NewCamera(nullptr);
    GLCamera outside(nullptr, nullptr);
    struct Case {
        GLCamera* from;
        GLCamera* next;
    } cases[] = {{nullptr, a}, {a, b}, {b, c}, {c, a}, {&outside, a}};
    for (const Case& k : cases)
        EXPECT_EQ(k.next, scene.GetNextCamera(k.from));
    b->SetID(L"C2");
    c->SetName(MyString(L"Top"));
    EXPECT_EQ(b, scene.FindCamera(L"C2"));
    EXPECT_EQ(nullptr, scene.FindCamera(L"c2"));
    EXPECT_EQ(c, scene.FindCameraByName(L"Top"));
    EXPECT_EQ(nullptr, scene.FindCameraByName(L""));

    // Grid planes follow the orthographic camera types.
    c->Perspective = 0;
    const int planes[5] = {2, 2, 1, 0, 2};
    for (int type = 0; type <= 4; ++type) {
        c->CameraType = type;
        EXPECT_EQ(planes[type], scene.GetGridTypeForCamera(c)) << type;
    }
    scene.SetActiveCamera(c);
    c->CameraType = 3;
    EXPECT_EQ(0, scene.GetGridTypeForCamera(nullptr));
}

TEST(GLSceneTest, DraggingTheSelection) {
    GLScene scene;
    scene.Clear();
    scene_test::TestGLWindow window(nullptr, 400, 300);
    GLViewPort viewport(&window, 0);
    auto* camera = new GLCamera(&scene, nullptr);
    viewport.SetCamera(camera);
    auto* parent = new DragRecorder(&scene, nullptr);
    auto* child = new DragRecorder(&scene, parent);
    auto* other = new DragRecorder(&scene, nullptr);
    GLMouseEvent event;
    int moved = -1;
    GLBasicObject* movedObject = nullptr;

    // Parent and child selected: only the parent is dragged.
    scene.AddToSelection(child, true, 0, 0, false);
    scene.AddToSelection(parent, true, 0, 0, false);
    scene.HandleMouse(&viewport, &event, MyPoint(), 4, 2, 0, 0, &moved, &movedObject);
    EXPECT_EQ(std::vector<int>{1}, parent->modes);
    EXPECT_TRUE(child->modes.empty());
    EXPECT_EQ(1, moved);
    EXPECT_EQ(parent, movedObject);

    // Two unrelated objects: nothing moves, nothing navigates.
    scene.AddToSelection(other, true, 0, 0, false);
    const double x = camera->GetPosition().GetX();
    scene.HandleMouse(&viewport, &event, MyPoint(), 4, 2, 0, 0, &moved, &movedObject);
    EXPECT_EQ(0, moved);
    EXPECT_EQ(nullptr, movedObject);
    EXPECT_EQ(1u, parent->modes.size());
    EXPECT_EQ(x, camera->GetPosition().GetX());

    // Forced navigation moves the camera whatever is selected.
    event.forceNavigation = 1;
    scene.HandleMouse(&viewport, &event, MyPoint(), 4, 2, 0, 0, &moved, &movedObject);
    EXPECT_NE(x, camera->GetPosition().GetX());
    event.forceNavigation = 0;

    // A frame mode the object refuses falls back on the others in turn.
    struct Case {
        int dragModeA, dragModeB;
        std::vector<int> accepts, tried;
        int moved;
    } cases[] = {
        {0, 0, {0}, {1, 3, 0}, 1},  // first drag frame 1
        {0, 1, {3}, {2}, 0},        // second drag frame 2: no fallback
        {1, 1, {}, {1, 3, 0}, 0},   // both held: the first drag frame
    };
    for (const Case& c : cases) {
        auto* object = new DragRecorder(&scene, nullptr, c.accepts);
        scene.AddToSelection(object, false, 0, 0, false);
        event.dragModeA = c.dragModeA;
        event.dragModeB = c.dragModeB;
        scene.HandleMouse(&viewport, &event, MyPoint(), 1, 1, 0, 0, &moved, &movedObject);
        EXPECT_EQ(c.tried, object->modes);
        EXPECT_EQ(c.moved, moved);
    }
    // Without a viewport and a window nothing happens.
    moved = -1;
    scene.HandleMouse3D(nullptr, &event, MyPoint(), 1, 1, 0, 0, &moved, &movedObject);
    EXPECT_EQ(-1, moved);
}

TEST(GLSceneTest, TwoDimensionalMouse) {
    GLScene scene(nullptr, 0);
    scene.Clear();
    auto* a = new GLBasicObject(GLBasicObject::kCube, &scene, nullptr);
    a->GetPosition().Set(1, 1, 1);
    scene.HandleMouse(nullptr, nullptr, MyPoint(), 2, 3, 1, 0, nullptr, nullptr);  // pan
    EXPECT_EQ(2, scene.GetRootFrame()->GetPosition().GetX());
    EXPECT_EQ(3, scene.GetRootFrame()->GetPosition().GetY());
    scene.AddToSelection(a, false, 0, 0, true);
    scene.HandleMouse(nullptr, nullptr, MyPoint(), 2, 3, 1, 0, nullptr, nullptr);
    EXPECT_EQ(3, a->GetPosition().GetX());
    EXPECT_EQ(4, a->GetPosition().GetY());
    EXPECT_EQ(2, scene.GetRootFrame()->GetPosition().GetX());
}

TEST(GLSceneTest, InvertMouseSettingInTheProfile) {
    CWinApp app(L"Scene Settings");
    {
        GLScene scene;
        EXPECT_EQ(0, scene.GetInvertMouseMovement());
        scene.SetInvertMouseMovement(1);
        scene.SaveSettings();
    }
    GLScene scene;
    EXPECT_EQ(1, scene.GetInvertMouseMovement());
    app.WriteProfileInt(L"GLPlot", L"InvertMouseMovement", 2);
    scene.LoadSettings();
    EXPECT_EQ(0, scene.GetInvertMouseMovement());
}

TEST(GLSceneTest, OverlayMessagesAndInfo) {
    FontManager manager;
    ClockedScene scene(&manager);
    EXPECT_EQ(2, manager.made);  // the two label fonts
    scene.SetShowGrid(0);
    const MyRect rect(10, 20, 410, 320);
    scene.ShowMessage(MyString(L"Saved"));
    int shown = 0;
    for (int i = 0; i < 5; ++i) {
        const auto items = scene.LayoutOverlay(rect);
        for (const auto& item : items) {
            if (item.text == L"Saved") {
                ++shown;
                EXPECT_EQ(15, item.x);
                EXPECT_EQ(312, item.y);
            }
        }
    }
    EXPECT_EQ(4, shown);
    EXPECT_TRUE(scene.WantsOverlay());

    // An error is shown centred instead, and the countdown still falls.
    scene.ShowMessage(MyString(L"Saved"));
    scene.SetError(3, L"Broken");
    auto items = scene.LayoutOverlay(rect);
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(L"Broken", items[0].text);
    EXPECT_EQ(170, items[0].y);
    EXPECT_EQ(3, scene.GetMessageCountdown());
    scene.SetError(0, nullptr);

    // Info: bare lines.
    scene.ShowInfo(MyString(L"  first \n\n   \n second\t\n"));
    scene.ShowMessage(MyString(L""));
    items = scene.LayoutOverlay(rect);
    std::vector<std::wstring> texts = Texts(items);
    ASSERT_EQ(3u, texts.size());
    EXPECT_EQ(L"first", texts[1]);
    EXPECT_EQ(L"second", texts[2]);
    EXPECT_EQ(20 + 12 + 6 + 10, items[2].y);
    EXPECT_EQ(3, scene.GetInfoCountdown());

    // Without a font nothing is laid out and no countdown falls.
    ClockedScene bare(nullptr);
    bare.ShowMessage(MyString(L"x"));
    EXPECT_TRUE(bare.LayoutOverlay(rect).empty());
    EXPECT_EQ(4, bare.GetMessageCountdown());
}

// The frame rate's clock: the seconds since the scene was made stay right
// for days (the microseconds of a nanosecond counter once overflowed 64 bits
// 2.56 hours into a scene's life and went negative, and the "fps = " line
// left the overlay for a ring of frames at each wrap).
TEST(GLSceneTest, TheFrameRateClockKeepsTheSecondsForDays) {
    LARGE_INTEGER frequency;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    AheadScene scene;
    for (const int hours : {1, 3, 6, 240}) {
        scene.ahead = int64_t(hours) * 3600 * frequency.QuadPart;
        const double seconds = scene.Seconds();
        EXPECT_GE(seconds, hours * 3600.0) << hours << " hours";
        EXPECT_LT(seconds, hours * 3600.0 + 600.0) << hours << " hours";
    }
    // Whole microseconds, as the counts give them.
    EXPECT_EQ(10800000000, GLScene::CountsToMicroseconds(int64_t(10800) * 1000000000 + 999, 1000000000));
    EXPECT_EQ(1, GLScene::CountsToMicroseconds(1999, 1000000000));
    EXPECT_EQ(333333, GLScene::CountsToMicroseconds(1, 3));
}

TEST(GLSceneTest, OverlayFrameRateAndGridScale) {
    FontManager manager;
    ClockedScene scene(&manager);
    scene.SetShowGrid(0);
    scene.SetShowFPS(1);
    scene.SetNote(L" a \n\n b ");
    const MyRect rect(0, 0, 400, 300);
    std::wstring last;
    for (int i = 1; i <= 60; ++i) {
        scene.now = 0.02 * i;
        const auto items = scene.LayoutOverlay(rect);
        ASSERT_EQ(1u, items.size());
        last = items[0].text;
        EXPECT_EQ(L"fps = 50", last) << i;  // while the ring fills too
        EXPECT_EQ(400 - 6.0 * last.size() - 5, items[0].x);
    }
    EXPECT_EQ(L"fps = 50", last);
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b"}), scene.GetNoteLines());

    // The grid scale: "%g" labels, six-pixel digits, gap 10.
    scene.SetShowFPS(0);
    scene.SetShowGrid(1);
    scene.SetShowScaleUnit(0);
    auto items = scene.LayoutOverlay(rect);
    EXPECT_EQ((std::vector<std::wstring>{L"0", L"1", L"2"}), Texts(items));
    double x0, segment, y;
    ASSERT_TRUE(scene.GetScaleBar(x0, segment, y));
    EXPECT_EQ(16, segment);
    EXPECT_EQ(std::floor(400 - 3 - 18 - 20 + 3.0), x0);
    EXPECT_EQ(x0 - 3, items[0].x);
    EXPECT_EQ(x0 + 16 - 3, items[1].x);
    EXPECT_EQ(295, items[0].y);
    EXPECT_EQ(std::floor(300 - 5 - 6 - 5), y);
    scene.SetGridSize(0.001, 0);
    scene.SetShowScaleUnit(1);
    items = scene.LayoutOverlay(rect);
    EXPECT_EQ((std::vector<std::wstring>{L"0", L"0.001", L"0.002", L" {m}"}), Texts(items));
    ASSERT_TRUE(scene.GetScaleBar(x0, segment, y));
    EXPECT_EQ(7 + 30, segment);
    // No grid scale while an error is set.
    scene.SetError(1, L"e");
    items = scene.LayoutOverlay(rect);
    EXPECT_FALSE(scene.GetScaleBar(x0, segment, y));
}

// The generated shapes of one scene share a budget of triangles and points:
// a sphere or a spring that would pass it is refused with the error logged,
// and what a deleted or smaller shape held is free again. (The budget is lowered here so that the
// test stays small; the scene's own bound is kMaxSceneShapeWork.)
// The scene hands the tree's variable names and file names to its caller:
// new copies in tree order, the background image first when it is used.
TEST(GLSceneTest, TheTreesVariableAndFileNames) {
    SceneWithRoot s;
    MyArray<MyString*> names;
    GLScene bare;
    bare.CollectVariableNames(names);
    bare.CollectFileNames(names);
    EXPECT_EQ(0, names.GetCount());

    GLBasicObject* root = s.scene.GetRootFrame();
    auto* sphere = new GLSphere(&s.scene, root);
    sphere->GetPosition().SetX(new GLVariableValue(L"arm\\x", 0.0));
    sphere->Textured = 1;
    sphere->TextureFile.AssignWide(L"wood.png");
    auto* frame = new GLFrame(&s.scene, sphere);
    frame->GetOrientation().GetAngles().SetZ(new GLVariableValue(L"arm\\phi", 0.0));
    s.scene.SetBackgroundImageName(MyString(L"sky.png"));
    auto texts = [&names] {
        std::vector<std::wstring> got;
        for (int i = 0; i < names.GetCount(); ++i) {
            got.push_back(names[i]->GetString());
            delete names[i];
        }
        names.RemoveAll();
        return got;
    };
    s.scene.CollectVariableNames(names);
    EXPECT_EQ((std::vector<std::wstring>{L"arm\\x", L"arm\\phi"}), texts());
    s.scene.SetUseBackgroundImage(0);
    s.scene.CollectFileNames(names);
    EXPECT_EQ((std::vector<std::wstring>{L"wood.png"}), texts());
    s.scene.SetUseBackgroundImage(1);
    s.scene.CollectFileNames(names);
    EXPECT_EQ((std::vector<std::wstring>{L"sky.png", L"wood.png"}), texts());
}

// An object that counts the dying objects it is told of.
class ForgetCounter : public GLBasicObject {
public:
    ForgetCounter(GLScene* scene, GLBasicObject* parent) : GLBasicObject(kFrame, scene, parent) {}
    void ForgetObject(GLBasicObject* object) override {
        ++told;
        GLBasicObject::ForgetObject(object);
    }
    int told = 0;
};

// A dying object's scene walks its tree, so that objects holding pointers
// drop theirs, only while such an object counts itself: deleting many
// objects of a scene without one walks nothing (a walk per deletion made
// deleting n objects cost n walks); with one, every deletion reaches it.
TEST(GLSceneTest, ADeletionWalksTheTreeOnlyForObjectsThatHoldOthers) {
    SceneWithRoot s;
    GLBasicObject* root = s.scene.GetRootFrame();
    auto* counter = new ForgetCounter(&s.scene, root);
    std::vector<GLBasicObject*> doomed;
    for (int i = 0; i < 20; ++i)
        doomed.push_back(new GLFrame(&s.scene, root));
    EXPECT_FALSE(s.scene.HasObjectHolders());
    for (int i = 0; i < 10; ++i)
        delete doomed[i];
    EXPECT_EQ(counter->told, 0);

    s.scene.CountObjectHolder(1);
    EXPECT_TRUE(s.scene.HasObjectHolders());
    for (int i = 10; i < 20; ++i)
        delete doomed[i];
    EXPECT_EQ(counter->told, 10);
    s.scene.CountObjectHolder(-1);
    EXPECT_FALSE(s.scene.HasObjectHolders());

    // A vector arrow counts itself while it lives and hears of its parts.
    auto* arrow = new GLVectorArrow(&s.scene, root);
    EXPECT_TRUE(s.scene.HasObjectHolders());
    delete arrow->GetShaft();
    EXPECT_EQ(arrow->GetShaft(), nullptr);
    EXPECT_EQ(counter->told, 11);
    delete arrow;
    EXPECT_FALSE(s.scene.HasObjectHolders());
}

TEST(GLSceneTest, ShapesShareTheScenesTriangleBudget) {
    SceneWithRoot s;
    s.scene.SetShapeWorkLimit(8000);
    testing_support::LogCapture log;
    GLBasicObject* root = s.scene.GetRootFrame();
    std::vector<GLSphere*> spheres;
    for (int i = 0; i < 3; ++i) {
        auto* sphere = new GLSphere(&s.scene, root);
        sphere->Accuracy = 60; // 3600 triangles
        spheres.push_back(sphere);
    }
    for (GLSphere* sphere : spheres)
        sphere->BuildIfNeeded();
    EXPECT_EQ(3600, spheres[0]->GetBuiltTriangleCount());
    EXPECT_EQ(3600, spheres[1]->GetBuiltTriangleCount());
    EXPECT_EQ(0, spheres[2]->GetBuiltTriangleCount());
    EXPECT_EQ(7200, s.scene.GetSceneShapeWork());
    EXPECT_NE(log.text().find("The scene's shapes would have 10800 triangles and points; at most 8000 can be built."),
              std::string::npos);

    // A spring asks the same budget for its arrays and when its counts are
    // set or read: the default one (3026 triangles, 116 points) does not fit
    // now.
    GLSpring& spring = *new GLSpring(&s.scene, root);
    EXPECT_EQ(0, spring.GetPathPoints().GetCount());
    EXPECT_EQ(0, spring.SetSpringAccuracy(50));

    // A rebuild with fewer triangles and a deletion give triangles back.
    spheres[1]->Accuracy = 10;
    spheres[1]->ReleaseGLResources();
    spheres[1]->BuildIfNeeded();
    EXPECT_EQ(100, spheres[1]->GetBuiltTriangleCount());
    delete spheres[0];
    spheres[2]->ReleaseGLResources();
    spheres[2]->BuildIfNeeded();
    EXPECT_EQ(3600, spheres[2]->GetBuiltTriangleCount());
    EXPECT_EQ(1, spring.SetSpringAccuracy(100));
    EXPECT_EQ(101, spring.GetPathPoints().GetCount());
    EXPECT_EQ(3700 + 3026 + 116, s.scene.GetSceneShapeWork());
}
