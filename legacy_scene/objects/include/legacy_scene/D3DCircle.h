// A mesh of the older scene kind: a circle.
#pragma once

#include "legacy_scene/D3DMesh.h"

class D3DCircle : public D3DMesh {
public:
    D3DCircle(D3DScene* scene, D3DBasicObject* parent);
};
