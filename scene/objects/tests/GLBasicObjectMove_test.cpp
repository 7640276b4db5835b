// Interactive moves of scene objects: a table of drags under each lock and
// axis constraint, in every frame mode, snapped and not, against the places
// numpy computes (tests/data/move_reference.py); the free move across the
// grid plane, info texts, the marker, moves along the view axis, and where
// the move and rotation handles are placed.
#include "scene/GLBasicObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testing/scene/SceneTestWindow.h"
#include "scene/GLCamera.h"
#include "scene/GLMesh.h"
#include "scene/GLMouseEvent.h"
#include "scene/GLScene.h"
#include "scene/GLViewPort.h"
#include "testing/TestData.h"

namespace {

// One line of move_reference.txt: the drag and B's and A's local places
// after it (position, then the rotation column by column).
struct MoveCase {
    std::string name;
    int mode = 0;
    std::string locks;
    int axis = -1;
    std::string buttons;
    int snap = 0;
    double dx = 0, dy = 0;
    int roll = 0;
    int taken = 0;
    double b[12] = {};
    double a[12] = {};
};

std::vector<MoveCase> MoveCases() {
    std::vector<MoveCase> out;
    std::ifstream in(testing_support::TestDataFile(__FILE__, "move_reference.txt"));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        MoveCase c;
        fields >> c.name >> c.mode >> c.locks >> c.axis >> c.buttons >> c.snap >> c.dx >> c.dy >> c.roll >> c.taken;
        for (double& v : c.b)
            fields >> v;
        for (double& v : c.a)
            fields >> v;
        if (fields) out.push_back(c);
    }
    return out;
}

void PlaceObject(GLBasicObject* o, double x, double y, double z, double a, double b, double c) {
    o->GetPosition().Set(x, y, z);
    o->GetOrientation().SetOrientationType(1);
    o->GetOrientation().GetAngles().Set(a, b, c);
    o->GetOrientation().ComputeMatrix();
}

// The local place of an object as the reference file writes it.
void LocalPlace(GLBasicObject* o, double out[12]) {
    o->GetPosition().Get(out);
    double m[16];
    o->GetOrientation().GetMatrix(m);
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r)
            out[3 + 3 * c + r] = m[4 * c + r];
    }
}

// The letters of a lock text: x y z p(itch) w (yaw) r(oll).
void SetLocks(GLBasicObject* o, const std::string& locks) {
    const std::string letters = "xyzpwr";
    for (size_t i = 0; i < letters.size(); ++i)
        o->SetLock(static_cast<int>(i), locks.find(letters[i]) != std::string::npos ? 1 : 0);
}

GLMouseEvent Mouse(const std::string& buttons, int snap, int axis) {
    GLMouseEvent event;
    event.dragModeA = buttons.find('L') != std::string::npos ? 1 : 0;
    event.dragModeB = buttons.find('R') != std::string::npos ? 1 : 0;
    event.noShift = snap;
    event.axis = axis;
    return event;
}

// The numpy script's tree: R (root), A under R, B under A, and the camera C
// under R, orthographic along its z axis with planes -1..1 over a viewport
// 100 pixels wide (0.02 per pixel, positions snap onto 0.1).
struct MoveTree {
    MoveTree() : window(nullptr, 100, 100), viewport(&window, 0) {
        root = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
        scene.SetRootFrame(root);
        a = new GLBasicObject(GLBasicObject::kCube, &scene, root);
        b = new GLBasicObject(GLBasicObject::kSphere, &scene, a);
        camera = new GLCamera(&scene, root);
        PlaceObject(root, 0.5, -1, 2, 0.1, 0.2, 0.3);
        PlaceObject(a, 1, 2, 3, 0.4, -0.5, 0.6);
        PlaceObject(b, 0.25, -0.5, 0.75, -0.3, 0.2, 0.1);
        PlaceObject(camera, 1, 2, 10, 0.2, -0.1, 0.3);
        camera->Perspective = 0;
        camera->CameraType = 1;
        camera->TopPlane = 1;
        camera->BottomPlane = -1;
        viewport.SetCamera(camera);
    }
    // The camera looks along its z axis: from behind the origin, slightly
    // turned, towards it.
    void LookAtTheOrigin() { PlaceObject(camera, 0.1, 0.2, -10, 0.05, -0.05, 0.1); }
    bool Drag(GLBasicObject* object, int mode, const GLMouseEvent& mouse, double dx, double dy, int roll,
              GLBasicObject** moved = nullptr, const MyPoint& point = MyPoint(0, 0)) {
        GLMouseEvent copy = mouse;
        GLBasicObject* took = nullptr;
        const bool result = object->DragWithMouse(&viewport, mode, camera, nullptr, &copy, point, dx, dy, roll, 0,
                                                  moved ? moved : &took);
        return result;
    }
    GLScene scene;
    scene_test::TestGLWindow window;
    GLViewPort viewport;
    GLBasicObject* root;
    GLBasicObject* a;
    GLBasicObject* b;
    GLCamera* camera;
};

TEST(GLBasicObjectMoveTest, DragsUnderLocksAndAxesMatchTheReference) {
    const std::vector<MoveCase> cases = MoveCases();
    ASSERT_FALSE(cases.empty());
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        MoveTree tree;
        SetLocks(tree.b, c.locks == "-" ? "" : c.locks);
        GLBasicObject* moved = nullptr;
        const bool taken = tree.Drag(tree.b, c.mode, Mouse(c.buttons, c.snap, c.axis), c.dx, c.dy, c.roll, &moved);
        EXPECT_EQ(c.taken, taken ? 1 : 0);
        // A fully locked object hands the drag to its parent, which takes it.
        if (taken) {
            EXPECT_EQ(c.locks == "xyzpwr" ? tree.a : tree.b, moved);
        }
        double b[12], a[12];
        LocalPlace(tree.b, b);
        LocalPlace(tree.a, a);
        for (int i = 0; i < 12; ++i) {
            EXPECT_NEAR(c.b[i], b[i], 1e-9) << "B number " << i;
            EXPECT_NEAR(c.a[i], a[i], 1e-9) << "A number " << i;
        }
    }
}

TEST(GLBasicObjectMoveTest, FullyLockedObjectsHandTheDragUp) {
    MoveTree tree;
    tree.b->LockAll();
    tree.a->LockAll();
    tree.root->LockAll();
    GLBasicObject* moved = nullptr;
    // The root frame answers true without moving anything.
    EXPECT_TRUE(tree.Drag(tree.b, 1, Mouse("L", 0, -1), 5, 5, 0, &moved));
    EXPECT_EQ(tree.root, moved);
    EXPECT_EQ(0.5, tree.root->GetPosition().GetX());
    EXPECT_EQ(1.0, tree.a->GetPosition().GetX());
    EXPECT_EQ(0.25, tree.b->GetPosition().GetX());
    // An unlocked root frame cannot move itself: the drag is refused.
    tree.root->UnlockAll();
    EXPECT_FALSE(tree.Drag(tree.b, 1, Mouse("L", 0, -1), 5, 5, 0));
    // An object outside a scene takes no drag.
    GLBasicObject alone(GLBasicObject::kCube, nullptr, nullptr);
    GLMouseEvent mouse = Mouse("L", 0, 1);
    GLBasicObject* untouched = &alone;
    EXPECT_FALSE(alone.DragWithMouse(nullptr, 1, nullptr, nullptr, &mouse, MyPoint(0, 0), 1, 1, 0, 0, &untouched));
}

// A simple scene: the object at the origin under an unplaced root frame, the
// camera as in the reference tree.
struct PlainTree : MoveTree {
    PlainTree() {
        PlaceObject(root, 0, 0, 0, 0, 0, 0);
        PlaceObject(a, 0, 0, 0, 0, 0, 0);
        PlaceObject(b, 0, 0, 0, 0, 0, 0);
        scene.SetGridSize(2.5, 0);
    }
};

TEST(GLBasicObjectMoveTest, InfoTextsAndTheMarker) {
    struct Case {
        const char* name;
        int mode;
        const char* buttons;
        int axis;
        int roll;
        int reversed;
        double dx, dy;
        const wchar_t* info;
        GLBasicObject* PlainTree::*marked;  // null: no marker
        double marker[3];
    } cases[] = {
        {"one axis", 1, "L", 1, 0, 0, 3, 4, L"offset = 0.14 {m}", &PlainTree::b, {0, 0.14, 0}},
        {"one axis reversed", 1, "L", 1, 0, 1, 3, 4, L"offset = -0.14 {m}", &PlainTree::b, {0, 0.14, 0}},
        {"view axis", 1, "L", -1, 1, 0, 5, 1, L"pos = [0, 0, -0.1] {m}", &PlainTree::a, {0, 0, -0.1}},
        {"view axis reversed", 1, "L", -1, 1, 1, 5, 1, L"pos = [0, 0, 0.1] {m}", &PlainTree::a, {0, 0, -0.1}},
        {"view axis, root frame", 0, "L", -1, 1, 0, -5, 1, L"pos = [0, 0, 0.1] {m}", &PlainTree::root, {0, 0, 0.1}},
        {"turn", 1, "R", -1, 0, 0, 0, -20, L"Bryant:[10, 0, 0] {Degrees}", nullptr, {}},
        {"turn reversed", 1, "R", -1, 0, 1, 0, -20, L"Bryant:[-10, 0, 0] {Degrees}", nullptr, {}},
        {"turn in the own frame", 2, "R", -1, 0, 0, 0, -20, L"", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlainTree tree;
        tree.b->SetReversed(c.reversed);
        EXPECT_TRUE(tree.Drag(tree.b, c.mode, Mouse(c.buttons, 0, c.axis), c.dx, c.dy, c.roll));
        EXPECT_STREQ(c.info, tree.scene.GetInfoText().GetString());
        for (GLBasicObject* o : {tree.root, tree.a, tree.b}) {
            const bool marked = c.marked && o == tree.*c.marked;
            EXPECT_EQ(marked ? 4 : 0, o->GetMarkerCountdown());
            if (!marked) continue;
            EXPECT_EQ(2.5, o->GetMarkerSize());
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(c.marker[i], o->GetMarkerPosition()[i], 1e-12);
        }
    }
}

TEST(GLBasicObjectMoveTest, WithoutCameraAPixelIsAHundredthOfTheGrid) {
    PlainTree tree;
    tree.scene.SetGridSize(2.0, 0);
    GLMouseEvent mouse = Mouse("L", 1, 0);
    GLBasicObject* moved = nullptr;
    ASSERT_TRUE(tree.b->DragWithMouse(&tree.viewport, 1, nullptr, nullptr, &mouse, MyPoint(0, 0), 3, 4, 0, 0, &moved));
    // 0.02 per pixel and no snapping, although the mouse asks for it.
    EXPECT_NEAR(0.14, tree.b->GetPosition().GetX(), 1e-15);
    EXPECT_EQ(0.0, tree.b->GetPosition().GetY());
}

TEST(GLBasicObjectMoveTest, FreeMovesFollowTheMouseOnTheGridPlane) {
    struct Case {
        const char* name;
        const char* locks;
        int snap;
        MyPoint mouse;
    } cases[] = {
        {"free", "", 0, MyPoint(30, 70)},
        {"snapped", "", 1, MyPoint(33, 71)},
        {"x locked", "x", 0, MyPoint(30, 70)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveTree tree;
        // B directly under the root frame, the root unplaced: the parent's
        // frame is the world.
        PlaceObject(tree.root, 0, 0, 0, 0, 0, 0);
        tree.LookAtTheOrigin();
        ASSERT_EQ(1, tree.b->MoveToParent(tree.root));
        PlaceObject(tree.b, 0.25, -0.5, 0.75, -0.3, 0.2, 0.1);
        SetLocks(tree.b, c.locks);
        GLVECTOR expected;
        ASSERT_EQ(1, tree.viewport.ProjectMouseToPlane(tree.root, tree.camera, c.mouse, &expected, 2, 0.75));
        double want[3] = {expected.x, expected.y, expected.z};
        if (c.snap) {
            for (double& v : want)
                v = std::round(v / 0.1) * 0.1;
        }
        if (c.locks[0] == 'x') want[0] = 0.25;
        ASSERT_TRUE(tree.Drag(tree.b, 1, Mouse("L", c.snap, -1), 3, 4, 0, nullptr, c.mouse));
        EXPECT_NEAR(want[0], tree.b->GetPosition().GetX(), 1e-12);
        EXPECT_NEAR(want[1], tree.b->GetPosition().GetY(), 1e-12);
        EXPECT_NEAR(want[2], tree.b->GetPosition().GetZ(), 1e-12);
        EXPECT_NEAR(-0.3, tree.b->GetOrientation().GetAngles().GetX(), 1e-12);
        EXPECT_EQ(4, tree.root->GetMarkerCountdown());
        EXPECT_NEAR(want[1], tree.root->GetMarkerPosition()[1], 1e-12);
    }
}

TEST(GLBasicObjectMoveTest, AParentTakingAFreeMovePutsTheDraggedChildUnderTheMouse) {
    MoveTree tree;
    tree.LookAtTheOrigin();
    tree.b->LockAll();
    double before[12];
    LocalPlace(tree.b, before);
    GLMATRIX world;
    tree.b->GetMatrixRelativeTo(tree.root, &world, false);
    const MyPoint mouse(40, 60);
    GLVECTOR expected;
    ASSERT_EQ(1, tree.viewport.ProjectMouseToPlane(tree.root, tree.camera, mouse, &expected, 2, world.m[14]));
    GLBasicObject* moved = nullptr;
    ASSERT_TRUE(tree.Drag(tree.b, 1, Mouse("L", 0, -1), 1, 1, 0, &moved, mouse));
    EXPECT_EQ(tree.a, moved);
    GLMATRIX after;
    tree.b->GetMatrixRelativeTo(tree.root, &after, false);
    EXPECT_NEAR(expected.x, after.m[12], 1e-12);
    EXPECT_NEAR(expected.y, after.m[13], 1e-12);
    EXPECT_NEAR(expected.z, after.m[14], 1e-12);
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(world.m[i], after.m[i], 1e-12) << "rotation " << i;
    // The child kept its place in its parent.
    double now[12];
    LocalPlace(tree.b, now);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(before[i], now[i]);
}

TEST(GLBasicObjectMoveTest, MovesAlongThePerspectiveViewAxis) {
    struct Case {
        double z;
        double expected;
    } cases[] = {
        {-5, -5.5},    // a step of a hundredth of the distance per pixel
        {-50, -52},    // at most a hundredth of the back plane
        {-0.5, -0.6},  // at least a hundredth of the front plane
    };
    for (const Case& c : cases) {
        PlainTree tree;
        tree.camera->Perspective = 1;
        tree.camera->Front = 1;
        tree.camera->Back = 20;
        PlaceObject(tree.camera, 0, 0, 0, 0, 0, 0);
        tree.b->GetPosition().Set(0, 0, c.z);
        GLMouseEvent mouse = Mouse("L", 0, -1);
        tree.b->MoveWithMouse(&tree.viewport, tree.camera, &mouse, MyPoint(0, 0), 3, 10, 1, 0);
        EXPECT_NEAR(c.expected, tree.b->GetPosition().GetZ(), 1e-12) << c.z;
        EXPECT_NEAR(0.0, tree.b->GetPosition().GetX(), 1e-12);
    }
    // An orthographic camera has no depth to move along; without a camera or
    // a button nothing moves either.
    PlainTree tree;
    tree.b->GetPosition().Set(0, 0, -5);
    GLMouseEvent left = Mouse("L", 0, -1), none = Mouse("", 0, -1);
    tree.b->MoveWithMouse(&tree.viewport, tree.camera, &left, MyPoint(0, 0), 3, 10, 1, 0);
    tree.b->MoveWithMouse(&tree.viewport, nullptr, &left, MyPoint(0, 0), 3, 10, 0, 0);
    tree.b->MoveWithMouse(&tree.viewport, tree.camera, &none, MyPoint(0, 0), 3, 10, 0, 0);
    EXPECT_EQ(-5.0, tree.b->GetPosition().GetZ());
    EXPECT_EQ(0.0, tree.b->GetPosition().GetX());
}

// A mesh with a box of the given half extents.
class BoxMesh : public GLMesh {
public:
    BoxMesh(GLScene* scene, GLBasicObject* parent, double hx, double hy, double hz, bool hasBox = true)
        : GLMesh(kCube, scene, parent), half{hx, hy, hz}, hasBox(hasBox) {}
    int DrawShape() override { return 1; }
    int GetBoundingBox(double box[6]) override {
        if (!hasBox) return 0;
        for (int i = 0; i < 3; ++i) {
            box[i] = -half[i];
            box[3 + i] = half[i];
        }
        return 1;
    }
    double half[3];
    bool hasBox;
};

TEST(GLBasicObjectMoveTest, HandlesArePlacedForTheFreeAxes) {
    enum Shows { kNone, kMove, kRotate };
    struct Case {
        const char* name;
        const char* locks;
        bool onSelf;
        bool rotation;
        Shows shows;
        bool force;
        // Expected: which object carries move or rotation handles (0 none, 1
        // the object, 2 its parent), their axis and size.
        int moveOn, rotateOn, axis;
        double size;
    } cases[] = {
        {"move, all free", "", false, false, kMove, false, 1, 0, -1, 3.0},
        {"move, along x", "yz", false, false, kMove, false, 1, 0, 0, 3.0},
        {"move, along y", "xz", false, false, kMove, false, 1, 0, 1, 3.0},
        {"move, along z wins", "xyz", true, false, kMove, false, 1, 0, 2, 3.0},
        {"move, not asked for", "", false, false, kRotate, false, 0, 0, 0, 0},
        {"move, forced", "", false, false, kNone, true, 1, 0, -1, 3.0},
        {"move locked, one turn free", "xyzpw", false, false, kMove, false, 0, 1, 2, 3.0},
        {"move locked, turns free", "xyz", false, false, kMove, false, 2, 0, -1, 3.0},
        {"turn, all free", "", false, true, kRotate, false, 0, 1, -1, 3.0},
        {"turn about x", "wr", false, true, kRotate, false, 0, 1, 0, 3.0},
        {"turn about y", "pr", false, true, kRotate, false, 0, 1, 1, 3.0},
        {"turn about z", "pw", false, true, kRotate, false, 0, 1, 2, 3.0},
        {"turn locked", "pwr", false, true, kRotate, false, 0, 2, -1, 3.0},
        {"turn locked, on self", "pwr", true, true, kRotate, false, 0, 1, 2, 3.0},
        {"turn, not asked for", "", false, true, kMove, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlainTree tree;
        tree.scene.SetRefFramesSize(2.0, 0);
        SetLocks(tree.b, c.locks);
        if (c.onSelf) tree.b->SetHandlesOnSelf();
        tree.b->SetSelectionState(1, 0, c.shows == kMove ? 2 : (c.shows == kRotate ? 3 : 0), true);
        tree.b->PlaceHandles(c.rotation, nullptr, c.force);
        GLBasicObject* carriers[3] = {nullptr, tree.b, tree.a};
        for (GLBasicObject* o : {tree.a, tree.b}) {
            EXPECT_EQ(o == carriers[c.moveOn] ? 1 : 0, o->GetMoveHandlesPlaced()) << (o == tree.a ? "A" : "B");
            EXPECT_EQ(o == carriers[c.rotateOn] ? 1 : 0, o->GetRotateHandlesPlaced()) << (o == tree.a ? "A" : "B");
        }
        // The selection's request is what it was.
        EXPECT_EQ(c.shows == kRotate ? 1 : 0, tree.b->GetShowRotateHandles());
        if (c.moveOn) {
            GLBasicObject* o = carriers[c.moveOn];
            EXPECT_EQ(c.axis, o->GetMoveHandlesAxis());
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(c.size, o->GetMoveHandlesSize()[i]);
                EXPECT_EQ(0.0, o->GetMoveHandlesCentre()[i]);
            }
            EXPECT_EQ(0, o->GetHandlesOnSelf());
        }
        if (c.rotateOn) {
            GLBasicObject* o = carriers[c.rotateOn];
            EXPECT_EQ(c.axis, o->GetRotateHandlesAxis());
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(c.size, o->GetRotateHandlesSize()[i]);
            EXPECT_EQ(0, o->GetHandlesOnSelf());
        }
    }
}

TEST(GLBasicObjectMoveTest, HandlesAreSizedByTheMesh) {
    GLScene scene;
    auto* root = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
    scene.SetRootFrame(root);
    scene.SetRefFramesSize(1.0, 0);
    auto* parent = new GLBasicObject(GLBasicObject::kFrame, &scene, root);
    auto* mesh = new BoxMesh(&scene, parent, 1.0, 2.0, 0.5);
    mesh->GetMeshScale().Set(1.5, 0.5, 4.0);
    // Extents 2 x 1.5, 4 x 0.5, 1 x 4: the largest is 4.
    mesh->PlaceHandles(false, nullptr, true);
    EXPECT_EQ(4.0, mesh->GetMoveHandlesSize()[0]);
    // Rotation handles of a turn-locked mesh go to its parent, sized by the
    // mesh.
    mesh->SetLock(3, 1);
    mesh->SetLock(4, 1);
    mesh->SetLock(5, 1);
    mesh->PlaceHandles(true, nullptr, true);
    EXPECT_EQ(1, parent->GetRotateHandlesPlaced());
    EXPECT_EQ(4.0, parent->GetRotateHandlesSize()[2]);
    // Without a box: each mesh scale x 0.5 + 0.5, so 2.5 here.
    mesh->hasBox = false;
    mesh->PlaceHandles(false, nullptr, true);
    EXPECT_EQ(2.5, mesh->GetMoveHandlesSize()[1]);
    // Never below the frame size; a mesh given to an object without one.
    scene.SetRefFramesSize(3.0, 0);
    mesh->PlaceHandles(false, nullptr, true);
    EXPECT_EQ(3.0, mesh->GetMoveHandlesSize()[0]);
    scene.SetRefFramesSize(1.0, 0);
    parent->PlaceHandles(false, mesh, true);
    EXPECT_EQ(2.5, parent->GetMoveHandlesSize()[0]);
}

TEST(GLBasicObjectMoveTest, ComponentValues) {
    GLVector v;
    v.Set(1.5, -2, 3);
    const double expected[] = {1.5, -2, 3, 0, 0};
    const int indexes[] = {0, 1, 2, 3, -1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(expected[i], GLBasicObject::GetComponentValue(v, indexes[i])) << indexes[i];
}

}  // namespace
