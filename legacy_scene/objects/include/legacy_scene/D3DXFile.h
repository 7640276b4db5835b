// An object of the older scene kind that names a geometry file.
#pragma once

#include "legacy_scene/D3DMesh.h"

class D3DXFile : public D3DMesh {
public:
    D3DXFile(D3DScene* scene, D3DBasicObject* parent, const MyString& fileName = MyString());

    MyString XFileName;
};
