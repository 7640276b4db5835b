// A primitive shape of the older scene kind: a spiral tube.
#include "legacy_scene/D3DSpiral.h"

#include "legacy_scene/LegacyText.h"

namespace {

// Describes a spiral tube through a table of settings that the shared shape code walks in the text
// and XML forms. Only text writing is overridden, to leave the spiral out for versions that do not
// take it.
const SettingRow kSpiralRows[] = {
    LegacySetting<&D3DSpiral::NrTurns, D3DShape>("NrTurns", L"NrTurns"),
    LegacySetting<&D3DSpiral::SpiralRadius, D3DShape>("SpiralRadius", L"SpiralRadius"),
    LegacySetting<&D3DSpiral::TubeRadius, D3DShape>("TubeRadius", L"TubeRadius"),
    LegacySetting<&D3DSpiral::SpiralHeight, D3DShape>("SpiralHeight", L"Height"),
    LegacySetting<&D3DSpiral::SpiralSegments, D3DShape>("SpiralSegments", L"Segments"),
    LegacySetting<&D3DSpiral::PointsPerSegment, D3DShape>("PointsPerSegment", L"PointsPerSegment"),
    LegacySetting<&D3DSpiral::CenterInOrigin, D3DShape>("CenterInOrigin", L"CenterInOrigin", 3.2,
                                                        SettingKind::Flag),
};
// The table is typed on D3DShape, not D3DSpiral, because the shared code passes itself as a
// D3DShape.
const SettingsTable<D3DShape> kSpiralParameters(kSpiralRows);

const D3DShape::Layout kSpiralLayout = {L"Spiral:\r\n", "D3DSpiral", "SpiralEnd",
                                        nullptr,        nullptr,     &kSpiralParameters};

}  // namespace

D3DSpiral::D3DSpiral(D3DObjectScene* scene, D3DBasicObject* parent)
    : D3DShape(kD3DKindSpiral, scene, parent, kSpiralLayout) {
    Name.AssignWide(L"Spiral");
}

int D3DSpiral::WriteText(LegacyTextWriter& out, double version) {
    // Nothing is written, not even the mesh part, yet 1 reports success so that saving goes on.
    // Exactly 3.1 is still left out, unlike for the torus.
    if (version <= 3.1) return 1;
    return D3DShape::WriteText(out, version);
}
