#include "multibody/Spring3D.h"

Spring3D::Spring3D(BodyEditor* model, const MyString& id, const MyString& name, HingePoint3D* first,
                   HingePoint3D* second, GLBasicObject* object)
    : Joint3D(model, id, name, first, second, object, kSpringElement) {
    SetJointType(kFreeMovingJoint);
}

Spring3D::~Spring3D() = default;
