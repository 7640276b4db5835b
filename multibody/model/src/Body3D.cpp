// Bodies: the hinge-point list, scene relations, names and the body's step
// of the hierarchy walk.
#include "multibody/Body3D.h"

#include "HierarchyWalk.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"

// Keeps a body's hinge-point list and derives the body's place in the model from that list and the
// scene tree. The body's object may hang below the object of one of its own hinge points, which
// makes that one the attached hinge point; the parent joint, the free-moving test and the start
// pose all follow from it. BuildTree hands the body to a walk in which EnterTree numbers it on the
// way down and LeaveTree locks and places objects afterwards. BodyIndex must be -1 when a walk
// starts, since another value counts as already visited.
Body3D::Body3D(BodyEditor* model) : Primitive3DObject(kBodyElement, model, nullptr) {}

Body3D::Body3D(BodyEditor* model, const MyString& id, const MyString& name, GLBasicObject* object)
    : Primitive3DObject(kBodyElement, model, id, name, object) {}

Body3D::~Body3D() {
    // A hinge point that dies takes itself off the list (RemoveHingePoint
    // from its destructor); the copy keeps the loop apart from that.
    MyArray<HingePoint3D*> copy;
    copy.AppendArray(HingePoints);
    for (int i = 0; i < copy.GetCount(); ++i) {
        if (copy[i]) copy[i]->ReleaseFromBody(this);
    }
    HingePoints.RemoveAll();
}

int Body3D::IsReferenceBody() const { return OwnerModel && OwnerModel->GetReferenceBody() == this ? 1 : 0; }

int Body3D::IsFreeHingePoint(const HingePoint3D* hingePoint) {
    return hingePoint && !hingePoint->GetKinematicPair() && !hingePoint->GetPort() ? 1 : 0;
}

// Hinge points.

int Body3D::AddHingePoint(HingePoint3D* hingePoint) {
    // A duplicate is refused before AddRef, so each list entry stands for one reference taken
    // here.
    if (!hingePoint || HingePoints.Find(hingePoint) >= 0) return 0;
    HingePoints.Add(hingePoint);
    hingePoint->AddRef();
    return 1;
}

int Body3D::HasHingePoint(const HingePoint3D* hingePoint) const {
    return hingePoint && HingePoints.Find(const_cast<HingePoint3D*>(hingePoint)) >= 0 ? 1 : 0;
}

int Body3D::RemoveHingePoint(HingePoint3D* hingePoint) {
    const int index = hingePoint ? HingePoints.Find(hingePoint) : -1;
    if (index < 0) return 0;
    // The entry goes before ReleaseFromBody: if the hinge point dies there, its destructor calls
    // this method again, finds no index and returns 0.
    HingePoints.RemoveAt(index);
    GLBasicObject* own = MainGLObject;
    GLBasicObject* other = hingePoint->GetMainGLObject();
    if (own && other) {
        // The link can run either way: the hinge point below the body, or the body below its
        // attached hinge point. Whichever is the child moves to the scene root and loses its
        // locks; objects without a direct link stay where they are.
        if (other->GetParent() == own) {
            other->MoveToParent(nullptr);
            other->UnlockAll();
        } else if (own->GetParent() == other) {
            own->MoveToParent(nullptr);
            own->UnlockAll();
        }
    }
    // Last use of the pointer, because the hinge point may be destroyed by this call.
    hingePoint->ReleaseFromBody(this);
    return 1;
}

HingePoint3D* Body3D::FindHingePoint(const MyString& id) const {
    // SetHingePointIDs can leave hinge points with empty IDs, so an empty search text must not
    // match the first of them.
    if (id.IsEmpty()) return nullptr;
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        if (HingePoints[i] && HingePoints[i]->GetIDText().Compare(id) == 0) return HingePoints[i];
    }
    return nullptr;
}

void Body3D::GetHingePoints(MyArray<HingePoint3D*>& out) const {
    // Clearing the body's own list through out would lose it before the copy.
    if (&out == &HingePoints) return;
    out.RemoveAll();
    out.AppendArray(HingePoints);
}

void Body3D::GetOutputHingePoints(MyArray<HingePoint3D*>& out) const {
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        HingePoint3D* h = HingePoints[i];
        // Appends to out without clearing it, unlike GetHingePoints.
        if (h && (h->GetGeneratePort() || h->GetOutputAbsHMatrix())) out.Add(h);
    }
}

void Body3D::SetHingePointIDs(const MyString& id) {
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        if (!HingePoints[i]) continue;
        MyString text;
        // For the ID "B1" the entries become "B1\Hinge0", "B1\Hinge1" and so on. The number is the
        // list index, so a null entry leaves a gap. An empty id empties the hinge points' IDs too.
        if (!id.IsEmpty()) text.Format(L"%s\\Hinge%d", id.GetString(), i);
        HingePoints[i]->SetID(text, 0);
    }
}

// Scene relations.

HingePoint3D* Body3D::FindAttachedHingePoint() const {
    GLBasicObject* parent = GetMainGLParent();
    if (!parent) return nullptr;
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        if (HingePoints[i] && HingePoints[i]->GetMainGLObject() == parent) return HingePoints[i];
    }
    return nullptr;
}

Primitive3DObject* Body3D::GetAttachedElement() { return FindAttachedHingePoint(); }

Joint3D* Body3D::GetParentJoint() {
    HingePoint3D* attached = FindAttachedHingePoint();
    KinematicPair3D* pair = attached ? attached->GetKinematicPair() : nullptr;
    // Spring3D also derives from Joint3D, so the cast below would accept a spring; the pair kind,
    // 0 for joints and 1 for springs, keeps it out.
    if (!pair || pair->GetPairKind() != 0) return nullptr;
    return dynamic_cast<Joint3D*>(pair);
}

int Body3D::IsFreeMoving() {
    Joint3D* joint = GetParentJoint();
    return joint && joint->GetJointType() == kFreeMovingJoint ? 1 : 0;
}

void Body3D::GetStartPose(GLPosition& position, GLOrientation& orientation) {
    // The stored fixed pose is the fallback; a parent weld joint with a scene object overwrites
    // both values.
    position.CopyValues(FixedPosition);
    orientation.Copy(FixedOrientation);
    Joint3D* joint = GetParentJoint();
    if (joint && joint->GetJointType() == kWeldJoint && joint->GetMainGLObject())
        joint->GetMainGLObject()->GetTransformRelativeTo(nullptr, position, orientation);
}

int Body3D::HasNoChildJoint() {
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        HingePoint3D* h = HingePoints[i];
        // Only hinge points directly below the body's object count, which leaves out the one the
        // body itself hangs from. Without a main object nothing counts and the result is 1.
        if (!h || !MainGLObject || h->GetMainGLParent() != MainGLObject) continue;
        KinematicPair3D* pair = h->GetKinematicPair();
        if (!pair || pair->GetPairKind() != 0) continue;
        Joint3D* joint = dynamic_cast<Joint3D*>(pair);
        // A joint solved as a constraint does not carry the tree further, so it is no child joint
        // here.
        if (joint && !joint->IsSolvedAsConstraint()) return 0;
    }
    return 1;
}

// Names.

void Body3D::CollectNames(MyArray<MyString*>& names) {
    Primitive3DObject::CollectNames(names);
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        // Hinge points held by a pair or a port are passed over here, whereas CheckAndRegisterName
        // goes through all of them.
        if (IsFreeHingePoint(HingePoints[i])) HingePoints[i]->CollectNames(names);
    }
}

int Body3D::CheckAndRegisterName(MyArray<MyString*>& names, const MyString& prefix, const MyString& candidate) {
    if (!Primitive3DObject::CheckAndRegisterName(names, prefix, candidate)) return 0;
    const MyString none;
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        // The prefix applies to the body's own name only. The first failure ends the loop, and
        // names registered up to then stay in the list.
        if (HingePoints[i] && !HingePoints[i]->CheckAndRegisterName(names, none, candidate)) return 0;
    }
    return 1;
}

// Collections.

void Body3D::CollectGLObjects(GLObjectList& own, GLObjectList& related) {
    CollectAllGLObjects(own);
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        if (HingePoints[i]) HingePoints[i]->CollectAllGLObjects(related);
    }
}

void Body3D::CollectParts(MyArray<Primitive3DObject*>& parts) {
    parts.Add(this);
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        // A hinge point with a port but no pair is still listed, so this test is wider than
        // IsFreeHingePoint.
        if (HingePoints[i] && !HingePoints[i]->GetKinematicPair()) parts.Add(HingePoints[i]);
    }
}

// Hierarchy walk.

int Body3D::NoSceneObject() {
    if (OwnerModel) OwnerModel->NoteUnplaced(this, BodyEditor::Unplaced::WithoutSceneObject);
    return 0;
}

int Body3D::BuildTree(int& bodyCounter, int& stateCounter, HingePoint3D* from, MyArray<Body3D*>& bodyPath,
                      MyArray<Joint3D*>& jointPath) {
    return HierarchyWalk(bodyCounter, stateCounter, bodyPath, jointPath).FromBody(this, from);
}

int Body3D::EnterTree(int& bodyCounter, int& stateCounter, HingePoint3D* from, MyArray<Body3D*>& bodyPath,
                      int& reference) {
    (void)from;
    // Drops the nodes of an earlier generation. GenerateEquations sets them again, COMAbsHNode
    // only when the centre of mass lies away from the reference.
    InertiaNode = nullptr;
    MassNode = nullptr;
    MassInertiaNode = nullptr;
    COMAbsHNode = nullptr;
    // Added ahead of every return, so the path contains this body even when the step fails or
    // finds a loop.
    bodyPath.Add(this);
    // The equations are generated by recursion along the tree: for them a
    // chain deeper than the bound (below the reference body, the path's
    // first) fails here, before the walk goes deeper.
    if (OwnerModel && OwnerModel->IsHierarchyForGeneration() && bodyPath.GetCount() > kMaxHierarchyDepth + 1) return 0;
    reference = IsReferenceBody();
    if (reference) {
        if (!MainGLObject) return NoSceneObject();
        MainGLObject->MoveToParent(nullptr);
    }
    // A body numbered before is reached a second time: a closed loop.
    if (BodyIndex != -1) return 2;
    // The body takes the counter's value before the increment: entered with 3, it gets index 3 and
    // leaves 4. StateOffset records the states counted before this body. A closed loop has
    // returned above, so the first numbering stands.
    BodyIndex = bodyCounter;
    StateOffset = stateCounter;
    ++bodyCounter;
    if (!MainGLObject) return NoSceneObject();
    return kWalkGoesOn;
}

int Body3D::LeaveTree(int reference) {
    // The pointer needs no test here, because EnterTree lets the walk go on only for a body with a
    // main object. The reference body, moved to the scene root, is not locked.
    if (!reference) MainGLObject->LockAll();
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        if (HingePoints[i]) HingePoints[i]->PlaceAtStoredPose();
    }
    return 1;
}
