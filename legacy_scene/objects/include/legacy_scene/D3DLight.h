// An object of the older scene kind: a light.
#pragma once

#include "legacy_scene/D3DBasicObject.h"

class D3DLight : public D3DBasicObject {
public:
    D3DLight(D3DScene* scene, D3DBasicObject* parent);

    // The keyword line, then the object part.
    int WriteText(LegacyTextWriter& out, double version) override;
};
