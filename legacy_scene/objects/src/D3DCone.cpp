// A primitive shape of the older scene kind: a cone.
#include "legacy_scene/D3DCone.h"

#include "legacy_scene/LegacyText.h"

namespace {

// Supplies the shared shape code with the cone's two own settings, its block words and its default
// name; the closed flag is called "ClosedCone" in the text form but "Closed" in XML.
const SettingRow kConeRows[] = {
    LegacySetting<&D3DCone::CircleElements, D3DShape>("CircleElements", L"CircleElements"),
    LegacySetting<&D3DCone::ClosedCone, D3DShape>("ClosedCone", L"Closed", 0.0, SettingKind::Flag),
};
const SettingsTable<D3DShape> kConeParameters(kConeRows);

const D3DShape::Layout kConeLayout = {L"Cone:\r\n", "D3DCone", "ConeEnd", nullptr, nullptr, &kConeParameters};

}  // namespace

D3DCone::D3DCone(D3DObjectScene* scene, D3DBasicObject* parent)
    : D3DShape(kD3DKindCone, scene, parent, kConeLayout) {
    Name.AssignWide(L"Cone");
}
