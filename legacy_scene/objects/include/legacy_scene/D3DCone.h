// A primitive shape of the older scene kind: a cone.
#pragma once

#include "legacy_scene/D3DShape.h"

class D3DCone : public D3DShape {
public:
    // Type code 5, name "Cone".
    D3DCone(D3DObjectScene* scene, D3DBasicObject* parent);

    int CircleElements = 16;  // elements around the base
    int ClosedCone = 1;  // 1: the base is closed
};
