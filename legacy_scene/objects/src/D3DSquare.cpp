// A mesh of the older scene kind: a square.
#include "legacy_scene/D3DSquare.h"

#include "legacy_scene/LegacyText.h"

namespace {

// Describes a square to the shared shape code by a single flag, which the text form carries from
// 3.2 on. The layout names no old keywords and no vector, so those branches stay idle.
const SettingRow kSquareRows[] = {
    LegacySetting<&D3DSquare::CornerInOrigin, D3DShape>("CornerInOrigin", L"CornerInOrigin", 3.2,
                                                        SettingKind::Flag),
};
const SettingsTable<D3DShape> kSquareParameters(kSquareRows);

const D3DShape::Layout kSquareLayout = {L"Square:\r\n", "D3DSquare", "SquareEnd",
                                        nullptr,        nullptr,     &kSquareParameters};

}  // namespace

D3DSquare::D3DSquare(D3DObjectScene* scene, D3DBasicObject* parent)
    : D3DShape(kD3DKindSquare, scene, parent, kSquareLayout) {
    Name.AssignWide(L"Square");
}
