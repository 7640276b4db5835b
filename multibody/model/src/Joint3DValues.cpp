// Joint values in the scene: the joint's coordinates read from and written
// to the local pose of the object its motion moves, start values, end
// stops and the errors of joints solved as constraints; the initial values
// and the placement of the scene at them.
#include <algorithm>
#include <cmath>
#include <string>

#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "platform/log.h"
#include "scene/GLOrientation.h"
#include "scene/GLVectorMath.h"

namespace {

constexpr double kHalfPi = 1.5707963267948966;

// An axis is 0, 1 or 2 for x, y or z. Axis values index arrays and tables without a check of their
// own, so anything else has to be stopped here first.
bool IsJointAxis(int axis) { return axis >= 0 && axis <= 2; }

bool IsOneValueType(int type) {
    return type == kPureRotationJoint || type == kPureTranslationJoint || type == kScrewJoint;
}

// The orientation's rotation matrix in the scene's storage order, fresh
// from its parameters.
void OrientationMatrix(const GLOrientation& orientation, double out[16]) {
    // The matrix is computed on a copy, so the const orientation, and with it the scene object,
    // stays as it was.
    GLOrientation copy;
    copy.Copy(orientation);
    copy.ComputeMatrix();
    copy.GetMatrix(out);
}

// Runs the change on a Bryant-angle copy of the orientation and writes it
// back in the orientation's own representation.
template <class Change> void ChangeBryantAngles(GLOrientation& orientation, Change change) {
    // The callback sees the three angles as type 1 holds them. The matrix is recomputed before the
    // type is changed back, so that it already matches the new angles, and the caller's
    // orientation is replaced only at the end.
    GLOrientation copy;
    copy.Copy(orientation);
    const int type = copy.GetOrientationType();
    if (type != 1) copy.SetOrientationType(1);
    change(copy.GetAngles());
    copy.ComputeMatrix();
    if (type != 1) copy.SetOrientationType(type);
    orientation.Copy(copy);
}

// The rotation part of the orientation becomes the block of the matrix.
void SetOrientationMatrix(GLOrientation& orientation, const double m[16]) {
    GLOrientation copy;
    copy.Copy(orientation);
    copy.SetMatrix(m);
    orientation.Copy(copy);
}

void SetComponent(GLVector& vector, int axis, double value) {
    // The other two components are read first and written back unchanged, since the vector is set
    // as a whole.
    double v[3];
    vector.Get(v);
    v[axis] = value;
    vector.Set(v[0], v[1], v[2]);
}

// The angle a rotation turns about an axis, from where it takes the axis's
// reference vector (y for x, z for y, x for z).
double AngleAbout(const double m[16], int axis) {
    // The scene stores matrices column by column, so m[4 * c + r] is row r, column c. A turn of
    // 0.3 about x has m[5] = cos 0.3 and m[6] = sin 0.3, which gives 0.3 back. Full turns are
    // lost: 270 degrees comes back as -90.
    double first = 0.0, second = 0.0;
    switch (axis) {
    case 0: first = m[6], second = m[5]; break;  // w = R y: atan2(w.z, w.y)
    case 1: first = m[8], second = m[10]; break; // w = R z: atan2(w.x, w.z)
    case 2: first = m[1], second = m[0]; break;  // w = R x: atan2(w.y, w.x)
    default: return 0.0;
    }
    if (second == 0.0) return first > 0.0 ? kHalfPi : -kHalfPi;
    return std::atan2(first, second);
}

// Rounding can push the dot product of two unit vectors slightly past 1, for which acos would
// return NaN.
double ClampedAcos(double value) { return std::acos(std::clamp(value, -1.0, 1.0)); }

// The frame of an axis: the axis first, right-handed.
void AxisFrame(int axis, double frame[3][3]) {
    // Each row is one vector of the frame. For y the rows are y, -x, z, and y x (-x) = z keeps it
    // right-handed. The axis indexes the table directly and must be 0 to 2.
    static const double kFrames[3][3][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
    };
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            frame[i][k] = kFrames[axis][i][k];
}

// M v for the rotation block of a matrix stored row by row.
void RotateByRows(const double m[16], const double v[3], double out[3]) {
    // This is the layout GetHMatrix fills, the transpose of the scene's order that AngleAbout
    // reads. Mixing the two would silently apply the inverse rotation.
    for (int r = 0; r < 3; ++r)
        out[r] = m[4 * r] * v[0] + m[4 * r + 1] * v[1] + m[4 * r + 2] * v[2];
}

double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The angle between M e_a and e_b.
double AxisAngle(const double m[16], int a, int b) {
    // The result lies between 0 and pi and has no sign: opposite axes give pi, and a turn about
    // the axis itself does not show.
    double e[3] = {0, 0, 0};
    double f[3] = {0, 0, 0};
    e[a] = 1.0;
    f[b] = 1.0;
    double turned[3];
    RotateByRows(m, e, turned);
    return ClampedAcos(Dot(turned, f));
}

} // namespace

// Reading and writing the coordinates.

void Joint3D::GetJointValues(MyArray<double>& out, int flag) {
    // Values are appended, and nothing is added for a weld, an unknown type or a missing object,
    // so callers have to compare counts. The range test relies on the joint types being numbered
    // from pure rotation up to weld.
    const int type = JointTypeValue;
    if (type == kWeldJoint || !(type >= kPureRotationJoint && type <= kWeldJoint)) return;
    double position[3];
    double m[16];
    int reversed = 0;
    GLBasicObject* moved = nullptr;
    if (!IsSolvedAsConstraint()) {
        FindMovedObject(moved, reversed);
        if (!moved) return;
        moved->GetPosition().Get(position);
        OrientationMatrix(moved->GetOrientation(), m);
    } else {
        // A joint solved as a constraint moves no object of its own, so its values come from the
        // pose of the second hinge point's object relative to the first's.
        HingePoint3D* first = GetFirstHingePoint();
        HingePoint3D* second = GetSecondHingePoint();
        if (!first || !second || !first->GetMainGLObject() || !second->GetMainGLObject()) return;
        GLMATRIX relative;
        second->GetMainGLObject()->GetMatrixRelativeTo(first->GetMainGLObject(), &relative, false);
        // The translation goes to position and is cleared from the matrix, which leaves a pure
        // rotation for the orientation.
        for (int i = 0; i < 3; ++i) {
            position[i] = relative.m[12 + i];
            relative.m[12 + i] = 0.0;
        }
        GLOrientation orientation;
        orientation.SetOrientationType(4);
        orientation.SetMatrix(relative.m);
        OrientationMatrix(orientation, m);
    }
    // Flag 0 asks for the joint's own view, in which a reversed joint counts backwards; any other
    // flag gives the moved object's pose as it stands. A reversed hinge whose object is turned by
    // 0.3 reads -0.3 with flag 0 and 0.3 with flag 1.
    const double sign = flag == 0 && reversed ? -1.0 : 1.0;
    switch (type) {
    case kPureRotationJoint:
    case kScrewJoint:
        out.Add(sign * AngleAbout(m, type == kPureRotationJoint ? MoveAxisFor(moved) : MoveAxis1));
        return;
    case kPureTranslationJoint: {
        // Without a valid axis a 0.0 is still added, so the caller finds one value for this type
        // all the same.
        const int axis = IsJointAxis(MoveAxis1) ? MoveAxisFor(moved) : -1;
        out.Add(sign * (IsJointAxis(axis) ? position[axis] : 0.0));
        return;
    }
    default:
        break;
    }
    // A spring's values hold R row by row, then t: the pose of the side the
    // direction moves against the other. A reversed spring's moved side
    // stands at their inverse (Spring3D::ApplyInitialValues), and so does
    // the first hinge point against the second when the direction is
    // backwards.
    if (PairKind == 1 && type == kFreeMovingJoint) {
        GLMATRIX pose;
        for (int k = 0; k < 16; ++k)
            pose.m[k] = m[k];
        for (int k = 0; k < 3; ++k)
            pose.m[12 + k] = position[k];
        // The whole pose is inverted here, rotation and translation together. With a quarter turn
        // about z and t = (1, 0, 0), the inverse has t = (0, 1, 0), where a mere change of sign
        // would give (-1, 0, 0).
        if (IsSolvedAsConstraint() ? flag == 0 && UserDirection == 0 : sign < 0.0) {
            GLMATRIX inverse;
            InvertGLTransformation(&pose, &inverse);
            pose = inverse;
        }
        // Element (0, 1) of R, m[4] in the scene's order, becomes value 1 here. The free joints
        // below write column by column, where the same element is value 3.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                out.Add(pose.m[4 * c + r]);
        for (int k = 0; k < 3; ++k)
            out.Add(pose.m[12 + k]);
        return;
    }
    if (type == kFreeRotationJoint || type == kFreeMovingJoint) {
        GLMATRIX block;
        for (int k = 0; k < 16; ++k)
            block.m[k] = m[k];
        // For a reversed free joint only the rotation is inverted as a matrix; the translation
        // below just changes sign. SetJointValues and ApplyInitialValues use the same convention,
        // so the three have to change together.
        if (sign < 0.0) {
            GLMATRIX inverse;
            InvertGLTransformation(&block, &inverse);
            block = inverse;
        }
        for (int group = 0; group < 3; ++group)
            for (int k = 0; k < 3; ++k)
                out.Add(block.m[4 * group + k]);
    }
    if (type == kFreeTranslationJoint || type == kFreeMovingJoint) {
        for (int k = 0; k < 3; ++k)
            out.Add(sign * position[k]);
    }
}

// Writes what GetJointValues reads, in the same order and with the same meaning of flag, beginning
// at values[start]. The free types return how many values they used (9, 3 or 12); the
// one-coordinate types return 0 after writing too.
int Joint3D::SetJointValues(const MyArray<double>& values, int start, int flag) {
    const int type = JointTypeValue;
    if (IsSolvedAsConstraint() || type == kWeldJoint) return 0;
    const int count = CoordinateCountOf(type);
    // Nothing in the scene is touched unless the list holds all coordinates from start on.
    if (count == 0 || start < 0 || values.GetCount() - start < count) return 0;
    GLBasicObject* moved = nullptr;
    int reversed = 0;
    FindMovedObject(moved, reversed);
    if (!moved) return 0;
    const double sign = flag == 0 && reversed ? -1.0 : 1.0;
    const double* v = values.GetData() + start;
    switch (type) {
    case kPureRotationJoint:
    case kScrewJoint: {
        if (!IsJointAxis(MoveAxis1)) return 0;
        const double angle = sign * v[0];
        const double screw = sign * ScrewAngle;
        const int axis = type == kPureRotationJoint ? MoveAxisFor(moved) : MoveAxis1;
        // All three angles are set, so any turn about another axis that the object had before is
        // dropped.
        ChangeBryantAngles(moved->GetOrientation(), [&](GLVector& angles) {
            double a[3] = {0.0, 0.0, 0.0};
            a[axis] = angle;
            angles.Set(a[0], a[1], a[2]);
        });
        if (type == kScrewJoint) SetComponent(moved->GetPosition(), MoveAxis1, screw * angle);
        return 0;
    }
    case kPureTranslationJoint: {
        const int axis = MoveAxisFor(moved);
        // Only the component along the axis changes; the offsets across it stay, whereas
        // ApplyInitialValues sets them to zero.
        if (IsJointAxis(MoveAxis1)) SetComponent(moved->GetPosition(), axis, sign * v[0]);
        return 0;
    }
    default:
        break;
    }
    // Unpacks the spring's order, R row by row and then t, into the scene's column order, and
    // inverts the full pose for a reversed spring as the reading side does.
    if (PairKind == 1 && type == kFreeMovingJoint) {
        GLMATRIX pose;
        SetGLIdentity(&pose);
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                pose.m[4 * c + r] = v[3 * r + c];
            pose.m[12 + r] = v[9 + r];
        }
        if (sign < 0.0) {
            GLMATRIX inverse;
            InvertGLTransformation(&pose, &inverse);
            pose = inverse;
        }
        // The shift is read after the inversion, because inverting also changes the translation,
        // and is then cleared so that the orientation receives a rotation only.
        const double shift[3] = {pose.m[12], pose.m[13], pose.m[14]};
        pose.m[12] = pose.m[13] = pose.m[14] = 0.0;
        SetOrientationMatrix(moved->GetOrientation(), pose.m);
        moved->GetPosition().Set(shift[0], shift[1], shift[2]);
        return 12;
    }
    int used = 0;
    if (type == kFreeRotationJoint || type == kFreeMovingJoint) {
        GLMATRIX block;
        SetGLIdentity(&block);
        for (int group = 0; group < 3; ++group)
            for (int k = 0; k < 3; ++k)
                block.m[4 * group + k] = v[3 * group + k];
        if (sign < 0.0) {
            GLMATRIX inverse;
            InvertGLTransformation(&block, &inverse);
            block = inverse;
        }
        SetOrientationMatrix(moved->GetOrientation(), block.m);
        used = 9;
    }
    if (type == kFreeTranslationJoint || type == kFreeMovingJoint) {
        // used is also the offset of the translation: 9 after a rotation block, 0 for a joint that
        // only translates.
        moved->GetPosition().Set(sign * v[used], sign * v[used + 1], sign * v[used + 2]);
        used += 3;
    }
    return used;
}

// Start values.

int Joint3D::GetStartValues(MyArray<double>& out) {
    // Start values are more compact than joint values: a free moving joint has 6, three Bryant
    // angles and a position, instead of 12. They describe the moved object's own pose, with no
    // change of sign for a reversed joint.
    const int type = JointTypeValue;
    if (IsOneValueType(type)) {
        // The list may already hold other joints' values, so success shows only in its growth.
        const int before = out.GetCount();
        GetJointValues(out, 1);
        return out.GetCount() > before ? 1 : 0;
    }
    if (type != kFreeRotationJoint && type != kFreeTranslationJoint && type != kFreeMovingJoint) return 0;
    GLBasicObject* moved = nullptr;
    int reversed = 0;
    FindMovedObject(moved, reversed);
    if (!moved) return 0;
    int count = 0;
    if (type != kFreeTranslationJoint) {
        GLOrientation copy;
        copy.Copy(moved->GetOrientation());
        if (copy.GetOrientationType() != 1) copy.SetOrientationType(1);
        out.Add(copy.GetAngles().GetX());
        out.Add(copy.GetAngles().GetY());
        out.Add(copy.GetAngles().GetZ());
        count = 3;
    }
    if (type != kFreeRotationJoint) {
        out.Add(moved->GetPosition().GetX());
        out.Add(moved->GetPosition().GetY());
        out.Add(moved->GetPosition().GetZ());
        count += 3;
    }
    return count;
}

// Counterpart of GetStartValues. The pointer carries no length: the caller must supply 1, 3 or 6
// values according to the type, which SetStartValuesAt checks for a list.
int Joint3D::SetStartValues(const double* values) {
    const int type = JointTypeValue;
    if (!values || IsSolvedAsConstraint()) return 0;
    GLBasicObject* moved = nullptr;
    int reversed = 0;
    FindMovedObject(moved, reversed);
    if (!moved) return 0;
    if (IsOneValueType(type)) {
        MyArray<double> one;
        one.Add(values[0]);
        // Flag 1 matches the reading in GetStartValues. The end stops are applied afterwards
        // because they need the pose just written, and they may move the object back from the
        // value given.
        SetJointValues(one, 0, 1);
        ClampToEndStops();
        return 1;
    }
    if (type != kFreeRotationJoint && type != kFreeTranslationJoint && type != kFreeMovingJoint) return 0;
    int count = 0;
    if (type != kFreeTranslationJoint) {
        ChangeBryantAngles(moved->GetOrientation(),
                           [&](GLVector& angles) { angles.Set(values[0], values[1], values[2]); });
        count = 3;
    }
    if (type != kFreeRotationJoint) {
        moved->GetPosition().Set(values[count], values[count + 1], values[count + 2]);
        count += 3;
    }
    return count;
}

int Joint3D::SetStartValuesAt(const MyArray<double>& values, int index) {
    // Types without start values fall under 1 here and are then turned away by SetStartValues with
    // 0.
    const int needed = JointTypeValue == kFreeMovingJoint                                          ? 6
                       : JointTypeValue == kFreeRotationJoint || JointTypeValue == kFreeTranslationJoint ? 3
                                                                                                      : 1;
    if (index < 0 || values.GetCount() - index < needed) return 0;
    return SetStartValues(values.GetData() + index);
}

// End stops.

void Joint3D::ClampToEndStops() {
    if (!IsOneValueType(JointTypeValue)) return;
    const JointAdditionalComponents& c = Components;
    if (!c.HasMinimum && !c.HasMaximum) return;
    // The stored initial value is bounded separately from the scene, so a later ApplyInitialValues
    // does not bring back a value beyond the stops.
    if (InitialValue.GetCount() > 0) {
        const double v = InitialValue[0];
        if (c.HasMinimum && v < c.MinimumValue) InitialValue[0] = c.MinimumValue;
        if (c.HasMaximum && v > c.MaximumValue) InitialValue[0] = c.MaximumValue;
    }
    MyArray<double> measured;
    GetJointValues(measured, 0);
    if (measured.GetCount() == 0) return;
    const double m = measured[0];
    double bounded = m;
    if (c.HasMinimum && m < c.MinimumValue) bounded = c.MinimumValue;
    if (c.HasMaximum && m > c.MaximumValue) bounded = c.MaximumValue;
    // Within the stops bounded is an exact copy of m, so the comparison is reliable and the object
    // is not rewritten. With stops at -0.5 and 1.0, a measured 1.3 becomes 1.0 and is written.
    if (bounded == m) return;
    // Written in the joint's own view, in which it was measured, so that a
    // reversed joint is not mirrored onto the other side of its stop.
    MyArray<double> values;
    values.Add(bounded);
    SetJointValues(values, 0, 0);
}

// Constraint errors.

double Joint3D::AxisFrameError(const double m[16], int axis1, int axis2) {
    // Sums the squared angles between the turned frame of axis1 and the frame of axis2, so it is
    // zero only when all three vectors agree. With equal axes, a turn of 0.1 about one of them
    // leaves that vector in place and moves the other two by 0.1 each: 0.01 + 0.01 = 0.02.
    if (!IsJointAxis(axis1) || !IsJointAxis(axis2)) return 0.0;
    double a[3][3], b[3][3];
    AxisFrame(axis1, a);
    AxisFrame(axis2, b);
    double error = 0.0;
    for (int i = 0; i < 3; ++i) {
        double turned[3];
        RotateByRows(m, a[i], turned);
        const double angle = ClampedAcos(Dot(turned, b[i]));
        error += angle * angle;
    }
    return error;
}

// Expects the translation at 12 to 14, the scene's order, unlike the matrix in GetConstraintError,
// which has it at 3, 7 and 11.
double Joint3D::ScaledTranslationError(double factor, const double m[16]) {
    return factor * factor * (m[12] * m[12] + m[13] * m[13] + m[14] * m[14]);
}

// Returns a sum of squares without taking the root, zero when the hinge points meet the joint's
// conditions. Motion the joint allows does not count, so a free moving joint falls to the default
// and has no error.
double Joint3D::GetConstraintError(int flag) {
    if (!IsSolvedAsConstraint()) return 0.0;
    HingePoint3D* first = GetFirstHingePoint();
    HingePoint3D* second = GetSecondHingePoint();
    double m[16];
    if (!first || !second || !first->GetHMatrix(second, m, flag)) return 0.0;
    const double p[3] = {m[3], m[7], m[11]};
    // Lengths are divided by the grid size so that they can be added to angles: one grid step
    // weighs as much as one radian. With a grid of 0.5, an offset of 0.1 counts as 4 * 0.01 =
    // 0.04. A grid of zero or less leaves lengths unscaled.
    const double grid = OwnerModel ? OwnerModel->GetGridSize() : 1.0;
    const double c = grid > 0.0 ? 1.0 / grid : 1.0;
    const double c2 = c * c;
    const double p2 = Dot(p, p);
    const int a1 = MoveAxis1;
    const int a2 = MoveAxis2;
    // The squares of the components of p off the axis.
    auto offAxis = [&](int axis) {
        double sum = 0.0;
        for (int k = 0; k < 3; ++k)
            if (k != axis) sum += p[k] * p[k];
        return sum;
    };
    switch (JointTypeValue) {
    case kPureRotationJoint: {
        const double angle = IsJointAxis(a1) && IsJointAxis(a2) ? AxisAngle(m, a1, a2) : 0.0;
        return c2 * p2 + angle * angle;
    }
    case kPureTranslationJoint:
        if (!IsJointAxis(a1)) return AxisFrameError(m, a1, a2);
        return AxisFrameError(m, a1, a2) + c2 * offAxis(a1);
    case kScrewJoint: {
        if (!IsJointAxis(a1) || !IsJointAxis(a2)) return 0.0;
        const double angle = AxisAngle(m, a1, a2);
        double f1[3][3], f2[3][3];
        AxisFrame(a1, f1);
        AxisFrame(a2, f2);
        double turned[3];
        RotateByRows(m, f1[2], turned);
        const double w = ClampedAcos(Dot(turned, f2[2]));
        return angle * angle + (w - p[a1]) * (w - p[a1]) + c2 * offAxis(a1);
    }
    case kFreeRotationJoint: return c2 * p2;
    case kFreeTranslationJoint: return AxisFrameError(m, a1, a2);
    // The three frames consist of the same axes up to sign, so each sum is the same and rotation
    // weighs threefold: a turn of 0.1 about z gives 3 * 0.02 = 0.06.
    case kWeldJoint: return c2 * p2 + AxisFrameError(m, 0, 0) + AxisFrameError(m, 1, 1) + AxisFrameError(m, 2, 2);
    default: return 0.0;
    }
}

// Initial values.

const double* Joint3D::MoveAxisTurn(int axis1, int axis2) {
    static const double kTurns[3][3][3] = {
        {{0, 0, 0}, {0, 0, -kHalfPi}, {0, kHalfPi, 0}},
        {{0, 0, kHalfPi}, {0, 0, 0}, {-kHalfPi, 0, 0}},
        {{0, -kHalfPi, 0}, {kHalfPi, 0, 0}, {0, 0, 0}},
    };
    // The three Bryant angles turn axis2 onto axis1. For (0, 1) they are (0, 0, -pi/2), which
    // takes y to x; swapping the arguments negates them, and equal axes give zeros. Both axes must
    // be 0 to 2, and the pointer refers to the static table.
    return kTurns[axis1][axis2];
}

void Joint3D::ResetInitialValues() {
    // GetJointValues appends, so the old values have to go first. If it finds no object to read,
    // the list stays empty.
    InitialValue.RemoveAll();
    GetJointValues(InitialValue, 0);
}

void Joint3D::SetInitialValues(const MyArray<double>& source) {
    const int count = source.GetCount();
    // The list keeps its length, which has to fit the joint type: 12 values offered to a joint
    // that holds 9 are ignored as a whole.
    if (&source == &InitialValue || count == 0 || count != InitialValue.GetCount() || !source.GetData()) return;
    for (int i = 0; i < count; ++i)
        InitialValue[i] = source[i];
}

void Joint3D::ApplyInitialValues() {
    if (IsSolvedAsConstraint() || !MainGLObject) return;
    const int hingeCount = HingePoints.GetCount();
    if (hingeCount < 1 || hingeCount > 2) return;
    const int type = JointTypeValue;
    // The one-value types need 0 here because they test for an empty list in their own cases,
    // where they return without a log entry. The check comes before any write, so a short list
    // never leaves a half-placed object.
    const int needed = type == kFreeRotationJoint ? 9 : type == kFreeTranslationJoint ? 3 : type == kFreeMovingJoint ? 12 : 0;
    if (InitialValue.GetCount() < needed) {
        std::wstring text = L"joint \"";
        text += Name.Text();
        text += L"\": too few initial values for its type; the scene is left as it is";
        platform::Log(platform::LogLevel::Warning, text);
        return;
    }
    GLBasicObject* moved = nullptr;
    int reversed = 0;
    FindMovedObject(moved, reversed);
    if (!moved) return;
    // Same sign rule as flag 0 in GetJointValues, the view in which ResetInitialValues stored the
    // values.
    const double sign = reversed ? -1.0 : 1.0;
    GLPosition& position = moved->GetPosition();
    GLOrientation& orientation = moved->GetOrientation();
    switch (type) {
    case kPureRotationJoint: {
        if (InitialValue.GetCount() == 0 || !IsJointAxis(MoveAxis1)) return;
        const double angle = sign * InitialValue[0];
        // About the axis of the hinge point on the moved object's parent's
        // side.
        const int axis = MoveAxisFor(moved);
        ChangeBryantAngles(orientation, [&](GLVector& angles) {
            double a[3] = {0.0, 0.0, 0.0};
            a[axis] = angle;
            angles.Set(a[0], a[1], a[2]);
        });
        // SetJointValues leaves the position alone for a rotation; here it is cleared too, so no
        // earlier offset from the hinge point remains.
        position.Set(0.0, 0.0, 0.0);
        return;
    }
    case kPureTranslationJoint: {
        if (InitialValue.GetCount() == 0 || !IsJointAxis(MoveAxis1)) return;
        // Along the axis of the hinge point on the moved object's parent's
        // side, turned so that the other hinge point's axis lies along it.
        const int axis2 = IsJointAxis(MoveAxis2) ? MoveAxis2 : MoveAxis1;
        // If both axes are equal this is false whichever side moves, which does no harm as both
        // choices then give the same axis and a zero turn.
        const bool onSecond = MoveAxisFor(moved) != MoveAxis1;
        const int along = onSecond ? axis2 : MoveAxis1;
        double d[3] = {0.0, 0.0, 0.0};
        d[along] = sign * InitialValue[0];
        position.Set(d[0], d[1], d[2]);
        const double* turn = onSecond ? MoveAxisTurn(axis2, MoveAxis1) : MoveAxisTurn(MoveAxis1, axis2);
        ChangeBryantAngles(orientation, [&](GLVector& angles) { angles.Set(turn[0], turn[1], turn[2]); });
        return;
    }
    case kFreeRotationJoint:
    case kFreeMovingJoint: {
        GLOrientation copy;
        copy.Copy(orientation);
        GLMATRIX m;
        copy.GetMatrix(m.m);
        // The values hold the rotation column by column, as GetJointValues writes it for free
        // joints. Only the 3 by 3 block is replaced; the other entries stay as the orientation
        // supplied them.
        for (int group = 0; group < 3; ++group)
            for (int k = 0; k < 3; ++k)
                m.m[4 * group + k] = InitialValue[3 * group + k];
        if (reversed) {
            GLMATRIX inverse;
            InvertGLTransformation(&m, &inverse);
            m = inverse;
        }
        copy.SetMatrix(m.m);
        orientation.Copy(copy);
        position.Set(0.0, 0.0, 0.0);
        if (type == kFreeMovingJoint)
            position.Set(sign * InitialValue[9], sign * InitialValue[10], sign * InitialValue[11]);
        return;
    }
    case kFreeTranslationJoint:
        position.Set(sign * InitialValue[0], sign * InitialValue[1], sign * InitialValue[2]);
        return;
    case kWeldJoint:
        position.Set(0.0, 0.0, 0.0);
        // The object's own orientation is switched to Bryant angles and stays so, unlike in the
        // other cases, which restore its representation.
        orientation.SetOrientationType(1);
        orientation.GetAngles().Set(0.0, 0.0, 0.0);
        orientation.ComputeMatrix();
        return;
    default:
        return;
    }
}

void Joint3D::SetActive(int flag) {
    // Entries of the list can be null and are skipped. The hinge points get the same flag as the
    // joint itself, so they are highlighted or released together with it.
    for (int i = 0; i < HingePoints.GetCount(); ++i)
        if (HingePoints[i]) HingePoints[i]->SetActive(flag);
    Primitive3DObject::SetActive(flag);
}
