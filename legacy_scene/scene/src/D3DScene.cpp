// The scene of a plot of the older kind.
#include "legacy_scene/D3DScene.h"

#include "legacy_scene/D3DBasicObject.h"

D3DScene::D3DScene(PlotManager* manager) : Manager(manager) {}

D3DScene::~D3DScene() = default;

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
