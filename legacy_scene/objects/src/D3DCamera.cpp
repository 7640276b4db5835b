// An object of the older scene kind: a camera.
#include "legacy_scene/D3DCamera.h"

#include "legacy_scene/LegacyText.h"

D3DCamera::D3DCamera(D3DScene* scene, D3DBasicObject* parent) : D3DBasicObject(kD3DKindCamera, scene, parent) { Name.AssignWide(L"Camera"); }

int D3DCamera::WriteText(LegacyTextWriter& out, double version) {
    out.WriteLine("D3DCamera");
    return D3DBasicObject::WriteText(out, version);
}
