// A primitive shape of the older scene kind: a cone.
#include "legacy_scene/D3DCone.h"

namespace {

const D3DShape::Layout kLayout = {L"Cone:\r\n", "D3DCone", "ConeEnd", nullptr, nullptr};

}  // namespace

D3DCone::D3DCone(D3DScene* scene, D3DBasicObject* parent) : D3DShape(kD3DKindCone, scene, parent, kLayout) {
    Name.AssignWide(L"Cone");
}

int D3DCone::GetParameters(D3DShapeParameter* out) {
    const D3DShapeParameter parameters[] = {
        {"CircleElements", L"CircleElements", D3DShapeParameter::kInt, 0, &CircleElements},
        {"ClosedCone", L"Closed", D3DShapeParameter::kBool, 0, &ClosedCone}};
    int count = 0;
    for (const D3DShapeParameter& parameter : parameters) out[count++] = parameter;
    return count;
}
