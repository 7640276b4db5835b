// A mesh of the older scene kind: a line between two points.
#include "legacy_scene/D3DLine.h"

D3DLine::D3DLine(D3DScene* scene, D3DBasicObject* parent) : D3DMesh(kD3DKindLine, scene, parent) { Name.AssignWide(L"Line"); }
