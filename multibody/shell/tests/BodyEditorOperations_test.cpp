// The element editing operations: connections proposed between two
// elements, representations, removing the selection, and the clipboard's
// selection text with its pastes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "multibody/Damper3D.h"
#include "multibody/HingePoint3D.h"
#include "multibody/InertiaData.h"
#include "multibody/Port3D.h"
#include "scene/GLCamera.h"
#include "scene/GLFrame.h"
#include "scene/GLLight.h"
#include "testing/TempDir.h"

namespace {

using shell_test::EditorFixture;
using shell_test::SlotCall;

// Used to print a wide selection text when an expectation on it fails.
std::string OperationsUtf8(const std::wstring& text) { return platform::WideToUtf8(text); }

// Two bodies joined by a joint, a third body joined to the second, a port
// on the second body's hinge point (fully connected) and a port whose hinge
// point is on no body.
struct ConnectionScene : EditorFixture {
    // The bodies stand at x = 0, 1 and 2 and form a chain in which the hand belongs to both
    // joints. The ports come last because one of them hangs on the hand's object, which must exist
    // by then.
    ConnectionScene() {
        arm = AddBody(L"Arm");
        hand = AddBody(L"Hand", 1, 0, 0);
        finger = AddBody(L"Finger", 2, 0, 0);
        joint = model->AddJointBetween(arm, hand, kPureRotationJoint);
        second = model->AddJointBetween(hand, finger, kPureRotationJoint);
        attached = AddPort(L"Attached", hand);
        loose = AddPort(L"Loose", nullptr);
    }
    // A null body hangs the hinge point's frame on the scene root and leaves the hinge point
    // without a body. The cases below depend on that difference: the port on the hand is refused
    // as either end, while the loose one gets a proposal.
    Port3D* AddPort(const wchar_t* name, Body3D* body) {
        GLBasicObject* parent = body ? body->GetMainGLObject() : scene->GetRootFrame();
        auto* port = new Port3D(model);
        port->SetName(MyString(name));
        auto* hinge = new HingePoint3D(model, port, new GLFrame(scene, parent));
        hinge->SetName(MyString(name));
        if (body) hinge->SetBody(body);
        // The port's block is a child of the hinge point's object, so the hinge point has to be
        // built before the block.
        port->SetMainGLObject(new GLCube(scene, hinge->GetMainGLObject()), 0);
        port->SetHingePoint(hinge);
        model->AppendPort(port);
        return port;
    }
    GLBasicObject* HingeObject(Port3D* port) { return port->GetHingePoint()->GetMainGLObject(); }
    // Index 0 is the joint's point at the first body passed to AddJointBetween and index 1 the one
    // at the second, so for the arm and hand joint index 1 is the hand's point.
    GLBasicObject* HingeObject(Joint3D* pair, int index) { return pair->GetHingePointList()[index]->GetMainGLObject(); }
    // A connection from one object to the one the window picks.
    void Connect(GLBasicObject* from, GLBasicObject* to) {
        // The start is set directly instead of by a press, and the picked object stands in for
        // whatever lies under the end point. The two points passed on therefore need not lie over
        // any object; a null target means that the connection ends over nothing.
        editor.SetConnectionStart(from);
        window->picked = to;
        editor.CreateConnection(MyPoint(10, 10), MyPoint(20, 20));
    }

    Body3D* arm;
    Body3D* hand;
    Body3D* finger;
    Joint3D* joint;
    Joint3D* second;
    Port3D* attached;
    Port3D* loose;
};

// The ends are functions rather than objects because the cases are listed before any scene exists;
// the test calls them on the scene it has just built.
struct ConnectionCase {
    const char* name;
    GLBasicObject* (*from)(ConnectionScene&);
    GLBasicObject* (*to)(ConnectionScene&);
    const wchar_t* error;  // the last error afterwards
    // Expected proposals in order, as the slot's name and three element names, with a dash where
    // no name is passed. An empty list means that no editor may be proposed.
    std::vector<SlotCall> calls;
};

class Connections : public ::testing::TestWithParam<ConnectionCase> {};

TEST_P(Connections, RefuseWithTheirTextOrProposeTheElements) {
    ConnectionScene s;
    s.editor.SetSelectionText(MyString(L""));
    s.Connect(GetParam().from(s), GetParam().to(s));
    EXPECT_EQ(s.LastError(), GetParam().error);
    EXPECT_EQ(s.editor.calls, GetParam().calls);
    // The count stays at the scene's own two joints, even where a connection is proposed: a
    // proposal alone adds no pair to the model.
    EXPECT_EQ(s.model->KinematicPairs.GetCount(), 2);
}

GLBasicObject* ArmObject(ConnectionScene& s) { return s.arm->GetMainGLObject(); }
GLBasicObject* HandObject(ConnectionScene& s) { return s.hand->GetMainGLObject(); }
GLBasicObject* JointObject(ConnectionScene& s) { return s.joint->GetMainGLObject(); }
GLBasicObject* SecondJointObject(ConnectionScene& s) { return s.second->GetMainGLObject(); }
GLBasicObject* JointHinge1(ConnectionScene& s) { return s.HingeObject(s.joint, 0); }
// The point at the hand; body_to_hinge expects its name, ConnectionPoint2, in the proposal.
GLBasicObject* JointHinge2(ConnectionScene& s) { return s.HingeObject(s.joint, 1); }
GLBasicObject* AttachedHinge(ConnectionScene& s) { return s.HingeObject(s.attached); }
GLBasicObject* LooseHinge(ConnectionScene& s) { return s.HingeObject(s.loose); }
// Stands for a release over empty space.
GLBasicObject* Nothing(ConnectionScene&) { return nullptr; }

// The first four cases are refused with a text; two bodies, or an end over nothing, give neither
// text nor proposal. Between a body and a joint the body is named first whichever end was the
// start: joint_to_body and body_to_hinge both give Arm, then HandRotation. The last name is filled
// when the hinge point itself was hit and is a dash when the joint's own object was. The case
// names become test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Connections,
    ::testing::Values(
        ConnectionCase{"same_object", ArmObject, ArmObject, L"Cannot create a connection to same object", {}},
        ConnectionCase{"start_refuses", AttachedHinge, ArmObject, L"The Starting object does not accept connections",
                       {}},
        ConnectionCase{"end_refuses", ArmObject, AttachedHinge, L"The End object does not accept connections", {}},
        ConnectionCase{"two_joints", JointObject, SecondJointObject, L"Connection must involve a body or port object",
                       {}},
        ConnectionCase{"two_bodies", ArmObject, HandObject, L"", {}},
        ConnectionCase{"onto_nothing", ArmObject, Nothing, L"", {}},
        ConnectionCase{"port_to_body", LooseHinge, ArmObject, L"",
                       {{L"EditConnectionToPrimitive", L"Loose", L"Arm", L"-"}}},
        ConnectionCase{"port_to_pair", LooseHinge, JointHinge1, L"",
                       {{L"EditConnection", L"Loose", L"HandRotation", L"-"}}},
        ConnectionCase{"joint_to_body", JointObject, ArmObject, L"",
                       {{L"EditConnectionFromPrimitive", L"Arm", L"HandRotation", L"-"}}},
        ConnectionCase{"body_to_hinge", ArmObject, JointHinge2, L"",
                       {{L"EditConnectionFromPrimitive", L"Arm", L"HandRotation", L"ConnectionPoint2"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModelCheck, AFailureLeavesTheModelsMessage) {
    EditorFixture f;
    Body3D* body = f.AddBody(L"Weightless");
    InertiaData inertia;
    body->GetInertiaData(inertia);
    // The inertia data is read first and written back with just the mass changed, so zero mass is
    // the one value that differs from the body's defaults.
    inertia.Mass = 0;
    body->SetInertiaData(inertia);
    EXPECT_EQ(f.editor.CheckModel(), 0);
    EXPECT_FALSE(f.LastError().empty());
    // A failed check still leaves the document marked as modified.
    EXPECT_EQ(f.editor.IsModified(), 1);
    MyString text;
    // Compared with the model's own message instead of a fixed wording, so the test holds when
    // that text is reworded but fails if the editor replaces it.
    f.model->GetLastError(text);
    EXPECT_EQ(f.LastError(), std::wstring(text.Text()));
}

TEST(Representations, OneIsKeptAndFactorsArePositive) {
    EditorFixture f;
    Body3D* body = f.AddBody(L"Box");
    f.Select({body->GetMainGLObject()});
    // The body has a single representation here, so deletion is reported as unavailable, and
    // calling it anyway returns 0 and keeps the object.
    EXPECT_EQ(f.editor.CanDeleteRepresentation(), 0);
    EXPECT_EQ(f.editor.DeleteRepresentation(), 0);
    EXPECT_NE(body->GetMainGLObject(), nullptr);
    // Zero and negative factors are turned down before an undo entry is made, so the count is
    // still 0 after both.
    for (double factor : {0.0, -1.0}) {
        EXPECT_EQ(f.editor.ResizeRepresentation(factor), 0) << factor;
        EXPECT_EQ(f.editor.GetUndoCount(), 0) << factor;
    }
    EXPECT_EQ(f.editor.ResizeRepresentation(2.0), 1);
    EXPECT_EQ(f.editor.GetUndoCount(), 1);
    // The cast relies on the fixture giving its bodies a cube as their main object.
    EXPECT_EQ(static_cast<GLCube*>(body->GetMainGLObject())->GetMeshScale().GetX(), 2.0);

    // A second representation may go again.
    ASSERT_EQ(f.editor.AddRepresentation(), 1);
    EXPECT_EQ(f.editor.GetUndoCount(), 2);
    // The new representation becomes the selection, so the deletion below acts on it and not on
    // the body's main object. Adding and deleting record one undo entry apiece, which takes the
    // count from 1 to 3.
    GLBasicObject* added = f.editor.GetFirstSelectedObject(1);
    ASSERT_NE(added, nullptr);
    EXPECT_NE(added, body->GetMainGLObject());
    EXPECT_EQ(f.editor.CanDeleteRepresentation(), 1);
    EXPECT_EQ(f.editor.DeleteRepresentation(), 1);
    EXPECT_EQ(f.editor.GetUndoCount(), 3);
    // Back to one representation, the body refuses deletion again.
    f.Select({body->GetMainGLObject()});
    EXPECT_EQ(f.editor.CanDeleteRepresentation(), 0);
}

TEST(RemoveSelection, PlainObjectsGoWithoutAnUndoEntry) {
    EditorFixture f;
    Body3D* body = f.AddBody(L"Box");
    auto* plain = new GLCube(f.scene, f.scene->GetRootFrame());
    // Only the cube that belongs to no element is selected; the body's block must survive its
    // removal.
    f.Select({plain});
    EXPECT_EQ(f.editor.RemoveSelection(), 1);
    EXPECT_EQ(f.editor.GetUndoCount(), 0);
    EXPECT_EQ(f.scene->GetRootFrame()->IsDescendant(body->GetMainGLObject()), true);
    // Two cubes were in the scene before the removal. Counting the root's direct children shows
    // that one is left, and the check above shows that it is the body's.
    int cubes = 0;
    GLBasicObject* root = f.scene->GetRootFrame();
    for (int i = 0; i < root->GetChildCount(); ++i)
        cubes += root->GetChildObject(i)->GetKind() == GLBasicObject::kCube;
    EXPECT_EQ(cubes, 1);
    f.Select({body->GetMainGLObject()});
    EXPECT_EQ(f.editor.RemoveSelection(), 1);
    EXPECT_EQ(f.model->Bodies.GetCount(), 0);
    // The count is 1 and not 2: removing the body is recorded, while the earlier removal of the
    // plain cube was not.
    EXPECT_EQ(f.editor.GetUndoCount(), 1);
    EXPECT_EQ(f.editor.GetUndoBuffer().entries.back()->label, L"Removed Selection");
}

TEST(SelectionText, ACameraAloneIsNoCopy) {
    EditorFixture f;
    f.AddBody(L"Box");
    f.Select({f.scene->GetActiveCamera()});
    // Copying fails without leaving a selection text, and cutting fails as a whole, so the body
    // that was not selected stays in the model.
    EXPECT_EQ(f.editor.CanCopy(), 0);
    EXPECT_EQ(f.editor.Copy(), 0);
    EXPECT_TRUE(f.editor.GetSelectionText().IsEmpty());
    EXPECT_EQ(f.editor.Cut(), 0);
    EXPECT_EQ(f.model->Bodies.GetCount(), 1);
}

// Pairs are written under the tag of their pair kind, bodies and ports
// under theirs; hinge points only inside their owners.
TEST(SelectionText, PairsByTheirKind) {
    EditorFixture f;
    Body3D* a = f.AddBody(L"A");
    Body3D* b = f.AddBody(L"B", 1, 0, 0);
    // Builds a hinge point on the body, with its frame as a child of the body's object so that it
    // moves along with the body.
    auto hinge = [&](Body3D* body, const wchar_t* name) {
        return new HingePoint3D(f.model, MyString(name), MyString(name), body,
                                new GLFrame(f.scene, body->GetMainGLObject()));
    };
    auto* beam = new FlexibleBeam3D(f.model);
    beam->SetName(MyString(L"Beam"));
    beam->SetMainGLObject(new GLCube(f.scene, f.scene->GetRootFrame()), 0);
    beam->AppendHingePoint(hinge(a, L"BeamA"));
    beam->AppendHingePoint(hinge(b, L"BeamB"));
    f.model->AppendKinematicPair(beam);
    // The beam also ends on B, but B is not selected. The text must hold the beam and A and leave
    // B out: a selected pair does not pull in its bodies.
    f.Select({beam->GetMainGLObject(), a->GetMainGLObject()});
    ASSERT_EQ(f.editor.Copy(), 1);
    const std::wstring text = f.editor.GetSelectionText().Text();
    // The search string includes line breaks and indentation, so the beam must be the first entry
    // of the pair list and not merely occur somewhere in the text.
    const size_t pairs = text.find(L"  <KinematicPairs>\n   <FlexibleBeam3D>\n");
    EXPECT_NE(pairs, std::wstring::npos) << OperationsUtf8(text);
    EXPECT_EQ(text.find(L"<Joint3D>"), std::wstring::npos);
    EXPECT_NE(text.find(L"  <Bodies>\n   <Body>\n    <ID>Body0</ID>\n    <Name>A</Name>"), std::wstring::npos);
    EXPECT_EQ(text.find(L"<Name>B</Name>"), std::wstring::npos);
    // Settings of the document as a whole, such as its version, window and gravity, do not belong
    // in a selection's text.
    EXPECT_EQ(text.find(L"<Version>"), std::wstring::npos);
    EXPECT_EQ(text.find(L"<WindowDefinition>"), std::wstring::npos);
    EXPECT_EQ(text.find(L"<GravityVector>"), std::wstring::npos);
    // With a start position of 0, rfind can match only at the very beginning, so this tests the
    // text's prefix.
    EXPECT_EQ(text.rfind(L"<Scene>\n <Scene>\n  <MainFrame>\n   <ChildObjects3D>\n", 0), 0u);
    // Every object is saved again afterwards.
    EXPECT_EQ(b->GetMainGLObject()->GetSaved(), 1);
}

// With a grid of 0.5 the box at (1, 2, 3) is pasted at (1.5, 2.5, 3), (2, 3, 3) and (2.5, 3.5, 3),
// named Box2, Box3 and Box4. The step grows with the number of pastes since the copy and leaves z
// alone.
TEST(SelectionText, PastesStepByTheGridAndRenumber) {
    EditorFixture f;
    f.scene->SetGridSize(0.5, 0);
    Body3D* box = f.AddBody(L"Box", 1, 2, 3);
    f.AddBody(L"Other");
    GLCamera* camera = f.scene->GetActiveCamera();
    const double cameraX = camera->GetPosition().GetX();
    f.Select({box->GetMainGLObject()});
    ASSERT_EQ(f.editor.Copy(), 1);
    EXPECT_EQ(f.editor.CanPaste(), 1);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(f.editor.Paste(), 1);
        ASSERT_EQ(f.model->Bodies.GetCount(), 2 + i);
        // Two bodies exist beforehand and pasted ones are appended, so paste i is found at index 1
        // + i.
        Body3D* pasted = f.model->Bodies[1 + i];
        // The model makes a pasted name unique.
        EXPECT_EQ(std::wstring(pasted->GetName().Text()), L"Box" + std::to_wstring(i + 1));
        GLPosition& position = pasted->GetMainGLObject()->GetPosition();
        EXPECT_DOUBLE_EQ(position.GetX(), 1 + 0.5 * i) << i;
        EXPECT_DOUBLE_EQ(position.GetY(), 2 + 0.5 * i) << i;
        EXPECT_DOUBLE_EQ(position.GetZ(), 3) << i;
        // The pasted objects are the selection.
        EXPECT_EQ(f.editor.GetFirstSelectedObject(1), pasted->GetMainGLObject());
    }
    // IDs follow the position in the list: after three pastes they run from Body0 to Body4, with
    // no ID used twice.
    for (int i = 0; i < f.model->Bodies.GetCount(); ++i)
        EXPECT_EQ(std::wstring(f.model->Bodies[i]->GetIDText().Text()), L"Body" + std::to_wstring(i));
    // Pasting neither switches the active camera nor moves it.
    EXPECT_EQ(f.scene->GetActiveCamera(), camera);
    EXPECT_EQ(camera->GetPosition().GetX(), cameraX);
    // Unlike inserting a file or a dropped text, pasting records no undo entry.
    EXPECT_EQ(f.editor.GetUndoCount(), 0);
    // The pasted objects make the document modified, so closing it asks to save them.
    EXPECT_EQ(f.editor.IsModified(), 1);
    // A new copy starts the offset again.
    f.Select({box->GetMainGLObject()});
    ASSERT_EQ(f.editor.Copy(), 1);
    // The offset is back to 0 after the copy, so the next paste, the sixth body at index 5, lands
    // at x = 1 + 0.5 = 1.5. Had the offset carried on, it would be 1 + 4 * 0.5 = 3.
    EXPECT_EQ(f.editor.GetPasteOffset(), 0.0);
    f.editor.Paste();
    EXPECT_DOUBLE_EQ(f.model->Bodies[5]->GetMainGLObject()->GetPosition().GetX(), 1.5);
}

// A whole document inserted: its cameras and lights join the scene where
// they were, the active camera stays, and its objects step by the grid.
TEST(InsertFile, CamerasAndLightsAreNotMoved) {
    testing_support::TempDir dir;
    // The source stays alive to the end of the test because its cameras, lights and bodies are
    // compared with the inserted ones.
    EditorFixture source;
    shell_test::BuildPendulum(source);
    ASSERT_EQ(source.editor.CheckModel(), 1);
    const std::string path = dir.file("pendulum.gyx");
    ASSERT_EQ(source.editor.WriteDocumentFile(platform::Utf8ToWide(path).c_str()), 1);

    EditorFixture f;
    // Taken before the insertion, since the file brings cameras of its own that must not become
    // the active one.
    GLCamera* active = f.scene->GetActiveCamera();
    ASSERT_EQ(f.editor.InsertFile(platform::Utf8ToWide(path).c_str(), nullptr), 1);
    EXPECT_EQ(f.editor.GetUndoCount(), 1);
    EXPECT_EQ(f.editor.GetUndoBuffer().entries.back()->label, L"Insert File");
    EXPECT_EQ(f.editor.IsModified(), 1);
    EXPECT_EQ(f.scene->GetActiveCamera(), active);
    // Four cameras of the receiving scene plus four from the file. The inserted ones follow at
    // index 4 onwards, so camera 4 + i is compared with the source's camera i; the lights are
    // paired the same way.
    EXPECT_EQ(f.scene->GetCameras().GetCount(), 8);
    const MyArray<GLCamera*>& cameras = f.scene->GetCameras();
    const MyArray<GLCamera*>& originals = source.scene->GetCameras();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cameras[4 + i]->GetPosition().GetX(), originals[i]->GetPosition().GetX()) << i;
    const MyArray<GLLight*>& lights = f.scene->GetLights();
    const MyArray<GLLight*>& sourceLights = source.scene->GetLights();
    ASSERT_EQ(lights.GetCount(), 8);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lights[4 + i]->GetPosition().GetY(), sourceLights[i]->GetPosition().GetY()) << i;
    // The receiving model had no bodies, so its count must equal the source's.
    EXPECT_EQ(f.model->Bodies.GetCount(), source.model->Bodies.GetCount());
}

// A selection dropped on a body: the joint it holds is offered to the body
// through the first object placed, here the joint's first connection point.
TEST(InsertText, ADropOnABodyProposesTheConnection) {
    EditorFixture source;
    Body3D* a = source.AddBody(L"A");
    Body3D* b = source.AddBody(L"B", 1, 0, 0);
    Joint3D* joint = source.model->AddJointBetween(a, b, kPureRotationJoint);
    auto* shape = new GLCube(source.scene, nullptr);
    joint->SetMainGLObject(shape, 0);
    // Only the joint's shape is selected, so the copied text holds the joint without A and B, and
    // its ends are free for a new body.
    source.Select({shape});
    ASSERT_EQ(source.editor.Copy(), 1);

    EditorFixture f;
    Body3D* target = f.AddBody(L"Table");
    // The picked object decides what lies under the drop point; the coordinates themselves do not
    // matter here.
    f.window->picked = target->GetMainGLObject();
    const MyPoint drop(200, 150);
    ASSERT_EQ(f.editor.InsertText(source.editor.GetSelectionText().Text(), &drop), 1);
    EXPECT_EQ(f.editor.calls,
              (std::vector<SlotCall>{{L"EditConnectionFromPrimitive", L"Table", L"BRotation", L"ConnectionPoint1"}}));
    EXPECT_EQ(f.editor.GetUndoBuffer().entries.back()->label, L"Insert");
    // Dropped on empty space it is only placed.
    EditorFixture empty;
    // Nothing is picked in this fixture, so the same text and point give no proposal, yet the
    // joint is still added to the model.
    empty.AddBody(L"Table");
    ASSERT_EQ(empty.editor.InsertText(source.editor.GetSelectionText().Text(), &drop), 1);
    EXPECT_TRUE(empty.editor.calls.empty());
    EXPECT_EQ(empty.model->KinematicPairs.GetCount(), 1);
}

TEST(SelectAll, SelectsEveryElementsObjects) {
    EditorFixture f;
    shell_test::BuildPendulum(f);
    f.editor.SelectAll();
    MyArray<Primitive3DObject*> elements;
    f.editor.GetSelectedElements(elements, nullptr);
    // A lower bound: the pendulum has at least two bodies and the joint between them.
    EXPECT_GE(elements.GetCount(), 3);
    EXPECT_EQ(f.editor.HasSelection(), 1);
}

TEST(InitialValues, CurrentStatesAreRecorded) {
    EditorFixture f;
    shell_test::BuildPendulum(f);
    EXPECT_EQ(f.editor.CurrentStatesToInitialValues(), 1);
    EXPECT_EQ(f.editor.IsModified(), 1);
    // Stops the test here if nothing was recorded, because reading the last entry of an empty
    // buffer is undefined.
    ASSERT_EQ(f.editor.GetUndoCount(), 1);
    EXPECT_EQ(f.editor.GetUndoBuffer().entries.back()->label, L"Current States To Initial Values");
}

}  // namespace
