// A primitive shape of the older scene kind: a cube.
#include "legacy_scene/D3DCube.h"

namespace {

const D3DShape::Layout kLayout = {L"Cube:\r\n", "D3DCube", "CubeEnd", nullptr, nullptr};

}  // namespace

D3DCube::D3DCube(D3DScene* scene, D3DBasicObject* parent) : D3DShape(kD3DKindCube, scene, parent, kLayout) {
    Name.AssignWide(L"Cube");
}

int D3DCube::GetParameters(D3DShapeParameter* out) {
    const D3DShapeParameter parameters[] = {
        {"CubeCenter", L"Center", D3DShapeParameter::kCorner, 3.2, &CubeCenter},
        {"RibLength", L"RibLength", D3DShapeParameter::kFloat, 3.2, &RibLength},
        {"ShowInnerSide", L"ShowInnerSide", D3DShapeParameter::kBool, 3.2, &ShowInnerSide}};
    int count = 0;
    for (const D3DShapeParameter& parameter : parameters) out[count++] = parameter;
    return count;
}
