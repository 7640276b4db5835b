// A sub-object of a geometry-file object of the older scene kind: a mesh of
// its own, written and read by its file (no keyword line of its own), and
// never stored as an ordinary child.
#pragma once

#include "legacy_scene/D3DMesh.h"

class D3DXFile;

class D3DXFileChildObject : public D3DMesh {
public:
    // Type code 2, the name given, no own colour; a child of the owner.
    D3DXFileChildObject(D3DObjectScene* scene, D3DXFile* owner, const MyString& name);
    ~D3DXFileChildObject() override;

    // A sub-object keeps its name.
    void SetName(const MyString&) override {}
    // Asks the owner to rebuild: 0 without owner, 1 while the owner rebuilds.
    int UpdateObject() override;
    // Replaces the text by "X-File SubObject: ", the name and the mesh's
    // description.
    void GetDescription(MyString& text) override;

    D3DXFile* GetOwner() const { return Owner; }
    // The owner that ends first lets go of its sub-objects.
    void ForgetOwner() { Owner = nullptr; }

private:
    D3DXFile* Owner;  // also the parent while it lives
};
