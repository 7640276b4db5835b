// A mesh of the older scene kind: a line between two points.
#pragma once

#include "legacy_scene/D3DMesh.h"

class D3DLine : public D3DMesh {
public:
    D3DLine(D3DScene* scene, D3DBasicObject* parent);
};
