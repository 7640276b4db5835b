// A primitive shape of the older scene kind: a circle.
#include "legacy_scene/D3DCircle.h"

#include "legacy_scene/LegacyText.h"

namespace {

// Supplies the shared shape code with the circle's one setting of its own, the words around its
// block and its default name; the null pair in the layout stands for no second spelling.
const SettingRow kCircleRows[] = {
    LegacySetting<&D3DCircle::CircleElements, D3DShape>("CircleElements", L"CircleElements"),
};
const SettingsTable<D3DShape> kCircleParameters(kCircleRows);

const D3DShape::Layout kCircleLayout = {L"Circle:\r\n", "D3DCircle", "CircleEnd",
                                        nullptr,        nullptr,     &kCircleParameters};

}  // namespace

D3DCircle::D3DCircle(D3DObjectScene* scene, D3DBasicObject* parent)
    : D3DShape(kD3DKindCircle, scene, parent, kCircleLayout) {
    Name.AssignWide(L"Circle");
}
