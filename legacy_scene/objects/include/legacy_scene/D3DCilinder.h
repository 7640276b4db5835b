// A mesh of the older scene kind: a cylinder.
#pragma once

#include "legacy_scene/D3DMesh.h"

class D3DCilinder : public D3DMesh {
public:
    D3DCilinder(D3DScene* scene, D3DBasicObject* parent);
};
