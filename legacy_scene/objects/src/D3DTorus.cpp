// A primitive shape of the older scene kind: a torus.
#include "legacy_scene/D3DTorus.h"

#include "legacy_scene/LegacyText.h"

namespace {

// Describes a torus by two radii and two counts, which the shared shape code reads and writes in
// both forms. Text writing is held back for versions below 3.1.
const SettingRow kTorusRows[] = {
    LegacySetting<&D3DTorus::TorusRadius, D3DShape>("TorusRadius", L"TorusRadius"),
    LegacySetting<&D3DTorus::TubeRadius, D3DShape>("TubeRadius", L"TubeRadius"),
    LegacySetting<&D3DTorus::TorusSegments, D3DShape>("TorusSegments", L"Segments"),
    LegacySetting<&D3DTorus::PointsPerSegment, D3DShape>("PointsPerSegment", L"PointsPerSegment"),
};
const SettingsTable<D3DShape> kTorusParameters(kTorusRows);

const D3DShape::Layout kTorusLayout = {L"Torus:\r\n", "D3DTorus", "TorusEnd",
                                       nullptr,       nullptr,    &kTorusParameters};

}  // namespace

D3DTorus::D3DTorus(D3DObjectScene* scene, D3DBasicObject* parent)
    : D3DShape(kD3DKindTorus, scene, parent, kTorusLayout) {
    Name.AssignWide(L"Torus");
}

int D3DTorus::WriteText(LegacyTextWriter& out, double version) {
    // Success without output: 3.0 skips the whole object, mesh part included, while 3.1 already
    // writes it.
    if (version < 3.1) return 1;
    return D3DShape::WriteText(out, version);
}
