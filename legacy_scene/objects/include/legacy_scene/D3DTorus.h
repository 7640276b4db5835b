// A primitive shape of the older scene kind: a torus.
#pragma once

#include "legacy_scene/D3DShape.h"

class D3DTorus : public D3DShape {
public:
    // Type code 9, name "Torus".
    D3DTorus(D3DObjectScene* scene, D3DBasicObject* parent);

    // Text written before version 3.1 holds no torus.
    int WritesAtVersion(double version) const override { return version >= 3.1 ? IsStored : 0; }
    // Nothing before version 3.1; 1.
    int WriteText(LegacyTextWriter& out, double version) override;

    double TorusRadius = 0.5;  // radius of the ring
    double TubeRadius = 0.2;  // radius of the tube
    int TorusSegments = 30;  // segments around the ring
    int PointsPerSegment = 16;  // elements around the tube
};
