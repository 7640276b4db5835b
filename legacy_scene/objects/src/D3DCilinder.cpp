// A primitive shape of the older scene kind: a cylinder (the class name is spelled so).
#include "legacy_scene/D3DCilinder.h"

namespace {

const D3DShape::Layout kLayout = {L"Cylinder:\r\n", "D3DCylinder", "CylinderEnd", "D3DCilinder", "CilinderEnd"};

}  // namespace

D3DCilinder::D3DCilinder(D3DScene* scene, D3DBasicObject* parent) : D3DShape(kD3DKindCylinder, scene, parent, kLayout) {
    Name.AssignWide(L"Cylinder");
}

int D3DCilinder::GetParameters(D3DShapeParameter* out) {
    const D3DShapeParameter parameters[] = {
        {"CircleElements", L"CircleElements", D3DShapeParameter::kInt, 0, &CircleElements},
        {"ClosedCircle", L"Closed", D3DShapeParameter::kBool, 0, &ClosedCircle},
        {"ShowInnerSide", L"ShowInnerSide", D3DShapeParameter::kBool, 3.2, &ShowInnerSide},
        {"CenterInOrigin", L"CenterInOrigin", D3DShapeParameter::kBool, 3.2, &CenterInOrigin},
        {"LowerRadius", L"LowerRadius", D3DShapeParameter::kFloat, 3.6, &LowerRadius},
        {"UpperRadius", L"UpperRadius", D3DShapeParameter::kFloat, 3.6, &UpperRadius}};
    int count = 0;
    for (const D3DShapeParameter& parameter : parameters) out[count++] = parameter;
    return count;
}
