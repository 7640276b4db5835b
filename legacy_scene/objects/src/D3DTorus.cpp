// A mesh of the older scene kind: a torus.
#include "legacy_scene/D3DTorus.h"

D3DTorus::D3DTorus(D3DScene* scene, D3DBasicObject* parent) : D3DMesh(kD3DKindTorus, scene, parent) { Name.AssignWide(L"Torus"); }
