#include "multibody/Body3D.h"

#include "multibody/HingePoint3D.h"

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

int Body3D::GenerateEquations(EquationTree* tree) {
    (void)tree;
    return 0;
}

int Body3D::AddHingePoint(HingePoint3D* hingePoint) {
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
    HingePoints.RemoveAt(index);
    GLBasicObject* own = MainGLObject;
    GLBasicObject* other = hingePoint->GetMainGLObject();
    if (own && other) {
        if (other->GetParent() == own) {
            other->MoveToParent(nullptr);
            other->UnlockAll();
        } else if (own->GetParent() == other) {
            own->MoveToParent(nullptr);
            own->UnlockAll();
        }
    }
    hingePoint->ReleaseFromBody(this);
    return 1;
}

int Body3D::BuildTree(int& bodyCounter, int& stateCounter, HingePoint3D* from, MyArray<Body3D*>& bodyPath,
                      MyArray<Joint3D*>& jointPath) {
    (void)bodyCounter;
    (void)stateCounter;
    (void)from;
    (void)bodyPath;
    (void)jointPath;
    return 0;
}
