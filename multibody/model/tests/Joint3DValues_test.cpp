// Joint values in the scene: coordinates read back what was written for
// every type, in both views of a reversed joint; start values, end stops,
// constraint errors, initial values and the placement of the scene at them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ModelTestScene.h"
#include "multibody/Joint3D.h"
#include "platform/text.h"
#include "testing/LogCapture.h"

using model_test::InitialValues;
using model_test::Mechanism;

namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<double> Read(Joint3D& joint, int flag) {
    MyArray<double> out;
    joint.GetJointValues(out, flag);
    return std::vector<double>(out.GetData(), out.GetData() + out.GetCount());
}

// A list of doubles made from values.
struct ValueList : MyArray<double> {
    ValueList(const std::vector<double>& values) {
        for (double v : values)
            Add(v);
    }
};

void ForceInitialValues(Joint3D& joint, const std::vector<double>& values) {
    MyArray<double>& list = const_cast<MyArray<double>&>(joint.GetInitialValueList());
    list.RemoveAll();
    for (double v : values)
        list.Add(v);
}

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance = 1e-12) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_NEAR(actual[k], expected[k], tolerance) << k;
}

// Rz(c) Rx(a) as the nine values of a block: the columns of the rotation.
std::vector<double> Block(double a, double c) {
    const double ca = std::cos(a), sa = std::sin(a), cc = std::cos(c), sc = std::sin(c);
    // R = Rz(c) * Rx(a), columns R e_x, R e_y, R e_z.
    return {cc, sc, 0, -sc * ca, cc * ca, sa, sc * sa, -cc * sa, ca};
}

// The block of the inverse rotation (the transpose).
std::vector<double> Transposed(const std::vector<double>& block) {
    std::vector<double> out(9);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out[3 * i + j] = block[3 * j + i];
    return out;
}

// Two bodies joined by a joint, walked so that the joint's object hangs
// from its first hinge point's and is the one its motion moves.
struct JointScene : Mechanism {
    explicit JointScene(int type, int axis = 2, int userDirection = 1) {
        world = AddBody(L"World", L"World");
        arm = AddBody(L"Arm", L"Arm");
        joint = AddJoint(world, arm, L"J", type);
        joint->SetMoveAxes(axis, axis, 0.0);
        if (!userDirection) joint->SetUserDirection(0);
        model.SetReferenceBody(world);
        EXPECT_EQ(Walk(), 1);
    }
    GLBasicObject* Moved() { return joint->GetMainGLObject(); }
    Body3D* world;
    Body3D* arm;
    Joint3D* joint;
};

TEST(JointValues, ReadBackWhatWasWrittenForEveryType) {
    const std::vector<double> block = Block(0.4, kPi / 6);
    std::vector<double> moving = block;
    moving.insert(moving.end(), {1.0, -2.0, 0.5});
    struct Case {
        int type;
        int axis;
        std::vector<double> values;
        int used;
    };
    const std::vector<Case> cases = {
        {kPureRotationJoint, 2, {0.5236}, 0}, {kPureRotationJoint, 0, {-1.2}, 0},
        {kPureRotationJoint, 1, {2.5}, 0},    {kPureTranslationJoint, 1, {0.7}, 0},
        {kScrewJoint, 0, {0.3}, 0},           {kFreeRotationJoint, 2, block, 9},
        {kFreeTranslationJoint, 2, {1, 2, 3}, 3}, {kFreeMovingJoint, 2, moving, 12},
        {kWeldJoint, 2, {}, 0},
    };
    for (const Case& c : cases) {
        for (int userDirection : {1, 0}) {
            SCOPED_TRACE(std::to_string(c.type) + " axis " + std::to_string(c.axis) + " direction " +
                         std::to_string(userDirection));
            JointScene s(c.type, c.axis, userDirection);
            const ValueList values(c.values);
            // In the joint's own view: read back in that view.
            EXPECT_EQ(s.joint->SetJointValues(values, 0, 0), c.used);
            ExpectNear(Read(*s.joint, 0), c.values);
            // In the object's view: the same for a joint along the scene,
            // signs changed and the block inverted for a reversed one.
            std::vector<double> raw = c.values;
            if (!userDirection) {
                if (c.type == kFreeRotationJoint || c.type == kFreeMovingJoint) {
                    const std::vector<double> inverse =
                        Transposed(std::vector<double>(c.values.begin(), c.values.begin() + 9));
                    std::copy(inverse.begin(), inverse.end(), raw.begin());
                    for (size_t k = 9; k < raw.size(); ++k)
                        raw[k] = -raw[k];
                } else {
                    for (double& v : raw)
                        v = -v;
                }
            }
            ExpectNear(Read(*s.joint, 1), raw);
            EXPECT_EQ(s.joint->SetJointValues(values, 0, 1), c.used);
            ExpectNear(Read(*s.joint, 1), c.values);
        }
    }
}

TEST(JointValues, ARotationAboutZReadsItsAngle) {
    JointScene s(kPureRotationJoint);
    GLOrientation& orientation = s.Moved()->GetOrientation();
    orientation.GetAngles().Set(0.0, 0.0, kPi / 6);
    orientation.ComputeMatrix();
    ExpectNear(Read(*s.joint, 1), {0.5236}, 5e-5);
    ExpectNear(Read(*s.joint, 0), {0.5236}, 5e-5);
    JointScene r(kPureRotationJoint, 2, 0);
    r.Moved()->GetOrientation().GetAngles().Set(0.0, 0.0, kPi / 6);
    r.Moved()->GetOrientation().ComputeMatrix();
    ExpectNear(Read(*r.joint, 0), {-0.5236}, 5e-5);
    EXPECT_EQ(r.Moved()->GetReversed(), 1);
    EXPECT_EQ(s.Moved()->GetReversed(), 0);

    // A rotated reference vector with an exactly zero cosine part.
    orientation.SetOrientationType(4);
    const double quarter[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    orientation.SetMatrix(quarter);
    ExpectNear(Read(*s.joint, 1), {kPi / 2}, 0.0);
    const double back[16] = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    orientation.SetMatrix(back);
    ExpectNear(Read(*s.joint, 1), {-kPi / 2}, 0.0);
}

TEST(JointValues, AScrewMovesAlongItsAxis) {
    JointScene s(kScrewJoint);
    s.joint->SetMoveAxes(2, 2, 0.01);
    EXPECT_EQ(s.joint->SetJointValues(ValueList({2.0}), 0, 1), 0);
    EXPECT_NEAR(s.Moved()->GetPosition().GetZ(), 0.02, 1e-15);
    EXPECT_EQ(s.Moved()->GetPosition().GetX(), 0.0);
    ExpectNear(Read(*s.joint, 1), {2.0});
}

TEST(JointValues, TooFewValuesOrAConstraintChangeNothing) {
    JointScene s(kFreeMovingJoint);
    s.Moved()->GetPosition().Set(1.0, 2.0, 3.0);
    const ValueList eleven(std::vector<double>(11, 0.5));
    EXPECT_EQ(s.joint->SetJointValues(eleven, 0, 1), 0);
    ValueList twelve(std::vector<double>(12, 0.0));
    EXPECT_EQ(s.joint->SetJointValues(twelve, 1, 1), 0);
    EXPECT_EQ(s.joint->SetJointValues(twelve, -1, 1), 0);
    EXPECT_EQ(s.Moved()->GetPosition().GetX(), 1.0);

    JointScene one(kPureTranslationJoint);
    EXPECT_EQ(one.joint->SetJointValues(ValueList({0.3}), 1, 1), 0);
    EXPECT_EQ(one.Moved()->GetPosition().GetZ(), 0.0);

    // A joint solved as a constraint is measured between its hinge points
    // and never written.
    JointScene c(kPureTranslationJoint);
    c.joint->MakeConstraintJoint(0);
    c.joint->SetLoopClosing(1);
    HingePoint3D* second = c.joint->GetSecondHingePoint();
    second->GetMainGLObject()->MoveToParent(c.joint->GetFirstHingePoint()->GetMainGLObject());
    second->GetMainGLObject()->GetPosition().Set(0.0, 0.0, 0.25);
    EXPECT_EQ(c.joint->SetJointValues(ValueList({0.7}), 0, 1), 0);
    ExpectNear(Read(*c.joint, 0), {0.25});
}

TEST(JointStartValues, RoundTripsAndTheirCounts) {
    JointScene free(kFreeMovingJoint);
    const double values[6] = {0.1, -0.2, 0.3, 1.0, 2.0, 3.0};
    EXPECT_EQ(free.joint->SetStartValues(values), 6);
    MyArray<double> out;
    EXPECT_EQ(free.joint->GetStartValues(out), 6);
    ExpectNear(std::vector<double>(out.GetData(), out.GetData() + 6), {0.1, -0.2, 0.3, 1.0, 2.0, 3.0});
    const ValueList five({0, 0, 0, 0, 0});
    EXPECT_EQ(free.joint->SetStartValuesAt(five, 0), 0);
    const ValueList seven({9, 0.2, 0.1, 0.0, 4, 5, 6});
    EXPECT_EQ(free.joint->SetStartValuesAt(seven, 1), 6);
    EXPECT_EQ(free.Moved()->GetPosition().GetZ(), 6.0);

    JointScene rotation(kFreeRotationJoint);
    const double angles[3] = {0.2, 0.0, -0.4};
    EXPECT_EQ(rotation.joint->SetStartValues(angles), 3);
    out.RemoveAll();
    EXPECT_EQ(rotation.joint->GetStartValues(out), 3);
    ExpectNear(std::vector<double>(out.GetData(), out.GetData() + 3), {0.2, 0.0, -0.4});

    // One-value joints use the object's view, not negated for a reversed
    // joint.
    JointScene one(kPureRotationJoint, 2, 0);
    const double angle = 0.4;
    EXPECT_EQ(one.joint->SetStartValues(&angle), 1);
    out.RemoveAll();
    EXPECT_EQ(one.joint->GetStartValues(out), 1);
    ExpectNear(std::vector<double>(out.GetData(), out.GetData() + 1), {0.4});
    ExpectNear(Read(*one.joint, 0), {-0.4});

    JointScene weld(kWeldJoint);
    out.RemoveAll();
    EXPECT_EQ(weld.joint->GetStartValues(out), 0);
    EXPECT_EQ(out.GetCount(), 0);
}

TEST(JointEndStops, InitialValueAndPoseAreClamped) {
    struct Case {
        int hasMinimum, hasMaximum, userDirection;
        double initial, pose, expectedInitial, expectedPose;
    };
    const Case cases[] = {
        {1, 0, 1, -0.2, -0.5, 0.0, 0.0},
        {0, 1, 1, 1.5, 2.0, 1.0, 1.0},
        {1, 1, 1, 0.5, 0.25, 0.5, 0.25},
        {0, 0, 1, -0.2, -0.5, -0.2, -0.5},
        // A reversed joint is clamped in its own view.
        {0, 1, 0, 0.5, 2.0, 0.5, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initial);
        JointScene s(kPureTranslationJoint, 2, c.userDirection);
        JointAdditionalComponents& a = s.joint->GetAdditionalComponents();
        a.HasMinimum = c.hasMinimum;
        a.HasMaximum = c.hasMaximum;
        a.MinimumValue = 0.0;
        a.MaximumValue = 1.0;
        ForceInitialValues(*s.joint, {c.initial});
        s.joint->SetJointValues(ValueList({c.pose}), 0, 0);
        s.joint->ClampToEndStops();
        EXPECT_EQ(InitialValues(*s.joint), std::vector<double>{c.expectedInitial});
        ExpectNear(Read(*s.joint, 0), {c.expectedPose});
    }
    // A start value beyond a stop lands on it.
    JointScene s(kPureRotationJoint);
    s.joint->GetAdditionalComponents().HasMaximum = 1;
    const double far = 3.0;
    s.joint->SetStartValues(&far);
    ExpectNear(Read(*s.joint, 1), {1.0});
}

TEST(JointConstraintErrors, ErrorsByTypeAndGridScaling) {
    // The second hinge point's frame moved and turned against the first's.
    struct Case {
        int type;
        double x, y, z, angleZ, grid, expected;
    };
    const double q = kPi / 2;
    const Case cases[] = {
        {kWeldJoint, 0, 0, 0, 0, 1.0, 0.0},
        {kWeldJoint, 0, 0, 2, 0, 0.0, 4.0},
        {kWeldJoint, 0, 0, 2, 0, 2.0, 1.0},
        {kFreeRotationJoint, 3, 0, 4, 0.7, 1.0, 25.0},
        {kFreeMovingJoint, 3, 0, 4, 0.7, 1.0, 0.0},
        // About z with MoveAxis1 = MoveAxis2 = 2: a turn about z is free.
        {kPureRotationJoint, 0, 0, 0, 0.7, 1.0, 0.0},
        {kPureTranslationJoint, 0, 0, 5, 0, 1.0, 0.0},
        {kPureTranslationJoint, 1, 0, 5, 0, 0.5, 4.0},
        // The turn about the axis counts twice in the frame error.
        {kFreeTranslationJoint, 1, 1, 1, q, 1.0, 2 * q * q},
        // Each of the three frames sees two of its vectors turned by q.
        {kWeldJoint, 0, 0, 0, q, 1.0, 6 * q * q},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.expected));
        JointScene s(c.type);
        s.scene.SetGridSize(c.grid, 0);
        s.joint->MakeConstraintJoint(0);
        s.joint->SetLoopClosing(1);
        HingePoint3D* first = s.joint->GetFirstHingePoint();
        HingePoint3D* second = s.joint->GetSecondHingePoint();
        GLBasicObject* f = first->GetMainGLObject();
        GLBasicObject* o = second->GetMainGLObject();
        o->MoveToParent(f);
        o->GetPosition().Set(c.x, c.y, c.z);
        o->GetOrientation().GetAngles().Set(0.0, 0.0, c.angleZ);
        o->GetOrientation().ComputeMatrix();
        f->GetPosition().Set(0.3, -0.1, 0.2);
        EXPECT_NEAR(s.joint->GetConstraintError(0), c.expected, 1e-9);
    }
    JointScene tree(kWeldJoint);
    EXPECT_EQ(tree.joint->GetConstraintError(0), 0.0);
}

TEST(JointConstraintErrors, FrameAndTranslationTerms) {
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int a = 0; a < 3; ++a)
        EXPECT_NEAR(Joint3D::AxisFrameError(identity, a, a), 0.0, 1e-15) << a;
    // The frame of y is x turned a quarter about z.
    const double quarterZ[16] = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_NEAR(Joint3D::AxisFrameError(quarterZ, 0, 1), 0.0, 1e-15);
    EXPECT_NEAR(Joint3D::AxisFrameError(identity, 0, 1), 2 * (kPi / 2) * (kPi / 2), 1e-12);
    EXPECT_EQ(Joint3D::AxisFrameError(identity, 3, 0), 0.0);
    const double moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 2, 1};
    EXPECT_EQ(Joint3D::ScaledTranslationError(0.5, moved), 0.25 * 9);
}

TEST(JointInitialValues, ThePlacementByTypeAndDirection) {
    struct Case {
        int type;
        int userDirection;
        std::vector<double> initial;
        std::vector<double> read; // GetJointValues with flag 0 afterwards
        int reversed;
    };
    const std::vector<double> block = Block(0.3, -0.6);
    std::vector<double> moving = block;
    moving.insert(moving.end(), {0.5, 0.25, -1.0});
    const std::vector<Case> cases = {
        {kPureRotationJoint, 1, {0.5}, {0.5}, 0},
        {kPureRotationJoint, 0, {0.5}, {0.5}, 1},
        {kPureTranslationJoint, 1, {0.8}, {0.8}, 0},
        {kFreeRotationJoint, 1, block, block, 0},
        {kFreeRotationJoint, 0, block, block, 1},
        {kFreeTranslationJoint, 0, {1, 2, 3}, {1, 2, 3}, 1},
        {kFreeMovingJoint, 1, moving, moving, 0},
        {kWeldJoint, 1, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " direction " + std::to_string(c.userDirection));
        JointScene s(c.type, 2, c.userDirection);
        s.Moved()->GetPosition().Set(0.1, 0.2, 0.3);
        ForceInitialValues(*s.joint, c.initial);
        s.joint->ApplyInitialValues();
        ExpectNear(Read(*s.joint, 0), c.read);
        EXPECT_EQ(s.Moved()->GetReversed(), c.reversed);
        s.joint->ResetInitialValues();
        ExpectNear(InitialValues(*s.joint), c.read);
    }
}

TEST(JointInitialValues, ARotationAboutZShowsItsBryantAngle) {
    for (int userDirection : {1, 0}) {
        JointScene s(kPureRotationJoint, 2, userDirection);
        ForceInitialValues(*s.joint, {0.5});
        s.Moved()->GetPosition().Set(1.0, 1.0, 1.0);
        s.joint->ApplyInitialValues();
        GLOrientation& orientation = s.Moved()->GetOrientation();
        EXPECT_EQ(orientation.GetOrientationType(), 1);
        EXPECT_NEAR(orientation.GetAngles().GetZ(), userDirection ? 0.5 : -0.5, 1e-15);
        EXPECT_EQ(orientation.GetAngles().GetX(), 0.0);
        EXPECT_EQ(s.Moved()->GetPosition().GetX(), 0.0);
        EXPECT_EQ(s.Moved()->GetReversed(), userDirection ? 0 : 1);
    }
}

TEST(JointInitialValues, ATranslationTurnsItsSecondAxisOntoTheFirst) {
    JointScene s(kPureTranslationJoint);
    s.joint->SetMoveAxes(0, 2, 0.0);
    ForceInitialValues(*s.joint, {0.4});
    s.joint->ApplyInitialValues();
    EXPECT_EQ(s.Moved()->GetPosition().GetX(), 0.4);
    EXPECT_NEAR(s.Moved()->GetOrientation().GetAngles().GetY(), kPi / 2, 1e-15);
}

TEST(JointInitialValues, ShortArraysLeaveTheSceneAndLongOnesAreReadAsFarAsNeeded) {
    struct Case {
        int type;
        size_t count;
        bool placed;
    };
    const Case cases[] = {
        {kFreeRotationJoint, 0, false},    {kFreeRotationJoint, 8, false},   {kFreeRotationJoint, 9, true},
        {kFreeRotationJoint, 15, true},    {kFreeTranslationJoint, 2, false}, {kFreeTranslationJoint, 3, true},
        {kFreeTranslationJoint, 4, true},  {kFreeMovingJoint, 9, false},     {kFreeMovingJoint, 11, false},
        {kFreeMovingJoint, 12, true},      {kFreeMovingJoint, 13, true},     {kPureRotationJoint, 0, false},
        {kPureTranslationJoint, 0, false}, {kPureRotationJoint, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " with " + std::to_string(c.count));
        JointScene s(c.type);
        // Identity block, then translations of 1, the rest beyond any use.
        std::vector<double> values = {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 7, 7, 7};
        if (c.type == kFreeTranslationJoint || c.type == kPureRotationJoint || c.type == kPureTranslationJoint)
            values = {1, 1, 1, 7};
        values.resize(c.count, 7.0);
        s.Moved()->GetPosition().Set(5.0, 5.0, 5.0);
        ForceInitialValues(*s.joint, values);
        testing_support::LogCapture log;
        s.joint->ApplyInitialValues();
        const bool logged = !log.texts().empty();
        const double x = s.Moved()->GetPosition().GetX();
        if (c.placed) {
            EXPECT_NE(x, 5.0);
            EXPECT_FALSE(logged);
        } else {
            EXPECT_EQ(x, 5.0);
            EXPECT_EQ(s.Moved()->GetPosition().GetZ(), 5.0);
        }
        const bool freeType = c.type >= kFreeRotationJoint && c.type <= kFreeMovingJoint;
        if (!c.placed && freeType) {
            ASSERT_EQ(log.texts().size(), 1u);
            EXPECT_NE(log.texts()[0].find(L"\"J\""), std::wstring::npos);
        }
    }
}

TEST(JointInitialValues, AConstraintJointIsNotPlaced) {
    JointScene s(kPureRotationJoint);
    s.joint->MakeConstraintJoint(0);
    s.joint->SetLoopClosing(1);
    s.joint->SetUserDirection(0);
    ForceInitialValues(*s.joint, {0.5});
    GLBasicObject* object = s.joint->GetMainGLObject();
    object->SetReversed(0);
    object->GetPosition().Set(1.0, 0.0, 0.0);
    s.joint->ApplyInitialValues();
    EXPECT_EQ(object->GetPosition().GetX(), 1.0);
    EXPECT_EQ(object->GetReversed(), 0);
}

TEST(JointInitialValues, CopiesTakeOnlyTheSameLength) {
    JointScene s(kFreeTranslationJoint);
    s.joint->SetInitialValues(ValueList({1, 2}));
    EXPECT_EQ(InitialValues(*s.joint), (std::vector<double>{0, 0, 0}));
    s.joint->SetInitialValues(ValueList({1, 2, 3}));
    EXPECT_EQ(InitialValues(*s.joint), (std::vector<double>{1, 2, 3}));
    s.joint->SetInitialValues(s.joint->GetInitialValueList());
    EXPECT_EQ(InitialValues(*s.joint), (std::vector<double>{1, 2, 3}));
}

TEST(JointActive, HingePointsFollowTheJoint) {
    JointScene s(kPureRotationJoint);
    s.joint->SetActive(0);
    EXPECT_EQ(s.joint->IsActive(), 0);
    EXPECT_EQ(s.joint->GetHingePointList()[0]->IsActive(), 0);
    EXPECT_EQ(s.joint->GetHingePointList()[1]->IsActive(), 0);
    s.joint->SetActive(1);
    EXPECT_EQ(s.joint->GetHingePointList()[1]->IsActive(), 1);
}

} // namespace
