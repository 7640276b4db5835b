// A mesh of the older scene kind: a spiral.
#pragma once

#include "legacy_scene/D3DMesh.h"

class D3DSpiral : public D3DMesh {
public:
    D3DSpiral(D3DScene* scene, D3DBasicObject* parent);
};
