// A mesh of the older scene kind: a cone.
#pragma once

#include "legacy_scene/D3DMesh.h"

class D3DCone : public D3DMesh {
public:
    D3DCone(D3DScene* scene, D3DBasicObject* parent);
};
