// A mesh of the older scene kind: an arrow whose length follows a value.
#include "legacy_scene/D3DVectorArrow.h"

D3DVectorArrow::D3DVectorArrow(D3DScene* scene, D3DBasicObject* parent) : D3DMesh(kD3DKindVectorArrow, scene, parent) { Name.AssignWide(L"Vector"); }
