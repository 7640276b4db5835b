// The edit modes and the mouse, scripted on the display: the editor's window
// draws the scene and picks the object under each point for real. Mode
// switches with their overlay text, selection on a click, connections from
// the press to the refusal or the proposal with the ghosting given back on
// every way out, the wheel, the double click, the undo entry of a drag and
// the mechanism following a dragged body.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "multibody/Damper3D.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Port3D.h"
#include "scene/GLCamera.h"
#include "scene/GLFrame.h"
#include "scene/GLMesh.h"
#include "scene/GLSphere.h"
#include "scene/GLViewPort.h"
#include "testing/GlDisplayTest.h"

namespace {

using shell_test::EditorFixture;
using shell_test::SlotCall;

class EditorMouse : public testing_support::GlDisplayTest {};

std::wstring MouseInfoText(GLScene* scene) { return scene->GetInfoText().Text(); }

TEST_F(EditorMouse, ModesSwitchAndShowTheirText) {
    EditorFixture f(true);
    const struct {
        int (BodyEditorInterface::*set)(int);
        int on;
        int mode;
        const wchar_t* text;
    } steps[] = {
        {&BodyEditorInterface::SetConnectionMode, 1, 1, L"Connection Mode"},
        {&BodyEditorInterface::SetConnectionMode, 0, 2,
         L"Translation Mode:\n<Ctrl> = Up/Down\n<X><Y><Z> = one direction"},
        {&BodyEditorInterface::SetRotationMode, 1, 3, L"Rotation Mode:\n<X><Y><Z> = one axis"},
        {&BodyEditorInterface::SetRotationMode, 0, 0,
         L"Camera Movement:\n<Ctrl> = Forward/Backward\n<Shift> = Sideward/Upward"},
        {&BodyEditorInterface::SetCameraMoveMode, 0, 2,
         L"Translation Mode:\n<Ctrl> = Up/Down\n<X><Y><Z> = one direction"},
        {&BodyEditorInterface::SetTranslationMode, 0, 0,
         L"Camera Movement:\n<Ctrl> = Forward/Backward\n<Shift> = Sideward/Upward"},
    };
    for (const auto& step : steps) {
        (f.editor.*step.set)(step.on);
        EXPECT_EQ(f.editor.GetEditMode(), step.mode);
        EXPECT_EQ(MouseInfoText(f.scene), step.text) << step.mode;
    }
    EXPECT_EQ(f.editor.IsCameraMoveMode(), 1);
    // The same mode again leaves the overlay alone.
    f.scene->ShowInfo(MyString(L"kept"));
    f.editor.SetCameraMoveMode(1);
    EXPECT_EQ(MouseInfoText(f.scene), L"kept");
}

// Seen from the perspective camera: two bodies apart, joined by a joint
// with a small block of its own next to the hand, and a third body below; a
// ball on the joint's hinge point at the hand, above the joint's block; a port whose hinge
// point is a ball above the middle, on no body, with a block of its own
// below the arm. The user ghosts ports. Ghosted objects load no picking
// name: they cannot be clicked.
struct MouseScene : EditorFixture {
    MouseScene() : EditorFixture(true) {
        arm = AddBody(L"Arm", 0, -3, 0);
        hand = AddBody(L"Hand", 0, 3, 0);
        tool = AddBody(L"Tool", 0, 0, -2.5);
        joint = model->AddJointBetween(arm, hand, kPureRotationJoint);
        auto* cube = new GLCube(scene, nullptr);
        joint->SetMainGLObject(cube, 0);
        // The joint's block sits where the joint meets the hand; the hand
        // moves out beside it.
        cube->GetMeshScale().Set(0.5, 0.5, 0.5);
        jointBlock = cube;
        hand->GetMainGLObject()->GetPosition().Set(0, 1.5, 0);
        HingePoint3D* handPoint = joint->GetHingePointList()[1];
        pairPoint = Ball(handPoint->GetMainGLObject(), 0, 0, 1.5);
        handPoint->AddGLObject(pairPoint);
        port = new Port3D(model);
        port->SetName(MyString(L"Drive"));
        portPoint = Ball(scene->GetRootFrame(), 0, 0, 2.5);
        auto* hinge = new HingePoint3D(model, port, portPoint);
        hinge->SetName(MyString(L"DrivePoint"));
        port->SetHingePoint(hinge);
        portBlock = Ball(scene->GetRootFrame(), 0, -3, -2.5);
        port->SetMainGLObject(portBlock, 0);
        model->AppendPort(port);
        editor.SetPortsTransparent(1);
        scene->UpdateWorldMatrices();
    }
    GLBasicObject* Ball(GLBasicObject* parent, double x, double y, double z) {
        auto* ball = new GLSphere(scene, parent);
        ball->GetMeshScale().Set(0.6, 0.6, 0.6);
        ball->GetPosition().Set(x, y, z);
        return ball;
    }
    double Alpha(GLBasicObject* object) { return object->AsMesh()->GetAlpha(); }
    // The point over the object, checked by the window's own picking;
    // null: a corner of the view over nothing.
    MyPoint At(GLBasicObject* object) {
        const MyPoint point = object ? ScreenPoint(object) : MyPoint(6, 6);
        EXPECT_EQ(editor.GetGLManager()->PickObject(0, point), object) << point.x << ", " << point.y;
        return point;
    }
    void Press(GLBasicObject* object, int ctrl = 0) { editor.OnLeftButtonDown(At(object), ctrl, 0); }
    int Release(GLBasicObject* object) {
        int created = -1;
        editor.OnLeftButtonUp(At(object), 0, 0, &created);
        return created;
    }
    bool Pending() {
        MyPoint start;
        return window->GetDragLineStart(start);
    }
    // The ghosting is the user's: bodies and pairs opaque, the port ghosted.
    void ExpectUsersGhosting() {
        EXPECT_EQ(Alpha(arm->GetMainGLObject()), 1.0);
        EXPECT_EQ(Alpha(hand->GetMainGLObject()), 1.0);
        EXPECT_EQ(Alpha(jointBlock), 1.0);
        EXPECT_EQ(Alpha(pairPoint), 1.0);
        EXPECT_LT(Alpha(portPoint), 1.0);
        EXPECT_LT(Alpha(portBlock), 1.0);
        EXPECT_EQ(editor.GetConnectionStart(), nullptr);
        EXPECT_FALSE(Pending());
    }
    Body3D* arm;
    Body3D* hand;
    Body3D* tool;
    Joint3D* joint;
    GLBasicObject* jointBlock;
    GLBasicObject* pairPoint;
    GLBasicObject* portPoint;
    GLBasicObject* portBlock;
    Port3D* port;
};

TEST_F(EditorMouse, ClicksSelectAddAndClear) {
    MouseScene s;
    s.Press(s.arm->GetMainGLObject());
    s.editor.OnLeftButtonUp(s.At(s.arm->GetMainGLObject()), 0, 0, nullptr);
    EXPECT_TRUE(s.scene->IsSelected(s.arm->GetMainGLObject(), 0));
    EXPECT_EQ(s.model->CurrentElement, s.arm);
    s.Press(s.hand->GetMainGLObject(), 1);
    EXPECT_TRUE(s.scene->IsSelected(s.arm->GetMainGLObject(), 0));
    EXPECT_TRUE(s.scene->IsSelected(s.hand->GetMainGLObject(), 0));
    s.Press(nullptr, 1);
    EXPECT_EQ(s.scene->GetSelection(0).GetCount(), 2);
    s.Press(nullptr);
    EXPECT_EQ(s.scene->GetSelection(0).GetCount(), 0);
    EXPECT_EQ(s.editor.GetUndoCount(), 0);
}

// From the joint's hinge point: a release where the press was keeps the
// connection pending, a click on a body that may be the other end proposes
// the connection; the port's block, ghosted as no end for a hinge point of
// a pair, cannot be clicked, and a click there ends the connection with
// nothing.
TEST_F(EditorMouse, AConnectionFromAHingePointWaitsOnAClickAndGivesTheGhostingBack) {
    MouseScene s;
    s.editor.SetConnectionMode(1);
    const MyPoint start = s.At(s.pairPoint);
    s.editor.OnLeftButtonDown(start, 0, 0);
    EXPECT_EQ(s.editor.GetConnectionStart(), s.pairPoint);
    // The pairs (with their hinge points), the port and the pair's bodies
    // are ghosted; the other body and the port's connection point, which
    // may be the other end, not (the latter although the user ghosts ports).
    EXPECT_LT(s.Alpha(s.arm->GetMainGLObject()), 1.0);
    EXPECT_LT(s.Alpha(s.hand->GetMainGLObject()), 1.0);
    EXPECT_LT(s.Alpha(s.jointBlock), 1.0);
    EXPECT_LT(s.Alpha(s.pairPoint), 1.0);
    EXPECT_LT(s.Alpha(s.portBlock), 1.0);
    EXPECT_EQ(s.Alpha(s.tool->GetMainGLObject()), 1.0);
    EXPECT_EQ(s.Alpha(s.portPoint), 1.0);
    int created = -1;
    s.editor.OnLeftButtonUp(start, 0, 0, &created);
    EXPECT_EQ(created, 0);
    EXPECT_TRUE(s.Pending());
    EXPECT_EQ(s.editor.GetConnectionStart(), s.pairPoint);
    // A second click ends it on the free body.
    s.Press(s.tool->GetMainGLObject());
    EXPECT_EQ(s.editor.calls,
              (std::vector<SlotCall>{{L"EditConnectionFromPrimitive", L"Tool", L"HandRotation", L"ConnectionPoint2"}}));
    s.ExpectUsersGhosting();

    // A press over nothing pickable leaves it pending; the release there
    // tries it, finds no end and proposes nothing.
    s.editor.calls.clear();
    s.editor.OnLeftButtonDown(start, 0, 0);
    s.editor.OnLeftButtonUp(start, 0, 0, nullptr);
    ASSERT_TRUE(s.Pending());
    const MyPoint portAt = s.ScreenPoint(s.portBlock);
    EXPECT_EQ(s.editor.GetGLManager()->PickObject(0, portAt), nullptr);
    s.editor.OnLeftButtonDown(portAt, 0, 0);
    EXPECT_TRUE(s.Pending());
    s.editor.OnLeftButtonUp(portAt, 0, 0, &created);
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(s.editor.calls.empty());
    s.ExpectUsersGhosting();
}

// The joint's hinge point at the hand joined to the port's connection
// point, by a drag from one to the other or by a click on each: the
// connection editor is proposed with the port, the joint and the port's
// point, and the ghosting is the user's again.
TEST_F(EditorMouse, TwoHingePointsAreConnectedWithTheMouse) {
    const struct {
        const char* name;
        bool clickEach;
    } ways[] = {{"drag", false}, {"click on each", true}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        MouseScene s;
        s.editor.SetConnectionMode(1);
        const MyPoint start = s.At(s.pairPoint);
        s.editor.OnLeftButtonDown(start, 0, 0);
        int created = -1;
        if (way.clickEach) {
            s.editor.OnLeftButtonUp(start, 0, 0, &created);
            ASSERT_TRUE(s.Pending());
            EXPECT_EQ(created, 0);
            s.Press(s.portPoint);
            EXPECT_FALSE(s.Pending());
            // Its ghosting given back, the port's point is no longer picked.
            s.editor.OnLeftButtonUp(s.ScreenPoint(s.portPoint), 0, 0, &created);
            EXPECT_EQ(created, 0);
        } else {
            created = s.Release(s.portPoint);
            EXPECT_EQ(created, 1);
        }
        EXPECT_EQ(s.editor.calls,
                  (std::vector<SlotCall>{{L"EditConnection", L"Drive", L"HandRotation", L"DrivePoint"}}));
        EXPECT_EQ(s.LastError(), L"");
        s.ExpectUsersGhosting();
    }
}

TEST_F(EditorMouse, EveryWayOutOfAConnectionRestoresTheGhosting) {
    const struct {
        const char* name;
        void (*leave)(MouseScene&);
    } ways[] = {
        {"release elsewhere", [](MouseScene& s) { EXPECT_EQ(s.Release(nullptr), 1); }},
        {"cancel", [](MouseScene& s) { s.editor.CancelConnection(MyPoint(0, 0)); }},
        {"double click", [](MouseScene& s) { s.editor.OnLeftButtonDoubleClick(s.At(nullptr)); }},
        {"other mode", [](MouseScene& s) { s.editor.SetTranslationMode(1); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        MouseScene s;
        s.editor.SetConnectionMode(1);
        s.Press(s.arm->GetMainGLObject());
        ASSERT_TRUE(s.Pending());
        // From a body: bodies ghosted, pairs opaque.
        EXPECT_LT(s.Alpha(s.hand->GetMainGLObject()), 1.0);
        EXPECT_EQ(s.Alpha(s.jointBlock), 1.0);
        way.leave(s);
        s.ExpectUsersGhosting();
    }
}

// From a body onto a hinge point of a pair, which stays clickable.
TEST_F(EditorMouse, AConnectionFromABodyToAHingePointIsProposed) {
    MouseScene s;
    s.editor.SetConnectionMode(1);
    s.Press(s.tool->GetMainGLObject());
    EXPECT_LT(s.Alpha(s.arm->GetMainGLObject()), 1.0);
    EXPECT_EQ(s.Alpha(s.pairPoint), 1.0);
    int created = -1;
    s.editor.OnLeftButtonUp(s.At(s.pairPoint), 0, 0, &created);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(s.editor.calls,
              (std::vector<SlotCall>{{L"EditConnectionFromPrimitive", L"Tool", L"HandRotation", L"ConnectionPoint2"}}));
    s.ExpectUsersGhosting();
}

// The same object at both ends, which clicks cannot give (the start's own
// kind is ghosted and cannot be picked), with the picking the test decides.
TEST(MouseConnectionRefusal, TheSameObjectAtBothEndsLeavesItsText) {
    EditorFixture f;
    Body3D* arm = f.AddBody(L"Arm");
    f.editor.SetConnectionMode(1);
    f.window->picked = arm->GetMainGLObject();
    f.editor.OnLeftButtonDown(MyPoint(10, 10), 0, 0);
    int created = -1;
    f.editor.OnLeftButtonUp(MyPoint(30, 10), 0, 0, &created);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(f.LastError(), L"Cannot create a connection to same object");
    EXPECT_TRUE(f.editor.calls.empty());
}

// The window gets the wheel as a camera move of the event's displacement,
// which moves the camera or, for a small delta, not at all.
TEST_F(EditorMouse, WheelDeltasBecomeCameraMoves) {
    MouseScene s;
    GLCamera* camera = s.scene->GetActiveCamera();
    ASSERT_NE(camera, nullptr);
    const struct {
        int delta;
        double moved;
    } cases[] = {{120, -6}, {19, 0}, {-240, 12}, {-19, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delta);
        s.window->events.clear();
        const double before[3] = {camera->GetPosition().GetX(), camera->GetPosition().GetY(),
                                  camera->GetPosition().GetZ()};
        s.editor.OnMouseWheel(c.delta, MyPoint(200, 150));
        ASSERT_EQ(s.window->events.size(), 1u);
        const GLMouseEvent& event = s.window->events[0];
        EXPECT_EQ(event.displacement.y, c.moved);
        EXPECT_EQ(event.displacement.x, 0);
        EXPECT_EQ(event.forceNavigation, 1);
        EXPECT_EQ(event.control, 1);
        EXPECT_EQ(event.dragModeA, 1);  // translation mode
        EXPECT_EQ(event.dragModeB, 0);
        const double distance = std::fabs(camera->GetPosition().GetX() - before[0]) +
                                std::fabs(camera->GetPosition().GetY() - before[1]) +
                                std::fabs(camera->GetPosition().GetZ() - before[2]);
        if (c.moved == 0) {
            EXPECT_EQ(distance, 0);
        } else {
            EXPECT_GT(distance, 0);
        }
    }
}

TEST_F(EditorMouse, AChangeDuringADragIsOneUndoEntry) {
    MouseScene s;
    GLBasicObject* block = s.arm->GetMainGLObject();
    const MyPoint start = s.At(block);
    s.editor.OnLeftButtonDown(start, 0, 0);
    ASSERT_TRUE(s.scene->IsSelected(block, 0));
    const double x = block->GetPosition().GetX(), y = block->GetPosition().GetY();
    GLMouseEvent event;
    EXPECT_EQ(s.editor.OnMouseMove(&event, MyPoint(start.x + 10, start.y), 0, 0), 1);
    EXPECT_EQ(s.editor.OnMouseMove(&event, MyPoint(start.x + 20, start.y), 0, 0), 1);
    EXPECT_EQ(event.dragModeA, 1);
    EXPECT_NE(std::fabs(block->GetPosition().GetX() - x) + std::fabs(block->GetPosition().GetY() - y), 0);
    EXPECT_EQ(s.editor.IsModified(), 1);
    s.editor.OnLeftButtonUp(MyPoint(start.x + 20, start.y), 0, 0, nullptr);
    ASSERT_EQ(s.editor.GetUndoCount(), 1);
    EXPECT_EQ(s.editor.GetUndoBuffer().entries[0]->label, L"Edit Action");
    // A click without a move records nothing.
    s.Press(block);
    s.editor.OnLeftButtonUp(s.At(block), 0, 0, nullptr);
    EXPECT_EQ(s.editor.GetUndoCount(), 1);
}

// A pendulum: the arm dragged in rotation mode about z (the Z key held)
// turns as the window turns it, goes back, and the mechanism brings it to
// that pose through its joint; about x, which the joint cannot follow, the
// configuration stays.
TEST_F(EditorMouse, TheMechanismFollowsTheDraggedBody) {
    EditorFixture f(true);
    shell_test::BuildPendulum(f);
    ASSERT_EQ(f.editor.CheckModel(), 1);
    Body3D* arm = f.model->Bodies[1];
    GLBasicObject* block = arm->GetMainGLObject();
    block->SetLock(0, 1);
    f.scene->UpdateWorldMatrices();
    f.editor.SetRotationMode(1);
    const MyPoint start = f.ScreenPoint(block);
    ASSERT_EQ(f.editor.GetGLManager()->PickObject(0, start), block);
    f.editor.OnLeftButtonDown(start, 0, 0);
    ASSERT_EQ(f.model->CurrentElement, arm);
    GLMATRIX before;
    block->GetMatrixRelativeTo(nullptr, &before, false);
    GLMouseEvent aboutX;
    aboutX.axis = 0;
    EXPECT_EQ(f.editor.DragSelectedElement(&aboutX, MyPoint(start.x + 30, start.y), 0, 0), 1);
    GLMATRIX world;
    block->GetMatrixRelativeTo(nullptr, &world, false);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(world.m[i], before.m[i], 1e-3) << i;
    GLMouseEvent event;
    event.axis = 2;
    EXPECT_EQ(f.editor.DragSelectedElement(&event, MyPoint(start.x + 60, start.y), 0, 0), 1);
    EXPECT_EQ(event.dragModeB, 1);
    EXPECT_EQ(block->GetLock(0), 1);
    block->GetMatrixRelativeTo(nullptr, &world, false);
    // Turned about z alone.
    EXPECT_GT(std::fabs(std::atan2(world.m[1], world.m[0])), 0.05);
    EXPECT_NEAR(world.m[10], 1.0, 1e-6);
    EXPECT_NEAR(world.m[2], 0.0, 1e-6);
    EXPECT_NEAR(world.m[6], 0.0, 1e-6);
    // The arm stays on its joint.
    EXPECT_NEAR(world.m[12], before.m[12], 1e-6);
    EXPECT_NEAR(world.m[13], before.m[13], 1e-6);
    EXPECT_NEAR(world.m[14], before.m[14], 1e-6);
    f.editor.OnLeftButtonUp(MyPoint(start.x + 60, start.y), 0, 0, nullptr);
    EXPECT_EQ(f.editor.GetUndoCount(), 1);
    // Nothing current: nothing to drag.
    f.editor.OnLeftButtonDown(MyPoint(6, 6), 0, 0);
    EXPECT_EQ(f.editor.DragSelectedElement(&event, MyPoint(16, 6), 0, 0), 0);
}

GLMATRIX WorldOf(Body3D* body) {
    GLMATRIX world;
    body->GetMainGLObject()->GetMatrixRelativeTo(nullptr, &world, false);
    return world;
}

// The slider-crank: the check leaves every body where it was built; the
// crank dragged about z turns on its joint, and the loop follows: the rod
// stays on the crank's end, the slider on its guide at the rod's length.
TEST_F(EditorMouse, TheLoopFollowsADraggedCrank) {
    EditorFixture f(true);
    shell_test::BuildSliderCrank(f);
    // Blocks apart, so that each body can be clicked.
    for (int i = 0; i < 4; ++i) f.model->Bodies[i]->GetMainGLObject()->AsMesh()->GetMeshScale().Set(0.4, 0.4, 0.4);
    const double built[4] = {0, 0.5, 1.5, 2.5};
    ASSERT_EQ(f.editor.CheckModel(), 1) << platform::WideToUtf8(f.LastError());
    // Within the start configuration's closing of the loop.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const GLMATRIX world = WorldOf(f.model->Bodies[i]);
        EXPECT_NEAR(world.m[12], built[i], 1e-3);
        EXPECT_NEAR(world.m[13], 0, 1e-3);
        EXPECT_NEAR(world.m[14], 0, 1e-3);
    }
    Body3D* crank = f.model->Bodies[1];
    Body3D* rod = f.model->Bodies[2];
    Body3D* slider = f.model->Bodies[3];
    f.scene->UpdateWorldMatrices();
    f.editor.SetRotationMode(1);
    const MyPoint start = f.ScreenPoint(crank->GetMainGLObject());
    ASSERT_EQ(f.editor.GetGLManager()->PickObject(0, start), crank->GetMainGLObject());
    f.editor.OnLeftButtonDown(start, 0, 0);
    ASSERT_EQ(f.model->CurrentElement, crank);
    GLMouseEvent event;
    event.axis = 2;
    ASSERT_EQ(f.editor.DragSelectedElement(&event, MyPoint(start.x + 40, start.y), 0, 0), 1);
    const GLMATRIX c = WorldOf(crank), r = WorldOf(rod), p = WorldOf(slider);
    const double angle = std::atan2(c.m[1], c.m[0]);
    EXPECT_GT(std::fabs(angle), 0.05);
    EXPECT_NEAR(c.m[10], 1.0, 1e-6);
    EXPECT_NEAR(c.m[12], 0.5, 1e-6);
    EXPECT_NEAR(c.m[13], 0.0, 1e-6);
    // The rod hangs at the crank's end, which has turned with the crank.
    EXPECT_NEAR(r.m[12], 0.5 + std::cos(angle), 2e-3);
    EXPECT_NEAR(r.m[13], std::sin(angle), 2e-3);
    // The slider stays on x, a rod's length from the rod's joint.
    EXPECT_NEAR(p.m[13], 0.0, 2e-3);
    EXPECT_NEAR(p.m[14], 0.0, 2e-3);
    EXPECT_NEAR(std::hypot(p.m[12] - r.m[12], p.m[13] - r.m[13]), 1.0, 2e-3);
    EXPECT_NEAR(p.m[12], 0.5 + 2 * std::cos(angle), 4e-3);
    f.editor.OnLeftButtonUp(MyPoint(start.x + 40, start.y), 0, 0, nullptr);
    EXPECT_EQ(f.editor.GetUndoCount(), 1);
}

TEST_F(EditorMouse, ADoubleClickOpensTheElementsDialog) {
    MouseScene s;
    s.editor.SetPortsTransparent(0);  // every element can be clicked
    auto* damper = new Damper3D(s.model);
    damper->SetName(MyString(L"Brake"));
    auto* damperBlock = s.Ball(s.scene->GetRootFrame(), 0, -3, 2);
    damper->SetMainGLObject(damperBlock, 0);
    s.model->AppendKinematicPair(damper);
    auto* plain = s.Ball(s.scene->GetRootFrame(), 0, 3, -2);
    s.scene->UpdateWorldMatrices();
    const struct {
        GLBasicObject* target;
        std::vector<SlotCall> calls;
    } cases[] = {
        {s.arm->GetMainGLObject(), {{L"EditBodyProperties", L"-", L"-", L"-"}}},
        {s.jointBlock, {{L"EditJoints", L"-", L"-", L"-"}}},
        {s.pairPoint, {{L"EditJointProperties", L"HandRotation", L"-", L"-"}}},
        {s.portPoint, {{L"EditPortProperties", L"Drive", L"-", L"-"}}},
        {plain, {{L"EditRepresentation", L"-", L"-", L"-"}}},
        {damperBlock, {}},
    };
    for (const auto& c : cases) {
        s.editor.calls.clear();
        s.editor.OnLeftButtonDoubleClick(s.At(c.target));
        EXPECT_EQ(s.editor.calls, c.calls);
    }
    // Empty space: one viewport and four in turn.
    s.editor.calls.clear();
    s.editor.SetViewType(4);
    s.editor.OnLeftButtonDoubleClick(s.At(nullptr));
    EXPECT_TRUE(s.editor.calls.empty());
    EXPECT_NE(s.editor.GetViewType(), 4);
    s.editor.OnLeftButtonDoubleClick(s.At(nullptr));
    EXPECT_EQ(s.editor.GetViewType(), 4);
}

}  // namespace
