#include "multibody/KinematicPair3D.h"

#include "multibody/HingePoint3D.h"

KinematicPair3D::KinematicPair3D(int kind, BodyEditor* model)
    : Primitive3DObject(kind, model, nullptr), PairKind(PairKindOf(kind)) {}

KinematicPair3D::KinematicPair3D(int kind, BodyEditor* model, const MyString& id, const MyString& name,
                                 HingePoint3D* first, HingePoint3D* second, GLBasicObject* object)
    : Primitive3DObject(kind, model, id, name, object), PairKind(PairKindOf(kind)) {
    if (first) AppendHingePoint(first);
    if (second) AppendHingePoint(second);
    if (object) {
        object->SetMovable(0);
        object->SetRotatable(0);
    }
}

KinematicPair3D::~KinematicPair3D() {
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

int KinematicPair3D::ReattachToHierarchy(int& bodyCounter, int& stateCounter, HingePoint3D* from,
                                         MyArray<Body3D*>& bodyPath, MyArray<Joint3D*>& jointPath) {
    (void)bodyCounter;
    (void)stateCounter;
    (void)from;
    (void)bodyPath;
    (void)jointPath;
    return 0;
}
