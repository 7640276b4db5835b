// The object tree of the GL plot dialog: one item per listed object of a
// scene, nested as the objects are, each showing the object's name and the
// picture pair of its kind; an item's data is its object (the scene owns
// it). A right click is handed to the owner dialog's object menu.
//
// Threads: used on the dialog's thread only; the tree takes no lock (the
// dialog holds the simulation lock around calls that change objects).
#pragma once

#include "foundation/MyString.h"
#include "platform/export.h"
#include "platform/treectrl.h"

class CEdit;
class CGLPlotDialog;
class GLBasicObject;

class VELTRA_EXPORT CGLTreeCtrl : public CTreeCtrl {
public:
    explicit CGLTreeCtrl(CGLPlotDialog* owner = nullptr);
    ~CGLTreeCtrl() override;

    // The image (even) and selected image (odd) of a kind.
    static void KindImages(int kind, int* image, int* selectedImage);

    // Stores the owner and gives the window the "Explorer" theme.
    void SetOwnerDialog(CGLPlotDialog* dialog);
    CGLPlotDialog* GetOwnerDialog() const { return owner; }
    // Replaces every item by the root's item and its listed subtree and
    // expands the top item; nothing is selected.
    void FillTree(GLBasicObject* root);
    // Adds the object's item after the parent's last child (null: the top
    // level), then its listed subtree; null for a null or unlisted object.
    HTREEITEM AddObjectItem(GLBasicObject* object, HTREEITEM parent);
    // Adds the object under the selected item and selects it; FALSE only
    // when nothing is selected (an unlisted object adds nothing).
    BOOL InsertUnderSelection(GLBasicObject* object);
    // Makes the selected item and its subtree again from its object.
    void RebuildSelectedItem();
    void UpdateSelectedItemText();
    CEdit* EditSelectedLabel();
    GLBasicObject* GetSelectedObject() const;
    void SelectObjectItem(GLBasicObject* object);
    HTREEITEM FindItemByObject(HTREEITEM start, GLBasicObject* object) const;
    void SelectObjectByName(const MyString& name);
    HTREEITEM FindItemByName(HTREEITEM start, const MyString& name) const;
    // Removes the selected item and has its parent object delete the object
    // (the parent item is selected first); refuses the top item with a
    // message. FALSE when nothing was deleted.
    BOOL DeleteSelectedObject();

protected:
    void OnRButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    GLBasicObject* ObjectOf(HTREEITEM item) const;
    // Selects the item and scrolls it into view.
    void SelectAndShow(HTREEITEM item);

    CGLPlotDialog* owner;
};
