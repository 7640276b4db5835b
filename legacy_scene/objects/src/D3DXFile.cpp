// An object of the older scene kind that names a geometry file.
#include "legacy_scene/D3DXFile.h"

D3DXFile::D3DXFile(D3DScene* scene, D3DBasicObject* parent, const MyString& fileName)
    : D3DMesh(kD3DKindXFile, scene, parent), XFileName(fileName) {
    Name.AssignWide(L"3D File");
}
