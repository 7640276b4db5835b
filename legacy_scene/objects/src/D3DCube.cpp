// A mesh of the older scene kind: a cube.
#include "legacy_scene/D3DCube.h"

D3DCube::D3DCube(D3DScene* scene, D3DBasicObject* parent) : D3DMesh(kD3DKindCube, scene, parent) { Name.AssignWide(L"Cube"); }
