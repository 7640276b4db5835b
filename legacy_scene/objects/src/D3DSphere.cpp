// A primitive shape of the older scene kind: a sphere.
#include "legacy_scene/D3DSphere.h"

#include "legacy_scene/LegacyText.h"

namespace {

const SettingRow kParameterRows[] = {
    LegacySetting<&D3DSphere::ShowSides, D3DShape>("ShowSides", L"InsideOutside", 3.2),
};
const SettingsTable<D3DShape> kParameters(kParameterRows);

const D3DShape::Layout kLayout = {L"Sphere:\r\n", "D3DSphere", "SphereEnd", nullptr, nullptr, &kParameters};

}  // namespace

D3DSphere::D3DSphere(D3DObjectScene* scene, D3DBasicObject* parent) : D3DShape(kD3DKindSphere, scene, parent, kLayout) {
    Name.AssignWide(L"Sphere");
}
