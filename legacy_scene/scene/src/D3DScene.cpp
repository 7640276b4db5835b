// The scene of a plot of the older kind.
#include "legacy_scene/D3DScene.h"

#include "legacy_scene/D3DBasicObject.h"
#include "legacy_scene/D3DGeometryFile.h"

D3DScene::D3DScene(PlotManager* manager) : Manager(manager) { GeometryFiles.SetGrowBy(1); }

D3DScene::~D3DScene() {
    for (int i = GeometryFiles.GetCount() - 1; i >= 0; --i) delete GeometryFiles[i];
    GeometryFiles.RemoveAll();
}

D3DGeometryFile* D3DScene::UseGeometryFile(const MyString& name) {
    for (int i = 0; i < GeometryFiles.GetCount(); ++i) {
        if (GeometryFiles[i]->GetName().Compare(name) == 0) {
            GeometryFiles[i]->AddUse();
            return GeometryFiles[i];
        }
    }
    D3DGeometryFile* file = new D3DGeometryFile(name);
    file->AddUse();
    GeometryFiles.Add(file);
    return file;
}

void D3DScene::ReleaseGeometryFile(D3DGeometryFile* file, int release) {
    int index = file ? GeometryFiles.Find(file) : -1;
    if (index < 0 || !release) return;
    if (file->Release() > 0) return;
    GeometryFiles.RemoveAt(index);
    delete file;
}

D3DBasicObject* D3DScene::GetSelectedCamera() const {
    return SelectedObject && SelectedObject->GetKind() == kD3DKindCamera ? SelectedObject : nullptr;
}

D3DBasicObject* D3DScene::GetActiveCamera() const {
    return ActiveCamera && ActiveCamera->GetKind() == kD3DKindCamera ? ActiveCamera : nullptr;
}

void D3DScene::ForgetObject(D3DBasicObject* object) {
    if (SelectedObject == object) SelectedObject = nullptr;
    if (ActiveCamera == object) ActiveCamera = nullptr;
}

void D3DScene::ShortenPath(MyString&, int) const {}
