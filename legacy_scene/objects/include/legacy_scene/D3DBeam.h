// A mesh of the older scene kind: a flexible beam.
#pragma once

#include "legacy_scene/D3DMesh.h"

class D3DBeam : public D3DMesh {
public:
    D3DBeam(D3DScene* scene, D3DBasicObject* parent);
};
