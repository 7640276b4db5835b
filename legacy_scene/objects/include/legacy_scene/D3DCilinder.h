// A primitive shape of the older scene kind: a cylinder (the class name is spelled so).
#pragma once

#include "legacy_scene/D3DShape.h"

class D3DCilinder : public D3DShape {
public:
    // Type code 4, name "Cylinder".
    D3DCilinder(D3DObjectScene* scene, D3DBasicObject* parent);

    int CircleElements = 16;  // elements around a circle
    int ClosedCircle = 1;  // 1: the ends are closed
    int CenterInOrigin = 0;  // 0: the origin at the bottom, 1 at the centre
    int ShowInnerSide = 0;  // 1: the inner side is shown too
    float LowerRadius = 0.5f;  // radius of the lower end
    float UpperRadius = 0.5f;  // radius of the upper end
};
