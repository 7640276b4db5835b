// A primitive shape of the older scene kind: a torus.
#include "legacy_scene/D3DTorus.h"

#include "legacy_scene/LegacyText.h"

namespace {

const D3DShape::Layout kLayout = {L"Torus:\r\n", "D3DTorus", "TorusEnd", nullptr, nullptr};

}  // namespace

D3DTorus::D3DTorus(D3DScene* scene, D3DBasicObject* parent) : D3DShape(kD3DKindTorus, scene, parent, kLayout) {
    Name.AssignWide(L"Torus");
}

int D3DTorus::GetParameters(D3DShapeParameter* out) {
    const D3DShapeParameter parameters[] = {
        {"TorusRadius", L"TorusRadius", D3DShapeParameter::kDouble, 0, &TorusRadius},
        {"TubeRadius", L"TubeRadius", D3DShapeParameter::kDouble, 0, &TubeRadius},
        {"TorusSegments", L"Segments", D3DShapeParameter::kInt, 0, &TorusSegments},
        {"PointsPerSegment", L"PointsPerSegment", D3DShapeParameter::kInt, 0, &PointsPerSegment}};
    int count = 0;
    for (const D3DShapeParameter& parameter : parameters) out[count++] = parameter;
    return count;
}

int D3DTorus::WriteText(LegacyTextWriter& out, double version) {
    if (version < 3.1) return 1;
    return D3DShape::WriteText(out, version);
}
