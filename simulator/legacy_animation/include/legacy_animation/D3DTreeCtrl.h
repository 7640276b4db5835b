// The object tree of the legacy 3D plot dialog: one item per listed object
// of a legacy scene, nested as the objects are, labelled with the object's
// name and pictured by its kind (a pair of indexes into the dialog's image
// list). Item data is the object (owned by the scene); the tree keeps no
// data of its own. Right presses are handed to the owning dialog.
//
// Used on the dialog's thread; the dialog holds the model's simulation lock
// around the calls that read or change the scene.
#pragma once

#include "dialogs/MyTreeCtrl.h"
#include "platform/export.h"

class CD3DPlotDialog;
class D3DBasicObject;
class MyString;

class VELTRA_EXPORT CD3DTreeCtrl : public CMyTreeCtrl {
public:
    explicit CD3DTreeCtrl(CD3DPlotDialog* owner = nullptr) : CMyTreeCtrl(nullptr), owner(owner) {}

    void SetOwner(CD3DPlotDialog* dialog) { owner = dialog; }
    CD3DPlotDialog* GetOwner() const { return owner; }

    // The image and selected image of an object kind (others: 0, 1).
    static void ImagesOfKind(int kind, int& image, int& selectedImage);

    // Deletes every item, inserts the root (when listed) with its listed
    // descendants and expands the first top-level item.
    void FillTree(D3DBasicObject* root);
    // Inserts the object with its listed children as the last child of the
    // parent item (null: top level); null when the object is not listed.
    HTREEITEM InsertObjectItem(D3DBasicObject* object, HTREEITEM parent);
    // Inserts the object under the selected item and selects it: 1 (also
    // when the object is not listed and nothing was inserted); 0 without a
    // selection.
    int AddObjectUnderSelection(D3DBasicObject* object);
    // The selected item made anew from its object, as the last child of its
    // parent, and selected (the parent stays selected when the object is no
    // longer listed); nothing for the top-level item.
    void RebuildSelectedItem();
    // The selected item's label becomes its object's name.
    void RefreshSelectedName();
    // Selects the first item in pre-order whose object is the pointer (or
    // whose object's name equals the name exactly) and scrolls it into
    // view; nothing without a match.
    void SelectObject(const D3DBasicObject* object);
    void SelectObjectByName(const MyString& name);
    // Pre-order search from the start item (null: the first top-level item)
    // through its following siblings and all their descendants.
    HTREEITEM FindObjectItem(HTREEITEM start, const D3DBasicObject* object) const;
    HTREEITEM FindObjectItemByName(HTREEITEM start, const MyString& name) const;
    // Deletes the selected object with its item and selects the parent item:
    // 1. Refused with a message (0) for the top frame and a geometry file's
    // sub-object; 0 without a selection.
    int DeleteSelectedObject();
    // The object of an item; null for none.
    D3DBasicObject* ObjectOf(HTREEITEM item) const;

protected:
    // Hands the press to the owner with the point moved by the tree's offset
    // within the owner's window, then the tree's own handling.
    void OnRButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    template <class Match>
    HTREEITEM FindItem(HTREEITEM start, const Match& match) const;

    CD3DPlotDialog* owner;
};
