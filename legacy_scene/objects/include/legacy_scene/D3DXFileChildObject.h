// A sub-object of a geometry-file object of the older scene kind; its file
// writes and reads it.
#pragma once

#include "legacy_scene/D3DMesh.h"

class D3DXFile;

class D3DXFileChildObject : public D3DMesh {
public:
    D3DXFileChildObject(D3DScene* scene, D3DXFile* owner, const MyString& name);

    D3DXFile* GetOwner() const { return Owner; }

private:
    D3DXFile* Owner;  // also the parent
};
