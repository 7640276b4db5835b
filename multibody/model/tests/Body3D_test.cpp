// Bodies: hinge points carried and released, scene relations, names, the
// body's step of the hierarchy walk and its XML element.
#include "multibody/Body3D.h"

#include <gtest/gtest.h>

#include <string>

#include "ModelTestScene.h"
#include "multibody/Damper3D.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "platform/text.h"

using model_test::Locks;
using model_test::Mechanism;
using model_test::Text;

namespace {

// Joins the names with commas and also empties the list. The strings are held by pointer and are
// the caller's to delete; RemoveAll then drops the dead pointers, so the same list can be filled
// again.
std::wstring Names(MyArray<MyString*>& names) {
    std::wstring text;
    for (int i = 0; i < names.GetCount(); ++i) {
        text += (i ? L"," : L"") + Text(*names[i]);
        delete names[i];
    }
    names.RemoveAll();
    return text;
}

TEST(BodyHingePoints, CarriedAndReleased) {
    Mechanism m;
    Body3D* arm = m.AddBody(L"Body1", L"Arm");
    Body3D* base = m.AddBody(L"Body2", L"Base");
    Joint3D* joint = m.AddJoint(base, arm, L"KP1");
    HingePoint3D* free = m.AddHinge(arm, L"Free");
    // AddJoint takes the base first and the arm second, so the arm carries the joint's second
    // hinge point.
    HingePoint3D* held = joint->GetSecondHingePoint();
    ASSERT_EQ(held->GetBody(), arm);
    EXPECT_EQ(arm->AddHingePoint(nullptr), 0);
    // A hinge point already on the body is refused, as is null, so it cannot be listed or counted
    // twice.
    EXPECT_EQ(arm->AddHingePoint(free), 0);
    EXPECT_EQ(arm->HasHingePoint(free), 1);
    // Two holders, the body and the joint, each count one reference.
    EXPECT_EQ(held->GetReferenceCount(), 2);

    // The pair still holds the hinge point: it survives with no body, and
    // the pair connects nothing from then on.
    EXPECT_EQ(arm->RemoveHingePoint(held), 1);
    EXPECT_EQ(arm->RemoveHingePoint(held), 0);
    EXPECT_EQ(held->GetBody(), nullptr);
    EXPECT_EQ(held->GetReferenceCount(), 1);
    EXPECT_EQ(held->GetKinematicPair(), joint);
    // The getter answers null for a hinge point that is on no body, although the joint's list
    // still holds it. Code that needs a detached hinge point has to go through GetHingePointList.
    EXPECT_EQ(joint->GetSecondHingePoint(), nullptr);
    EXPECT_TRUE(joint->HasAttachedHingePoint());

    // Deleting the base leaves the joint's other hinge point alive too.
    HingePoint3D* first = joint->GetHingePointList()[0];
    // The body leaves the model's list before it is deleted; otherwise the list would keep a
    // pointer to a dead body.
    m.model.Bodies.RemoveAt(m.model.Bodies.Find(base));
    delete base;
    EXPECT_EQ(first->GetBody(), nullptr);
    EXPECT_EQ(first->GetReferenceCount(), 1);
    EXPECT_FALSE(joint->HasAttachedHingePoint());
    EXPECT_EQ(joint->GetHingePointList().GetCount(), 2);
}

TEST(BodyHingePoints, LookupIDsAndOutputs) {
    Mechanism m;
    Body3D* body = m.AddBody(L"Body4", L"Arm");
    HingePoint3D* a = m.AddHinge(body, L"A");
    HingePoint3D* b = m.AddHinge(body, L"B");
    b->SetOutputAbsHMatrix(1);
    // The lookup goes by the whole ID, body part included, and is case-sensitive: the same ID in
    // lower case finds nothing.
    EXPECT_EQ(body->FindHingePoint(MyString(L"Body4\\B")), b);
    EXPECT_EQ(body->FindHingePoint(MyString(L"body4\\b")), nullptr);
    EXPECT_EQ(body->FindHingePoint(MyString(L"")), nullptr);

    MyArray<HingePoint3D*> outputs;
    body->GetOutputHingePoints(outputs);
    ASSERT_EQ(outputs.GetCount(), 1);
    EXPECT_EQ(outputs[0], b);

    body->SetHingePointIDs(MyString(L"Body4"));
    // The new IDs count from 0 in list order and replace the names A and B in the ID. The scene
    // object of each hinge point is given the same ID.
    EXPECT_EQ(Text(a->GetIDText()), L"Body4\\Hinge0");
    EXPECT_EQ(Text(b->GetMainGLObject()->GetIDText()), L"Body4\\Hinge1");
    body->SetHingePointIDs(MyString(L""));
    EXPECT_EQ(Text(a->GetIDText()), L"");
    EXPECT_EQ(Text(b->GetMainGLObject()->GetIDText()), L"");
}

TEST(BodyNames, FreeHingePointsOnlyAndAnEmptyPrefixForTheHingePoints) {
    Mechanism m;
    Body3D* arm = m.AddBody(L"Body1", L"Arm");
    Body3D* base = m.AddBody(L"Body2", L"Base");
    m.AddHinge(arm, L"Tip");
    m.AddJoint(base, arm, L"Joint1");
    MyArray<MyString*> names;
    arm->CollectNames(names);
    // The joint's hinge point on the arm is left out, because only free hinge points are named
    // through their body.
    EXPECT_EQ(Names(names), L"Arm,Arm\\Tip");

    EXPECT_EQ(arm->CheckAndRegisterName(names, MyString(L"X\\"), MyString(L"")), 1);
    EXPECT_EQ(Names(names), L"X\\Arm,Arm\\Tip,Joint1\\H2");
    // A candidate equal to a hinge point's qualified name is refused.
    EXPECT_EQ(arm->CheckAndRegisterName(names, MyString(L""), MyString(L"Arm\\Tip")), 0);
    EXPECT_EQ(arm->CheckAndRegisterName(names, MyString(L""), MyString(L"Other")), 1);
}

TEST(BodyCollections, OwnObjectsAndPartsWithoutPairs) {
    Mechanism m;
    Body3D* arm = m.AddBody(L"Body1", L"Arm");
    Body3D* base = m.AddBody(L"Body2", L"Base");
    HingePoint3D* tip = m.AddHinge(arm, L"Tip");
    Joint3D* joint = m.AddJoint(base, arm, L"Joint1");
    GLObjectList own, related;
    arm->CollectGLObjects(own, related);
    ASSERT_EQ(own.GetCount(), 1);
    EXPECT_EQ(own[0], arm->GetMainGLObject());
    // The related objects are those of all hinge points on the body in list order, the joint's
    // included, while CollectParts below leaves the joint's out.
    ASSERT_EQ(related.GetCount(), 2);
    EXPECT_EQ(related[0], tip->GetMainGLObject());
    EXPECT_EQ(related[1], joint->GetSecondHingePoint()->GetMainGLObject());
    MyArray<Primitive3DObject*> parts;
    arm->CollectParts(parts);
    ASSERT_EQ(parts.GetCount(), 2);
    EXPECT_EQ(parts[0], arm);
    EXPECT_EQ(parts[1], tip);
}

// A reference body A with a tree below it:
//   A -J1- B -J3- D
//   A -J2- C
// Bodies are numbered depth first in the order of the hinge-point lists.
struct TreeModel : Mechanism {
    // The order of the AddJoint calls fixes the numbering: J1 comes before J2 in A's list, so the
    // whole branch through B is walked before C.
    TreeModel() {
        a = AddBody(L"A", L"A");
        b = AddBody(L"B", L"B");
        c = AddBody(L"C", L"C");
        d = AddBody(L"D", L"D");
        j1 = AddJoint(a, b, L"J1", kFreeRotationJoint);
        j2 = AddJoint(a, c, L"J2", kPureTranslationJoint);
        j3 = AddJoint(b, d, L"J3", kFreeMovingJoint);
        model.SetReferenceBody(a);
    }
    Body3D *a, *b, *c, *d;
    Joint3D *j1, *j2, *j3;
};

TEST(BodyWalk, ATreeIsNumberedDepthFirst) {
    TreeModel t;
    ASSERT_EQ(t.Walk(), 1);
    EXPECT_EQ(t.a->GetBodyIndex(), 0);
    EXPECT_EQ(t.b->GetBodyIndex(), 1);
    // D is reached through B before the walk returns to A and takes J2, so it is numbered ahead of
    // C.
    EXPECT_EQ(t.d->GetBodyIndex(), 2);
    EXPECT_EQ(t.c->GetBodyIndex(), 3);
    EXPECT_EQ(t.bodies, 4);
    // Coordinates: J1 3, J3 6, J2 1, numbered as the walk passes them.
    EXPECT_EQ(t.states, 10);
    // A joint's index is the number of coordinates passed before it: J1 takes 0 to 2, J3 takes 3
    // to 8 and J2 takes 9.
    EXPECT_EQ(t.j1->GetStateIndex(), 0);
    EXPECT_EQ(t.j3->GetStateIndex(), 3);
    EXPECT_EQ(t.j2->GetStateIndex(), 9);
    // A body's offset is the coordinate count just after the joint it hangs from: B 3, D 3 + 6 =
    // 9, C 9 + 1 = 10. C's offset includes D's coordinates although D is not among its ancestors.
    EXPECT_EQ(t.a->GetStateOffset(), 0);
    EXPECT_EQ(t.b->GetStateOffset(), 3);
    EXPECT_EQ(t.d->GetStateOffset(), 9);
    EXPECT_EQ(t.c->GetStateOffset(), 10);
    // The paths are back to the start body alone.
    ASSERT_EQ(t.bodyPath.GetCount(), 1);
    EXPECT_EQ(t.bodyPath[0], t.a);
    EXPECT_EQ(t.jointPath.GetCount(), 0);

    // The scene follows the tree: body, hinge point, joint, hinge point, body.
    HingePoint3D* dHinge = t.j3->GetSecondHingePoint();
    EXPECT_EQ(t.d->GetMainGLParent(), dHinge->GetMainGLObject());
    EXPECT_EQ(dHinge->GetMainGLParent(), t.j3->GetMainGLObject());
    EXPECT_EQ(t.j3->GetMainGLParent(), t.j3->GetFirstHingePoint()->GetMainGLObject());
    EXPECT_EQ(t.j3->GetFirstHingePoint()->GetMainGLParent(), t.b->GetMainGLObject());
    EXPECT_EQ(t.a->GetMainGLParent(), t.Root());
    EXPECT_EQ(t.d->GetAttachedElement(), dHinge);
    EXPECT_EQ(t.d->GetParentJoint(), t.j3);
    EXPECT_EQ(t.a->GetParentJoint(), nullptr);
    // This asks about the joint the body hangs from: D hangs from J3, a free moving joint, and B
    // from the free rotation joint J1.
    EXPECT_EQ(t.d->IsFreeMoving(), 1);
    EXPECT_EQ(t.b->IsFreeMoving(), 0);
    // Every body but the reference body is fully locked.
    EXPECT_EQ(Locks(t.b->GetMainGLObject()), "111111");
    EXPECT_EQ(Locks(t.a->GetMainGLObject()), "000000");
    EXPECT_EQ(t.a->HasNoChildJoint(), 0);
    EXPECT_EQ(t.b->HasNoChildJoint(), 0);
    EXPECT_EQ(t.d->HasNoChildJoint(), 1);
}

TEST(BodyWalk, ASecondVisitAnswersTwoWithTheBodyLastOnThePath) {
    TreeModel t;
    // D back to A closes the loop A-B-D-A.
    Joint3D* loop = t.AddJoint(t.d, t.a, L"J4");
    // On a loop the paths are left as they stood, so that the caller can find it: the repeated
    // body is both first and last. There is one joint fewer than bodies, and joint i leads from
    // body i to body i + 1.
    ASSERT_EQ(t.Walk(), 2);
    ASSERT_EQ(t.bodyPath.GetCount(), 4);
    EXPECT_EQ(t.bodyPath[0], t.a);
    EXPECT_EQ(t.bodyPath[1], t.b);
    EXPECT_EQ(t.bodyPath[2], t.d);
    EXPECT_EQ(t.bodyPath[3], t.a);
    ASSERT_EQ(t.jointPath.GetCount(), 3);
    EXPECT_EQ(t.jointPath[0], t.j1);
    EXPECT_EQ(t.jointPath[1], t.j3);
    EXPECT_EQ(t.jointPath[2], loop);

    // Cut as a constraint, the loop joint sits on its second hinge point
    // and the walk goes through.
    loop->MakeConstraintJoint(0);
    loop->SetLoopClosing(1);
    ASSERT_EQ(t.Walk(), 1);
    // A constraint brings no coordinates, so it has no state index. The bodies keep the numbers of
    // the plain tree, and D still counts as having no child joint.
    EXPECT_EQ(loop->GetStateIndex(), -1);
    EXPECT_EQ(loop->GetMainGLParent(), loop->GetSecondHingePoint()->GetMainGLObject());
    EXPECT_EQ(t.c->GetBodyIndex(), 3);
    EXPECT_EQ(t.d->HasNoChildJoint(), 1);
}

TEST(BodyWalk, DampersAndFlexibleBeamsAreDeadEnds) {
    for (int kind : {kDamperElement, kFlexibleBeamElement}) {
        SCOPED_TRACE(kind);
        TreeModel t;
        // E can be reached only through the damper or beam, so its index of -1 and the count of 4
        // bodies show that the walk stopped there.
        Body3D* far = t.AddBody(L"E", L"E");
        KinematicPair3D* pair = kind == kDamperElement ? static_cast<KinematicPair3D*>(new Damper3D(&t.model))
                                                        : new FlexibleBeam3D(&t.model);
        t.Connect(pair, t.c, far, L"P");
        EXPECT_EQ(pair->GetKind(), kind);
        EXPECT_EQ(pair->GetPairKind(), kind == kDamperElement ? 2 : 3);
        HingePoint3D* farHinge = pair->GetHingePointList()[1];
        // The parent is noted before the walk, which must leave the far hinge point where it is.
        // The pair's own object goes below the scene root, not below a hinge point as a joint's
        // does.
        GLBasicObject* farParent = farHinge->GetMainGLParent();
        ASSERT_EQ(t.Walk(), 1);
        EXPECT_EQ(far->GetBodyIndex(), -1);
        EXPECT_EQ(t.bodies, 4);
        EXPECT_EQ(farHinge->GetMainGLParent(), farParent);
        EXPECT_EQ(pair->GetMainGLParent(), t.Root());
        EXPECT_EQ(pair->GenerateEquations(nullptr), 0);
        EXPECT_EQ(pair->GetAttachedElement(), nullptr);
        EXPECT_EQ(pair->PlaceJointObject(), 0);
        // A body hanging from one has an attached hinge point but no
        // parent joint.
        far->GetMainGLObject()->MoveToParent(farHinge->GetMainGLObject());
        EXPECT_EQ(far->GetAttachedElement(), farHinge);
        EXPECT_EQ(far->GetParentJoint(), nullptr);
    }
}

TEST(BodyWalk, MissingSceneObjectsFail) {
    Mechanism m;
    Body3D* lone = new Body3D(&m.model, MyString(L"B"), MyString(L"B"), nullptr);
    m.model.AppendBody(lone);
    EXPECT_EQ(m.Walk(lone), 0);
    // A body without a scene object is accepted as reference body; only the walk reports the
    // failure.
    EXPECT_EQ(m.model.SetReferenceBody(lone), 1);
    EXPECT_EQ(m.Walk(), 0);

    Body3D* body = m.AddBody(L"C", L"C");
    // The body itself is complete here. One hinge point without a scene object is enough to fail
    // the walk.
    HingePoint3D* bare = new HingePoint3D(&m.model, body, nullptr);
    body->AddHingePoint(bare);
    EXPECT_EQ(m.Walk(body), 0);
}

TEST(BodyStartPose, FixedPoseOrTheWeldsPlaceInTheWorld) {
    Mechanism m;
    Body3D* world = m.AddBody(L"World", L"World");
    Body3D* body = m.AddBody(L"B", L"B");
    m.model.SetReferenceBody(world);
    GLPosition position;
    GLOrientation orientation;
    // Values other than zero are put in first, to show that GetStartPose overwrites them even for
    // a body with no joint.
    position.Set(1.0, 2.0, 3.0);
    body->GetStartPose(position, orientation);
    EXPECT_EQ(position.GetX(), 0.0);
    EXPECT_EQ(position.GetZ(), 0.0);

    Joint3D* weld = m.AddJoint(world, body, L"W", kWeldJoint);
    GLPosition offset;
    offset.Set(0.5, 0.0, 0.0);
    weld->GetFirstHingePoint()->SetPosition(offset);
    // The walk hangs the weld's object below the first hinge point's object. The place set on the
    // weld then adds to the hinge point's offset: 0.5 along x from the hinge point and 2.0 along z
    // from the weld.
    ASSERT_EQ(m.Walk(), 1);
    weld->GetMainGLObject()->GetPosition().Set(0.0, 0.0, 2.0);
    body->GetStartPose(position, orientation);
    EXPECT_DOUBLE_EQ(position.GetX(), 0.5);
    EXPECT_DOUBLE_EQ(position.GetY(), 0.0);
    EXPECT_DOUBLE_EQ(position.GetZ(), 2.0);
    EXPECT_EQ(Locks(weld->GetMainGLObject()), "111111");
}

TEST(BodyReferenceBody, OnlyABodyOfTheModel) {
    Mechanism m;
    Body3D* body = m.AddBody(L"B", L"B");
    // Constructed for this model but never appended to its body list, which is what
    // SetReferenceBody checks.
    Body3D stranger(&m.model);
    EXPECT_EQ(m.model.SetReferenceBody(body), 1);
    EXPECT_EQ(body->IsReferenceBody(), 1);
    EXPECT_EQ(m.model.SetReferenceBody(&stranger), 0);
    EXPECT_EQ(Text(m.model.GetErrorText()), L"Given Body not found to set as reference body");
    // The refused call leaves the earlier reference body in place. Passing null is allowed and
    // clears it.
    EXPECT_EQ(m.model.GetReferenceBody(), body);
    EXPECT_EQ(m.model.SetReferenceBody(nullptr), 1);
    EXPECT_EQ(body->IsReferenceBody(), 0);
    EXPECT_EQ(stranger.IsReferenceBody(), 0);
}

} // namespace
