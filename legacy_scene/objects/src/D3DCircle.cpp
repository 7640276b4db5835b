// A mesh of the older scene kind: a circle.
#include "legacy_scene/D3DCircle.h"

D3DCircle::D3DCircle(D3DScene* scene, D3DBasicObject* parent) : D3DMesh(kD3DKindCircle, scene, parent) { Name.AssignWide(L"Circle"); }
