// The base of the pages that write every change at once.

#include "scene_dialogs/D3DLiveObjectPage.h"

#include "legacy_scene/D3DBasicObject.h"
#include "scene/GLBasicObject.h"
#include "scene_dialogs/D3DObjectPropertySheet.h"

// Connects a page to one object of a fixed kind and carries its values both ways under the sheet's
// lock. SetObject binds an object only if its kind matches, so at most one of boundLegacy and
// boundGL is set and the derived pages can cast it. UpdateFromObject loads members first and fills
// the controls after the read has ended; ApplyToObject goes the other way.
CD3DLiveObjectPage::CD3DLiveObjectPage(UINT templateId, int legacyKind, int glKind, SheetLock writeLock)
    : CD3DObjectPage(templateId), legacyKind(legacyKind), glKind(glKind), writeLock(writeLock) {}

void CD3DLiveObjectPage::SetObject(D3DBasicObject* object, Model* of, CD3DObjectPropertySheet* sheet) {
    CD3DObjectPage::SetObject(object, of, sheet);
    boundGL = nullptr;
    boundLegacy = object && object->GetKind() == legacyKind ? object : nullptr;
}

void CD3DLiveObjectPage::SetObject(GLBasicObject* object, Model* of, CD3DObjectPropertySheet* sheet) {
    CD3DObjectPage::SetObject(object, of, sheet);
    boundLegacy = nullptr;
    boundGL = object && object->GetKind() == glKind ? object : nullptr;
}

void CD3DLiveObjectPage::UpdateFromObject() {
    if (!boundLegacy && !boundGL) return;
    BeforeLoad();
    auto load = [this] {
        if (boundLegacy) LoadLegacy();
        else if (boundGL) LoadGL();
    };
    if (!objectSheet || !objectSheet->ReadObject(SheetLock::kSimulation, load)) return;
    if (!GetSafeHwnd()) return;
    UpdateData(FALSE);
    ShowControls();
}

// Returns true only if the store ran. Refused input ends it before the lock is requested. With
// live 0, as from Apply and OK, the sheet's ApplyChanges is not called here.
bool CD3DLiveObjectPage::ApplyToObject(int live, bool readControls) {
    if ((!boundLegacy && !boundGL) || !objectSheet) return false;
    if (readControls && GetSafeHwnd() && !UpdateData(TRUE)) return false;
    const bool written = objectSheet->WriteObject(writeLock, [this, live] {
        if (boundLegacy) StoreLegacy(live);
        else if (boundGL) StoreGL(live);
    });
    if (written && live) objectSheet->ApplyChanges();
    return written;
}

BOOL CD3DLiveObjectPage::OnApply() {
    ApplyToObject(0);
    return CD3DObjectPage::OnApply();
}

void CD3DLiveObjectPage::OnOK() {
    ApplyToObject(0);
    CD3DObjectPage::OnOK();
}
