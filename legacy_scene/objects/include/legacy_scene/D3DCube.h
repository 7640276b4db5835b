// A mesh of the older scene kind: a cube.
#pragma once

#include "legacy_scene/D3DMesh.h"

class D3DCube : public D3DMesh {
public:
    D3DCube(D3DScene* scene, D3DBasicObject* parent);
};
