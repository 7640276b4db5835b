// Kinematic pairs: hinge points, connection, names, collections, swapping
// and the pair's step of the hierarchy walk.
#include "multibody/KinematicPair3D.h"

#include "HierarchyWalk.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"

// Keeps an ordered list of hinge points and holds a reference on each one, taken when it is added
// and given back in the destructor. A pair connects two bodies when exactly two of its hinge
// points are attached to one, and the connection queries and the swap rest on that count. Naming,
// scene object and transparency calls are passed on from the pair to its hinge points. List
// entries may be null, so the loops test them before use.
KinematicPair3D::KinematicPair3D(int kind, BodyEditor* model)
    : Primitive3DObject(kind, model, nullptr), PairKind(PairKindOf(kind)) {}

KinematicPair3D::KinematicPair3D(int kind, BodyEditor* model, const MyString& id, const MyString& name,
                                 HingePoint3D* first, HingePoint3D* second, GLBasicObject* object)
    : Primitive3DObject(kind, model, id, name, object), PairKind(PairKindOf(kind)) {
    // Either hinge point may be null and is then skipped. The order of the arguments becomes the
    // order in the list, and the same one given twice is held once.
    if (first) AppendHingePoint(first);
    if (second) AppendHingePoint(second);
    if (object) {
        object->SetMovable(0);
        object->SetRotatable(0);
    }
}

KinematicPair3D::~KinematicPair3D() {
    // Going from the back keeps the indices still to be visited valid after RemoveAt. An entry
    // leaves the list before it is detached and released, so the list holds no pointer to a hinge
    // point that Release may have destroyed.
    for (int i = HingePoints.GetCount() - 1; i >= 0; --i) {
        HingePoint3D* hingePoint = HingePoints[i];
        HingePoints.RemoveAt(i);
        if (!hingePoint) continue;
        hingePoint->DetachFromBody();
        hingePoint->Release(this);
    }
    HingePoints.RemoveAll();
}

int KinematicPair3D::PairKindOf(int kind) {
    switch (kind) {
    case kSpringElement: return 1;
    case kDamperElement: return 2;
    case kFlexibleBeamElement: return 3;
    default: return 0;
    }
}

void KinematicPair3D::AppendHingePoint(HingePoint3D* hingePoint) {
    // The duplicate test keeps the references balanced: one list entry stands for one AddRef,
    // which the destructor answers with one Release.
    if (!hingePoint || HingePoints.Find(hingePoint) >= 0) return;
    HingePoints.Add(hingePoint);
    hingePoint->AddRef();
    hingePoint->SetPair(this);
}

Primitive3DObject* KinematicPair3D::FindElement(Primitive3DObject* element) {
    if (!element) return nullptr;
    if (element == this) return this;
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        if (HingePoints[i] == element) return HingePoints[i];
    }
    return nullptr;
}

// Connection.

bool KinematicPair3D::GetConnectedHingePoints(HingePoint3D*& first, HingePoint3D*& second) const {
    // Both results are cleared first and again on failure, so a caller that gets false finds two
    // null pointers, even if one attached hinge point had been found.
    first = nullptr;
    second = nullptr;
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        HingePoint3D* h = HingePoints[i];
        if (!h || !h->GetBody()) continue;
        if (!first) {
            first = h;
        } else if (!second) {
            second = h;
        } else {
            // A third attached hinge point: the pair connects nothing.
            first = nullptr;
            second = nullptr;
            return false;
        }
    }
    if (first && second) return true;
    first = nullptr;
    second = nullptr;
    return false;
}

void KinematicPair3D::GetConnectedBodies(MyArray<Body3D*>& out) const {
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        // Bodies are appended without clearing the array or testing for duplicates, so a body
        // attached through two hinge points appears twice. Unlike GetConnectedHingePoints, this
        // sets no limit of two.
        if (HingePoints[i] && HingePoints[i]->GetBody()) out.Add(HingePoints[i]->GetBody());
    }
}

bool KinematicPair3D::HasAttachedHingePoint() const {
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        if (HingePoints[i] && HingePoints[i]->GetBody()) return true;
    }
    return false;
}

int KinematicPair3D::DisconnectHingePoint(HingePoint3D* hingePoint) {
    // A given hinge point is detached if it belongs to this pair, and the result is 0 either way.
    // Null detaches them all and gives 1. The entries themselves stay in the list.
    if (hingePoint) {
        if (HingePoints.Find(hingePoint) >= 0) hingePoint->DetachFromBody();
        return 0;
    }
    // Through the virtual operation, so that overrides apply.
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        if (HingePoints[i]) DisconnectHingePoint(HingePoints[i]);
    }
    return 1;
}

void KinematicPair3D::SetHingePointIDs(const MyString& id) {
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        if (!HingePoints[i]) continue;
        MyString text;
        // With the ID "J1" the hinge points get "J1\Hinge0" and "J1\Hinge1". The number is the
        // list index, so a null entry leaves a gap, and an empty ID gives empty texts.
        if (!id.IsEmpty()) text.Format(L"%s\\Hinge%d", id.GetString(), i);
        HingePoints[i]->SetID(text, 0);
    }
}

void KinematicPair3D::SwapHingePoints() {
    int firstIndex = -1;
    int secondIndex = -1;
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        if (!HingePoints[i] || !HingePoints[i]->GetBody()) continue;
        if (firstIndex < 0) firstIndex = i;
        else if (secondIndex < 0) secondIndex = i;
        else return;
    }
    // Fewer than two attached hinge points leave the list alone, as does a third one in the loop
    // above. The swap exchanges list places, not bodies: A, B, C with B unattached becomes C, B,
    // A.
    if (secondIndex < 0) return;
    HingePoint3D* first = HingePoints[firstIndex];
    HingePoints[firstIndex] = HingePoints[secondIndex];
    HingePoints[secondIndex] = first;
}

// Names.

void KinematicPair3D::CollectNames(MyArray<MyString*>& names) {
    Primitive3DObject::CollectNames(names);
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        if (HingePoints[i]) HingePoints[i]->CollectNames(names);
    }
}

int KinematicPair3D::CheckAndRegisterName(MyArray<MyString*>& names, const MyString& prefix,
                                          const MyString& candidate) {
    if (!Primitive3DObject::CheckAndRegisterName(names, prefix, candidate)) return 0;
    // Hinge points are checked below the pair's own name: prefix "M\" and name "J" give them
    // "M\J\". The first clash ends the check with 0.
    MyString own(prefix);
    own.Append(Name);
    own.AppendWide(L"\\");
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        if (HingePoints[i] && !HingePoints[i]->CheckAndRegisterName(names, own, candidate)) return 0;
    }
    return 1;
}

// Scene objects.

void KinematicPair3D::DeleteAllGLObjects() {
    Primitive3DObject::DeleteAllGLObjects();
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        if (HingePoints[i]) HingePoints[i]->DeleteAllGLObjects();
    }
}

void KinematicPair3D::CollectGLObjects(GLObjectList& own, GLObjectList& related) {
    // The pair's own objects go to own, while everything from its hinge points goes to related,
    // which is why that list is passed twice.
    CollectAllGLObjects(own);
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        if (HingePoints[i]) HingePoints[i]->CollectGLObjects(related, related);
    }
}

void KinematicPair3D::CollectParts(MyArray<Primitive3DObject*>& parts) {
    parts.Add(this);
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        if (HingePoints[i]) parts.Add(HingePoints[i]);
    }
}

void KinematicPair3D::SetTransparent(int flag) {
    Primitive3DObject::SetTransparent(flag);
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        if (HingePoints[i]) HingePoints[i]->SetTransparent(flag);
    }
}

// Hierarchy walk.

int KinematicPair3D::ReattachToHierarchy(int& bodyCounter, int& stateCounter, HingePoint3D* from,
                                         MyArray<Body3D*>& bodyPath, MyArray<Joint3D*>& jointPath) {
    // The walk object lives for this one call; it is built from the caller's counters and paths.
    return HierarchyWalk(bodyCounter, stateCounter, bodyPath, jointPath).FromPair(this, from);
}

int KinematicPair3D::EnterHierarchy(int& stateCounter, HingePoint3D* from, MyArray<Joint3D*>& jointPath) {
    (void)stateCounter;
    (void)from;
    (void)jointPath;
    // A pair without a scene object cannot be placed: it is reported to the model, if there is
    // one, and 0 is returned in place of kWalkGoesOn. The counter and the path are left unchanged.
    if (!MainGLObject) {
        if (OwnerModel) OwnerModel->NoteUnplaced(this, BodyEditor::Unplaced::WithoutSceneObject);
        return 0;
    }
    return kWalkGoesOn;
}

int KinematicPair3D::LeaveHierarchy(HingePoint3D* from, int result) {
    (void)from;
    return result;
}
