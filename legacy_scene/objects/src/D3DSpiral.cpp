// A primitive shape of the older scene kind: a spiral tube.
#include "legacy_scene/D3DSpiral.h"

#include "legacy_scene/LegacyText.h"

namespace {

const D3DShape::Layout kLayout = {L"Spiral:\r\n", "D3DSpiral", "SpiralEnd", nullptr, nullptr};

}  // namespace

D3DSpiral::D3DSpiral(D3DScene* scene, D3DBasicObject* parent) : D3DShape(kD3DKindSpiral, scene, parent, kLayout) {
    Name.AssignWide(L"Spiral");
}

int D3DSpiral::GetParameters(D3DShapeParameter* out) {
    const D3DShapeParameter parameters[] = {
        {"NrTurns", L"NrTurns", D3DShapeParameter::kDouble, 0, &NrTurns},
        {"SpiralRadius", L"SpiralRadius", D3DShapeParameter::kDouble, 0, &SpiralRadius},
        {"TubeRadius", L"TubeRadius", D3DShapeParameter::kDouble, 0, &TubeRadius},
        {"SpiralHeight", L"Height", D3DShapeParameter::kDouble, 0, &SpiralHeight},
        {"SpiralSegments", L"Segments", D3DShapeParameter::kInt, 0, &SpiralSegments},
        {"PointsPerSegment", L"PointsPerSegment", D3DShapeParameter::kInt, 0, &PointsPerSegment},
        {"CenterInOrigin", L"CenterInOrigin", D3DShapeParameter::kBool, 3.2, &CenterInOrigin}};
    int count = 0;
    for (const D3DShapeParameter& parameter : parameters) out[count++] = parameter;
    return count;
}

int D3DSpiral::WriteText(LegacyTextWriter& out, double version) {
    if (version <= 3.1) return 1;
    return D3DShape::WriteText(out, version);
}
