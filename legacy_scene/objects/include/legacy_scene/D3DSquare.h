// A mesh of the older scene kind: a square.
#pragma once

#include "legacy_scene/D3DMesh.h"

class D3DSquare : public D3DMesh {
public:
    D3DSquare(D3DScene* scene, D3DBasicObject* parent);
};
