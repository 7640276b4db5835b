// Joints: the seven types with their defaults, degrees of freedom and scene
// locks, the constraint rule, direction and swapping, and the joint's step
// of the hierarchy walk.
#include "multibody/Joint3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ModelTestScene.h"
#include "multibody/HingePoint3D.h"
#include "platform/text.h"

using model_test::Locks;
using model_test::Mechanism;
using model_test::Text;

namespace {

// Copies the list through its data pointer and count, so that whole lists can be compared with one
// EXPECT_EQ. An empty list gives an empty vector.
std::vector<double> Values(const Joint3D& joint) {
    const MyArray<double>& list = joint.GetInitialValueList();
    return std::vector<double>(list.GetData(), list.GetData() + list.GetCount());
}

// Writes into the joint's own list and bypasses SetInitialValues. A list whose length does not fit
// the type can be planted this way, which the inversion test needs.
void SetValues(Joint3D& joint, const std::vector<double>& values) {
    MyArray<double>& list = const_cast<MyArray<double>&>(joint.GetInitialValueList());
    list.RemoveAll();
    for (double v : values)
        list.Add(v);
}

// The rotation part of the initial values, nine numbers of a 3 by 3 matrix. The free moving type
// appends a shift to it.
const std::vector<double> kIdentityBlock = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// What one joint type must report. Degrees of freedom and coordinates are separate columns because
// a rotation is stored as a matrix: free rotation has 3 and 9, free moving 6 and 9 + 3 = 12.
struct TypeCase {
    int type;
    const wchar_t* name;
    int dof;
    int coordinates;
    std::vector<double> initial;
    // Locks of the moved object after the walk step with MoveAxis1 = 2
    // (translations x, y, z, then rotations x, y, z).
    const char* locks;
};

// In the lock strings 1 is locked and 0 free. A pure rotation about z frees the last place,
// "111110", and a translation along z the third, "110111". The screw has one degree of freedom,
// yet all three rotations of its object are left free.
const std::vector<TypeCase>& TypeCases() {
    static const std::vector<TypeCase> cases = {
        {kPureRotationJoint, L"PureRotation", 1, 1, {0.0}, "111110"},
        {kPureTranslationJoint, L"PureTranslation", 1, 1, {0.0}, "110111"},
        {kScrewJoint, L"Screw", 1, 1, {0.0}, "111000"},
        {kFreeRotationJoint, L"FreeRotation", 3, 9, kIdentityBlock, "111000"},
        {kFreeTranslationJoint, L"FreeTranslation", 3, 3, {0, 0, 0}, "000111"},
        {kFreeMovingJoint, L"FreeMoving", 6, 12, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "000000"},
        {kWeldJoint, L"Weld", 0, 0, {}, "111111"},
    };
    // The table is a local static, built at the first call and shared by later ones, so handing
    // out a reference is valid.
    return cases;
}

// Two bodies, the first the reference body, joined by one joint.
struct TwoBodies : Mechanism {
    // The joint runs from world to arm, so from the reference body it is met at its first hinge
    // point. That is the forward direction on which the reversed flags in the tests depend.
    explicit TwoBodies(int type = kPureRotationJoint) {
        world = AddBody(L"World", L"World");
        arm = AddBody(L"Arm", L"Arm");
        joint = AddJoint(world, arm, L"Joint1", type);
        model.SetReferenceBody(world);
    }
    Body3D* world;
    Body3D* arm;
    Joint3D* joint;
};

TEST(JointTypes, DefaultsDegreesOfFreedomAndLocks) {
    for (const TypeCase& c : TypeCases()) {
        SCOPED_TRACE(platform::WideToUtf8(c.name));
        TwoBodies t(c.type);
        Joint3D& j = *t.joint;
        EXPECT_EQ(j.GetJointType(), c.type);
        EXPECT_EQ(std::wstring(Joint3D::TypeName(c.type)), c.name);
        EXPECT_EQ(Joint3D::TypeOfName(c.name), c.type);
        // The argument makes no difference for a joint of the tree. It matters for a joint solved
        // as a constraint, where 0 gives no degrees of freedom and 1 those of the type.
        EXPECT_EQ(j.GetDegreesOfFreedom(0), c.dof);
        EXPECT_EQ(j.GetDegreesOfFreedom(1), c.dof);
        EXPECT_EQ(j.GetRateCount(), c.dof);
        EXPECT_EQ(j.GetCoordinateCount(), c.coordinates);
        EXPECT_EQ(Values(j), c.initial);

        // Defaults of every type.
        int axis1 = -1, axis2 = -1;
        double screw = -1;
        j.GetMoveAxes(axis1, axis2, screw);
        EXPECT_EQ(axis1, 2);
        EXPECT_EQ(axis2, 2);
        EXPECT_EQ(screw, 0.0);
        const JointAdditionalComponents& a = j.GetAdditionalComponents();
        // The flags are added up so that one comparison with 0 covers all four. The long sum below
        // does the same for the joint's own flags.
        EXPECT_EQ(a.HasSpring + a.HasDamping + a.HasMinimum + a.HasMaximum, 0);
        EXPECT_EQ(a.SpringValue, 1.0);
        EXPECT_EQ(a.DampingValue, 1.0);
        EXPECT_EQ(a.MinimumValue, 0.0);
        EXPECT_EQ(a.MaximumValue, 1.0);
        EXPECT_EQ(a.SpringValueBounds, 10000.0);
        EXPECT_EQ(a.DampingValueBounds, 100.0);
        EXPECT_EQ(j.GetGeneratePort() + j.GetOutputPosition() + j.GetOutputVelocity() +
                      j.GetOutputConstraintForces() + j.GetInitValLocked() + j.GetConstraintJoint() +
                      j.GetUserConstraint() + j.GetLoopClosing() + j.GetOverrideConstraintParameter() +
                      j.GetOutputGlobalConstraintParameters() + j.GetSceneLocked(),
                  0);
        EXPECT_EQ(j.GetUserDirection(), 1);
        // -1 means that no walk has given the joint a place among the states yet.
        EXPECT_EQ(j.GetStateIndex(), -1);
        // The spring defaults differ between the checked ends of the list, 10000 at place 0 and
        // 100000 at place 5, while the dampers are 100 on both sides of the middle.
        EXPECT_EQ(j.GetConstraintSpringValues()[0], 10000.0);
        EXPECT_EQ(j.GetConstraintSpringValues()[5], 100000.0);
        EXPECT_EQ(j.GetConstraintDamperValues()[2], 100.0);
        EXPECT_EQ(j.GetConstraintDamperValues()[3], 100.0);
        EXPECT_EQ(j.GetWrenchNode(), nullptr);
        EXPECT_EQ(j.GetJointEffortNode(), nullptr);
        EXPECT_EQ(j.GetJointFlowNode(), nullptr);
        EXPECT_EQ(j.GetRateVectorNode(), nullptr);

        // The walk step numbers the joint and locks its moved object, the
        // joint's object hanging from the first hinge point's.
        ASSERT_EQ(t.Walk(), 1);
        // The joint takes the first state index and moves the count on by its degrees of freedom:
        // a free moving joint leaves 6 there, a weld leaves 0.
        EXPECT_EQ(j.GetStateIndex(), 0);
        EXPECT_EQ(t.states, c.dof);
        EXPECT_EQ(t.arm->GetBodyIndex(), 1);
        // Both outputs start with values that the call must replace, null and -1.
        GLBasicObject* moved = nullptr;
        int reversed = -1;
        j.FindMovedObject(moved, reversed);
        EXPECT_EQ(moved, j.GetMainGLObject());
        EXPECT_EQ(reversed, 0);
        EXPECT_EQ(j.GetReversed(), 0);
        // The freedom sits on the joint's object alone. The first hinge point's object is fully
        // locked whatever the type.
        EXPECT_EQ(Locks(j.GetMainGLObject()), c.locks);
        EXPECT_EQ(Locks(j.GetFirstHingePoint()->GetMainGLObject()), "111111");
    }
}

// The axis picks the free place, axis for a translation and 3 + axis for a rotation. Rotation
// about y is place 4 and gives "111101"; translation along x is place 0 and gives "011111".
TEST(JointTypes, OneAxisTypesFreeTheirAxis) {
    struct Case {
        int type;
        int axis;
        const char* locks;
    };
    const Case cases[] = {
        {kPureRotationJoint, 0, "111011"}, {kPureRotationJoint, 1, "111101"},
        {kPureTranslationJoint, 0, "011111"}, {kPureTranslationJoint, 1, "101111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type * 10 + c.axis);
        TwoBodies t(c.type);
        // The axes must be set before the walk, because the walk is what derives the locks from
        // them.
        t.joint->SetMoveAxes(c.axis, 0, 0.0);
        ASSERT_EQ(t.Walk(), 1);
        EXPECT_EQ(Locks(t.joint->GetMainGLObject()), c.locks);
    }
}

// A joint whose stored axis lies outside 0 to 2 (as a damaged file could
// leave it).
class RawAxisJoint : public Joint3D {
public:
    using Joint3D::Joint3D;
    // Writes the inherited member directly. SetMoveAxes would clamp the value, so an axis of 3
    // could not be reached through it.
    void ForceAxis(int axis) { MoveAxis1 = axis; }
};

TEST(JointWalk, AnAxisOutsideTheRangeFailsFullyLocked) {
    // The three types with a single degree of freedom are tried, each with an axis outside the
    // range.
    for (int type : {kPureRotationJoint, kPureTranslationJoint, kScrewJoint}) {
        SCOPED_TRACE(type);
        Mechanism m;
        Body3D* world = m.AddBody(L"World", L"World");
        Body3D* arm = m.AddBody(L"Arm", L"Arm");
        // Built by hand because the AddJoint helper makes a plain Joint3D without ForceAxis.
        RawAxisJoint* joint = new RawAxisJoint(&m.model, MyString(L"J"), MyString(L"J"), m.AddHinge(world, L"H1"),
                                               m.AddHinge(arm, L"H2"), m.Frame(L"J"));
        m.model.AppendKinematicPair(joint);
        joint->SetJointType(type);
        // The axis is forced after the last setter call, so no setter can bring it back into range
        // before the walk.
        joint->ForceAxis(3);
        m.model.SetReferenceBody(world);
        // The walk reports the failure with 0, and the joint's object ends with every motion
        // locked instead of an arbitrary one free.
        EXPECT_EQ(m.Walk(), 0);
        EXPECT_EQ(Locks(joint->GetMainGLObject()), "111111");
    }
}

TEST(JointWalk, SceneLockedKeepsTheLocks) {
    TwoBodies t(kFreeMovingJoint);
    // Locks the x translation by hand. A free moving joint would otherwise come out of the walk as
    // "000000", so the surviving 1 shows that the walk left the locks alone.
    t.joint->GetMainGLObject()->SetLock(0, 1);
    t.joint->SetSceneLocked(1);
    ASSERT_EQ(t.Walk(), 1);
    EXPECT_EQ(Locks(t.joint->GetMainGLObject()), "100000");
}

TEST(JointWalk, AgainstTheUserDirectionTheJointRunsReversed) {
    TwoBodies t(kPureRotationJoint);
    // The walk still enters at the world's hinge point, but the user's direction now points the
    // other way. The joint is marked reversed while the moved object remains the joint's own.
    t.joint->SetUserDirection(0);
    ASSERT_EQ(t.Walk(), 1);
    EXPECT_EQ(t.joint->GetReversed(), 1);
    GLBasicObject* moved = nullptr;
    // Starts at 0, the opposite of the expected value, so a call that does not write it fails.
    int reversed = 0;
    t.joint->FindMovedObject(moved, reversed);
    EXPECT_EQ(moved, t.joint->GetMainGLObject());
    EXPECT_EQ(reversed, 1);
}

// A joint is solved as a constraint if it is a constraint joint or outputs its constraint forces,
// and in addition closes a loop or is part of a hierarchy for generation. One half alone is not
// enough: 1, 0, 0, 0 and 0, 0, 0, 1 both give 0.
TEST(JointConstraints, SolvedAsConstraintByTheRule) {
    struct Case {
        int constraint, outputForces, loopClosing, forGeneration, solved;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0}, {0, 0, 0, 1, 0}, {1, 0, 0, 0, 0}, {1, 0, 1, 0, 1}, {1, 0, 0, 1, 1},
        {0, 1, 0, 0, 0}, {0, 1, 1, 0, 1}, {0, 1, 0, 1, 1}, {1, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        // Packs the four inputs into the digits of one number, so a failure at 1, 0, 1, 0 shows as
        // 1010.
        SCOPED_TRACE(c.constraint * 1000 + c.outputForces * 100 + c.loopClosing * 10 + c.forGeneration);
        TwoBodies t(kFreeRotationJoint);
        Joint3D& j = *t.joint;
        if (c.constraint) j.MakeConstraintJoint(0);
        j.SetOutputConstraintForces(c.outputForces);
        // Must follow the two settings above, as a joint that is no constraint and outputs no
        // forces ignores the loop closing flag.
        j.SetLoopClosing(c.loopClosing);
        t.model.SetHierarchyForGeneration(c.forGeneration);
        EXPECT_EQ(j.IsSolvedAsConstraint(), c.solved);
        EXPECT_EQ(j.GetDegreesOfFreedom(0), c.solved ? 0 : 3);
        EXPECT_EQ(j.GetDegreesOfFreedom(1), 3);
        ASSERT_EQ(t.Walk(), 1);
        // A joint solved as a constraint stays out of the tree.
        EXPECT_EQ(j.GetStateIndex(), c.solved ? -1 : 0);
        // The arm hangs on this joint alone, so when the joint stays out of the tree the walk does
        // not reach the arm and its index stays -1.
        EXPECT_EQ(t.arm->GetBodyIndex(), c.solved ? -1 : 1);
        EXPECT_EQ(t.world->HasNoChildJoint(), c.solved ? 1 : 0);
    }
}

TEST(JointConstraints, LoopClosingOnlyForConstraintJoints) {
    TwoBodies t;
    Joint3D& j = *t.joint;
    // Ignored without an error, since the joint is neither a constraint joint nor one with force
    // output. The same call takes effect after each of the two is set below.
    j.SetLoopClosing(1);
    EXPECT_EQ(j.GetLoopClosing(), 0);
    j.SetOutputConstraintForces(1);
    j.SetLoopClosing(1);
    EXPECT_EQ(j.GetLoopClosing(), 1);
    j.SetLoopClosing(0);
    EXPECT_EQ(j.GetLoopClosing(), 0);
    j.SetOutputConstraintForces(0);
    // The argument tells whether the user asked for the constraint. With 0 the joint becomes a
    // constraint joint and the user flag stays 0.
    j.MakeConstraintJoint(0);
    EXPECT_EQ(j.GetUserConstraint(), 0);
    j.SetLoopClosing(1);
    EXPECT_EQ(j.GetLoopClosing(), 1);
    // A type change forgets the cut.
    j.SetJointType(kPureRotationJoint);
    EXPECT_EQ(j.GetLoopClosing(), 0);
    j.MakeConstraintJoint(1);
    EXPECT_EQ(j.GetUserConstraint(), 1);
    // Clears the constraint, user and loop closing flags in one call.
    j.ClearConstraintFlags();
    EXPECT_EQ(j.GetConstraintJoint() + j.GetUserConstraint() + j.GetLoopClosing(), 0);
}

TEST(JointConstraints, AConstraintJointSitsOnItsSecondHingePoint) {
    TwoBodies t;
    Joint3D& j = *t.joint;
    // A placement away from zero, so that the reset by MakeConstraintJoint can be seen.
    j.GetMainGLObject()->GetPosition().Set(1.0, 2.0, 3.0);
    j.MakeConstraintJoint(1);
    HingePoint3D* second = j.GetSecondHingePoint();
    // The object moves under the second hinge point with no offset, while the first hinge point
    // hangs directly from its body and no longer carries the joint.
    EXPECT_EQ(j.GetMainGLParent(), second->GetMainGLObject());
    EXPECT_EQ(j.GetFirstHingePoint()->GetMainGLParent(), t.world->GetMainGLObject());
    EXPECT_EQ(j.GetMainGLObject()->GetPosition().GetX(), 0.0);
    EXPECT_EQ(j.GetMainGLObject()->GetPosition().GetZ(), 0.0);
}

TEST(JointDirection, SwappingExchangesEndsAndAxes) {
    TwoBodies t;
    Joint3D& j = *t.joint;
    // Two different axes and an angle, so that the exchange of the axes and the change of the
    // angle's sign are both visible: 0, 2, 0.25 becomes 2, 0, -0.25.
    j.SetMoveAxes(0, 2, 0.25);
    SetValues(j, {0.5});
    ASSERT_EQ(t.Walk(), 1);
    HingePoint3D* first = j.GetFirstHingePoint();
    HingePoint3D* second = j.GetSecondHingePoint();
    // Moves the second hinge point off the joint's object. With both at the same place the
    // comparison of the matrices below would hold trivially.
    second->GetMainGLObject()->GetPosition().Set(0.0, 0.0, 1.5);
    j.SwapHingePoints();
    int axis1 = -1, axis2 = -1;
    double screw = 0;
    j.GetMoveAxes(axis1, axis2, screw);
    EXPECT_EQ(axis1, 2);
    EXPECT_EQ(axis2, 0);
    EXPECT_EQ(screw, -0.25);
    EXPECT_EQ(Values(j), std::vector<double>{-0.5});
    EXPECT_EQ(j.GetFirstHingePoint(), second);
    EXPECT_EQ(j.GetSecondHingePoint(), first);
    // The joint's object keeps the placement of the new second hinge point
    // relative to the new first one.
    GLMATRIX expected, actual;
    // Taken after the swap, so the old first hinge point is the new second one, measured from the
    // new first. The joint's object must have that same matrix up to rounding.
    first->GetMainGLObject()->GetMatrixRelativeTo(second->GetMainGLObject(), &expected, false);
    j.GetMainGLObject()->GetMatrixRelativeTo(second->GetMainGLObject(), &actual, false);
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(actual.m[k], expected.m[k], 1e-12) << k;

    // Without two connected hinge points the pair part changes nothing.
    t.world->RemoveHingePoint(first);
    // The first hinge point has just lost its body, so the two list entries keep the order of the
    // first swap.
    j.SwapHingePoints();
    EXPECT_EQ(j.GetHingePointList()[0], second);
    EXPECT_EQ(j.GetHingePointList()[1], first);
}

TEST(JointDirection, ANewUserDirectionInvertsTheInitialValues) {
    TwoBodies t(kPureRotationJoint);
    Joint3D& j = *t.joint;
    SetValues(j, {0.5});
    // 1 is the direction the joint already has, and setting it again must not invert the values.
    j.SetUserDirection(1);
    EXPECT_EQ(Values(j), std::vector<double>{0.5});
    j.SetUserDirection(0);
    EXPECT_EQ(Values(j), std::vector<double>{-0.5});
    EXPECT_EQ(j.GetUserDirection(), 0);

    j.SetJointType(kFreeRotationJoint);
    // Nine different numbers make the transposition visible: 1 to 9 becomes 1, 4, 7, 2, 5, 8, 3,
    // 6, 9. The transpose of a rotation is its inverse.
    SetValues(j, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    j.SetUserDirection(1);
    EXPECT_EQ(Values(j), (std::vector<double>{1, 4, 7, 2, 5, 8, 3, 6, 9}));
    // A block of another length is left alone.
    SetValues(j, {1, 2, 3});
    j.SetUserDirection(0);
    EXPECT_EQ(Values(j), (std::vector<double>{1, 2, 3}));

    // A free translation's shift negated, where a reversed joint places it.
    j.SetJointType(kFreeTranslationJoint);
    SetValues(j, {1, 0, 3});
    j.SetUserDirection(1);
    EXPECT_EQ(Values(j), (std::vector<double>{-1, 0, -3}));
    // Comparing with == cannot tell -0.0 from 0.0, so the sign bit is looked at separately.
    EXPECT_FALSE(std::signbit(Values(j)[1])) << "a zero keeps no sign";
}

TEST(JointDirection, FreeMovingValuesInvertAsAReversedJointPlacesThem) {
    TwoBodies t(kFreeMovingJoint);
    Joint3D& j = *t.joint;
    // R (a turn about z) stored column by column, then p = (1, 2, 3): a
    // reversed joint stands at R transposed and -p, so the inversion gives
    // those, and twice the values bit for bit.
    const double c = std::cos(0.3), s = std::sin(0.3);
    // Columns are (c, s, 0), (-s, c, 0) and (0, 0, 1). Transposing exchanges the places of s and
    // -s and leaves the rest of the block.
    const std::vector<double> values = {c, s, 0, -s, c, 0, 0, 0, 1, 1, 2, 3};
    SetValues(j, values);
    j.InvertInitialValues();
    EXPECT_EQ(Values(j), (std::vector<double>{c, -s, 0, s, c, 0, 0, 0, 1, -1, -2, -3}));
    // The inversion moves numbers and changes signs without rounding, so the second one can be
    // compared exactly.
    j.InvertInitialValues();
    EXPECT_EQ(Values(j), values);
}

TEST(JointAccessors, AxesClampAndTheScrewAngleByType) {
    TwoBodies t(kPureTranslationJoint);
    Joint3D& j = *t.joint;
    // -4 is raised to 0 and 7 lowered to 2. The pure translation does not keep the 0.5, whereas
    // the screw below does.
    j.SetMoveAxes(-4, 7, 0.5);
    int axis1 = -1, axis2 = -1;
    double screw = -1;
    j.GetMoveAxes(axis1, axis2, screw);
    EXPECT_EQ(axis1, 0);
    EXPECT_EQ(axis2, 2);
    EXPECT_EQ(screw, 0.0);
    j.SetJointType(kScrewJoint);
    j.SetMoveAxes(1, 1, 0.5);
    EXPECT_EQ(j.GetScrewAngle(), 0.5);

    // An unknown name and a null pointer both fall back to the pure rotation, which is also what
    // the XML reader reports for an unknown type.
    EXPECT_EQ(Joint3D::TypeOfName(L"Hinge"), kPureRotationJoint);
    EXPECT_EQ(Joint3D::TypeOfName(nullptr), kPureRotationJoint);
    EXPECT_EQ(Joint3D::DegreesOfFreedomOf(9), 0);
    // A type number outside the seven is accepted by the setter and counts as a joint without
    // rates or coordinates.
    j.SetJointType(9);
    EXPECT_EQ(j.GetRateCount(), 0);
    EXPECT_EQ(j.GetCoordinateCount(), 0);

    int counter = 4;
    j.SetJointType(kFreeMovingJoint);
    // The joint takes the counter's value as its index and moves the counter on by its 6 rates,
    // from 4 to 10.
    j.AssignStateIndex(counter);
    EXPECT_EQ(j.GetStateIndex(), 4);
    EXPECT_EQ(counter, 10);
    EXPECT_EQ(j.SetGeneratePort(1), 1);
    EXPECT_EQ(j.GetGeneratePort(), 1);
}

TEST(JointAccessors, TypeChangesKeepAnArrayOfTheRightLength) {
    TwoBodies t;
    Joint3D& j = *t.joint;
    j.SetJointType(kFreeRotationJoint);
    // A quarter turn and not the identity, so a list reset to its defaults would be noticed.
    SetValues(j, {0, 1, 0, -1, 0, 0, 0, 0, 1});
    // Setting the same type again finds nine values, the right length, and keeps them. The weld
    // below empties the list, and the rotation after it starts from a single 0.
    j.SetJointType(kFreeRotationJoint);
    EXPECT_EQ(Values(j), (std::vector<double>{0, 1, 0, -1, 0, 0, 0, 0, 1}));
    j.SetJointType(kWeldJoint);
    EXPECT_TRUE(Values(j).empty());
    j.SetJointType(kPureRotationJoint);
    EXPECT_EQ(Values(j), std::vector<double>{0.0});
    MyArray<double> copy;
    j.GetInitialValues(copy);
    EXPECT_EQ(copy.GetCount(), 1);
}

TEST(JointHingePoints, FirstAndSecondOnlyWhenConnected) {
    TwoBodies t;
    Joint3D& j = *t.joint;
    HingePoint3D* first = j.GetHingePointList()[0];
    HingePoint3D* second = j.GetHingePointList()[1];
    EXPECT_EQ(j.GetFirstHingePoint(), first);
    EXPECT_EQ(j.GetSecondHingePoint(), second);
    // Disconnecting one hinge point makes both getters return null, also the one for the end that
    // is still connected.
    j.DisconnectHingePoint(first);
    EXPECT_EQ(j.GetFirstHingePoint(), nullptr);
    EXPECT_EQ(j.GetSecondHingePoint(), nullptr);

    // The editable copy's setters borrow.
    Joint3D copy(&t.model, kJointDataKind);
    EXPECT_EQ(copy.GetKind(), kJointElement);
    // The second is set first on purpose: the list must be filled up with a null at place 0 so
    // that this one lands at place 1.
    copy.SetSecondHingePoint(second);
    ASSERT_EQ(copy.GetHingePointList().GetCount(), 2);
    EXPECT_EQ(copy.GetHingePointList()[0], nullptr);
    copy.SetFirstHingePoint(first);
    EXPECT_EQ(copy.GetHingePointList()[0], first);
    // Borrowing changes neither the pair that the hinge point names nor its reference count.
    EXPECT_EQ(second->GetKinematicPair(), &j);
    EXPECT_EQ(second->GetReferenceCount(), 2);
    // Borrowed entries are not the copy's to give back.
    const_cast<MyArray<HingePoint3D*>&>(copy.GetHingePointList()).RemoveAll();
}

TEST(JointPlacement, TheJointObjectSitsOnTheSecondHingePoint) {
    TwoBodies t;
    Joint3D& j = *t.joint;
    ASSERT_EQ(t.Walk(), 1);
    HingePoint3D* second = j.GetSecondHingePoint();
    // Moves the second hinge point by 1 along y, away from the joint's object on which it hangs.
    second->GetMainGLObject()->GetPosition().Set(0.0, 1.0, 0.0);
    EXPECT_EQ(j.PlaceJointObject(), 1);
    EXPECT_EQ(second->GetMainGLParent(), j.GetMainGLObject());
    // The joint's object has taken over the offset and the hinge point hangs below it again, so
    // its own y goes from 1 to 0 up to rounding.
    EXPECT_NEAR(second->GetMainGLObject()->GetPosition().GetY(), 0.0, 1e-15);
}

} // namespace
