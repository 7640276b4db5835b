// A mesh of the older scene kind: a sphere.
#include "legacy_scene/D3DSphere.h"

D3DSphere::D3DSphere(D3DScene* scene, D3DBasicObject* parent) : D3DMesh(kD3DKindSphere, scene, parent) { Name.AssignWide(L"Sphere"); }
