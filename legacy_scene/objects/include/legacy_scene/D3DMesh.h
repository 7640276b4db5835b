// The base of every object of the older scene kind that has a surface.
#pragma once

#include "legacy_scene/D3DBasicObject.h"

class D3DMesh : public D3DBasicObject {
public:
    D3DMesh(int kind, D3DScene* scene, D3DBasicObject* parent);

    // The kind's keyword line, then the object part.
    int WriteText(LegacyTextWriter& out, double version) override;
};
