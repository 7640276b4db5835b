// Kinematic pairs: what a pair connects, swapping, disconnection, IDs,
// names and collections, and the pair's walk step.
#include "multibody/KinematicPair3D.h"

#include <gtest/gtest.h>

#include <string>

#include "ModelTestScene.h"
#include "multibody/Damper3D.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"

using model_test::Mechanism;
using model_test::Text;

namespace {

// A damper between hinge points of which the first `attached` are on
// bodies of their own.
struct PairCase {
    int hingePoints;
    // Between 0 and hingePoints. The remaining hinge points belong to the pair but stand on no
    // body.
    int attached;
    bool connected;
};

// The number of attached hinge points decides, not the length of the list: {3, 2} is connected
// although the pair lists three, while {3, 3} is not, because two ends can't be picked from three.
TEST(PairConnection, ExactlyTwoAttachedHingePoints) {
    const PairCase cases[] = {
        {0, 0, false}, {1, 1, false}, {2, 1, false}, {2, 2, true}, {3, 2, true}, {3, 3, false},
    };
    for (const PairCase& c : cases) {
        // A failure reports the case as two digits: 2 hinge points with 1 attached shows as 21.
        SCOPED_TRACE(c.hingePoints * 10 + c.attached);
        Mechanism m;
        Damper3D* pair = new Damper3D(&m.model);
        m.model.AppendKinematicPair(pair);
        HingePoint3D* hinges[3] = {};
        for (int i = 0; i < c.hingePoints; ++i) {
            if (i < c.attached) {
                MyString id;
                id.Format(L"B%d", i);
                hinges[i] = m.AddHinge(m.AddBody(id.GetString(), id.GetString()), L"H");
            } else {
                hinges[i] = new HingePoint3D(&m.model, pair, nullptr);
            }
            pair->AppendHingePoint(hinges[i]);
        }
        // Both outputs start as a non-null value that is no object, so the null checks below prove
        // that a failed call writes its arguments rather than leaving them alone. The test only
        // compares the value.
        HingePoint3D* first = reinterpret_cast<HingePoint3D*>(1);
        HingePoint3D* second = first;
        EXPECT_EQ(pair->GetConnectedHingePoints(first, second), c.connected);
        EXPECT_EQ(first, c.connected ? hinges[0] : nullptr);
        EXPECT_EQ(second, c.connected ? hinges[1] : nullptr);
        EXPECT_EQ(pair->HasAttachedHingePoint(), c.attached > 0);
        MyArray<Body3D*> bodies;
        pair->GetConnectedBodies(bodies);
        // Bodies are collected whether or not the pair is connected: {1, 1} gives one and {3, 3}
        // gives three.
        EXPECT_EQ(bodies.GetCount(), c.attached);

        // Swapping exchanges the two connected ends only.
        pair->SwapHingePoints();
        const MyArray<HingePoint3D*>& list = pair->GetHingePointList();
        for (int i = 0; i < c.hingePoints; ++i) {
            // For {3, 2} the order after the swap is 1, 0, 2. For {3, 3} nothing is connected, so
            // it stays 0, 1, 2.
            const int from = c.connected && i < 2 ? 1 - i : i;
            EXPECT_EQ(list[i], hinges[from]) << i;
        }
        // The same answer is expected in every case, even without a hinge point, so this call
        // can't stand in for GetConnectedHingePoints.
        EXPECT_EQ(pair->IsConnected(0), 1);
    }
}

TEST(PairConnection, DisconnectingKeepsTheHingePointsInThePair) {
    Mechanism m;
    Body3D* a = m.AddBody(L"A", L"A");
    Body3D* b = m.AddBody(L"B", L"B");
    Joint3D* joint = m.AddJoint(a, b, L"J");
    HingePoint3D* first = joint->GetHingePointList()[0];
    HingePoint3D* second = joint->GetHingePointList()[1];
    // Stands on body a but is not in the joint's list. The call returns 0 for it and for the
    // joint's own first hinge point alike, so only the body pointer shows whether anything was
    // detached.
    HingePoint3D stranger(&m.model, a, nullptr);
    EXPECT_EQ(joint->DisconnectHingePoint(&stranger), 0);
    EXPECT_EQ(stranger.GetBody(), a);
    // Locked beforehand so that the lock check below shows the disconnection releasing it, not a
    // lock that was never set.
    first->GetMainGLObject()->LockAll();
    EXPECT_EQ(joint->DisconnectHingePoint(first), 0);
    EXPECT_EQ(first->GetBody(), nullptr);
    EXPECT_EQ(a->HasHingePoint(first), 0);
    EXPECT_EQ(first->GetMainGLObject()->GetLock(3), 0);
    EXPECT_EQ(joint->GetHingePointList().GetCount(), 2);
    // Null means all hinge points of the pair. The first is already off its body, so here only the
    // second is still to be detached.
    EXPECT_EQ(joint->DisconnectHingePoint(nullptr), 1);
    EXPECT_EQ(second->GetBody(), nullptr);
    EXPECT_FALSE(joint->HasAttachedHingePoint());
    // Leaving the body must not use up the last reference, since the pair still lists the hinge
    // point.
    EXPECT_EQ(second->GetReferenceCount(), 1);
}

TEST(PairIdentity, HingePointIDsNamesAndKinds) {
    Mechanism m;
    Body3D* a = m.AddBody(L"A", L"Arm");
    Body3D* b = m.AddBody(L"B", L"Base");
    Joint3D* joint = m.AddJoint(a, b, L"J");
    joint->SetName(MyString(L"Joint1"));
    // The text is a prefix: each hinge point's ID becomes prefix, backslash, "Hinge" and its
    // position counted from 0, and its scene object takes the same ID.
    joint->SetHingePointIDs(MyString(L"J"));
    EXPECT_EQ(Text(joint->GetHingePointList()[0]->GetIDText()), L"J\\Hinge0");
    EXPECT_EQ(Text(joint->GetHingePointList()[1]->GetMainGLObject()->GetIDText()), L"J\\Hinge1");
    // An empty prefix clears the IDs instead of leaving a bare "\Hinge1".
    joint->SetHingePointIDs(MyString(L""));
    EXPECT_EQ(Text(joint->GetHingePointList()[1]->GetIDText()), L"");

    MyArray<MyString*> names;
    joint->CollectNames(names);
    ASSERT_EQ(names.GetCount(), 3);
    EXPECT_EQ(Text(*names[0]), L"Joint1");
    EXPECT_EQ(Text(*names[1]), L"Joint1\\H1");
    EXPECT_EQ(Text(*names[2]), L"Joint1\\H2");
    // Emptied so that the first registration below meets no names and succeeds.
    names.DeleteAll();
    // Registering twice finds the pair's own names in use.
    EXPECT_EQ(joint->CheckAndRegisterName(names, MyString(L""), MyString(L"")), 1);
    EXPECT_EQ(names.GetCount(), 3);
    EXPECT_EQ(joint->CheckAndRegisterName(names, MyString(L""), MyString(L"")), 0);
    names.DeleteAll();

    EXPECT_EQ(KinematicPair3D::PairKindOf(kJointElement), 0);
    EXPECT_EQ(KinematicPair3D::PairKindOf(kSpringElement), 1);
    EXPECT_EQ(KinematicPair3D::PairKindOf(kDamperElement), 2);
    EXPECT_EQ(KinematicPair3D::PairKindOf(kFlexibleBeamElement), 3);
    // The pair kind follows the element kind given to the constructor, not the C++ class: a
    // Joint3D made as a spring reports 1.
    EXPECT_EQ(Joint3D(&m.model, kSpringElement).GetPairKind(), 1);
    EXPECT_EQ(FlexibleBeam3D(&m.model).GetKind(), kFlexibleBeamElement);
}

TEST(PairCollections, ThePairAndAllItsHingePoints) {
    Mechanism m;
    Body3D* a = m.AddBody(L"A", L"A");
    Body3D* b = m.AddBody(L"B", L"B");
    Joint3D* joint = m.AddJoint(a, b, L"J");
    GLObjectList own, related;
    joint->CollectGLObjects(own, related);
    ASSERT_EQ(own.GetCount(), 1);
    EXPECT_EQ(own[0], joint->GetMainGLObject());
    // Each hinge point adds its own, its pair's and the other ends' objects,
    // each once.
    ASSERT_EQ(related.GetCount(), 3);
    EXPECT_EQ(related[0], joint->GetHingePointList()[0]->GetMainGLObject());
    EXPECT_EQ(related[1], joint->GetMainGLObject());
    EXPECT_EQ(related[2], joint->GetHingePointList()[1]->GetMainGLObject());
    MyArray<Primitive3DObject*> parts;
    joint->CollectParts(parts);
    ASSERT_EQ(parts.GetCount(), 3);
    // The pair comes first and its hinge points follow in list order.
    EXPECT_EQ(parts[0], joint);
    EXPECT_EQ(parts[2], joint->GetHingePointList()[1]);
    // The search covers the pair and its hinge points but stops there: a body that a hinge point
    // stands on is not found.
    EXPECT_EQ(joint->FindElement(parts[1]), parts[1]);
    EXPECT_EQ(joint->FindElement(a), nullptr);

    // The pair's objects go, and those of its hinge points with them.
    joint->DeleteAllGLObjects();
    EXPECT_EQ(joint->GetMainGLObject(), nullptr);
    EXPECT_EQ(joint->GetHingePointList()[0]->GetMainGLObject(), nullptr);
    EXPECT_EQ(m.model.FindSceneObject(MyString(L"J")), nullptr);
    EXPECT_NE(m.model.FindSceneObject(MyString(L"A")), nullptr);
}

TEST(PairWalk, AFailedBranchPutsItsHingePointBack) {
    Mechanism m;
    Body3D* a = m.AddBody(L"A", L"A");
    // The null last argument leaves this body without a scene object, which is what makes the walk
    // fail behind the joint.
    Body3D* b = new Body3D(&m.model, MyString(L"B"), MyString(L"B"), nullptr);
    m.model.AppendBody(b);
    m.model.SetReferenceBody(a);
    HingePoint3D* onB = new HingePoint3D(&m.model, MyString(L"B\\H2"), MyString(L"H2"), b, m.Frame(L"B\\H2"));
    Joint3D* joint = new Joint3D(&m.model, MyString(L"J"), MyString(L"J"), m.AddHinge(a, L"H1"), onB, m.Frame(L"J"));
    m.model.AppendKinematicPair(joint);
    // The body behind the joint has no scene object: the walk fails there.
    EXPECT_EQ(m.Walk(), 0);
    // The hinge point behind the joint returns to the root, while the joint stays under the hinge
    // point it was reached from: only the failed far side is undone.
    EXPECT_EQ(onB->GetMainGLParent(), m.Root());
    EXPECT_EQ(joint->GetMainGLParent(), joint->GetHingePointList()[0]->GetMainGLObject());
}

} // namespace
