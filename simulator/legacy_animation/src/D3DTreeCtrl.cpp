// The object tree of the legacy 3D plot dialog.

#include "legacy_animation/D3DTreeCtrl.h"

#include "base/SimulatorLanguage.h"
#include "legacy_animation/D3DPlotDialog.h"
#include "legacy_scene/D3DBasicObject.h"
#include "platform/ctrlconst.h"
#include "platform/msgbox.h"
#include "platform/winapi.h"

namespace {

// Image and selected image by kind code 0 to 15.
const int kTreeImagesOfKind[16][2] = {
    {0, 1},   {6, 7},   {6, 7},   {8, 9},   {10, 11}, {12, 13}, {14, 15}, {16, 17},
    {18, 19}, {20, 21}, {22, 23}, {28, 29}, {26, 27}, {24, 25}, {4, 5},   {2, 3},
};

void ShowTreeRefusal(const wchar_t* key, const wchar_t* english) {
    AfxMessageBox(SimulatorMessage(key, english).c_str(), MB_OK);
}

}  // namespace

BEGIN_MESSAGE_MAP(CD3DTreeCtrl, CMyTreeCtrl)
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

void CD3DTreeCtrl::ImagesOfKind(int kind, int& image, int& selectedImage) {
    // A kind outside 0 to 15 takes row 0, which keeps the index inside the table: kind 16 gets
    // images 0 and 1.
    if (kind < 0 || kind > 15) kind = 0;
    image = kTreeImagesOfKind[kind][0];
    selectedImage = kTreeImagesOfKind[kind][1];
}

// The item data is the raw object pointer that InsertObjectItem stored. The tree only refers to
// the object, so an item has to go before its object does. A null item gives null, which lets
// callers pass a missing selection straight in.
D3DBasicObject* CD3DTreeCtrl::ObjectOf(HTREEITEM item) const {
    return item ? reinterpret_cast<D3DBasicObject*>(GetItemData(item)) : nullptr;
}

// Works depth first: the object's own item comes first, then the same call for each listed child
// under it. An unlisted object returns null before its children are visited, so its whole subtree
// stays out of the tree.
HTREEITEM CD3DTreeCtrl::InsertObjectItem(D3DBasicObject* object, HTREEITEM parent) {
    if (!object || !object->IsListed) return nullptr;
    int image = 0, selectedImage = 1;
    ImagesOfKind(object->GetKind(), image, selectedImage);
    const wchar_t* name = object->GetName().GetString();
    HTREEITEM item = InsertItem(name ? name : L"", image, selectedImage, parent ? parent : TVI_ROOT, TVI_LAST);
    if (!item) return nullptr;
    SetItemData(item, reinterpret_cast<DWORD_PTR>(object));
    SetItemImage(item, image, selectedImage);
    for (int i = 0; i < object->GetChildCount(); ++i) {
        D3DBasicObject* child = object->GetChild(i);
        // A gap in the child list ends the visit of the later children.
        if (!child) break;
        if (child->IsListed) InsertObjectItem(child, item);
    }
    return item;
}

void CD3DTreeCtrl::FillTree(D3DBasicObject* root) {
    DeleteAllItems();
    InsertObjectItem(root, nullptr);
    if (HTREEITEM first = GetRootItem()) Expand(first, TVE_EXPAND);
}

// The result 1 means that an item was selected, not that one was added: an unlisted object also
// gives 1 and leaves the selection where it was.
int CD3DTreeCtrl::AddObjectUnderSelection(D3DBasicObject* object) {
    HTREEITEM selected = GetSelectedItem();
    if (!selected) return 0;
    if (HTREEITEM item = InsertObjectItem(object, selected)) SelectItem(item);
    return 1;
}

void CD3DTreeCtrl::RebuildSelectedItem() {
    HTREEITEM selected = GetSelectedItem();
    if (!selected) return;
    // The object and the parent are read before the deletion, because the handle of the selected
    // item is of no use afterwards.
    D3DBasicObject* object = ObjectOf(selected);
    HTREEITEM parent = GetParentItem(selected);
    // The root item has no parent and is left as it is; FillTree is the way to rebuild it.
    if (!parent || !object) return;
    DeleteItem(selected);
    // The parent stays selected if the object is no longer listed. Otherwise the selection moves
    // on to the new item, which InsertObjectItem puts last among the parent's children.
    SelectItem(parent);
    if (!object->IsListed) return;
    if (HTREEITEM item = InsertObjectItem(object, parent)) SelectItem(item);
}

void CD3DTreeCtrl::RefreshSelectedName() {
    HTREEITEM selected = GetSelectedItem();
    D3DBasicObject* object = ObjectOf(selected);
    if (!object) return;
    const wchar_t* name = object->GetName().GetString();
    SetItemText(selected, name ? name : L"");
}

// Searches in display order, an item before its children and those before its next sibling. The
// search covers the later siblings of the start item too, not just its subtree; a null start means
// the root item.
template <class Match>
HTREEITEM CD3DTreeCtrl::FindItem(HTREEITEM start, const Match& match) const {
    for (HTREEITEM item = start ? start : GetRootItem(); item; item = GetNextSiblingItem(item)) {
        if (match(ObjectOf(item))) return item;
        // The recursion needs this test: a null child passed as the start would begin again at the
        // root and never end.
        if (HTREEITEM child = GetChildItem(item)) {
            if (HTREEITEM found = FindItem(child, match)) return found;
        }
    }
    return nullptr;
}

HTREEITEM CD3DTreeCtrl::FindObjectItem(HTREEITEM start, const D3DBasicObject* object) const {
    return FindItem(start, [object](const D3DBasicObject* candidate) { return candidate == object; });
}

HTREEITEM CD3DTreeCtrl::FindObjectItemByName(HTREEITEM start, const MyString& name) const {
    return FindItem(start, [&name](const D3DBasicObject* candidate) {
        // An item may carry no object, so the pointer is tested before its name is read.
        return candidate && MyStringEquals(candidate->GetName(), name);
    });
}

void CD3DTreeCtrl::SelectObject(const D3DBasicObject* object) {
    if (HTREEITEM item = FindObjectItem(nullptr, object)) {
        SelectItem(item);
        EnsureVisible(item);
    }
}

void CD3DTreeCtrl::SelectObjectByName(const MyString& name) {
    if (HTREEITEM item = FindObjectItemByName(nullptr, name)) {
        SelectItem(item);
        EnsureVisible(item);
    }
}

int CD3DTreeCtrl::DeleteSelectedObject() {
    HTREEITEM selected = GetSelectedItem();
    if (!selected) return 0;
    HTREEITEM parent = GetParentItem(selected);
    // The refusals come before any change, so a result of 0 leaves tree, selection and scene as
    // they were.
    if (!parent) {
        ShowTreeRefusal(L"CannotDeleteTopFrame", L"Cannot delete the top frame");
        return 0;
    }
    D3DBasicObject* object = ObjectOf(selected);
    if (object && object->GetKind() == kD3DKindXFileChild) {
        ShowTreeRefusal(L"CannotDeleteXFileChild", L"Cannot delete an x-file child object");
        return 0;
    }
    // The parent is selected first, so that the owner applies its edits to
    // the object and lets go of it while it still exists.
    SelectItem(parent);
    // The item goes before the object, so that no item is left pointing to an object its parent
    // has dropped.
    DeleteItem(selected);
    if (object && object->GetParent()) object->GetParent()->DeleteChild(object);
    return 1;
}

void CD3DTreeCtrl::OnRButtonDown(UINT flags, CPoint point) {
    if (owner && owner->GetSafeHwnd()) {
        CRect tree, dialog;
        GetWindowRect(&tree);
        owner->GetWindowRect(&dialog);
        // The owner gets the point shifted by the distance between the two window corners: with
        // the tree's left edge at 120 and the dialog's at 100, x = 5 becomes 25. The base class
        // below still gets the unshifted point.
        owner->OnTreeRButtonDown(flags, CPoint(point.x + (tree.left - dialog.left), point.y + (tree.top - dialog.top)));
    }
    CMyTreeCtrl::OnRButtonDown(flags, point);
}
