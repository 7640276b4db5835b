// A primitive shape of the older scene kind: a cube.
#pragma once

#include "legacy_scene/D3DShape.h"

class D3DCube : public D3DShape {
public:
    // Type code 3, name "Cube".
    D3DCube(D3DObjectScene* scene, D3DBasicObject* parent);

    int CubeCenter = 0;  // the origin: 0 bottom, 1 corner, 2 centre
    float RibLength = 1.0f;  // length of the edges
    int ShowInnerSide = 0;  // 1: the inner side is shown too
};
