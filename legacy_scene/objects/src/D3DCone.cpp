// A mesh of the older scene kind: a cone.
#include "legacy_scene/D3DCone.h"

D3DCone::D3DCone(D3DScene* scene, D3DBasicObject* parent) : D3DMesh(kD3DKindCone, scene, parent) { Name.AssignWide(L"Cone"); }
