// An object of the older scene kind: a light.
#include "legacy_scene/D3DLight.h"

#include "legacy_scene/LegacyText.h"

D3DLight::D3DLight(D3DScene* scene, D3DBasicObject* parent) : D3DBasicObject(kD3DKindLight, scene, parent) { Name.AssignWide(L"Ambient Light"); }

int D3DLight::WriteText(LegacyTextWriter& out, double version) {
    out.WriteLine("D3DLight");
    return D3DBasicObject::WriteText(out, version);
}
