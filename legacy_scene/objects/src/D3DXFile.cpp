// An object of the older scene kind that names a geometry file: its
// sub-objects, its geometry record and its description.
#include "legacy_scene/D3DXFile.h"

#include "legacy_scene/D3DGeometryFile.h"
#include "legacy_scene/D3DObjectScene.h"
#include "legacy_scene/D3DXFileChildObject.h"

D3DXFile::D3DXFile(D3DObjectScene* scene, D3DBasicObject* parent, const MyString& fileName)
    : D3DMesh(kD3DKindXFile, scene, parent), XFileName(fileName) {
    ChildObjects.SetGrowBy(1);
    OverrideColor = 0;
    Name.AssignWide(L"3D File");
}

D3DXFile::~D3DXFile() {
    ReleaseGeometry();
    // The base deletes the sub-objects with the children, after this part of
    // the object has ended: they must not call back.
    for (int i = 0; i < ChildObjects.GetCount(); ++i) ChildObjects[i]->ForgetOwner();
    ChildObjects.RemoveAll();
}

D3DXFileChildObject* D3DXFile::GetChildObject(int index) const {
    return index >= 0 && index < ChildObjects.GetCount() ? ChildObjects[index] : nullptr;
}

D3DXFileChildObject* D3DXFile::AddChildObject(const MyString& name) {
    D3DXFileChildObject* child = new D3DXFileChildObject(Scene, this, name);
    ChildObjects.Add(child);
    return child;
}

void D3DXFile::ForgetChildObject(D3DXFileChildObject* child) {
    int index = ChildObjects.Find(child);
    if (index >= 0) ChildObjects.RemoveAt(index);
}

void D3DXFile::DeleteChildObjectsFrom(int index) {
    while (ChildObjects.GetCount() > index && index >= 0) {
        D3DXFileChildObject* child = ChildObjects[ChildObjects.GetCount() - 1];
        DeleteChild(child);  // the sub-object leaves the list as it ends
    }
}

void D3DXFile::ReleaseGeometry() {
    if (Geometry && Scene) Scene->ReleaseGeometryFile(Geometry, 1);
    Geometry = nullptr;
}

D3DGeometryFile* D3DXFile::GetGeometryFile() {
    if (!Geometry && Scene && !XFileName.IsEmpty()) Geometry = Scene->UseGeometryFile(XFileName);
    return Geometry;
}

void D3DXFile::SetFileName(const MyString& name) {
    XFileName = name;
    ReleaseGeometry();
    UpdateObject();
}

int D3DXFile::UpdateObject() {
    Rebuilding = 1;
    D3DMesh::UpdateObject();
    Rebuilding = 0;
    return 1;
}

void D3DXFile::GetDescription(MyString& text) {
    text.AssignWide(L"X-File: ");
    text.Append(XFileName);
    text.AppendWide(L"\r\n");
    D3DMesh::GetDescription(text);
}

void D3DXFile::UpdateFromVariables(int mode) {
    D3DMesh::UpdateFromVariables(mode);
    for (int i = 0; i < ChildObjects.GetCount(); ++i) ChildObjects[i]->UpdateFromVariables(mode);
}

void D3DXFile::CollectFileNames(D3DFileNameList& names) {
    if (FromDisk != 0 && !XFileName.IsEmpty()) names.Add(new MyString(XFileName));
    D3DMesh::CollectFileNames(names);
}
