// A mesh of the older scene kind: a square.
#include "legacy_scene/D3DSquare.h"

#include "legacy_scene/LegacyText.h"

namespace {

const SettingRow kParameterRows[] = {
    LegacySetting<&D3DSquare::CornerInOrigin, D3DShape>("CornerInOrigin", L"CornerInOrigin", 3.2,
                                                        SettingKind::Flag),
};
const SettingsTable<D3DShape> kParameters(kParameterRows);

const D3DShape::Layout kLayout = {L"Square:\r\n", "D3DSquare", "SquareEnd", nullptr, nullptr, &kParameters};

}  // namespace

D3DSquare::D3DSquare(D3DObjectScene* scene, D3DBasicObject* parent) : D3DShape(kD3DKindSquare, scene, parent, kLayout) {
    Name.AssignWide(L"Square");
}
