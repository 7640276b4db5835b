// A mesh of the older scene kind: a torus.
#pragma once

#include "legacy_scene/D3DMesh.h"

class D3DTorus : public D3DMesh {
public:
    D3DTorus(D3DScene* scene, D3DBasicObject* parent);
};
