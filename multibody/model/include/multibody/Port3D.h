// A sensor or actuator port on a hinge point (element kind 5); the port
// holds one reference on its hinge point. Its settings, persistence and
// equations come with the port element's own work; until then those
// operations answer 0.
#pragma once

#include "multibody/Primitive3DObject.h"

class HingePoint3D;

class Port3D : public Primitive3DObject {
public:
    explicit Port3D(BodyEditor* model);
    // Detaches the hinge point from its body and gives the reference back.
    ~Port3D() override;

    // 1 when the hinge point is an open end.
    int IsConnected(int flag) override;
    int GenerateEquations(EquationTree*) override { return 0; }
    // The hinge point, when the port's scene object hangs from its object.
    Primitive3DObject* GetAttachedElement() override;

    // The port gives the reference on its present hinge point back, then
    // holds the new one (with a reference, as its port).
    void SetHingePoint(HingePoint3D* hingePoint);
    HingePoint3D* GetHingePoint() const { return HingePoint; }

protected:
    HingePoint3D* HingePoint = nullptr;
};
