// A primitive shape of the older scene kind: a circle.
#pragma once

#include "legacy_scene/D3DShape.h"

class D3DCircle : public D3DShape {
public:
    // Type code 7, name "Circle".
    D3DCircle(D3DObjectScene* scene, D3DBasicObject* parent);

    int CircleElements = 16;  // elements around the circle
};
