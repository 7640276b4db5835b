// The base of the object property sheet's pages that write every change at
// once (the line and the vector arrow pages). A page binds an object of its
// own kind of either scene kind (any other object leaves it unbound), loads
// it under the sheet's simulation lock into its members and then its
// controls, and writes its members back under the lock the page names; a
// live write asks the sheet to apply afterwards. OK and Apply write without
// asking.
#pragma once

#include "scene_dialogs/D3DObjectPage.h"

enum class SheetLock;

class VELTRA_EXPORT CD3DLiveObjectPage : public CD3DObjectPage {
public:
    // Bind the page to an object of its kind; an object of another kind
    // binds nothing.
    using CD3DObjectPage::SetObject;
    void SetObject(D3DBasicObject* object, Model* model, CD3DObjectPropertySheet* sheet) override;
    void SetObject(GLBasicObject* object, Model* model, CD3DObjectPropertySheet* sheet) override;

    // The page into the object under the page's lock; with `live` the object
    // is brought up to date and the sheet applies. False, nothing written,
    // when a box is refused or the lock was not had. The controls are read
    // first (before the lock is taken, so a refused box shows its message
    // without holding up a run) unless the members were just shown in them.
    bool ApplyToObject(int live, bool readControls = true);
    // The object into the members, then the controls; nothing without the
    // lock.
    void UpdateFromObject();

    // The write of OK and Apply, then the framework's.
    BOOL OnApply() override;
    void OnOK() override;

protected:
    // `legacyKind` and `glKind` are the kinds the page binds.
    CD3DLiveObjectPage(UINT templateId, int legacyKind, int glKind, SheetLock writeLock);

    D3DBasicObject* BoundLegacy() const { return boundLegacy; }
    GLBasicObject* BoundGL() const { return boundGL; }

    // Before a load, outside the lock.
    virtual void BeforeLoad() {}
    // The bound object's fields into the members, and the members into the
    // fields (the caller holds the locks).
    virtual void LoadLegacy() = 0;
    virtual void LoadGL() = 0;
    virtual void StoreLegacy(int live) = 0;
    virtual void StoreGL(int live) = 0;
    // After a load into the controls: the controls enabled and shown.
    virtual void ShowControls() {}

private:
    int legacyKind;
    int glKind;
    SheetLock writeLock;
    D3DBasicObject* boundLegacy = nullptr;
    GLBasicObject* boundGL = nullptr;
};
