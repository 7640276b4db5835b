// A spring between two bodies (element kind 3, pair kind 1): a FreeMoving
// joint whose relative motion a stiffness pulls back towards its rest. Its
// stiffness, rest pose, equations and XML element come with the spring's
// own work; until then it is the joint it derives from.
#pragma once

#include "multibody/Joint3D.h"

class Spring3D : public Joint3D {
public:
    Spring3D(BodyEditor* model, const MyString& id, const MyString& name, HingePoint3D* first, HingePoint3D* second,
             GLBasicObject* object);
    ~Spring3D() override;
};
