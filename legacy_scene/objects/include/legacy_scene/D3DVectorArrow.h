// A mesh of the older scene kind: an arrow whose length follows a value.
#pragma once

#include "legacy_scene/D3DMesh.h"

class D3DVectorArrow : public D3DMesh {
public:
    D3DVectorArrow(D3DScene* scene, D3DBasicObject* parent);
};
