// A sub-object of a geometry-file object of the older scene kind.
#include "legacy_scene/D3DXFileChildObject.h"

#include "legacy_scene/D3DXFile.h"

D3DXFileChildObject::D3DXFileChildObject(D3DScene* scene, D3DXFile* owner, const MyString& name)
    : D3DMesh(kD3DKindXFileChild, scene, owner), Owner(owner) {
    Name = name;
}
