// A primitive shape of the older scene kind: a spiral tube.
#pragma once

#include "legacy_scene/D3DShape.h"

class D3DSpiral : public D3DShape {
public:
    // Type code 10, name "Spiral".
    D3DSpiral(D3DObjectScene* scene, D3DBasicObject* parent);

    // Text written with version 3.1 or older holds no spiral.
    int WritesAtVersion(double version) const override { return version > 3.1 ? IsStored : 0; }
    // Nothing at version 3.1 or older; 1.
    int WriteText(LegacyTextWriter& out, double version) override;

    double NrTurns = 5.0;  // number of turns
    double SpiralRadius = 0.5;  // radius of the helix
    double TubeRadius = 0.05;  // radius of the tube
    double SpiralHeight = 1.0;  // height
    int SpiralSegments = 50;  // number of segments
    int PointsPerSegment = 16;  // elements around the tube per segment
    int CenterInOrigin = 0;  // 0: the origin at the bottom, 1 at the centre
};
