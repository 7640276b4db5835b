// The geometry of one geometry file, shared by the geometry-file objects of
// a scene that name it. The scene owns the records and counts their users
// (D3DScene::UseGeometryFile, ReleaseGeometryFile); nothing in the older
// scene kind reads geometry files yet, so the arrays stay empty until a
// reader fills them.
#pragma once

#include <cstdint>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

struct D3DGeometryVector {
    float x, y, z;
};

class D3DGeometryFile {
public:
    explicit D3DGeometryFile(const MyString& name) : Name(name) {}
    D3DGeometryFile(const D3DGeometryFile&) = delete;
    D3DGeometryFile& operator=(const D3DGeometryFile&) = delete;

    const MyString& GetName() const { return Name; }
    int GetUseCount() const { return UseCount; }
    void AddUse() { ++UseCount; }
    // One user fewer; the count.
    int Release() { return --UseCount; }

    MyArray<D3DGeometryVector> Vertices;
    MyArray<D3DGeometryVector> Normals;
    MyArray<uint32_t> FaceData;
    MyArray<uint64_t> FaceMaterials;

private:
    MyString Name;
    int UseCount = 0;
};
