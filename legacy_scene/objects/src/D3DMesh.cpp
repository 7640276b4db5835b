// The base of every object of the older scene kind that has a surface.
#include "legacy_scene/D3DMesh.h"

#include "legacy_scene/LegacyText.h"

D3DMesh::D3DMesh(int kind, D3DScene* scene, D3DBasicObject* parent) : D3DBasicObject(kind, scene, parent) {}

int D3DMesh::WriteText(LegacyTextWriter& out, double version) {
    if (const char* keyword = D3DKindKeyword(GetKind())) out.WriteLine(keyword);
    return D3DBasicObject::WriteText(out, version);
}
