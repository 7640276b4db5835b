// A primitive shape of the older scene kind: a sphere.
#include "legacy_scene/D3DSphere.h"

#include "legacy_scene/LegacyText.h"

namespace {

// Describes a sphere to the shared shape code, which does the reading and writing. Its one setting
// is named differently in text and XML and enters the text form at 3.2.
const SettingRow kSphereRows[] = {
    LegacySetting<&D3DSphere::ShowSides, D3DShape>("ShowSides", L"InsideOutside", 3.2),
};
const SettingsTable<D3DShape> kSphereParameters(kSphereRows);

const D3DShape::Layout kSphereLayout = {L"Sphere:\r\n", "D3DSphere", "SphereEnd",
                                        nullptr,        nullptr,     &kSphereParameters};

}  // namespace

D3DSphere::D3DSphere(D3DObjectScene* scene, D3DBasicObject* parent)
    : D3DShape(kD3DKindSphere, scene, parent, kSphereLayout) {
    Name.AssignWide(L"Sphere");
}
