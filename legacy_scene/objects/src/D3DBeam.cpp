// A mesh of the older scene kind: a flexible beam.
#include "legacy_scene/D3DBeam.h"

D3DBeam::D3DBeam(D3DScene* scene, D3DBasicObject* parent) : D3DMesh(kD3DKindBeam, scene, parent) { Name.AssignWide(L"Beam"); }
