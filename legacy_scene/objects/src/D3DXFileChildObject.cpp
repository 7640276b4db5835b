// A sub-object of a geometry-file object of the older scene kind.
#include "legacy_scene/D3DXFileChildObject.h"

#include "legacy_scene/D3DXFile.h"

D3DXFileChildObject::D3DXFileChildObject(D3DObjectScene* scene, D3DXFile* owner, const MyString& name)
    : D3DMesh(kD3DKindXFileChild, scene, owner), Owner(owner) {
    Name = name;
    OverrideColor = 0;
    // Its file writes it; it is no stored child.
    IsStored = 0;
}

D3DXFileChildObject::~D3DXFileChildObject() {
    if (Owner) Owner->ForgetChildObject(this);
}

int D3DXFileChildObject::UpdateObject() {
    if (!Owner) return 0;
    if (Owner->IsRebuilding()) return 1;
    return Owner->UpdateObject();
}

void D3DXFileChildObject::GetDescription(MyString& text) {
    text.AssignWide(L"X-File SubObject: ");
    text.Append(Name);
    text.AppendWide(L"\r\n");
    D3DMesh::GetDescription(text);
}
