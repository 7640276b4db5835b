// The edit modes and the mouse: mode switches with their overlay text,
// selection on a click, connections from the press to the refusal or the
// proposal with the ghosting given back on every way out, the wheel, the
// double click and the undo entry of a drag.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "multibody/Damper3D.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Port3D.h"
#include "scene/GLFrame.h"
#include "scene/GLMesh.h"
#include "scene/GLViewPort.h"

namespace {

using shell_test::EditorFixture;
using shell_test::SlotCall;

std::wstring MouseInfoText(GLScene* scene) { return scene->GetInfoText().Text(); }

TEST(EditModes, SwitchAndShowTheirText) {
    EditorFixture f;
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

// Bodies joined by a joint with a block of its own, a port on a hinge
// point of no body; the user ghosts joints.
struct MouseScene : EditorFixture {
    MouseScene() {
        arm = AddBody(L"Arm");
        hand = AddBody(L"Hand", 1, 0, 0);
        joint = model->AddJointBetween(arm, hand, kPureRotationJoint);
        jointBlock = new GLCube(scene, nullptr);
        joint->SetMainGLObject(jointBlock, 0);
        port = new Port3D(model);
        port->SetName(MyString(L"Drive"));
        auto* hinge = new HingePoint3D(model, port, new GLFrame(scene, scene->GetRootFrame()));
        hinge->SetName(MyString(L"DrivePoint"));
        port->SetHingePoint(hinge);
        model->AppendPort(port);
        editor.SetJointsTransparent(1);
    }
    double Alpha(GLBasicObject* object) { return object->AsMesh()->GetAlpha(); }
    void Press(GLBasicObject* picked, MyPoint point, int ctrl = 0) {
        window->picked = picked;
        editor.OnLeftButtonDown(point, ctrl, 0);
    }
    int Release(GLBasicObject* picked, MyPoint point) {
        window->picked = picked;
        int created = -1;
        editor.OnLeftButtonUp(point, 0, 0, &created);
        return created;
    }
    bool Pending() {
        MyPoint start;
        return window->GetDragLineStart(start);
    }
    // The ghosting is the user's: bodies opaque, the joint's block ghosted.
    void ExpectUsersGhosting() {
        EXPECT_EQ(Alpha(arm->GetMainGLObject()), 1.0);
        EXPECT_EQ(Alpha(hand->GetMainGLObject()), 1.0);
        EXPECT_LT(Alpha(jointBlock), 1.0);
        EXPECT_EQ(editor.GetConnectionStart(), nullptr);
        EXPECT_FALSE(Pending());
    }
    Body3D* arm;
    Body3D* hand;
    Joint3D* joint;
    GLBasicObject* jointBlock;
    Port3D* port;
};

TEST(MouseSelection, ClicksSelectAddAndClear) {
    MouseScene s;
    s.Press(s.arm->GetMainGLObject(), MyPoint(10, 10));
    s.editor.OnLeftButtonUp(MyPoint(10, 10), 0, 0, nullptr);
    EXPECT_TRUE(s.scene->IsSelected(s.arm->GetMainGLObject(), 0));
    EXPECT_EQ(s.model->CurrentElement, s.arm);
    s.Press(s.hand->GetMainGLObject(), MyPoint(20, 10), 1);
    EXPECT_TRUE(s.scene->IsSelected(s.arm->GetMainGLObject(), 0));
    EXPECT_TRUE(s.scene->IsSelected(s.hand->GetMainGLObject(), 0));
    s.Press(nullptr, MyPoint(30, 30), 1);
    EXPECT_EQ(s.scene->GetSelection(0).GetCount(), 2);
    s.Press(nullptr, MyPoint(30, 30));
    EXPECT_EQ(s.scene->GetSelection(0).GetCount(), 0);
    EXPECT_EQ(s.editor.GetUndoCount(), 0);
}

TEST(MouseConnection, FromAHingePointToAPortWaitsOnAClickAndGivesTheGhostingBack) {
    MouseScene s;
    s.editor.SetConnectionMode(1);
    GLBasicObject* pairPoint = s.joint->GetHingePointList()[1]->GetMainGLObject();
    GLBasicObject* portPoint = s.port->GetHingePoint()->GetMainGLObject();
    s.Press(pairPoint, MyPoint(40, 40));
    EXPECT_EQ(s.editor.GetConnectionStart(), pairPoint);
    // The pair's bodies are ghosted, the pair stays so.
    EXPECT_LT(s.Alpha(s.arm->GetMainGLObject()), 1.0);
    EXPECT_LT(s.Alpha(s.jointBlock), 1.0);
    // A release where the press was keeps it pending.
    EXPECT_EQ(s.Release(pairPoint, MyPoint(40, 40)), 0);
    EXPECT_TRUE(s.Pending());
    EXPECT_EQ(s.editor.GetConnectionStart(), pairPoint);
    // A second click ends it on the port's point.
    s.Press(portPoint, MyPoint(90, 60));
    EXPECT_EQ(s.editor.calls,
              (std::vector<SlotCall>{{L"EditConnection", L"Drive", L"HandRotation", L"DrivePoint"}}));
    s.ExpectUsersGhosting();
}

TEST(MouseConnection, EveryWayOutRestoresTheGhosting) {
    const struct {
        const char* name;
        void (*leave)(MouseScene&);
    } ways[] = {
        {"release elsewhere", [](MouseScene& s) { EXPECT_EQ(s.Release(nullptr, MyPoint(99, 99)), 1); }},
        {"cancel", [](MouseScene& s) { s.editor.CancelConnection(MyPoint(0, 0)); }},
        {"double click", [](MouseScene& s) { s.editor.OnLeftButtonDoubleClick(MyPoint(5, 5)); }},
        {"other mode", [](MouseScene& s) { s.editor.SetTranslationMode(1); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        MouseScene s;
        s.editor.SetConnectionMode(1);
        s.Press(s.arm->GetMainGLObject(), MyPoint(10, 10));
        ASSERT_TRUE(s.Pending());
        // From a body: bodies ghosted, pairs opaque.
        EXPECT_LT(s.Alpha(s.hand->GetMainGLObject()), 1.0);
        EXPECT_EQ(s.Alpha(s.jointBlock), 1.0);
        way.leave(s);
        s.ExpectUsersGhosting();
    }
}

TEST(MouseConnection, ARefusalLeavesItsText) {
    MouseScene s;
    s.editor.SetConnectionMode(1);
    s.Press(s.arm->GetMainGLObject(), MyPoint(10, 10));
    EXPECT_EQ(s.Release(s.arm->GetMainGLObject(), MyPoint(30, 10)), 1);
    EXPECT_EQ(s.LastError(), L"Cannot create a connection to same object");
    EXPECT_TRUE(s.editor.calls.empty());
}

TEST(MouseWheel, DeltasBecomeCameraMoves) {
    MouseScene s;
    const struct {
        int delta;
        double moved;
    } cases[] = {{120, -6}, {19, 0}, {-240, 12}, {-19, 0}};
    for (const auto& c : cases) {
        s.window->events.clear();
        s.editor.OnMouseWheel(c.delta, MyPoint(100, 100));
        ASSERT_EQ(s.window->events.size(), 1u);
        const GLMouseEvent& event = s.window->events[0];
        EXPECT_EQ(event.displacement.y, c.moved) << c.delta;
        EXPECT_EQ(event.displacement.x, 0) << c.delta;
        EXPECT_EQ(event.forceNavigation, 1);
        EXPECT_EQ(event.control, 1);
        EXPECT_EQ(event.dragModeA, 1);  // translation mode
        EXPECT_EQ(event.dragModeB, 0);
    }
}

TEST(MouseDrag, AChangeDuringADragIsOneUndoEntry) {
    MouseScene s;
    s.window->answerMoves = 1;
    s.Press(s.arm->GetMainGLObject(), MyPoint(10, 10));
    GLMouseEvent event;
    EXPECT_EQ(s.editor.OnMouseMove(&event, MyPoint(12, 10), 0, 0), 1);
    EXPECT_EQ(s.editor.OnMouseMove(&event, MyPoint(14, 10), 0, 0), 1);
    EXPECT_EQ(s.editor.IsModified(), 1);
    s.editor.OnLeftButtonUp(MyPoint(14, 10), 0, 0, nullptr);
    ASSERT_EQ(s.editor.GetUndoCount(), 1);
    EXPECT_EQ(s.editor.GetUndoBuffer().entries[0]->label, L"Edit Action");
    // A click without a move records nothing.
    s.Press(s.arm->GetMainGLObject(), MyPoint(10, 10));
    s.editor.OnLeftButtonUp(MyPoint(10, 10), 0, 0, nullptr);
    EXPECT_EQ(s.editor.GetUndoCount(), 1);
}

// The window turns the dragged arm; the arm goes back and the mechanism
// follows it through its joint to the pose it was dragged to.
TEST(MouseDrag, TheMechanismFollowsTheDraggedBody) {
    EditorFixture f;
    shell_test::BuildPendulum(f);
    ASSERT_EQ(f.editor.CheckModel(), 1);
    Body3D* arm = f.model->Bodies[1];
    GLBasicObject* block = arm->GetMainGLObject();
    block->SetLock(0, 1);
    f.window->answerMoves = 1;
    f.window->onMove = [&] {
        EXPECT_EQ(block->GetLock(0), 0);
        GLOrientation& orientation = block->GetOrientation();
        orientation.SetOrientationType(1);
        orientation.GetAngles().Set(0, 0, 0.5);
        orientation.ComputeMatrix();
    };
    f.window->picked = block;
    f.editor.OnLeftButtonDown(MyPoint(10, 10), 0, 0);
    ASSERT_EQ(f.model->CurrentElement, arm);
    GLMouseEvent event;
    EXPECT_EQ(f.editor.DragSelectedElement(&event, MyPoint(20, 10), 0, 0), 1);
    EXPECT_EQ(event.dragModeA, 1);
    EXPECT_EQ(block->GetLock(0), 1);
    GLMATRIX world;
    block->GetMatrixRelativeTo(nullptr, &world, false);
    EXPECT_NEAR(world.m[0], std::cos(0.5), 1e-4);
    EXPECT_NEAR(std::fabs(world.m[1]), std::sin(0.5), 1e-4);
    f.editor.OnLeftButtonUp(MyPoint(20, 10), 0, 0, nullptr);
    EXPECT_EQ(f.editor.GetUndoCount(), 1);
    // Nothing current: nothing to drag.
    f.window->picked = nullptr;
    f.editor.OnLeftButtonDown(MyPoint(300, 200), 0, 0);
    EXPECT_EQ(f.editor.DragSelectedElement(&event, MyPoint(310, 200), 0, 0), 0);
}

TEST(MouseDoubleClick, OpensTheElementsDialog) {
    MouseScene s;
    auto* damper = new Damper3D(s.model);
    damper->SetName(MyString(L"Brake"));
    auto* damperBlock = new GLCube(s.scene, nullptr);
    damper->SetMainGLObject(damperBlock, 0);
    s.model->AppendKinematicPair(damper);
    auto* plain = new GLCube(s.scene, nullptr);
    const struct {
        GLBasicObject* picked;
        std::vector<SlotCall> calls;
    } cases[] = {
        {s.arm->GetMainGLObject(), {{L"EditBodyProperties", L"-", L"-", L"-"}}},
        {s.jointBlock, {{L"EditJoints", L"-", L"-", L"-"}}},
        {s.joint->GetHingePointList()[0]->GetMainGLObject(), {{L"EditJointProperties", L"HandRotation", L"-", L"-"}}},
        {s.port->GetHingePoint()->GetMainGLObject(), {{L"EditPortProperties", L"Drive", L"-", L"-"}}},
        {plain, {{L"EditRepresentation", L"-", L"-", L"-"}}},
        {damperBlock, {}},
    };
    for (const auto& c : cases) {
        s.editor.calls.clear();
        s.window->picked = c.picked;
        s.editor.OnLeftButtonDoubleClick(MyPoint(50, 50));
        EXPECT_EQ(s.editor.calls, c.calls);
    }
    // Empty space: one viewport and four in turn.
    s.window->picked = nullptr;
    s.editor.calls.clear();
    s.editor.SetViewType(4);
    s.editor.OnLeftButtonDoubleClick(MyPoint(50, 50));
    EXPECT_TRUE(s.editor.calls.empty());
    EXPECT_NE(s.editor.GetViewType(), 4);
    s.editor.OnLeftButtonDoubleClick(MyPoint(50, 50));
    EXPECT_EQ(s.editor.GetViewType(), 4);
}

}  // namespace
