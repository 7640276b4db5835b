// Springs: the fixed FreeMoving type, the stiffness and the two poses, the
// drawing between the hinge points and the placement at the initial pose.
#include "multibody/Spring3D.h"

#include "multibody/HingePoint3D.h"
#include "scene/GLLine.h"
#include "scene/GLSpring.h"
#include "scene/GLVectorMath.h"

namespace {

constexpr double kDefaultStiffness[6] = {1.0, 1.0, 1.0, 10.0, 10.0, 10.0};
constexpr int kSpringValueCount = 12;

// The drawing's end when the hinge points coincide.
constexpr double kShortestDrawing = 0.1;

} // namespace

Spring3D::Spring3D(BodyEditor* model) : Joint3D(model, kSpringElement) { InitialiseSpring(); }

Spring3D::Spring3D(BodyEditor* model, const MyString& id, const MyString& name, HingePoint3D* first,
                   HingePoint3D* second, GLBasicObject* object)
    : Joint3D(model, id, name, first, second, object, kSpringElement) {
    // This form gets the default stiffness too, so that a spring added in
    // the editor has one to generate.
    InitialiseSpring();
}

Spring3D::~Spring3D() = default;

void Spring3D::InitialiseSpring() {
    KValues.Resize(6, 6);
    for (int i = 0; i < 6; ++i)
        KValues.SetAt(kDefaultStiffness[i], i, i);
    SpringType = 0;
    SetJointType(kFreeMovingJoint);
}

void Spring3D::OnReferenceHook1(void*) { PlaceJointObject(); }

void Spring3D::OnReferenceHook2(void*) { PlaceJointObject(); }

void Spring3D::SetSpringType(int type) {
    SpringType = type;
    if (type != 0 && type != 1) return;
    if (InitialValue.GetCount() == kSpringValueCount) return;
    InitialValue.RemoveAll();
    for (int i = 0; i < 9; ++i)
        InitialValue.Add(i % 4 == 0 ? 1.0 : 0.0);
    for (int i = 0; i < 3; ++i)
        InitialValue.Add(0.0);
}

int Spring3D::EnterHierarchy(int& stateCounter, HingePoint3D* from, MyArray<Joint3D*>& jointPath) {
    // Setting the type clears the loop-closing flag; a spring that an
    // earlier pass cut out of a loop must stay cut, or every pass would find
    // the same loop again.
    const int loopClosing = GetLoopClosing();
    SetJointType(kFreeMovingJoint);
    if (loopClosing) SetLoopClosing(loopClosing);
    return Joint3D::EnterHierarchy(stateCounter, from, jointPath);
}

int Spring3D::GetStartValues(MyArray<double>&) { return -1; }

int Spring3D::SetStartValues(const double*) { return -1; }

int Spring3D::SetStartValuesAt(const MyArray<double>&, int) { return -1; }

// The initial pose.

void Spring3D::GetInitialPosition(GLPosition& out) const {
    if (InitialValue.GetCount() != kSpringValueCount) return;
    out.Set(InitialValue[9], InitialValue[10], InitialValue[11]);
}

void Spring3D::SetInitialPosition(const GLPosition& in) {
    if (InitialValue.GetCount() != kSpringValueCount) return;
    InitialValue[9] = in.GetX();
    InitialValue[10] = in.GetY();
    InitialValue[11] = in.GetZ();
}

void Spring3D::GetInitialOrientation(GLOrientation& out) const {
    if (InitialValue.GetCount() != kSpringValueCount) return;
    // Row by row here, column by column in the scene.
    GLMATRIX m;
    SetGLIdentity(&m);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m.m[4 * c + r] = InitialValue[3 * r + c];
    out.SetMatrix(m.m);
}

void Spring3D::SetInitialOrientation(GLOrientation& in) {
    if (InitialValue.GetCount() != kSpringValueCount) return;
    in.ComputeMatrix();
    double m[16];
    in.GetMatrix(m);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            InitialValue[3 * r + c] = m[4 * c + r];
}

// The scene.

int Spring3D::PlaceJointObject() {
    HingePoint3D* first = nullptr;
    HingePoint3D* second = nullptr;
    if (HingePoints.GetCount() != 2 || !GetConnectedHingePoints(first, second)) return 0;
    PlaceOnSecondHingePoint();
    GLBasicObject* o1 = first->GetMainGLObject();
    GLBasicObject* o2 = second->GetMainGLObject();
    if (!o1 || !o2) return 0;
    GLBasicObject* drawing = o1->GetChildObject(0);
    if (!drawing) return 0;
    GLMATRIX t;
    o2->GetMatrixRelativeTo(o1, &t, false);
    double d[3] = {t.m[12], t.m[13], t.m[14]};
    if (d[0] == 0.0 && d[1] == 0.0 && d[2] == 0.0) d[1] = kShortestDrawing;
    if (drawing->GetKind() == GLBasicObject::kLine) {
        GLLine* line = static_cast<GLLine*>(drawing);
        line->GetPosition().Set(0.0, 0.0, 0.0);
        line->GetEndPosition().Set(d[0], d[1], d[2]);
    } else if (drawing->GetKind() == GLBasicObject::kSpring) {
        GLSpring* spring = static_cast<GLSpring*>(drawing);
        spring->GetPosition().Set(0.0, 0.0, 0.0);
        GLMATRIX identity;
        SetGLIdentity(&identity);
        spring->GetOrientation().SetMatrix(identity.m);
        spring->GetEndPosition().Set(d[0], d[1], d[2]);
        t.m[12] = t.m[13] = t.m[14] = 0.0;
        spring->GetEndOrientation().SetMatrix(t.m);
    }
    return 1;
}

void Spring3D::ApplyInitialValues() {
    if (IsSolvedAsConstraint() || InitialValue.GetCount() < kSpringValueCount) return;
    GLBasicObject* moved = nullptr;
    int reversed = 0;
    FindMovedObject(moved, reversed);
    if (!moved) return;
    // The values are the pose of the side the direction moves against the
    // other; a reversed spring moves the other side, which then stands at
    // the inverse pose (R', -R' t).
    GLMATRIX pose;
    SetGLIdentity(&pose);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            pose.m[4 * c + r] = InitialValue[3 * r + c];
        pose.m[12 + r] = InitialValue[9 + r];
    }
    if (reversed) {
        GLMATRIX inverse;
        InvertGLTransformation(&pose, &inverse);
        pose = inverse;
    }
    GLOrientation copy;
    copy.Copy(moved->GetOrientation());
    const int type = copy.GetOrientationType();
    copy.SetOrientationType(4);
    double m[16];
    copy.GetMatrix(m);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[4 * c + r] = pose.m[4 * c + r];
    copy.SetMatrix(m);
    copy.SetOrientationType(type);
    moved->GetOrientation().Copy(copy);
    moved->GetPosition().Set(pose.m[12], pose.m[13], pose.m[14]);
}
