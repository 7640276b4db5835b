// An object of the older scene kind: a camera.
#pragma once

#include "legacy_scene/D3DBasicObject.h"

class D3DCamera : public D3DBasicObject {
public:
    D3DCamera(D3DScene* scene, D3DBasicObject* parent);

    // The keyword line, then the object part.
    int WriteText(LegacyTextWriter& out, double version) override;
};
