// A primitive shape of the older scene kind: a cylinder (the class name is spelled so).
#include "legacy_scene/D3DCilinder.h"

#include "legacy_scene/LegacyText.h"

namespace {

// Describes a cylinder to the shared D3DShape code as data: a table of its own settings, and a
// layout that names the words around its block and points at that table. The constructor hands the
// layout to the base and sets the default name, so no reading or writing code is needed here.
const SettingRow kCylinderRows[] = {
    LegacySetting<&D3DCilinder::CircleElements, D3DShape>("CircleElements", L"CircleElements"),
    LegacySetting<&D3DCilinder::ClosedCircle, D3DShape>("ClosedCircle", L"Closed", 0.0, SettingKind::Flag),
    LegacySetting<&D3DCilinder::ShowInnerSide, D3DShape>("ShowInnerSide", L"ShowInnerSide", 3.2,
                                                         SettingKind::Flag),
    LegacySetting<&D3DCilinder::CenterInOrigin, D3DShape>("CenterInOrigin", L"CenterInOrigin", 3.2,
                                                          SettingKind::Flag),
    LegacySetting<&D3DCilinder::LowerRadius, D3DShape>("LowerRadius", L"LowerRadius", 3.6),
    LegacySetting<&D3DCilinder::UpperRadius, D3DShape>("UpperRadius", L"UpperRadius", 3.6),
};
const SettingsTable<D3DShape> kCylinderParameters(kCylinderRows);

// Two pairs of block words are given, one for each spelling of the shape's name; shapes with a
// single spelling pass null for the second pair.
const D3DShape::Layout kCylinderLayout = {L"Cylinder:\r\n", "D3DCylinder", "CylinderEnd",
                                          "D3DCilinder",    "CilinderEnd", &kCylinderParameters};

}  // namespace

D3DCilinder::D3DCilinder(D3DObjectScene* scene, D3DBasicObject* parent)
    : D3DShape(kD3DKindCylinder, scene, parent, kCylinderLayout) {
    Name.AssignWide(L"Cylinder");
}
