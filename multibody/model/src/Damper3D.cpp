#include "multibody/Damper3D.h"

Damper3D::Damper3D(BodyEditor* model) : KinematicPair3D(kDamperElement, model) {}

Damper3D::~Damper3D() = default;

FlexibleBeam3D::FlexibleBeam3D(BodyEditor* model) : KinematicPair3D(kFlexibleBeamElement, model) {}

FlexibleBeam3D::~FlexibleBeam3D() = default;
