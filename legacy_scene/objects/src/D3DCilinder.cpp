// A mesh of the older scene kind: a cylinder.
#include "legacy_scene/D3DCilinder.h"

D3DCilinder::D3DCilinder(D3DScene* scene, D3DBasicObject* parent) : D3DMesh(kD3DKindCylinder, scene, parent) { Name.AssignWide(L"Cylinder"); }
