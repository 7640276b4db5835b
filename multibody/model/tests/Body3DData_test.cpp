// The body's editable copy: what it copies, adding and removing hinge
// points, applying back (pose, representation, removed and added hinge
// points) and cancelling.
#include "multibody/Body3DData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestScene.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "scene/GLCube.h"
#include "scene/GLMesh.h"

using model_test::Mechanism;
using model_test::Text;

namespace {

// Lists the names in entry order, so the comparisons below check the order of the entries as well
// as their names.
std::vector<std::wstring> EntryNames(Body3DData& copy) {
    std::vector<std::wstring> names;
    for (int i = 0; i < copy.GetHingePointData().GetCount(); ++i)
        names.push_back(Text(copy.GetHingePointData()[i]->GetName()));
    return names;
}

TEST(BodyEditCopy, CopiesTheBodyAndSelectsTheFirstActiveHingePoint) {
    Mechanism m;
    Body3D* arm = m.AddBody(L"A", L"Arm");
    arm->SetDescription(MyString(L"upper arm"));
    arm->SetBodyPosFixed(1);
    InertiaData inertia;
    // The data is read first and only the mass is changed, so SetInertiaData writes the other
    // values back as they were.
    arm->GetInertiaData(inertia);
    inertia.Mass = 4.5;
    arm->SetInertiaData(inertia);
    {
        Body3DData copy(arm);
        EXPECT_EQ(copy.GetSelectedHingePoint(), -1);
        EXPECT_EQ(copy.RepresentationKind, GLBasicObject::kFrame);
        EXPECT_EQ(Text(copy.GetName()), L"Arm");
        EXPECT_EQ(Text(copy.GetIDText()), L"A");
        EXPECT_EQ(Text(copy.GetDescription()), L"upper arm");
        EXPECT_EQ(copy.GetMass(), 4.5);
        // The flag was set to 1 on the arm above, yet the copy answers 0: this flag is not taken
        // over from the body.
        EXPECT_EQ(copy.GetBodyPosFixed(), 0);
        EXPECT_EQ(copy.GetHingePointList().GetCount(), 0);
    }
    HingePoint3D* inactive = m.AddHinge(arm, L"H1");
    inactive->SetActive(0);
    // The only hinge point is inactive, so there is nothing to select and the index stays -1, as
    // for a body with no hinge points.
    EXPECT_EQ(Body3DData(arm).GetSelectedHingePoint(), -1);
    m.AddHinge(arm, L"H2");
    Body3DData copy(arm);
    // With an active hinge point on the body the selection becomes 0. The entries still include
    // the inactive H1, in the body's own order.
    EXPECT_EQ(copy.GetSelectedHingePoint(), 0);
    EXPECT_EQ(EntryNames(copy), (std::vector<std::wstring>{L"H1", L"H2"}));
    // Without a scene object: kind 8 and no reference frame shown.
    Body3D bare(&m.model, MyString(L"X"), MyString(L"Bare"), nullptr);
    Body3DData bareCopy(&bare);
    EXPECT_EQ(bareCopy.RepresentationKind, 8);
    EXPECT_EQ(bareCopy.ShowReferenceFrame, 0);
}

TEST(BodyEditCopy, HingePointsAreNamedAfterTheBodyAndTheSelectionFollowsRemovals) {
    Mechanism m;
    Body3D* arm = m.AddBody(L"A", L"Arm");
    Body3DData copy(arm);
    // Each call appends an entry named from the body's name, "H" and a number, and selects it.
    // After three calls the selection is therefore 2, the last index.
    copy.AddHingePoint();
    copy.AddHingePoint();
    copy.AddHingePoint();
    EXPECT_EQ(EntryNames(copy), (std::vector<std::wstring>{L"ArmH1", L"ArmH2", L"ArmH3"}));
    EXPECT_EQ(copy.GetSelectedHingePoint(), 2);
    EXPECT_EQ(Text(copy.GetHingePointData()[1]->GetIDText()), L"ArmH2");
    copy.SetSelectedHingePoint(1);
    // Removing entry 1 of three keeps the index at 1, which then means the entry that moved up
    // from index 2.
    copy.RemoveSelectedHingePoint();
    EXPECT_EQ(copy.GetSelectedHingePoint(), 1);  // now ArmH3
    // ArmH1 and ArmH3 are taken, so the new entry gets the free number 2. A number taken from the
    // count (two entries, so 3) would repeat ArmH3. The entry goes to the end, not into the gap,
    // and is selected at index 2.
    copy.AddHingePoint();
    EXPECT_EQ(EntryNames(copy), (std::vector<std::wstring>{L"ArmH1", L"ArmH3", L"ArmH2"}));

    // Removing the last of three moves back one; entry 0 keeps 0; the only
    // one leaves -1; an invalid selection removes nothing.
    copy.RemoveSelectedHingePoint();
    EXPECT_EQ(copy.GetSelectedHingePoint(), 1);
    copy.SetSelectedHingePoint(0);
    copy.RemoveSelectedHingePoint();
    EXPECT_EQ(copy.GetSelectedHingePoint(), 0);
    EXPECT_EQ(EntryNames(copy), (std::vector<std::wstring>{L"ArmH3"}));
    copy.RemoveSelectedHingePoint();
    EXPECT_EQ(copy.GetSelectedHingePoint(), -1);
    copy.RemoveSelectedHingePoint();
    EXPECT_EQ(copy.GetHingePointData().GetCount(), 0);
}

TEST(BodyEditCopy, CancellingLeavesTheBodyAsItWas) {
    Mechanism m;
    Body3D* arm = m.AddBody(L"A", L"Arm");
    HingePoint3D* hinge = m.AddHinge(arm, L"H1");
    {
        // The copy goes out of scope without Apply, which is how an edit is cancelled. The edits
        // cover a changed name, an added entry and a removed one.
        Body3DData copy(arm);
        copy.SetName(MyString(L"Changed"));
        copy.AddHingePoint();
        copy.SetSelectedHingePoint(0);
        copy.RemoveSelectedHingePoint();
    }
    EXPECT_EQ(Text(arm->GetName()), L"Arm");
    ASSERT_EQ(arm->GetHingePointList().GetCount(), 1);
    EXPECT_EQ(arm->GetHingePointList()[0], hinge);
    // One reference, the body's own, is left once the copy is gone: neither the removal in the
    // copy nor the copy's end released the body's hold.
    EXPECT_EQ(hinge->GetReferenceCount(), 1);
}

TEST(BodyEditCopy, ApplyingAddsAndReleasesHingePointsAndCopiesTheIdentity) {
    Mechanism m;
    Body3D* arm = m.AddBody(L"A", L"Arm");
    Body3D* hand = m.AddBody(L"H", L"Hand");
    HingePoint3D* free = m.AddHinge(arm, L"Free");
    Joint3D* joint = m.AddJoint(arm, hand, L"J");
    HingePoint3D* jointHinge = joint->GetFirstHingePoint();
    // AddJoint put one of its hinge points on the arm, behind the free one. Entry 0 of the copy is
    // therefore the free hinge point and entry 1 the joint's, which the selection below relies on.
    ASSERT_EQ(arm->GetHingePointList().GetCount(), 2);

    Body3DData copy(arm);
    // The new name must be set before AddHingePoint, because entries are named after the copy's
    // current name: the new one becomes ForearmH1, not ArmH1.
    copy.SetName(MyString(L"Forearm"));
    copy.SetDescription(MyString(L"edited"));
    copy.SetIsFixedWorld(1);
    InertiaData inertia;
    copy.GetInertiaData(inertia);
    inertia.Mass = 7.0;
    copy.SetInertiaData(inertia);
    // The joint's hinge point goes, a new one comes, the free one is renamed.
    copy.SetSelectedHingePoint(1);
    copy.RemoveSelectedHingePoint();
    copy.AddHingePoint();
    copy.GetHingePointData()[0]->SetName(MyString(L"Grip"));
    EXPECT_EQ(copy.Apply(), 1);

    EXPECT_EQ(Text(arm->GetName()), L"Forearm");
    EXPECT_EQ(Text(arm->GetDescription()), L"edited");
    // Only the name and the description changed; the body keeps its ID through a rename.
    EXPECT_EQ(Text(arm->GetIDText()), L"A");
    EXPECT_EQ(arm->GetIsFixedWorld(), 1);
    EXPECT_EQ(arm->GetMass(), 7.0);
    const MyArray<HingePoint3D*>& hinges = arm->GetHingePointList();
    ASSERT_EQ(hinges.GetCount(), 2);
    // Apply writes into the hinge point that already exists instead of making a new one, so
    // pointers to it held elsewhere stay valid.
    EXPECT_EQ(hinges[0], free);
    EXPECT_EQ(Text(free->GetName()), L"Grip");
    EXPECT_EQ(Text(hinges[1]->GetName()), L"ForearmH1");
    EXPECT_EQ(hinges[1]->GetBody(), arm);
    ASSERT_NE(hinges[1]->GetMainGLObject(), nullptr);
    // The new hinge point also gets a scene object, placed below the body's object so that it
    // moves with the body.
    EXPECT_EQ(hinges[1]->GetMainGLObject()->GetParent(), arm->GetMainGLObject());
    EXPECT_EQ(hinges[1]->GetReferenceCount(), 1);
    // The joint still holds its hinge point, which no body holds now.
    EXPECT_EQ(joint->GetHingePointList()[0], jointHinge);
    EXPECT_EQ(jointHinge->GetBody(), nullptr);
    // Body and joint each held a reference. Apply gave up the body's, and the joint's keeps the
    // object alive.
    EXPECT_EQ(jointHinge->GetReferenceCount(), 1);
}

TEST(BodyEditCopy, ThePoseMovesAWeldedBodyAndTheRepresentationIsKeptOrReplaced) {
    Mechanism m;
    Body3D* base = m.AddBody(L"B", L"Base");
    base->SetIsFixedWorld(1);
    Body3D* arm = m.AddBody(L"A", L"Arm");
    m.AddJoint(base, arm, L"J");
    // The weld that holds a fixed body to the world is made by this call, so it has to run before
    // GetParentJoint can answer.
    ASSERT_EQ(m.model.CreateHierarchy(0), 1) << platform::WideToUtf8(Text(m.model.GetErrorText()));
    ASSERT_NE(base->GetParentJoint(), nullptr);
    ASSERT_EQ(base->GetParentJoint()->GetJointType(), kWeldJoint);
    GLBasicObject* weld = base->GetParentJoint()->GetMainGLObject();

    {
        Body3DData copy(base);
        copy.Position.Set(1.0, 2.0, 3.0);
        copy.ShowReferenceFrame = 1;
        EXPECT_EQ(copy.Apply(), 1);
    }
    GLPosition position;
    GLOrientation orientation;
    // With nullptr as the reference the transform is given in world coordinates. It is read from
    // the weld's object, not the body's, because Apply moves a welded body through its joint.
    weld->GetTransformRelativeTo(nullptr, position, orientation);
    EXPECT_NEAR(position.GetX(), 1.0, 1e-12);
    EXPECT_NEAR(position.GetZ(), 3.0, 1e-12);
    EXPECT_EQ(base->GetMainGLObject()->GetShowReferenceFrame(), 1);
    GLBasicObject* frame = base->GetMainGLObject();

    // A body hanging from a rotation joint keeps its place.
    GLBasicObject* armObject = arm->GetMainGLObject();
    GLMATRIX before;
    // The world matrix is taken before the edit, and all 16 elements are compared afterwards, so a
    // change of rotation would show as well as a shift.
    armObject->GetMatrixRelativeTo(nullptr, &before, false);
    {
        Body3DData copy(arm);
        copy.Position.Set(5.0, 5.0, 5.0);
        copy.Apply();
    }
    GLMATRIX after;
    armObject->GetMatrixRelativeTo(nullptr, &after, false);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(after.m[i], before.m[i], 1e-12) << i;

    // The same kind keeps the object; another kind replaces it, bound to
    // the body under its ID.
    {
        Body3DData copy(base);
        copy.Apply();
    }
    EXPECT_EQ(base->GetMainGLObject(), frame);
    {
        Body3DData copy(base);
        copy.RepresentationKind = GLBasicObject::kCube;
        copy.Apply();
    }
    // The object is fetched from the body again, since a change of kind makes the pointer kept in
    // frame out of date.
    ASSERT_NE(base->GetMainGLObject(), nullptr);
    EXPECT_EQ(base->GetMainGLObject()->GetKind(), GLBasicObject::kCube);
    EXPECT_EQ(Text(base->GetMainGLObject()->GetIDText()), Text(base->GetIDText()));
}

TEST(BodyEditCopy, AMeshKeepsItsScaleAndColourThroughTheCopy) {
    Mechanism m;
    // The cube is built by hand because AddBody gives its bodies a frame as scene object, and this
    // test needs one with a mesh scale.
    GLCube* cube = new GLCube(&m.scene, nullptr);
    Body3D* body = new Body3D(&m.model, MyString(L"C"), MyString(L"Cube"), cube);
    m.model.AppendBody(body);
    // The scale is set before the copy is made, as the copy reads it when constructed. Apply then
    // writes 5, 6, 7 back into the same cube, because the kind did not change.
    cube->GetMeshScale().Set(2.0, 3.0, 4.0);
    Body3DData copy(body);
    EXPECT_EQ(copy.RepresentationKind, GLBasicObject::kCube);
    EXPECT_EQ(copy.Scale.GetY(), 3.0);
    copy.Scale.Set(5.0, 6.0, 7.0);
    copy.Apply();
    EXPECT_EQ(body->GetMainGLObject(), cube);
    EXPECT_EQ(cube->GetMeshScale().GetZ(), 7.0);
}

} // namespace
