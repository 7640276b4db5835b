// A mesh of the older scene kind: a square.
#include "legacy_scene/D3DSquare.h"

D3DSquare::D3DSquare(D3DScene* scene, D3DBasicObject* parent) : D3DMesh(kD3DKindSquare, scene, parent) { Name.AssignWide(L"Square"); }
