// Joints: types, constraint rules, initial-value inversion, swapping, the
// moved object and the joint's step of the hierarchy walk.
#include "multibody/Joint3D.h"

#include <cwchar>

#include "HierarchyWalk.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "scene/GLVectorMath.h"

namespace {

// The three tables are indexed directly by the joint type, so they must keep the same length and
// the order of the type constants.
constexpr const wchar_t* kTypeNames[] = {L"PureRotation",    L"PureTranslation", L"Screw", L"FreeRotation",
                                         L"FreeTranslation", L"FreeMoving",      L"Weld"};
constexpr int kDegreesOfFreedom[] = {1, 1, 1, 3, 3, 6, 0};
// There are more coordinates than degrees of freedom where a rotation is held as a matrix: 9 for 3
// in free rotation, 9 + 3 = 12 for 6 in free moving.
constexpr int kCoordinateCounts[] = {1, 1, 1, 9, 3, 12, 0};

bool IsKnownType(int type) { return type >= kPureRotationJoint && type <= kWeldJoint; }

bool IsAxis(int axis) { return axis >= 0 && axis <= 2; }

int ClampAxis(int axis) { return axis < 0 ? 0 : axis > 2 ? 2 : axis; }

// The scene's lock indices: translations 0-2, rotations 3-5.
constexpr int kTranslationLock = 0;
// Added to an axis from 0 to 2: the rotation about axis 1 has lock 3 + 1 = 4.
constexpr int kRotationLock = 3;

// Places the object at the identity relative to the reference (the child
// of the two is moved when the reference hangs below the object).
void PlaceOn(GLBasicObject* object, GLBasicObject* reference) {
    // Left as constructed, these two stand for the identity pose.
    GLPosition position;
    GLOrientation orientation;
    object->SetTransformRelativeTo(reference, position, orientation);
}

} // namespace

Joint3D::Joint3D(BodyEditor* model, int kind)
    : KinematicPair3D(kind == kJointDataKind ? kJointElement : kind, model) {
    InitialiseDefaults();
}

Joint3D::Joint3D(BodyEditor* model, const MyString& id, const MyString& name, HingePoint3D* first,
                 HingePoint3D* second, GLBasicObject* object, int kind)
    : KinematicPair3D(kind == kJointDataKind ? kJointElement : kind, model, id, name, first, second, object) {
    InitialiseDefaults();
}

Joint3D::~Joint3D() {
    Interactions.RemoveAll();
    InitialValue.RemoveAll();
}

// Gives the joint one zero coordinate and its constraint stiffness. The local numbers serve as
// they are when there is no model to ask. Entries 0-2 are rotational and 3-5 translational, the
// reverse of the scene's lock order.
void Joint3D::InitialiseDefaults() {
    InitialValue.Add(0.0);
    double rotSpring = 10000, rotDamper = 100, transSpring = 100000, transDamper = 100;
    if (OwnerModel) OwnerModel->GetConstraintSpringDamperValues(rotSpring, rotDamper, transSpring, transDamper);
    for (int i = 0; i < 3; ++i) {
        ConstraintSpringValues[i] = rotSpring;
        ConstraintSpringValues[i + 3] = transSpring;
        ConstraintDamperValues[i] = rotDamper;
        ConstraintDamperValues[i + 3] = transDamper;
    }
}

Primitive3DObject* Joint3D::GetAttachedElement() {
    GLBasicObject* parent = GetMainGLParent();
    if (!parent) return nullptr;
    for (int i = 0; i < HingePoints.GetCount(); ++i)
        if (HingePoints[i] && HingePoints[i]->GetMainGLObject() == parent) return HingePoints[i];
    return nullptr;
}

// Types.

const wchar_t* Joint3D::TypeName(int type) { return IsKnownType(type) ? kTypeNames[type] : L""; }

// A null or unknown name yields kPureRotationJoint, so the result does not tell a match from a
// fallback.
int Joint3D::TypeOfName(const wchar_t* name) {
    for (int type = kPureRotationJoint; type <= kWeldJoint; ++type) {
        if (name && std::wcscmp(name, kTypeNames[type]) == 0) return type;
    }
    return kPureRotationJoint;
}

int Joint3D::DegreesOfFreedomOf(int type) { return IsKnownType(type) ? kDegreesOfFreedom[type] : 0; }

int Joint3D::CoordinateCountOf(int type) { return IsKnownType(type) ? kCoordinateCounts[type] : 0; }

int Joint3D::GetCoordinateCount() { return CoordinateCountOf(JointTypeValue); }

int Joint3D::GetRateCount() { return DegreesOfFreedomOf(JointTypeValue); }

void Joint3D::SetJointType(int type) {
    // An unknown type is stored all the same; the initial values are then left as they were.
    JointTypeValue = type;
    LoopClosing = 0;
    if (!IsKnownType(type)) return;
    const int count = CoordinateCountOf(type);
    // Values survive a change between types with equal counts, such as PureRotation to Screw, both
    // with one. A weld has no coordinates and always goes on to clear the list.
    if (type != kWeldJoint && InitialValue.GetCount() == count) return;
    InitialValue.RemoveAll();
    // The first nine values are a rotation matrix and start as the identity, with ones at 0, 4 and
    // 8. The loop below then adds the three zeros of the shift for free moving.
    if (type == kFreeRotationJoint || type == kFreeMovingJoint) {
        for (int i = 0; i < 9; ++i)
            InitialValue.Add(i % 4 == 0 ? 1.0 : 0.0);
    }
    while (InitialValue.GetCount() < count)
        InitialValue.Add(0.0);
}

// Axes outside the range are clamped, so -1 becomes 0 and 5 becomes 2. The angle is taken over
// only for rotation and screw joints; other types keep the one they had.
void Joint3D::SetMoveAxes(int axis1, int axis2, double screwAngle) {
    MoveAxis1 = ClampAxis(axis1);
    MoveAxis2 = ClampAxis(axis2);
    if (JointTypeValue == kPureRotationJoint || JointTypeValue == kScrewJoint) ScrewAngle = screwAngle;
}

void Joint3D::GetMoveAxes(int& axis1, int& axis2, double& screwAngle) const {
    axis1 = MoveAxis1;
    axis2 = MoveAxis2;
    screwAngle = ScrewAngle;
}

void Joint3D::GetInitialValues(MyArray<double>& out) {
    // Clearing out would empty the source if the caller passed the joint's own array.
    if (&out == &InitialValue) return;
    out.RemoveAll();
    out.AppendArray(InitialValue);
}

// Constraints.

void Joint3D::ClearConstraintFlags() {
    ConstraintJoint = 0;
    UserConstraint = 0;
    LoopClosing = 0;
}

// Needs two things at once: the joint is marked as a constraint or outputs its constraint forces,
// and it either closes a loop or the hierarchy is being built for generation. A marked joint in an
// ordinary walk is therefore treated like any other.
int Joint3D::IsSolvedAsConstraint() const {
    const int forGeneration = OwnerModel ? OwnerModel->IsHierarchyForGeneration() : 0;
    return (ConstraintJoint || OutputConstraintForces) && (LoopClosing || forGeneration) ? 1 : 0;
}

int Joint3D::GetDegreesOfFreedom(int ignoreConstraint) const {
    if (!ignoreConstraint && IsSolvedAsConstraint()) return 0;
    return DegreesOfFreedomOf(JointTypeValue);
}

// Reserves one state per degree of freedom. With the counter at 4, a free rotation gets index 4
// and leaves 7; a weld gets an index but does not advance the counter.
void Joint3D::AssignStateIndex(int& counter) {
    StateIndex = counter;
    counter += DegreesOfFreedomOf(JointTypeValue);
}

void Joint3D::SetLoopClosing(int value) {
    // Clearing is accepted at any time, while a non-zero value is ignored for a joint that is
    // neither a constraint nor outputs constraint forces.
    if (value == 0 || ConstraintJoint || OutputConstraintForces) LoopClosing = value;
}

void Joint3D::MakeConstraintJoint(int user) {
    // A zero argument leaves an earlier user mark in place. The flags are set even if the joint
    // cannot be moved in the scene yet.
    if (user) UserConstraint = user;
    ConstraintJoint = 1;
    if (HingePoints.GetCount() < 2) return;
    HingePoint3D* first = nullptr;
    HingePoint3D* second = nullptr;
    if (!GetConnectedHingePoints(first, second) || !first->GetBody()) return;
    SitOnSecondHingePoint(first, second);
}

void Joint3D::SitOnSecondHingePoint(HingePoint3D* first, HingePoint3D* second) {
    GLBasicObject* firstObject = first->GetMainGLObject();
    GLBasicObject* bodyObject = first->GetBody() ? first->GetBody()->GetMainGLObject() : nullptr;
    // The first hinge point goes under its own body before the joint moves, so that it is not
    // taken along if it hung below the joint.
    if (firstObject && bodyObject) firstObject->MoveToParent(bodyObject);
    if (!MainGLObject || !second->GetMainGLObject()) return;
    MainGLObject->MoveToParent(second->GetMainGLObject());
    // The local rotation goes back to zero Bryant angles in the object's own
    // representation.
    GLOrientation& orientation = MainGLObject->GetOrientation();
    const int type = orientation.GetOrientationType();
    orientation.SetOrientationType(1);
    orientation.GetAngles().Set(0.0, 0.0, 0.0);
    orientation.ComputeMatrix();
    orientation.SetOrientationType(type);
    MainGLObject->GetPosition().Set(0.0, 0.0, 0.0);
}

// Hinge points.

HingePoint3D* Joint3D::GetFirstHingePoint() const {
    // The result is null whenever GetConnectedHingePoints fails, even if the list holds a hinge
    // point.
    HingePoint3D* first = nullptr;
    HingePoint3D* second = nullptr;
    return GetConnectedHingePoints(first, second) ? first : nullptr;
}

HingePoint3D* Joint3D::GetSecondHingePoint() const {
    HingePoint3D* first = nullptr;
    HingePoint3D* second = nullptr;
    return GetConnectedHingePoints(first, second) ? second : nullptr;
}

void Joint3D::SetFirstHingePoint(HingePoint3D* hingePoint) {
    if (HingePoints.GetCount() > 0) HingePoints[0] = hingePoint;
    else HingePoints.Add(hingePoint);
}

void Joint3D::SetSecondHingePoint(HingePoint3D* hingePoint) {
    if (HingePoints.GetCount() > 1) {
        HingePoints[1] = hingePoint;
        return;
    }
    // The null placeholder keeps the second hinge point at index 1 when the first is not known
    // yet.
    if (HingePoints.GetCount() == 0) HingePoints.Add(nullptr);
    HingePoints.Add(hingePoint);
}

int Joint3D::HasInteraction(JointInteraction3D* interaction) const {
    return Interactions.Find(interaction) >= 0 ? 1 : 0;
}

// Direction and initial values.

void Joint3D::SetUserDirection(int value) {
    // The values are inverted only on a real change; setting the same direction twice must not
    // turn them round again.
    if (value != UserDirection) InvertInitialValues();
    UserDirection = value;
}

void Joint3D::InvertInitialValues() {
    switch (JointTypeValue) {
    case kPureRotationJoint:
    case kPureTranslationJoint:
    case kScrewJoint:
        ScrewAngle = -ScrewAngle;
        if (InitialValue.GetCount() > 0) InitialValue[0] = -InitialValue[0];
        return;
    case kFreeRotationJoint:
        // Only a complete 3 by 3 matrix can be transposed; any other count is left alone.
        if (InitialValue.GetCount() != 9) return;
        // Swapping each pair above and below the diagonal transposes the matrix, which for a
        // rotation is its inverse. Starting j at i + 1 keeps a pair from being swapped back.
        for (int i = 0; i < 3; ++i) {
            for (int j = i + 1; j < 3; ++j) {
                const double t = InitialValue[3 * i + j];
                InitialValue[3 * i + j] = InitialValue[3 * j + i];
                InitialValue[3 * j + i] = t;
            }
        }
        return;
    case kFreeTranslationJoint:
        // A reversed joint places its moved side at the shift negated
        // (ApplyInitialValues): negated, the values keep the body in place
        // when the frames trade roles. 0 - v keeps a zero without a sign.
        for (int i = 0; i < 3 && i < InitialValue.GetCount(); ++i)
            InitialValue[i] = 0.0 - InitialValue[i];
        return;
    case kFreeMovingJoint: {
        const int count = InitialValue.GetCount();
        if (PairKind == 0) {
            // A joint's values hold the rotation column by column, then the
            // shift; a reversed joint places its moved side at the rotation
            // inverted and the shift negated (ApplyInitialValues, and the
            // equations alike). The rotation transposed and the shift negated
            // therefore keep the body where it stands when the frames trade
            // roles, and twice give back the values bit for bit.
            for (int i = 0; i < 3; ++i) {
                for (int j = i + 1; j < 3; ++j) {
                    // A list shorter than twelve values is tolerated: a swap happens only when
                    // both of its entries exist.
                    if (3 * i + j >= count || 3 * j + i >= count) continue;
                    const double t = InitialValue[3 * i + j];
                    InitialValue[3 * i + j] = InitialValue[3 * j + i];
                    InitialValue[3 * j + i] = t;
                }
            }
            for (int i = 9; i < 12 && i < count; ++i)
                InitialValue[i] = 0.0 - InitialValue[i];
            return;
        }
        // A spring's twelve values are its pose, R row by row, then t, and a
        // reversed spring stands at the inverse pose: the values become that
        // inverse, as a rigid transformation in the scene's storage order
        // (value 3i + j at element 4j + i, the translation at 12-14).
        auto value = [&](int k) { return k < count ? InitialValue[k] : 0.0; };
        GLMATRIX m;
        SetGLIdentity(&m);
        for (int i = 0; i < 3; ++i) {
            // Value 1, row 0 and column 1 of R, goes to element 4 * 1 + 0 = 4. The way back below
            // uses the same mapping.
            for (int j = 0; j < 3; ++j)
                m.m[4 * j + i] = value(3 * i + j);
            m.m[12 + i] = value(9 + i);
        }
        GLMATRIX inverse;
        InvertGLTransformation(&m, &inverse);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                if (3 * i + j < count) InitialValue[3 * i + j] = inverse.m[4 * j + i];
            }
            if (9 + i < count) InitialValue[9 + i] = inverse.m[12 + i];
        }
        return;
    }
    default:
        return;
    }
}

// Scene placement.

void Joint3D::PlaceOnSecondHingePoint() {
    HingePoint3D* first = nullptr;
    HingePoint3D* second = nullptr;
    if (!MainGLObject || !GetConnectedHingePoints(first, second) || !second->GetMainGLObject()) return;
    PlaceOn(MainGLObject, second->GetMainGLObject());
}

int Joint3D::PlaceJointObject() {
    // A joint solved as a constraint is left alone here; EnterHierarchy seats it on its second
    // hinge point through SitOnSecondHingePoint.
    if (!IsSolvedAsConstraint()) PlaceOnSecondHingePoint();
    return 1;
}

bool Joint3D::PlacingAgainChangesNothing() const {
    if (IsSolvedAsConstraint()) return true;
    HingePoint3D* first = nullptr;
    HingePoint3D* second = nullptr;
    if (!MainGLObject || !GetConnectedHingePoints(first, second)) return true;  // nothing is placed
    const GLBasicObject* on = second->GetMainGLObject();
    if (!on) return true;
    // The two objects must be linked directly, in either direction, for the answer to be true.
    return on->GetParent() == MainGLObject || MainGLObject->GetParent() == on;
}

void Joint3D::SwapHingePoints() {
    const int axis = MoveAxis1;
    MoveAxis1 = MoveAxis2;
    MoveAxis2 = axis;
    // Reversing the joint takes the inverted values as well as the exchanged axes, so that they
    // describe the same placement from the other side.
    InvertInitialValues();
    KinematicPair3D::SwapHingePoints();
    HingePoint3D* first = nullptr;
    HingePoint3D* second = nullptr;
    if (!MainGLObject || !GetConnectedHingePoints(first, second)) return;
    GLBasicObject* h1 = first->GetMainGLObject();
    GLBasicObject* h2 = second->GetMainGLObject();
    if (!h1 || !h2) return;
    GLMATRIX m;
    // Taken before anything moves, because placing the joint on h2 can shift h2 when that hangs
    // below the joint. Giving the joint this pose relative to h1 afterwards restores the former
    // relation of the two hinge points.
    h2->GetMatrixRelativeTo(h1, &m, false);
    PlaceOn(MainGLObject, h2);
    MainGLObject->SetMatrixRelativeTo(h1, &m);
}

// Of the joint and its first hinge point, the moved object is the one hanging below the other.
// UserDirection says which one is expected there. With UserDirection 0 and the hinge point below
// the joint, the hinge point moves and reversed is 0; if it is not below, the joint is taken and
// reversed is 1.
void Joint3D::FindMovedObject(GLBasicObject*& object, int& reversed) {
    object = nullptr;
    reversed = 0;
    const int count = HingePoints.GetCount();
    if (!MainGLObject || count < 1 || count > 2 || !HingePoints[0]) return;
    GLBasicObject* joint = MainGLObject;
    GLBasicObject* hinge = HingePoints[0]->GetMainGLObject();
    if (!hinge) return;
    // With a single hinge point, only a joint hanging directly below it has something to move.
    if (count == 1 && joint->GetParent() != hinge) return;
    GLBasicObject* child = UserDirection ? joint : hinge;
    GLBasicObject* parent = UserDirection ? hinge : joint;
    if (child->GetParent() == parent) {
        object = child;
        object->SetReversed(0);
        return;
    }
    object = parent;
    reversed = 1;
    object->SetReversed(1);
}

int Joint3D::MoveAxisFor(const GLBasicObject* moved) const {
    const bool onSecond = moved && HingePoints.GetCount() > 0 && HingePoints[0] &&
                          moved == HingePoints[0]->GetMainGLObject();
    // The scene object of HingePoints[0] moves along MoveAxis2, anything else along MoveAxis1,
    // which also stands in for a second axis out of range.
    return onSecond && IsAxis(MoveAxis2) ? MoveAxis2 : MoveAxis1;
}

int Joint3D::LockMovedObject(GLBasicObject* object) {
    // Everything is locked first and each case opens only what its type may move. A weld falls to
    // the default and stays fully locked, and an invalid first axis returns 0 with all locks still
    // on.
    object->LockAll();
    switch (JointTypeValue) {
    case kPureRotationJoint:
        if (!IsAxis(MoveAxis1)) return 0;
        object->SetLock(kRotationLock + MoveAxisFor(object), 0);
        return 1;
    case kPureTranslationJoint: {
        if (!IsAxis(MoveAxis1)) return 0;
        object->SetLock(kTranslationLock + MoveAxisFor(object), 0);
        return 1;
    }
    case kScrewJoint:
        if (!IsAxis(MoveAxis1)) return 0;
        // A screw opens all three rotations, not just the one about its axis, and leaves the
        // translations locked.
        for (int i = 0; i < 3; ++i)
            object->SetLock(kRotationLock + i, 0);
        return 1;
    case kFreeRotationJoint:
        for (int i = 0; i < 3; ++i)
            object->SetLock(kRotationLock + i, 0);
        return 1;
    case kFreeTranslationJoint:
        for (int i = 0; i < 3; ++i)
            object->SetLock(kTranslationLock + i, 0);
        return 1;
    case kFreeMovingJoint:
        object->UnlockAll();
        return 1;
    default:
        return 1;
    }
}

int Joint3D::EnterHierarchy(int& stateCounter, HingePoint3D* from, MyArray<Joint3D*>& jointPath) {
    // Nodes of an earlier generation are forgotten here, before the joint takes its place in the
    // new hierarchy.
    PositionNode = nullptr;
    KinematicPositionNode = nullptr;
    RateNode = nullptr;
    InitialPositionNode = nullptr;
    WrenchNode = nullptr;
    ForceNode = nullptr;
    TorqueNode = nullptr;
    MotionAxisNode = nullptr;
    jointPath.Add(this);
    // Stays at -1 for a joint solved as a constraint, since that branch returns before a state
    // index is assigned.
    StateIndex = -1;
    Reversed = 0;

    if (IsSolvedAsConstraint()) {
        // A cut of the tree: the joint sits on its second hinge point. A
        // joint that closes a loop has no side it hangs from.
        if (LoopClosing) TreeMovedObject = nullptr;
        if (HingePoints.GetCount() < 2) return 1;
        HingePoint3D* first = nullptr;
        HingePoint3D* second = nullptr;
        // With two hinge points listed, a missing connection or a first one without a body makes
        // the step fail, while a joint with fewer than two passes with 1.
        if (!GetConnectedHingePoints(first, second) || !first->GetBody()) return 0;
        SitOnSecondHingePoint(first, second);
        return 1;
    }

    // The index is taken before the base class goes on with the same counter, so this joint's
    // states come ahead of those counted later.
    AssignStateIndex(stateCounter);
    return KinematicPair3D::EnterHierarchy(stateCounter, from, jointPath);
}

int Joint3D::LeaveHierarchy(HingePoint3D* from, int result) {
    // Any result other than 1 is passed on unchanged, and the moved object and the locks are not
    // touched.
    if (result != 1) return result;
    GLBasicObject* moved = nullptr;
    FindMovedObject(moved, Reversed);
    TreeMovedObject = moved;
    if (!MainGLObject) return 1;
    if (HingePoints.GetCount() == 0) return 1;
    // The first hinge point is locked before the moved object is handled: if it is that object
    // itself, LockMovedObject opens the locks it needs again.
    if (HingePoints[0] && HingePoints[0]->GetMainGLObject()) HingePoints[0]->GetMainGLObject()->LockAll();
    if (SceneLocked || !moved) return 1;
    // A body whose place the user locked keeps the six locks that the body
    // dialog gave its free joint.
    if (JointTypeValue == kFreeMovingJoint && PairKind == 0 && HoldsPlaceFixedBody(from)) {
        moved->LockAll();
        return 1;
    }
    return LockMovedObject(moved);
}

bool Joint3D::HoldsPlaceFixedBody(HingePoint3D* from) const {
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        HingePoint3D* h = HingePoints[i];
        // The hinge point the walk came from is left out, so only a body on the far side of the
        // joint counts.
        if (h && h != from && h->GetBody() && h->GetBody()->GetBodyPosFixed()) return true;
    }
    return false;
}

// Generation-time nodes.

ExpressionNode* Joint3D::GetJointEffortNode() const {
    // Pairs up with GetJointFlowNode: torque goes with the angular twist and force with the twist.
    // Types without exactly one degree of freedom have no single effort and give null.
    switch (JointTypeValue) {
    case kPureRotationJoint:
    case kScrewJoint: return TorqueNode;
    case kPureTranslationJoint: return ForceNode;
    default: return nullptr;
    }
}

ExpressionNode* Joint3D::GetJointFlowNode() const {
    switch (JointTypeValue) {
    case kPureRotationJoint:
    case kScrewJoint: return AngularTwistNode;
    case kPureTranslationJoint: return TwistNode;
    default: return nullptr;
    }
}
