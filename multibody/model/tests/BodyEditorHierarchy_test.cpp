// The body hierarchy: small models built through the model's operations and
// the tree each gives (every body's parent, number and first coordinate,
// the model's coordinate count), loop cuts, automatic joints, fixed bodies,
// the failures with their messages and the ancestry matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ModelTestScene.h"
#include "foundation/MyMatrix.h"
#include "multibody/BodyEditor.h"

using model_test::Mechanism;
using model_test::Text;

namespace {

// A model of named bodies and joints between them, given as text pairs.
struct HierarchyModel : Mechanism {
    // bodies: one letter each; joints: "AB" a rotation joint from A to B,
    // "AB3" one of type 3.
    HierarchyModel(const std::string& bodies, const std::vector<std::string>& joints) {
        for (char c : bodies) {
            const std::wstring name(1, static_cast<wchar_t>(c));
            AddBody(name.c_str(), name.c_str());
        }
        int n = 0;
        for (const std::string& j : joints) {
            const int type = j.size() > 2 ? j[2] - '0' : kPureRotationJoint;
            const std::wstring id = L"J" + std::to_wstring(++n);
            AddJoint(Find(j[0]), Find(j[1]), id.c_str(), type);
        }
    }
    Body3D* Find(char c) {
        for (int i = 0; i < model.Bodies.GetCount(); ++i)
            if (Text(model.Bodies[i]->GetName()) == std::wstring(1, static_cast<wchar_t>(c))) return model.Bodies[i];
        return nullptr;
    }
    // The parent body of a body in the tree: the body of the hinge point on
    // the far side of the pair it hangs from.
    std::wstring ParentOf(Body3D* body) {
        Primitive3DObject* h = body->GetAttachedElement();
        Primitive3DObject* pair = h ? h->GetAttachedElement() : nullptr;
        Primitive3DObject* h2 = pair ? pair->GetAttachedElement() : nullptr;
        Primitive3DObject* parent = h2 ? h2->GetAttachedElement() : nullptr;
        return parent ? Text(parent->GetName()) : L"-";
    }
    // "name:parent:index:offset" for every body in list order.
    std::wstring Tree() {
        std::wstring text;
        for (int i = 0; i < model.Bodies.GetCount(); ++i) {
            Body3D* b = model.Bodies[i];
            if (!text.empty()) text += L" ";
            text += Text(b->GetName()) + L":" + ParentOf(b) + L":" + std::to_wstring(b->GetBodyIndex()) + L":" +
                    std::to_wstring(b->GetStateOffset());
        }
        return text;
    }
    std::wstring Cuts() {
        std::wstring text;
        for (int i = 0; i < model.KinematicPairs.GetCount(); ++i) {
            Joint3D* j = dynamic_cast<Joint3D*>(model.KinematicPairs[i]);
            if (j && j->GetLoopClosing()) text += Text(j->GetName());
        }
        return text;
    }
};

TEST(BodyHierarchy, SmallModelsGiveTheirTrees) {
    struct Case {
        const char* label;
        std::string bodies;
        std::vector<std::string> joints;
        const wchar_t* tree; // user bodies, then World
        int coordinates;
        const wchar_t* cuts;
    };
    const std::vector<Case> cases = {
        {"single body", "A", {}, L"A:World:1:6 World:-:0:0", 6, L""},
        {"chain", "ABC", {"AB", "BC"}, L"A:World:1:6 B:A:2:7 C:B:3:8 World:-:0:0", 8, L""},
        {"tree", "ABC", {"AB", "AC3"}, L"A:World:1:6 B:A:2:7 C:A:3:10 World:-:0:0", 10, L""},
        {"four-bar", "ABCD", {"AB", "BC", "CD", "DA"}, L"A:World:1:6 B:A:2:7 C:D:4:9 D:A:3:8 World:-:0:0", 9,
         L"J2"},
        {"two parallel joints", "AB", {"AB", "AB"}, L"A:World:1:6 B:A:2:7 World:-:0:0", 7, L"J1"},
        {"unconnected bodies", "AB", {}, L"A:World:1:6 B:World:2:12 World:-:0:0", 12, L""},
        {"two separate loops", "ABCD", {"AB", "AB", "CD", "CD"},
         L"A:World:1:6 B:A:2:7 C:World:3:13 D:C:4:14 World:-:0:0", 14, L"J1J3"},
        {"slider-crank", "ABC", {"AB", "BC", "CA1"}, L"A:World:1:6 B:A:2:7 C:A:3:8 World:-:0:0", 8, L"J2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HierarchyModel m(c.bodies, c.joints);
        EXPECT_EQ(m.model.CreateHierarchy(0), 1) << platform::WideToUtf8(Text(m.model.GetErrorText()));
        EXPECT_EQ(m.Tree(), c.tree);
        EXPECT_EQ(m.model.GetCoordinateCount(), c.coordinates);
        EXPECT_EQ(m.Cuts(), c.cuts);
        // A rebuild forgets the cuts and chooses the same again.
        EXPECT_EQ(m.model.CreateHierarchy(0), 1);
        EXPECT_EQ(m.Tree(), c.tree);
        EXPECT_EQ(m.Cuts(), c.cuts);
        EXPECT_EQ(m.model.AutoAddedBodies.GetCount(), 1);
    }
}

TEST(BodyHierarchy, AUserConstraintIsACutWhenGenerating) {
    HierarchyModel m("ABCD", {"AB", "BC", "CD", "DA"});
    Joint3D* user = dynamic_cast<Joint3D*>(m.model.KinematicPairs[0]);
    user->MakeConstraintJoint(1);
    // Editing: the walk passes it and cuts the loop where the rule points.
    ASSERT_EQ(m.model.CreateHierarchy(0), 1);
    EXPECT_EQ(m.Cuts(), L"J2");
    EXPECT_EQ(user->IsSolvedAsConstraint(), 0);
    EXPECT_EQ(user->GetUserConstraint(), 1);
    // Generating: it is the cut from the start.
    ASSERT_EQ(m.model.CreateHierarchy(1), 1);
    EXPECT_EQ(m.Cuts(), L"");
    EXPECT_EQ(user->IsSolvedAsConstraint(), 1);
    EXPECT_EQ(m.model.GetCoordinateCount(), 9);
    EXPECT_EQ(m.Find('B')->GetStateOffset(), 9);
}

TEST(BodyHierarchy, TheReferenceBodyAndItsJoints) {
    HierarchyModel m("A", {});
    ASSERT_EQ(m.model.CreateHierarchy(0), 1);
    Body3D* world = m.model.GetReferenceBody();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(Text(world->GetName()), L"World");
    EXPECT_EQ(world->IsActive(), 0);
    EXPECT_EQ(model_test::Locks(world->GetMainGLObject()), "111111");
    ASSERT_EQ(m.model.AutoAddedPairs.GetCount(), 1);
    Joint3D* joint = dynamic_cast<Joint3D*>(m.model.AutoAddedPairs[0]);
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->GetJointType(), kFreeMovingJoint);
    EXPECT_EQ(Text(joint->GetName()), L"AFree");
    EXPECT_EQ(joint->IsActive(), 0);
    // A rebuild replaces them.
    ASSERT_EQ(m.model.CreateHierarchy(0), 1);
    EXPECT_EQ(m.model.Bodies.GetCount(), 2);
    EXPECT_EQ(m.model.KinematicPairs.GetCount(), 1);

    // A model of the building's own bodies only is a model without bodies.
    BodyEditor& model = m.model;
    Body3D* a = m.Find('A');
    model.Bodies.RemoveAt(model.Bodies.Find(a));
    delete a;
    EXPECT_EQ(model.CreateHierarchy(0), 1);
    EXPECT_EQ(model.Bodies.GetCount(), 0);
    EXPECT_EQ(model.KinematicPairs.GetCount(), 0);
    EXPECT_EQ(model.GetReferenceBody(), nullptr);
    BodyEditor empty;
    EXPECT_EQ(empty.CreateHierarchy(1), 1);
    EXPECT_EQ(empty.IsHierarchyForGeneration(), 1);
}

TEST(BodyHierarchy, AFixedBodyHangsFromAWeldAtItsStartPose) {
    HierarchyModel m("AB", {"AB"});
    Body3D* a = m.Find('A');
    a->SetIsFixedWorld(1);
    a->SetBodyPosFixed(1);
    a->GetMainGLObject()->GetPosition().Set(1.0, 2.0, 3.0);
    GLMATRIX before;
    a->GetMainGLObject()->GetMatrixRelativeTo(nullptr, &before, false);
    ASSERT_EQ(m.model.CreateHierarchy(0), 1);
    ASSERT_EQ(m.model.AutoAddedPairs.GetCount(), 1);
    Joint3D* weld = dynamic_cast<Joint3D*>(m.model.AutoAddedPairs[0]);
    EXPECT_EQ(weld->GetJointType(), kWeldJoint);
    EXPECT_EQ(m.model.GetCoordinateCount(), 1);
    GLMATRIX after;
    a->GetMainGLObject()->GetMatrixRelativeTo(nullptr, &after, false);
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(after.m[k], before.m[k], 1e-12) << k;
    HingePoint3D* anchor = weld->GetFirstHingePoint();
    EXPECT_EQ(model_test::Locks(anchor->GetMainGLObject()), "111111");
    EXPECT_NEAR(anchor->GetPositionRef().GetY(), 2.0, 1e-12);
}

// An automatic joint is named after its body and type unless a user's
// element has that name already; it then takes the first free number, so
// that the checked model also generates.
TEST(BodyHierarchy, AnAutomaticJointTakesAFreeNameBesideTheUsersElements) {
    const struct {
        bool fixed;
        const wchar_t* userName;
        const wchar_t* automaticName;
    } cases[] = {
        {true, L"AWeld", L"AWeld2"},
        {false, L"AFree", L"AFree2"},
        {true, L"AJoint", L"AWeld"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Text(MyString(c.userName)));
        HierarchyModel m("AB", {"AB"});
        m.model.KinematicPairs[0]->SetName(MyString(c.userName));
        m.Find('A')->SetIsFixedWorld(c.fixed ? 1 : 0);
        ASSERT_EQ(m.model.CreateHierarchy(0), 1) << Text(m.model.GetErrorText());
        EXPECT_EQ(Text(m.model.GetErrorText()), L"");
        ASSERT_EQ(m.model.AutoAddedPairs.GetCount(), 1);
        EXPECT_EQ(Text(m.model.AutoAddedPairs[0]->GetName()), c.automaticName);
        EXPECT_EQ(Text(m.model.KinematicPairs[0]->GetName()), c.userName);
        // No two elements share a name.
        MyString whole;
        EXPECT_EQ(m.model.CheckUniqueName(whole, nullptr), 1) << Text(m.model.GetErrorText());
        // A rebuild names it alike.
        ASSERT_EQ(m.model.CreateHierarchy(0), 1);
        EXPECT_EQ(Text(m.model.AutoAddedPairs[0]->GetName()), c.automaticName);
    }
}

TEST(BodyHierarchy, ALockedBodyOnAFreeJointStaysLockedThroughRebuilds) {
    // B hangs from A by a user FreeMoving joint; the body dialog's "Locked"
    // sets B's flag and the six locks of the joint's object.
    for (int locked : {1, 0}) {
        SCOPED_TRACE(locked);
        HierarchyModel m("AB", {"AB5"});
        ASSERT_EQ(m.model.CreateHierarchy(0), 1);
        Body3D* b = m.Find('B');
        ASSERT_EQ(b->IsFreeMoving(), 1);
        GLBasicObject* object = b->GetParentJoint()->GetMainGLObject();
        EXPECT_EQ(model_test::Locks(object), "000000");
        b->SetBodyPosFixed(locked);
        for (int axis = 0; axis < 6; ++axis)
            object->SetLock(axis, locked);
        for (int forGeneration : {0, 1, 0}) {
            ASSERT_EQ(m.model.CreateHierarchy(forGeneration), 1);
            EXPECT_EQ(model_test::Locks(object), locked ? "111111" : "000000") << forGeneration;
        }
    }
}

TEST(BodyHierarchy, FailuresWithTheirMessages) {
    {
        HierarchyModel m("AB", {"AB"});
        InertiaData inertia;
        m.Find('B')->GetInertiaData(inertia);
        inertia.Iyy = 0.0;
        m.Find('B')->SetInertiaData(inertia);
        EXPECT_EQ(m.model.CreateHierarchy(0), 0);
        EXPECT_EQ(Text(m.model.GetErrorText()),
                  L"Error: Body \"B\" has a zero mass or rotanional inertia which is not allowed");
        // The tree is complete all the same.
        EXPECT_EQ(m.model.GetCoordinateCount(), 7);
        // With a child joint the body passes.
        inertia.Iyy = 0.1;
        m.Find('B')->SetInertiaData(inertia);
        m.Find('A')->GetInertiaData(inertia);
        inertia.Mass = 0.0;
        m.Find('A')->SetInertiaData(inertia);
        EXPECT_EQ(m.model.CreateHierarchy(0), 1);
    }
    {
        // A negative or non-finite mass or moment is refused also on a body
        // with a child joint (A); the tree is complete all the same.
        struct Bad {
            double InertiaData::*field;
            double value;
        };
        const Bad bad[] = {{&InertiaData::Mass, -1.0},
                           {&InertiaData::Ixx, -0.05},
                           {&InertiaData::Izz, std::nan("")},
                           {&InertiaData::Mass, std::numeric_limits<double>::infinity()}};
        for (const Bad& b : bad) {
            SCOPED_TRACE(b.value);
            HierarchyModel m("AB", {"AB"});
            InertiaData inertia;
            m.Find('A')->GetInertiaData(inertia);
            inertia.*b.field = b.value;
            m.Find('A')->SetInertiaData(inertia);
            EXPECT_EQ(m.model.CreateHierarchy(0), 0);
            EXPECT_EQ(Text(m.model.GetErrorText()),
                      L"Error: Body \"A\" has a negative or non-finite mass or rotational inertia which is not "
                      L"allowed");
            EXPECT_EQ(m.model.GetCoordinateCount(), 7);
        }
    }
    {
        // A fixed body with another welded to it: no body moves.
        HierarchyModel m("AB", {"AB"});
        m.Find('A')->SetIsFixedWorld(1);
        dynamic_cast<Joint3D*>(m.model.KinematicPairs[0])->SetJointType(kWeldJoint);
        EXPECT_EQ(m.model.CreateHierarchy(0), 0);
        EXPECT_EQ(Text(m.model.GetErrorText()),
                  L"Error: The model has no moving body: its joints have no coordinates, so there are no "
                  L"equations of motion to generate");
        EXPECT_EQ(m.model.GetCoordinateCount(), 0);
        EXPECT_EQ(m.Tree(), L"A:World:1:0 B:A:2:0 World:-:0:0");
        // A weld that gives its constraint forces, or that the user made a
        // constraint, is a cut when generating: B is free then.
        Joint3D* weld = dynamic_cast<Joint3D*>(m.model.KinematicPairs[0]);
        for (const bool user : {false, true}) {
            SCOPED_TRACE(user ? "user constraint" : "constraint forces");
            if (user)
                weld->MakeConstraintJoint(1);
            else
                weld->SetOutputConstraintForces(1);
            EXPECT_EQ(m.model.CreateHierarchy(0), 1) << platform::WideToUtf8(Text(m.model.GetErrorText()));
            EXPECT_EQ(m.model.CreateHierarchy(1), 1) << platform::WideToUtf8(Text(m.model.GetErrorText()));
            EXPECT_EQ(m.model.GetCoordinateCount(), 6);
            EXPECT_EQ(m.model.CreateHierarchy(0), 1);
            weld->SetOutputConstraintForces(0);
            weld->ClearConstraintFlags();
        }
        // A rotation joint between them moves B.
        weld->SetJointType(kPureRotationJoint);
        EXPECT_EQ(m.model.CreateHierarchy(0), 1);
        EXPECT_EQ(m.model.GetCoordinateCount(), 1);
    }
    {
        HierarchyModel m("AB", {"AB"});
        Joint3D* joint = dynamic_cast<Joint3D*>(m.model.KinematicPairs[0]);
        joint->DisconnectHingePoint(nullptr);
        joint->SetName(MyString(L"Loose"));
        EXPECT_EQ(m.model.CreateHierarchy(0), 0);
        EXPECT_EQ(Text(m.model.GetErrorText()), L"Error: \"Loose\" is not connected to the main structure");
    }
    {
        // A joint with one hinge point off its body: the walk cannot place
        // the hinge point and names it.
        HierarchyModel m("AB", {"AB"});
        Joint3D* joint = dynamic_cast<Joint3D*>(m.model.KinematicPairs[0]);
        HingePoint3D* second = joint->GetSecondHingePoint();
        second->DetachFromBody();
        MyString name;
        second->GetFullName(name);
        EXPECT_EQ(m.model.CreateHierarchy(0), 0);
        EXPECT_EQ(Text(m.model.GetErrorText()), L"Error: The hinge point \"" + Text(name) + L"\" is on no body");
    }
    {
        // A joint with a third hinge point back on its first body: the walk
        // finds a loop that no cut can break, and gives up at once.
        HierarchyModel m("AB", {"AB"});
        Joint3D* joint = dynamic_cast<Joint3D*>(m.model.KinematicPairs[0]);
        joint->AppendHingePoint(m.AddHinge(m.Find('A'), L"Third"));
        EXPECT_EQ(m.model.CreateHierarchy(0), 0);
        EXPECT_EQ(Text(m.model.GetErrorText()), L"Error: Unable to create a proper hierarchy");
    }
    // A body without a scene object that the building joins to the world
    // (the first body, a fixed one, a loose one) is named; the building
    // failed without a text.
    for (const char* which : {"first", "fixed", "loose"}) {
        SCOPED_TRACE(which);
        HierarchyModel m("AB", {});
        Body3D* unplaced = new Body3D(&m.model, MyString(L"C"), MyString(L"Lost"), nullptr);
        if (std::string(which) == "first")
            m.model.Bodies.InsertAt(0, unplaced);
        else
            m.model.AppendBody(unplaced);
        if (std::string(which) == "fixed") unplaced->SetIsFixedWorld(1);
        EXPECT_EQ(m.model.CreateHierarchy(0), 0);
        EXPECT_EQ(Text(m.model.GetErrorText()), L"Error: \"Lost\" has no object in the scene");
    }
}

// As many bodies as a generated model may move, in one chain below the
// world, are walked for generation (one more is not: the test below).
TEST(BodyHierarchy, AChainOfTheMostBodiesAGenerationMovesIsWalkedForIt) {
    Mechanism m;
    Body3D* previous = nullptr;
    for (int i = 0; i < kMaxHierarchyDepth; ++i) {
        const std::wstring name = L"B" + std::to_wstring(i);
        Body3D* body = m.AddBody(name.c_str(), name.c_str());
        if (previous) m.AddJoint(previous, body, (L"J" + std::to_wstring(i)).c_str());
        previous = body;
    }
    EXPECT_EQ(m.model.CreateHierarchy(1), 1) << Text(m.model.GetErrorText());
    EXPECT_EQ(previous->GetBodyIndex(), kMaxHierarchyDepth);
}

TEST(BodyHierarchy, AChainTooLongForGenerationFailsBeforeItGoesDeeper) {
    std::string bodies;
    std::vector<std::string> joints;
    Mechanism m;
    Body3D* previous = nullptr;
    for (int i = 0; i < kMaxHierarchyDepth + 1; ++i) {
        const std::wstring name = L"B" + std::to_wstring(i);
        Body3D* body = m.AddBody(name.c_str(), name.c_str());
        if (previous) m.AddJoint(previous, body, (L"J" + std::to_wstring(i)).c_str());
        previous = body;
    }
    EXPECT_EQ(m.model.CreateHierarchy(1), 0);
    EXPECT_EQ(Text(m.model.GetErrorText()), L"Error: Unable to create a proper hierarchy");
    // The editing hierarchy walks it whole: every body numbered, each below
    // the one before.
    ASSERT_EQ(m.model.CreateHierarchy(0), 1) << Text(m.model.GetErrorText());
    for (int i = 0; i <= kMaxHierarchyDepth; ++i) EXPECT_EQ(m.model.Bodies[i]->GetBodyIndex(), i + 1) << i;
}

TEST(BodyHierarchy, TheAncestryMatrixOfATree) {
    HierarchyModel m("ABCD", {"AB", "AC", "CD"});
    ASSERT_EQ(m.model.CreateHierarchy(0), 1);
    const int n = m.model.Bodies.GetCount();
    MyMatrix matrix(n, n);
    matrix.SetZero();
    ASSERT_EQ(m.model.FillAncestorMatrix(matrix), 1);
    // Rows by BodyIndex: World 0, A 1, B 2, C 3, D 4.
    const double expected[5][5] = {
        {1, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 1, 1, 0, 0}, {1, 1, 0, 1, 0}, {1, 1, 0, 1, 1},
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(matrix.GetAt(r, c), expected[r][c]) << r << c;
    MyMatrix small(2, 2);
    small.SetZero();
    EXPECT_EQ(m.model.FillAncestorMatrix(small), 0);
}

} // namespace
