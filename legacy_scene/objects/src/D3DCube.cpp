// A primitive shape of the older scene kind: a cube.
#include "legacy_scene/D3DCube.h"

#include "legacy_scene/LegacyText.h"

namespace {

// The origin: 1 corner, 2 centre, 0 bottom for any other number.
void StoreCorner(D3DShape& shape, double value) {
    static_cast<D3DCube&>(shape).CubeCenter = value == 1.0 || value == 2.0 ? static_cast<int>(value) : 0;
}

// The XML form names the origin (exactly so), the text form numbers it.
const wchar_t* const kCornerNames[] = {L"Bottom", L"Corner", L"Center", nullptr};

const SettingRow kCubeRows[] = {
    {.value = SettingField<&D3DCube::CubeCenter, D3DShape>,
     .since = 3.2,
     .text = SettingText::KeyLine,
     .textKey = "CubeCenter",
     .store = SettingStore(StoreCorner)},
    {.value = SettingField<&D3DCube::CubeCenter, D3DShape>,
     .kind = SettingKind::Choice,
     .choices = kCornerNames,
     .choicesMatchCase = true,
     .xmlName = L"Center",
     .resetWhenAbsent = true,
     .absentValue = 0.0,
     .store = SettingStore(StoreCorner)},
    LegacySetting<&D3DCube::RibLength, D3DShape>("RibLength", L"RibLength", 3.2),
    LegacySetting<&D3DCube::ShowInnerSide, D3DShape>("ShowInnerSide", L"ShowInnerSide", 3.2,
                                                     SettingKind::Flag),
};
const SettingsTable<D3DShape> kCubeParameters(kCubeRows);

const D3DShape::Layout kCubeLayout = {L"Cube:\r\n", "D3DCube", "CubeEnd", nullptr, nullptr, &kCubeParameters};

}  // namespace

D3DCube::D3DCube(D3DObjectScene* scene, D3DBasicObject* parent)
    : D3DShape(kD3DKindCube, scene, parent, kCubeLayout) {
    Name.AssignWide(L"Cube");
}
