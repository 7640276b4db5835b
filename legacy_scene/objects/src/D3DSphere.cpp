// A primitive shape of the older scene kind: a sphere.
#include "legacy_scene/D3DSphere.h"

namespace {

const D3DShape::Layout kLayout = {L"Sphere:\r\n", "D3DSphere", "SphereEnd", nullptr, nullptr};

}  // namespace

D3DSphere::D3DSphere(D3DScene* scene, D3DBasicObject* parent) : D3DShape(kD3DKindSphere, scene, parent, kLayout) {
    Name.AssignWide(L"Sphere");
}

int D3DSphere::GetParameters(D3DShapeParameter* out) {
    const D3DShapeParameter parameters[] = {
        {"ShowSides", L"InsideOutside", D3DShapeParameter::kInt, 3.2, &ShowSides}};
    int count = 0;
    for (const D3DShapeParameter& parameter : parameters) out[count++] = parameter;
    return count;
}
