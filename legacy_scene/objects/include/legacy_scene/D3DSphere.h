// A primitive shape of the older scene kind: a sphere.
#pragma once

#include "legacy_scene/D3DShape.h"

class D3DSphere : public D3DShape {
public:
    // Type code 8, name "Sphere".
    D3DSphere(D3DObjectScene* scene, D3DBasicObject* parent);

    int ShowSides = 0;  // 0 outside, 1 inside, 2 inside and outside
};
