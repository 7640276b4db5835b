// A mesh of the older scene kind: a square. Its own keys are not kept yet:
// its block is read up to its end keyword and written without keys.
#pragma once

#include "legacy_scene/D3DShape.h"

class D3DSquare : public D3DShape {
public:
    D3DSquare(D3DScene* scene, D3DBasicObject* parent);

protected:
    int GetParameters(D3DShapeParameter*) override { return 0; }
};
