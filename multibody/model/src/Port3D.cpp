#include "multibody/Port3D.h"

#include "multibody/HingePoint3D.h"

Port3D::Port3D(BodyEditor* model) : Primitive3DObject(kPortElement, model, nullptr) {}

Port3D::~Port3D() {
    HingePoint3D* hingePoint = HingePoint;
    HingePoint = nullptr;
    if (hingePoint) {
        hingePoint->DetachFromBody();
        hingePoint->ReleaseFromPort(this);
    }
}

int Port3D::IsConnected(int flag) {
    (void)flag;
    return HingePoint && HingePoint->IsConnected(1) ? 1 : 0;
}

Primitive3DObject* Port3D::GetAttachedElement() {
    GLBasicObject* parent = GetMainGLParent();
    if (!parent || !HingePoint || HingePoint->GetMainGLObject() != parent) return nullptr;
    return HingePoint;
}

void Port3D::SetHingePoint(HingePoint3D* hingePoint) {
    if (hingePoint == HingePoint) return;
    HingePoint3D* old = HingePoint;
    HingePoint = hingePoint;
    if (hingePoint) hingePoint->AddRef();
    if (old) old->ReleaseFromPort(this);
}
