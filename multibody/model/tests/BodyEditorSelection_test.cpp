// Element management: joints and springs added between bodies, the
// elements the selection names, their removal (automatically added ones
// included), the current element and the selection of every element.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestScene.h"
#include "multibody/BodyEditor.h"
#include "multibody/Port3D.h"
#include "multibody/Spring3D.h"
#include "scene/GLCube.h"

using model_test::Mechanism;
using model_test::Text;

namespace {

// Takes the pose captured before a change and checks that the object still has it in the world.
// The nullptr reference asks for the world pose, so a new parent with a matching new local pose
// passes.
void ExpectSameWorldPose(GLBasicObject* object, const GLMATRIX& before) {
    GLMATRIX after;
    object->GetMatrixRelativeTo(nullptr, &after, false);
    // All 16 entries are compared, turn and place alike. The tolerance allows for rounding, since
    // a re-hung object's world pose is computed through a longer chain of parents.
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(after.m[k], before.m[k], 1e-12) << k;
}

// Two bodies placed and turned in the world.
struct PlacedBodies : Mechanism {
    // Both bodies are moved and turned by different amounts, so that a pose given in the wrong
    // body's frame, or in the world's, gives different numbers. The angles are written through a
    // returned reference, so ComputeMatrix has to follow each change to bring the matrix in line
    // with them.
    PlacedBodies() {
        base = AddBody(L"Base", L"Base");
        arm = AddBody(L"Arm", L"Arm");
        base->GetMainGLObject()->GetPosition().Set(0.5, 0.0, -1.0);
        base->GetMainGLObject()->GetOrientation().GetAngles().Set(0.0, 0.3, 0.0);
        base->GetMainGLObject()->GetOrientation().ComputeMatrix();
        arm->GetMainGLObject()->GetPosition().Set(1.0, 2.0, 3.0);
        arm->GetMainGLObject()->GetOrientation().GetAngles().Set(0.2, -0.4, 0.9);
        arm->GetMainGLObject()->GetOrientation().ComputeMatrix();
    }
    Body3D* base;
    Body3D* arm;
};

// Checks the full result of one join: the name and ID, the list entry, the two hinge points and
// the new parents of the frames.
TEST(ModelAddJoint, TheSecondBodyKeepsItsWorldPose) {
    PlacedBodies m;
    GLMATRIX before;
    // The pose has to be taken before the join, because AddJointBetween hangs the arm below the
    // joint's frames and its former parent is then gone.
    m.arm->GetMainGLObject()->GetMatrixRelativeTo(nullptr, &before, false);
    Joint3D* joint = m.model.AddJointBetween(m.base, m.arm, kFreeRotationJoint);
    ASSERT_NE(joint, nullptr);
    // The name is the second body's name plus a word for the joint type, here "Arm" and "Ball".
    // The ID is the same text.
    EXPECT_EQ(Text(joint->GetName()), L"ArmBall");
    EXPECT_EQ(Text(joint->GetIDText()), L"ArmBall");
    EXPECT_EQ(joint->GetJointType(), kFreeRotationJoint);
    ASSERT_EQ(m.model.KinematicPairs.GetCount(), 1);
    EXPECT_EQ(m.model.KinematicPairs[0], joint);
    ExpectSameWorldPose(m.arm->GetMainGLObject(), before);

    HingePoint3D* h1 = joint->GetFirstHingePoint();
    HingePoint3D* h2 = joint->GetSecondHingePoint();
    ASSERT_NE(h1, nullptr);
    ASSERT_NE(h2, nullptr);
    EXPECT_EQ(Text(h1->GetName()), L"ConnectionPoint1");
    EXPECT_EQ(Text(h2->GetName()), L"ConnectionPoint2");
    // The order of the arguments decides the sides: the first hinge point lies on the first body,
    // the second on the body that is re-hung.
    EXPECT_EQ(h1->GetBody(), m.base);
    EXPECT_EQ(h2->GetBody(), m.arm);
    // The hanging: base < A < C (joint) < B < arm.
    GLBasicObject* a = h1->GetMainGLObject();
    // Together with the first hinge point's frame, these form the chain that the parent checks
    // below walk from the base down to the arm.
    GLBasicObject* b = h2->GetMainGLObject();
    GLBasicObject* c = joint->GetMainGLObject();
    EXPECT_EQ(a->GetParent(), m.base->GetMainGLObject());
    EXPECT_EQ(c->GetParent(), a);
    EXPECT_EQ(b->GetParent(), c);
    EXPECT_EQ(m.arm->GetMainGLParent(), b);
}

// Where the frames meet, by joint type: a free joint's first hinge frame
// stays at the world origin and its values carry the body's pose; every
// other type has all three frames at the body's origin, the first hinge
// point's stored pose is its frame's place on the first body, and the
// joint's values are those of the body's present place. Applying the
// values leaves the body where it is in either case.
TEST(ModelAddJoint, TheFramesMeetWhereTheJointsValuesKeepTheBody) {
    for (int type : {kPureRotationJoint, kPureTranslationJoint, kScrewJoint, kFreeRotationJoint,
                     kFreeTranslationJoint, kFreeMovingJoint, kWeldJoint}) {
        SCOPED_TRACE(type);
        // A new model for each type, since a join changes the arm's parent and the next type must
        // start from the unjoined placement.
        PlacedBodies m;
        GLMATRIX before;
        m.arm->GetMainGLObject()->GetMatrixRelativeTo(nullptr, &before, false);
        Joint3D* joint = m.model.AddJointBetween(m.base, m.arm, type);
        ASSERT_NE(joint, nullptr);
        HingePoint3D* h1 = joint->GetFirstHingePoint();
        GLBasicObject* a = h1->GetMainGLObject();
        // The second hinge frame and the joint's own frame take the arm's old world pose whatever
        // the type; only the first hinge frame depends on it.
        ExpectSameWorldPose(joint->GetSecondHingePoint()->GetMainGLObject(), before);
        ExpectSameWorldPose(joint->GetMainGLObject(), before);
        if (type == kFreeMovingJoint) {
            GLMATRIX world;
            a->GetMatrixRelativeTo(nullptr, &world, false);
            // Entries 12, 13 and 14 of the matrix hold the translation, so these three lines check
            // the place of the frame and not its turn.
            EXPECT_NEAR(world.m[12], 0.0, 1e-12);
            EXPECT_NEAR(world.m[13], 0.0, 1e-12);
            EXPECT_NEAR(world.m[14], 0.0, 1e-12);
            MyArray<double> measured;
            // The stored initial values must equal those measured from the present placement. A
            // joint that kept default values would pass the frame checks above but fail here.
            joint->GetJointValues(measured, 0);
            const MyArray<double>& initial = joint->GetInitialValueList();
            // The count is asserted before the loop indexes the list. A free moving joint has 12
            // values, of which indices 9 and 11 are compared below with the x and z translation of
            // the arm in the first hinge frame.
            ASSERT_EQ(initial.GetCount(), 12);
            for (int k = 0; k < 12; ++k)
                EXPECT_NEAR(initial[k], measured[k], 1e-12) << k;
            GLMATRIX relative;
            m.arm->GetMainGLObject()->GetMatrixRelativeTo(a, &relative, false);
            EXPECT_NEAR(initial[9], relative.m[12], 1e-12);
            EXPECT_NEAR(initial[11], relative.m[14], 1e-12);
        } else {
            ExpectSameWorldPose(a, before);
            // The stored position is relative to the base, not to the world. As the base is moved
            // and turned, the two differ, and the frame's matrix relative to the base is the right
            // thing to compare with.
            GLPosition stored;
            h1->GetPosition(stored);
            GLMATRIX onBase;
            a->GetMatrixRelativeTo(m.base->GetMainGLObject(), &onBase, false);
            EXPECT_NEAR(stored.GetX(), onBase.m[12], 1e-12);
            EXPECT_NEAR(stored.GetY(), onBase.m[13], 1e-12);
            EXPECT_NEAR(stored.GetZ(), onBase.m[14], 1e-12);
        }
        // This comes after the frame checks, so that they see the placement made by the join
        // itself and not one rebuilt from the values.
        joint->ApplyInitialValues();
        ExpectSameWorldPose(m.arm->GetMainGLObject(), before);
    }
}

// Pairs each type number with the name it gives, then covers two joins that return null: one
// leaves a pair in the model, the other leaves none.
TEST(ModelAddJoint, NamesByTypeAndTheCasesWithoutPlacement) {
    struct Case {
        int type;
        const wchar_t* name;
    };
    // The first seven numbers each add their own word to "Arm". Number 9 has no word, so the joint
    // is still made but carries the body's name alone.
    const Case cases[] = {{0, L"ArmRotation"}, {1, L"ArmTranslation"}, {2, L"ArmScrew"}, {3, L"ArmBall"},
                          {4, L"ArmSliding"},  {5, L"ArmFree"},        {6, L"ArmWeld"},  {9, L"Arm"}};
    for (const Case& c : cases) {
        PlacedBodies m;
        Joint3D* joint = m.model.AddJointBetween(m.base, m.arm, c.type);
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(Text(joint->GetName()), c.name);
    }
    // A second body without scene object: the joint stays unplaced.
    Mechanism m;
    Body3D* base = m.AddBody(L"Base", L"Base");
    // The body is built directly because a null scene object is wanted here, while the bodies from
    // the fixture's AddBody have one.
    Body3D* loose = new Body3D(&m.model, MyString(L"Loose"), MyString(L"Loose"), nullptr);
    m.model.AppendBody(loose);
    // A null result does not mean that the model is unchanged: the pair has already been appended
    // and named, as the next two checks show. A caller that counts pairs must allow for this.
    EXPECT_EQ(m.model.AddJointBetween(base, loose, 0), nullptr);
    ASSERT_EQ(m.model.KinematicPairs.GetCount(), 1);
    EXPECT_EQ(Text(m.model.KinematicPairs[0]->GetName()), L"LooseRotation");
    // Without a scene nothing is made.
    BodyEditor bare;
    // Bodies can be added to a model without a scene; only the join needs one. It gives up before
    // appending a pair and leaves the reason in the error text.
    Body3D* one = bare.AddBody(MyString(L"A"), MyString(L"A"), nullptr, 0);
    Body3D* two = bare.AddBody(MyString(L"B"), MyString(L"B"), nullptr, 0);
    EXPECT_EQ(bare.AddJointBetween(one, two, 0), nullptr);
    EXPECT_EQ(bare.KinematicPairs.GetCount(), 0);
    EXPECT_EQ(Text(bare.GetErrorText()), L"Scenery Object not set");
}

// A spring shares the free moving joint's type and its 12 initial values, so its kind is what
// tells the two apart.
TEST(ModelAddSpring, ASpringIsAFreeMovingPairOfKindThree) {
    PlacedBodies m;
    HingePoint3D* h1 = m.AddHinge(m.base, L"S1");
    HingePoint3D* h2 = m.AddHinge(m.arm, L"S2");
    KinematicPair3D* spring = m.model.AddSpring(MyString(L"Sp"), MyString(L"Spring1"), h1, h2, m.Frame(L"Sp"));
    EXPECT_EQ(spring->GetKind(), kSpringElement);
    EXPECT_EQ(spring->GetPairKind(), 1);
    // AddSpring returns the base type, so the cast is needed to reach the joint type and the
    // initial values.
    EXPECT_EQ(static_cast<Spring3D*>(spring)->GetJointType(), kFreeMovingJoint);
    EXPECT_EQ(static_cast<Spring3D*>(spring)->GetInitialValueList().GetCount(), 12);
    // The hinge points existed before the spring; adding it also sets the link from the hinge
    // point back to its pair.
    EXPECT_EQ(h1->GetKinematicPair(), spring);
    MyArray<KinematicPair3D*> springs;
    m.model.CollectSprings(springs);
    ASSERT_EQ(springs.GetCount(), 1);
    EXPECT_EQ(springs[0], spring);
}

// Bodies A, B, C; joints J1 (A-B) and J2 (B-C); a port P on a hinge point
// of C; B and J1 as if the hierarchy building had added them.
struct ChainModel : Mechanism {
    // Builds the chain A-J1-B-J2-C with the port at its end. B is also made the reference body, so
    // that its removal has to clear that pointer as well as the lists.
    ChainModel() {
        a = AddBody(L"A", L"A");
        b = AddBody(L"B", L"B");
        c = AddBody(L"C", L"C");
        j1 = AddJoint(a, b, L"J1");
        j2 = AddJoint(b, c, L"J2");
        portHinge = AddHinge(c, L"PH");
        port = new Port3D(&model);
        port->SetHingePoint(portHinge);
        // The port's frame hangs below its hinge point's frame, yet both stand for the port:
        // selecting either one removes it in the tests below.
        port->SetMainGLObject(Frame(L"P", portHinge->GetMainGLObject()), 0);
        model.AppendPort(port);
        model.SetReferenceBody(b);
        model.AutoAddedBodies.Add(b);
        model.AutoAddedPairs.Add(j1);
    }
    // Selects in list 0 unless told otherwise. The list matters, because the removers and the
    // current element look at list 0 only, while CollectSelectedElements takes list 1 as well.
    void Select(GLBasicObject* object, int list = 0) { scene.AddToSelection(object, true, list, 0, false); }
    // The names of the model's bodies, pairs and ports, in list order.
    std::wstring Contents() {
        // The untouched chain gives "ABC|J1J2|1": names run together, a bar between the groups,
        // and the ports as a count because the port is given no name.
        std::wstring text;
        for (int i = 0; i < model.Bodies.GetCount(); ++i)
            text += Text(model.Bodies[i]->GetName());
        text += L"|";
        for (int i = 0; i < model.KinematicPairs.GetCount(); ++i)
            text += Text(model.KinematicPairs[i]->GetName());
        text += L"|";
        text += std::to_wstring(model.Ports.GetCount());
        return text;
    }
    Body3D* a;
    Body3D* b;
    Body3D* c;
    Joint3D* j1;
    Joint3D* j2;
    HingePoint3D* portHinge;
    Port3D* port;
};

// Runs the three removers in turn on one selection. Each must take only its own kind of element
// and return how many it removed.
TEST(ModelRemoval, SelectedElementsLeaveTheModel) {
    enum What { kBodyB, kJ1, kJ1SecondHinge, kJ2InListOne, kPort, kPortHinge, kNothing, kBodyAAndJ2 };
    struct Case {
        const char* label;
        What selected;
        int bodies, pairs, ports; // the removers' results
        const wchar_t* after;
    };
    // A hinge point stands for its owner, so selecting one of J1's removes J1. Removing a body
    // leaves its joints in place: without A and J2, the text is "BC|J1|1" although J1 was joined
    // to A.
    const Case cases[] = {
        {"nothing", kNothing, 0, 0, 0, L"ABC|J1J2|1"},
        {"body B", kBodyB, 1, 0, 0, L"AC|J1J2|1"},
        {"joint J1", kJ1, 0, 1, 0, L"ABC|J2|1"},
        {"a hinge point of J1", kJ1SecondHinge, 0, 1, 0, L"ABC|J2|1"},
        {"J2 in list 1 only", kJ2InListOne, 0, 0, 0, L"ABC|J1J2|1"},
        {"the port", kPort, 0, 0, 1, L"ABC|J1J2|0"},
        {"the port's hinge point", kPortHinge, 0, 0, 1, L"ABC|J1J2|0"},
        {"body A and J2", kBodyAAndJ2, 1, 1, 0, L"BC|J1|1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ChainModel m;
        switch (c.selected) {
        case kBodyB: m.Select(m.b->GetMainGLObject()); break;
        case kJ1: m.Select(m.j1->GetMainGLObject()); break;
        case kJ1SecondHinge: m.Select(m.j1->GetHingePointList()[1]->GetMainGLObject()); break;
        case kJ2InListOne: m.Select(m.j2->GetMainGLObject(), 1); break;
        case kPort: m.Select(m.port->GetMainGLObject()); break;
        case kPortHinge: m.Select(m.portHinge->GetMainGLObject()); break;
        case kBodyAAndJ2:
            m.Select(m.a->GetMainGLObject());
            m.Select(m.j2->GetMainGLObject());
            break;
        case kNothing: break;
        }
        // The bodies go first, and the selection of a pair must outlast that: with A and J2
        // selected, this returns 1 and the next call still finds J2.
        EXPECT_EQ(m.model.RemoveSelectedBodies(), c.bodies);
        EXPECT_EQ(m.model.RemoveSelectedKinematicPairs(), c.pairs);
        EXPECT_EQ(m.model.RemoveSelectedPorts(), c.ports);
        EXPECT_EQ(m.Contents(), c.after);
        // No list keeps a removed element.
        for (int i = 0; i < m.model.AutoAddedBodies.GetCount(); ++i)
            EXPECT_GE(m.model.Bodies.Find(m.model.AutoAddedBodies[i]), 0);
        for (int i = 0; i < m.model.AutoAddedPairs.GetCount(); ++i)
            EXPECT_GE(m.model.KinematicPairs.Find(m.model.AutoAddedPairs[i]), 0);
        if (c.selected == kBodyB) {
            // B is the reference body and the sole entry of AutoAddedBodies, so both must be empty
            // once it is gone.
            EXPECT_EQ(m.model.GetReferenceBody(), nullptr);
            EXPECT_EQ(m.model.AutoAddedBodies.GetCount(), 0);
            // The joints keep their hinge points on B's side, without body.
            EXPECT_EQ(m.j1->GetHingePointList()[1]->GetBody(), nullptr);
        }
        // J1 is the sole entry of AutoAddedPairs, hence the count of zero whether it was selected
        // by its own frame or through a hinge point.
        if (c.selected == kJ1 || c.selected == kJ1SecondHinge) EXPECT_EQ(m.model.AutoAddedPairs.GetCount(), 0);
    }
}

TEST(ModelRemoval, RemovingOnePairAndTheCurrentElement) {
    ChainModel m;
    m.Select(m.j2->GetHingePointList()[0]->GetMainGLObject());
    m.model.UpdateSelectedElement();
    EXPECT_EQ(m.model.CurrentElement, m.j2);
    // J2 joins B and C in that order, so its hinge point 0 lies on B. The pointer is fetched while
    // J2 still exists and serves afterwards only to ask B's list about it.
    HingePoint3D* bSide = m.j2->GetHingePointList()[0];
    EXPECT_EQ(m.model.RemoveKinematicPair(nullptr), 0);
    EXPECT_EQ(m.model.RemoveKinematicPair(m.j2), 1);
    // The removal itself clears the current element; there is no further UpdateSelectedElement
    // call that could have done it.
    EXPECT_EQ(m.model.CurrentElement, nullptr);
    EXPECT_EQ(m.Contents(), L"ABC|J1|1");
    // The hinge point died with its pair and left B's list.
    EXPECT_EQ(m.b->HasHingePoint(bSide), 0);
    // J1 was entered in AutoAddedPairs by the fixture and is not removed above, so it is up to
    // Clear to drop it from there.
    m.model.Clear(0);
    EXPECT_EQ(m.model.AutoAddedPairs.GetCount(), 0);
}

// An element becomes current only when it is the single one selected in list 0. Two elements, even
// of different kinds, give none, and a joint's hinge point counts as the joint.
TEST(ModelSelection, TheCurrentElementIsTheOneSelected) {
    enum What { kNothing, kBody, kBodyAndJoint, kHingeOfJoint, kJointInListOne, kPort, kTwoBodies };
    struct Case {
        const char* label;
        What selected;
        int current; // 0 none, 1 body A, 2 joint J2, 3 the port
    };
    const Case cases[] = {
        {"nothing", kNothing, 0},     {"body", kBody, 1},         {"body and joint", kBodyAndJoint, 0},
        {"hinge of J2", kHingeOfJoint, 2}, {"J2 in list 1", kJointInListOne, 0}, {"port", kPort, 3},
        {"two bodies", kTwoBodies, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ChainModel m;
        // C is the expected result of no case, so a call that left the old value in place would
        // fail in each of them, including those that expect none.
        m.model.CurrentElement = m.c;
        switch (c.selected) {
        case kBody: m.Select(m.a->GetMainGLObject()); break;
        case kBodyAndJoint:
            m.Select(m.a->GetMainGLObject());
            m.Select(m.j2->GetMainGLObject());
            break;
        case kHingeOfJoint: m.Select(m.j2->GetHingePointList()[1]->GetMainGLObject()); break;
        case kJointInListOne: m.Select(m.j2->GetMainGLObject(), 1); break;
        case kPort: m.Select(m.port->GetMainGLObject()); break;
        case kTwoBodies:
            m.Select(m.a->GetMainGLObject());
            m.Select(m.c->GetMainGLObject());
            break;
        case kNothing: break;
        }
        m.model.UpdateSelectedElement();
        // The case's number is the index into this array; 0 picks the null entry.
        Primitive3DObject* expected[] = {nullptr, m.a, m.j2, m.port};
        EXPECT_EQ(m.model.CurrentElement, expected[c.current]);
    }
}

// The selection order is J2, A, port hinge, but the result is ordered by kind: body, pair, port,
// each followed by its hinge points. That makes 1 + 3 + 2 = 6 entries, with the port found through
// its hinge point.
TEST(ModelSelection, CollectedElementsWithTheirHingePoints) {
    ChainModel m;
    m.Select(m.j2->GetMainGLObject(), 1);
    m.Select(m.a->GetMainGLObject());
    m.Select(m.portHinge->GetMainGLObject());
    MyArray<Primitive3DObject*> out;
    EXPECT_EQ(m.model.CollectSelectedElements(out), 1);
    ASSERT_EQ(out.GetCount(), 6);
    EXPECT_EQ(out[0], m.a);
    EXPECT_EQ(out[1], m.j2);
    EXPECT_EQ(out[2], m.j2->GetHingePointList()[0]);
    EXPECT_EQ(out[3], m.j2->GetHingePointList()[1]);
    EXPECT_EQ(out[4], m.port);
    EXPECT_EQ(out[5], m.portHinge);

    MyArray<KinematicPair3D*> first, second;
    // The 0 goes with the empty first list. The second list still receives J2, so 0 must not be
    // read as no pair being selected in either list.
    EXPECT_EQ(m.model.CollectSelectedKinematicPairs(first, second), 0);
    ASSERT_EQ(second.GetCount(), 1);
    EXPECT_EQ(second[0], m.j2);
}

TEST(ModelSelection, WithoutASceneEveryCollectorReports) {
    BodyEditor model;
    model.AddBody(MyString(L"A"), MyString(L"A"), nullptr, 0);
    MyArray<Body3D*> bodies;
    MyArray<KinematicPair3D*> pairs;
    MyArray<Port3D*> ports;
    EXPECT_EQ(model.CollectSelectedBodies(bodies), 0);
    EXPECT_EQ(Text(model.GetErrorText()), L"Scenery Object not set");
    // Clearing the text means that the second check of it below can pass only if one of the later
    // calls reports the error again.
    model.SetErrorText(L"");
    EXPECT_EQ(model.CollectSelectedKinematicPairs(pairs, pairs), 0);
    EXPECT_EQ(model.CollectSelectedPorts(ports, ports), 0);
    EXPECT_EQ(model.RemoveSelectedBodies(), 0);
    EXPECT_EQ(model.RemoveSelectedKinematicPairs(), 0);
    EXPECT_EQ(model.RemoveSelectedPorts(), 0);
    MyArray<Primitive3DObject*> out;
    // Unlike the collectors for a single kind, this one returns 1 even without a scene, so a
    // caller has to look at the list and not at the result.
    EXPECT_EQ(model.CollectSelectedElements(out), 1);
    EXPECT_EQ(out.GetCount(), 0);
    EXPECT_EQ(Text(model.GetErrorText()), L"Scenery Object not set");
    GLObjectList selection;
    EXPECT_EQ(model.GetSceneSelection(selection, 0), 0);
    model.SelectAllElements();
    EXPECT_EQ(model.Bodies.GetCount(), 1);
}

TEST(ModelSelection, MembershipAndTheScenesSelection) {
    ChainModel m;
    // Membership reaches below the three main lists: the hinge points of a pair and of a port
    // count as elements of the model too.
    for (Primitive3DObject* e : std::vector<Primitive3DObject*>{m.a, m.c, m.j1, m.j1->GetHingePointList()[0], m.port,
                                                                m.portHinge})
        EXPECT_EQ(m.model.ContainsElement(e), 1);
    BodyEditor other;
    // Declared after the model it is built with, so that it is destroyed before that model.
    Body3D stranger(&other);
    EXPECT_EQ(m.model.ContainsElement(&stranger), 0);
    EXPECT_EQ(m.model.ContainsElement(nullptr), 0);

    // The cube is in the scene but belongs to no element, which lets the checks below tell the
    // scene's selection from the model's.
    GLCube* cube = new GLCube(&m.scene, m.Root());
    m.Select(m.a->GetMainGLObject());
    m.Select(cube);
    GLObjectList out;
    // The null entry shows that the call empties the list first: two objects are expected
    // afterwards, with A's at index 0.
    out.Add(nullptr);
    EXPECT_EQ(m.model.GetSceneSelection(out, 0), 1);
    ASSERT_EQ(out.GetCount(), 2);
    EXPECT_EQ(out[0], m.a->GetMainGLObject());
    // With 1 as the second argument, A's object is left out and the cube remains. The result is 1
    // here and above, though the lists hold one and two objects, so it is not a count.
    EXPECT_EQ(m.model.GetSceneSelection(out, 1), 1);
    ASSERT_EQ(out.GetCount(), 1);
    EXPECT_EQ(out[0], cube);

    m.scene.DeselectAll();
    m.model.SelectAllElements();
    const GLObjectList& selection = m.scene.GetSelection(0);
    for (GLBasicObject* object : {m.a->GetMainGLObject(), m.j2->GetMainGLObject(),
                                  m.j2->GetHingePointList()[1]->GetMainGLObject(), m.c->GetMainGLObject()})
        EXPECT_GE(selection.Find(object), 0);
    EXPECT_LT(selection.Find(cube), 0);

    // The objects come in the order of the elements (bodies, pairs, ports),
    // each element's own objects before its related ones, each object once,
    // after what was selected before: as all the elements collecting into
    // one list give them.
    m.scene.DeselectAll();
    // The cube is selected beforehand to show that SelectAllElements adds to the selection and
    // does not replace it; the cube has to stay at index 0.
    m.Select(cube);
    m.model.SelectAllElements();
    GLObjectList expected;
    expected.Add(cube);
    // Passing the same list for both arguments puts an element's own and related objects into one
    // sequence, which is the order the selection is compared with.
    auto add = [&](Primitive3DObject* element) { element->CollectGLObjects(expected, expected); };
    for (int i = 0; i < m.model.Bodies.GetCount(); ++i) add(m.model.Bodies[i]);
    for (int i = 0; i < m.model.KinematicPairs.GetCount(); ++i) add(m.model.KinematicPairs[i]);
    for (int i = 0; i < m.model.Ports.GetCount(); ++i) add(m.model.Ports[i]);
    const GLObjectList& all = m.scene.GetSelection(0);
    // Equal counts are asserted first because the loop runs over one list and indexes both.
    ASSERT_EQ(all.GetCount(), expected.GetCount());
    for (int i = 0; i < all.GetCount(); ++i) EXPECT_EQ(all[i], expected[i]) << i;
}

} // namespace
