// A mesh of the older scene kind: an arrow whose length follows a value. Its own keys are not kept yet:
// its block is read up to its end keyword and written without keys.
#pragma once

#include "legacy_scene/D3DShape.h"

class D3DVectorArrow : public D3DShape {
public:
    D3DVectorArrow(D3DScene* scene, D3DBasicObject* parent);

protected:
    int GetParameters(D3DShapeParameter*) override { return 0; }
};
