// A mesh of the older scene kind: a square, centred in the origin unless
// CornerInOrigin puts its corner there. Text block: "D3DSquare",
// "CornerInOrigin" (3.2 and later), "SquareEnd"; XML: "CornerInOrigin"
// ("true"/"false").
#pragma once

#include "legacy_scene/D3DShape.h"

class D3DSquare : public D3DShape {
public:
    // Type code 6, name "Square".
    D3DSquare(D3DObjectScene* scene, D3DBasicObject* parent);

    int CornerInOrigin = 0;  // 1: a corner, rather than the centre, lies in the origin
};
