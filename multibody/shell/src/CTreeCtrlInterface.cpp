// The binding of a tree of nodes to a tree control.
#include "multibody/CTreeCtrlInterface.h"

#include <algorithm>

#include "multibody/Graph.h"

// Adds the node's own item first and its children under it, so a whole subtree goes in depth
// first. When the control refuses an item, null is returned and that node's children are left out.
HTREEITEM CTreeCtrlInterface::InsertNode(TreeNode* node, HTREEITEM parent, HTREEITEM after) {
    if (!Control || !node) return nullptr;
    const wchar_t* name = node->GetName() ? node->GetName() : L"";
    const auto* record = static_cast<const TreeImageRecord*>(node->GetRepresentation());
    HTREEITEM item = record ? Control->InsertItem(name, record->Image, record->SelectedImage, parent, after)
                            : Control->InsertItem(name, parent, after);
    if (!item) return nullptr;
    if (record && record->Flag) Control->SetItemState(item, TVIS_BOLD, TVIS_BOLD);
    // This pointer is the link back from item to node: GetNodeOfItem and FindItemBelow both read
    // it. The item does not own the node.
    Control->SetItemData(item, reinterpret_cast<DWORD_PTR>(node));
    std::vector<TreeNode*> children;
    node->GetChildren(children);
    for (TreeNode* child : children) {
        // A detached child leaves an empty link.
        if (child) InsertNode(child, item, TVI_LAST);
    }
    // Done after the recursion, because an item without children has nothing to expand. Deeper
    // levels stay as the control made them.
    if (parent == TVI_ROOT) Control->Expand(item, TVE_EXPAND);
    return item;
}

// Both pointers are stored before the check, so a null control detaches the binding and later
// lookups find nothing. Items already in the control are not removed here.
void CTreeCtrlInterface::Attach(Tree* tree, CTreeCtrl* control) {
    AttachedTree = tree;
    Control = control;
    if (!tree || !control) return;
    std::vector<TreeNode*> roots;
    tree->GetRoots(roots);
    for (TreeNode* root : roots)
        InsertNode(root, TVI_ROOT, TVI_LAST);
}

TreeNode* CTreeCtrlInterface::GetNodeOfItem(HTREEITEM item) const {
    if (!Control || !item) return nullptr;
    return reinterpret_cast<TreeNode*>(Control->GetItemData(item));
}

void CTreeCtrlInterface::SelectItem(HTREEITEM item, int add) {
    OnNodeSelected(GetNodeOfItem(item), add);
    // The selection may have changed the tree: the node is read again.
    MarkNodeSelected(GetNodeOfItem(item));
}

void CTreeCtrlInterface::OnNodeSelected(TreeNode*, int) {}

// Tests an item before its children, then moves on to the next sibling. A null first item, as
// under a leaf, ends the recursion. Callers must have checked Control.
HTREEITEM CTreeCtrlInterface::FindItemBelow(HTREEITEM first, const TreeNode* node) const {
    for (HTREEITEM item = first; item; item = Control->GetNextSiblingItem(item)) {
        if (reinterpret_cast<const TreeNode*>(Control->GetItemData(item)) == node) return item;
        if (HTREEITEM found = FindItemBelow(Control->GetChildItem(item), node)) return found;
    }
    return nullptr;
}

// Walks the tree on every call, so the cost grows with the number of items. A null node is
// refused, or it would match an item whose data is zero.
HTREEITEM CTreeCtrlInterface::FindItemOfNode(const TreeNode* node) const {
    if (!Control || !node) return nullptr;
    return FindItemBelow(Control->GetRootItem(), node);
}

void CTreeCtrlInterface::MarkNodeSelected(TreeNode* node) {
    HTREEITEM item = FindItemOfNode(node);
    if (!item) return;
    // The platform's tree control keeps one selected item, which moves
    // through its selection operation.
    Control->SelectItem(item);
    // Opens closed parents and scrolls where needed to bring the item into view.
    Control->EnsureVisible(item);
}

// The same walk as FindItemBelow, but comparing handles: it covers the first item, its later
// siblings and everything under them.
bool CTreeCtrlInterface::HoldsItem(HTREEITEM first, HTREEITEM wanted) const {
    for (HTREEITEM at = first; at; at = Control->GetNextSiblingItem(at)) {
        if (at == wanted || HoldsItem(Control->GetChildItem(at), wanted)) return true;
    }
    return false;
}

// A null item stands for the whole tree, starting at the first root item.
void CTreeCtrlInterface::ClearItemSelection(HTREEITEM item) {
    if (!Control) return;
    HTREEITEM selected = Control->GetSelectedItem();
    if (selected && HoldsItem(item ? item : Control->GetRootItem(), selected)) Control->SelectItem(nullptr);
}

// The control removes the items below this one with it; the nodes themselves are not touched.
void CTreeCtrlInterface::DeleteNode(TreeNode* node) {
    if (HTREEITEM item = FindItemOfNode(node)) Control->DeleteItem(item);
}

// Without a control FindItemOfNode gives null, so Control needs no check of its own here. On 0 the
// text is left as it was.
int CTreeCtrlInterface::GetNodeText(TreeNode* node, MyString& text) {
    HTREEITEM item = FindItemOfNode(node);
    if (!item) return 0;
    text.AssignWide(static_cast<LPCWSTR>(Control->GetItemText(item)));
    return 1;
}

int CTreeCtrlInterface::SetNodeText(TreeNode* node, const wchar_t* text) {
    HTREEITEM item = FindItemOfNode(node);
    if (!item) return 0;
    return Control->SetItemText(item, text ? text : L"") ? 1 : 0;
}

int CTreeCtrlInterface::GetImagePairOf(int bitmap, int& image, int& selectedImage) const {
    image = selectedImage = -1;
    if (Chooser) {
        Chooser->GetImagePairOf(bitmap, image, selectedImage);
        // With a chooser, the normal image alone decides whether a pair was found.
        return image >= 0 ? 1 : 0;
    }
    const auto at = std::find(Bitmaps.begin(), Bitmaps.end(), bitmap);
    if (at == Bitmaps.end()) return 0;
    const int index = static_cast<int>(at - Bitmaps.begin());
    // Each listed bitmap owns two neighbouring images, the normal one and then the selected one:
    // the third entry, index 2, gives 4 and 5.
    image = 2 * index;
    selectedImage = 2 * index + 1;
    return 1;
}

void CTreeCtrlInterface::GetBodyImagePair(const Primitive3DObject* body, int& image, int& selectedImage) const {
    image = selectedImage = -1;
    if (Chooser) return Chooser->GetBodyImages(body, image, selectedImage);
    // The second number is tried only when the first is not listed. If neither is, both images end
    // as -1, since each call resets them.
    if (!GetImagePairOf(278, image, selectedImage)) GetImagePairOf(176, image, selectedImage);
}

void CTreeCtrlInterface::GetHingePointImagePair(const Primitive3DObject* hingePoint, int& image,
                                                int& selectedImage) const {
    image = selectedImage = -1;
    if (Chooser) return Chooser->GetHingePointImages(hingePoint, image, selectedImage);
    GetImagePairOf(276, image, selectedImage);
}

void CTreeCtrlInterface::GetJointImagePair(const Primitive3DObject* pair, int jointType, int& image,
                                           int& selectedImage) const {
    image = selectedImage = -1;
    if (Chooser) return Chooser->GetJointImages(pair, image, selectedImage);
    // A joint type outside the table leaves both images at -1.
    if (jointType >= 0 && jointType < (int)JointBitmaps.size())
        GetImagePairOf(JointBitmaps[jointType], image, selectedImage);
}

void CTreeCtrlInterface::GetPortImagePair(const Primitive3DObject* port, int portType, int& image,
                                          int& selectedImage) const {
    image = selectedImage = -1;
    if (Chooser) return Chooser->GetPortImages(port, image, selectedImage);
    if (portType >= 0 && portType < (int)PortBitmaps.size())
        GetImagePairOf(PortBitmaps[portType], image, selectedImage);
}
