// A mesh of the older scene kind: a spiral.
#include "legacy_scene/D3DSpiral.h"

D3DSpiral::D3DSpiral(D3DScene* scene, D3DBasicObject* parent) : D3DMesh(kD3DKindSpiral, scene, parent) { Name.AssignWide(L"Spiral"); }
