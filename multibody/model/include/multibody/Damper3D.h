// The two connection elements that the editor keeps, draws and saves but
// that constrain nothing: the damper (element kind 4, pair kind 2) and the
// flexible beam (element kind 7, pair kind 3). They generate no equations,
// and the hierarchy walk does not pass through them: a body reached only
// through one stays outside the body tree.
#pragma once

#include "multibody/KinematicPair3D.h"

class Damper3D : public KinematicPair3D {
public:
    explicit Damper3D(BodyEditor* model);
    ~Damper3D() override;

    // 0: no equations; the model's error text names the damper.
    int GenerateEquations(EquationTree*) override;
    Primitive3DObject* GetAttachedElement() override { return nullptr; }
    // A dead end of the walk: 1, nothing touched.
    int EnterHierarchy(int&, HingePoint3D*, MyArray<Joint3D*>&) override { return 1; }
    int PlaceJointObject() override { return 0; }
};

class FlexibleBeam3D : public KinematicPair3D {
public:
    explicit FlexibleBeam3D(BodyEditor* model);
    ~FlexibleBeam3D() override;

    // 0: no equations; the model's error text names the beam.
    int GenerateEquations(EquationTree*) override;
    Primitive3DObject* GetAttachedElement() override { return nullptr; }
    // A dead end of the walk: 1, nothing touched.
    int EnterHierarchy(int&, HingePoint3D*, MyArray<Joint3D*>&) override { return 1; }
    int PlaceJointObject() override { return 0; }
};
