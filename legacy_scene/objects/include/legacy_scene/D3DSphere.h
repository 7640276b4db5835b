// A mesh of the older scene kind: a sphere.
#pragma once

#include "legacy_scene/D3DMesh.h"

class D3DSphere : public D3DMesh {
public:
    D3DSphere(D3DScene* scene, D3DBasicObject* parent);
};
