// An object of the older scene kind that names a geometry file: a mesh with
// the file's name, three import options and the named sub-objects of that
// geometry, each a mesh of its own. The file is only named here; sub-objects
// come from the stored forms only.
//
// Text block: "D3DXFile", "XFileName", "FromDisk", from 3.1 "NormalizeSize",
// "ToCenter" and "AsOneObject", from 3.2 "XFileChildObjectNumber" and the
// sub-objects' blocks, "XFileEnd", then the mesh section and the object
// part. XML: "Filename", the four flags, one "ChildObject" per sub-object
// holding its "FileChild" element, then the mesh's elements. The name is
// shortened against the scene's folders before it is written.
//
// Reading from outside: a negative sub-object count, a count larger than the
// blocks present and a sub-object block cut short make the read give 0; the
// sub-objects that read added are removed again.
//
// No lock: the callers hold the model's simulation lock.
#pragma once

#include "legacy_scene/D3DMesh.h"

class D3DGeometryFile;
class D3DXFileChildObject;

class D3DXFile : public D3DMesh {
public:
    // Type code 1, name "3D File", the options set, no own colour.
    D3DXFile(D3DObjectScene* scene, D3DBasicObject* parent, const MyString& fileName = MyString());
    // Releases the geometry; the sub-objects go with the children.
    ~D3DXFile() override;

    // Stores the name and lets go of the geometry of the old one.
    void SetFileName(const MyString& name);
    // The scene's shared geometry of the file, taken on first use (null
    // without a scene or a name).
    D3DGeometryFile* GetGeometryFile();

    // Rebuilds the object; while it runs, its sub-objects do not ask for it
    // again. 1.
    int UpdateObject() override;
    // Replaces the text by "X-File: ", the file name and the mesh's
    // description.
    void GetDescription(MyString& text) override;
    // The mesh's, then every sub-object's.
    void UpdateFromVariables(int mode) override;
    // The file's name (when read from disk and not empty), then the mesh's.
    void CollectFileNames(D3DFileNameList& names) override;
    int WriteText(LegacyTextWriter& out, double version) override;
    int ReadText(LegacyTextReader& in, double version) override;
    int WriteXML(MyString& out, int& depth) override;
    int ReadXML(const XMLSection* section) override;

    int GetChildObjectCount() const { return ChildObjects.GetCount(); }
    D3DXFileChildObject* GetChildObject(int index) const;
    // A new sub-object (owned through the children) appended to the list.
    D3DXFileChildObject* AddChildObject(const MyString& name);
    // Called by a sub-object that ends.
    void ForgetChildObject(D3DXFileChildObject* child);
    int IsRebuilding() const { return Rebuilding; }

    MyString XFileName;
    int FromDisk = 1;
    int NormalizeSize = 1;
    int ToCenter = 1;
    int AsOneObject = 1;

private:
    int ReadXFileKey(const std::string& line, LegacyTextReader& in, double version);
    // Deletes the sub-objects from the index of the list on.
    void DeleteChildObjectsFrom(int index);
    void ReleaseGeometry();

    MyArray<D3DXFileChildObject*> ChildObjects;  // not owned: the children own them
    int Rebuilding = 0;
    D3DGeometryFile* Geometry = nullptr;  // one use of the scene's record
};
