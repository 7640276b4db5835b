// The GL plot dialog's object tree.

#include "scene_dialogs/GLTreeCtrl.h"

#include <vector>

#include "base/SimulatorLanguage.h"
#include "platform/msgbox.h"
#include "platform/winapi.h"
#include "scene/GLBasicObject.h"
#include "scene/GLObjectNesting.h"
#include "scene_dialogs/GLPlotDialog.h"

namespace {

// The picture pair of each kind 0..15 (the even image; the selected one
// follows it). Springs show the frame's pair; X and STL files share one.
const int kGLTreeKindImages[16] = {0, 6, 6, 8, 10, 12, 14, 16, 18, 20, 22, 26, 24, 0, 4, 2};

// The first item that the test takes, from `start` and its later siblings
// down, each before its children (the order the tree shows them). The walk
// keeps the next sibling of each level it entered on a stack of its own, so
// a tree of any depth is searched on a bounded call stack.
template <class Test>
HTREEITEM FindInTree(const CGLTreeCtrl& tree, HTREEITEM start, Test test) {
    std::vector<HTREEITEM> pending;
    for (HTREEITEM item = start; item;) {
        if (test(item)) return item;
        if (HTREEITEM child = tree.GetChildItem(item)) {
            pending.push_back(tree.GetNextSiblingItem(item));
            item = child;
            continue;
        }
        item = tree.GetNextSiblingItem(item);
        while (!item && !pending.empty()) {
            item = pending.back();
            pending.pop_back();
        }
    }
    return nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CGLTreeCtrl, CTreeCtrl)
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CGLTreeCtrl::CGLTreeCtrl(CGLPlotDialog* owner) : owner(owner) {}

CGLTreeCtrl::~CGLTreeCtrl() = default;

void CGLTreeCtrl::KindImages(int kind, int* image, int* selectedImage) {
    const int even = kind >= 0 && kind < 16 ? kGLTreeKindImages[kind] : 0;
    if (image) *image = even;
    if (selectedImage) *selectedImage = even + 1;
}

void CGLTreeCtrl::SetOwnerDialog(CGLPlotDialog* dialog) {
    owner = dialog;
    if (GetSafeHwnd()) ::SetWindowTheme(GetSafeHwnd(), L"Explorer", nullptr);
}

GLBasicObject* CGLTreeCtrl::ObjectOf(HTREEITEM item) const {
    return item ? reinterpret_cast<GLBasicObject*>(GetItemData(item)) : nullptr;
}

void CGLTreeCtrl::SelectAndShow(HTREEITEM item) {
    if (!item) return;
    SelectItem(item);
    EnsureVisible(item);
}

HTREEITEM CGLTreeCtrl::AddObjectItem(GLBasicObject* object, HTREEITEM parent) {
    if (!object || !object->IsListed()) return nullptr;
    int image = 0, selected = 1;
    KindImages(object->GetKind(), &image, &selected);
    MyString name;
    object->GetName(name);
    HTREEITEM item = InsertItem(name.GetString() ? name.GetString() : L"", parent ? parent : TVI_ROOT, TVI_LAST);
    if (!item) return nullptr;
    SetItemData(item, reinterpret_cast<DWORD_PTR>(object));
    SetItemImage(item, image, selected);
    for (int i = 0;; ++i) {
        GLBasicObject* child = object->GetChildObject(i);
        if (!child) break;
        // Each level through the scene's nesting count: a tree of any depth
        // is filled on a bounded stack, items in the same order.
        if (child->IsListed()) GLDescend([&] { AddObjectItem(child, item); });
    }
    return item;
}

void CGLTreeCtrl::FillTree(GLBasicObject* root) {
    DeleteAllItems();
    AddObjectItem(root, nullptr);
    if (HTREEITEM top = GetRootItem()) Expand(top, TVE_EXPAND);
}

BOOL CGLTreeCtrl::InsertUnderSelection(GLBasicObject* object) {
    HTREEITEM selected = GetSelectedItem();
    if (!selected) return FALSE;
    if (!object || !object->IsListed()) return TRUE;
    if (HTREEITEM item = AddObjectItem(object, selected)) SelectItem(item);
    return TRUE;
}

void CGLTreeCtrl::RebuildSelectedItem() {
    HTREEITEM selected = GetSelectedItem();
    if (!selected) return;
    GLBasicObject* object = ObjectOf(selected);
    HTREEITEM parent = GetParentItem(selected);
    if (parent) {
        if (!object) return;
        DeleteItem(selected);
        SelectItem(parent);
        if (!object->IsListed()) return;
        if (HTREEITEM item = AddObjectItem(object, parent)) SelectItem(item);
        return;
    }
    DeleteAllItems();
    AddObjectItem(object, nullptr);
    if (HTREEITEM top = GetRootItem()) Expand(top, TVE_EXPAND);
}

void CGLTreeCtrl::UpdateSelectedItemText() {
    HTREEITEM selected = GetSelectedItem();
    GLBasicObject* object = ObjectOf(selected);
    if (!object) return;
    MyString name;
    object->GetName(name);
    SetItemText(selected, name.GetString() ? name.GetString() : L"");
}

CEdit* CGLTreeCtrl::EditSelectedLabel() {
    HTREEITEM selected = GetSelectedItem();
    return selected ? EditLabel(selected) : nullptr;
}

GLBasicObject* CGLTreeCtrl::GetSelectedObject() const { return ObjectOf(GetSelectedItem()); }

HTREEITEM CGLTreeCtrl::FindItemByObject(HTREEITEM start, GLBasicObject* object) const {
    return FindInTree(*this, start ? start : GetRootItem(), [&](HTREEITEM item) { return ObjectOf(item) == object; });
}

void CGLTreeCtrl::SelectObjectItem(GLBasicObject* object) { SelectAndShow(FindItemByObject(nullptr, object)); }

HTREEITEM CGLTreeCtrl::FindItemByName(HTREEITEM start, const MyString& name) const {
    return FindInTree(*this, start ? start : GetRootItem(), [&](HTREEITEM item) {
        GLBasicObject* object = ObjectOf(item);
        return object && MyStringEquals(object->GetNameText(), name);
    });
}

void CGLTreeCtrl::SelectObjectByName(const MyString& name) { SelectAndShow(FindItemByName(nullptr, name)); }

BOOL CGLTreeCtrl::DeleteSelectedObject() {
    HTREEITEM selected = GetSelectedItem();
    if (!selected) return FALSE;
    HTREEITEM parentItem = GetParentItem(selected);
    if (!parentItem) {
        AfxMessageBox(SimulatorMessage(L"CannotDeleteTopFrame", L"Cannot delete the top frame").c_str(), MB_OK);
        return FALSE;
    }
    GLBasicObject* object = ObjectOf(selected);
    GLBasicObject* parent = object ? object->GetParent() : nullptr;
    // The dialog's current object becomes the parent before anything goes.
    SelectItem(parentItem);
    DeleteItem(selected);
    if (parent && object) parent->DeleteChildObject(object);
    return TRUE;
}

void CGLTreeCtrl::OnRButtonDown(UINT flags, CPoint point) {
    if (owner && owner->GetSafeHwnd()) {
        RECT dialog{}, tree{};
        owner->GetWindowRect(&dialog);
        GetWindowRect(&tree);
        owner->TrackObjectMenu(flags, point.x + tree.left - dialog.left, point.y + tree.top - dialog.top);
    }
    CTreeCtrl::OnRButtonDown(flags, point);
}
