// The binding of a tree control to the nodes of a variable tree.

#include "dialogs/SubmodelTreeFiller.h"

#include "model/TModel.h"
#include "platform/winapi.h"

// Mirrors a tree of nodes in a tree control and keeps the two bound: a node inserted here stores
// its HTREEITEM and goes into the shown list. AddSubtree and AddSubtreeWithImages walk the nodes
// recursively, parents before children, and insert those that have no item yet; sorting and lookup
// by handle then work through the shown list. That list holds plain pointers, so the nodes must
// outlive their entries: Clear(true), which the destructor also runs, writes a null handle into
// each of them.
SubmodelTreeFiller::~SubmodelTreeFiller() { Clear(true); }

bool SubmodelTreeFiller::TreeIsWindow() const { return tree && ::IsWindow(tree->GetSafeHwnd()); }

// Nodes shown so far keep their old handles, which Clear(true) would have reset. AddSubtree takes
// a node with a handle as already inserted, so clear with resetHandles before attaching another
// control for the same nodes.
void SubmodelTreeFiller::Attach(CTreeCtrl* newTree) {
    if (TreeIsWindow()) tree->DeleteAllItems();
    shown.clear();
    tree = newTree;
}

void SubmodelTreeFiller::Clear(bool resetHandles) {
    if (TreeIsWindow()) tree->DeleteAllItems();
    if (resetHandles)
        for (TreeNode* node : shown) node->SetTreeItem(nullptr);
    shown.clear();
}

bool SubmodelTreeFiller::IsLeafSelected() const {
    if (!TreeIsWindow()) return false;
    HTREEITEM selected = tree->GetSelectedItem();
    return selected && !tree->ItemHasChildren(selected);
}

void SubmodelTreeFiller::SortNodes(bool sortTopLevel) {
    if (!TreeIsWindow()) return;
    if (sortTopLevel) tree->SortChildren(TVI_ROOT);
    // Children of fewer than two are in order already: the tree control's
    // sort costs the whole tree each time, so the nodes of a model of 10 000
    // leaf submodels would cost it 10 000 times.
    for (TreeNode* node : shown) {
        HTREEITEM item = node->GetTreeItem();
        HTREEITEM first = item ? tree->GetChildItem(item) : nullptr;
        if (first && tree->GetNextSiblingItem(first)) tree->SortChildren(item);
    }
}

// Returns the position of the first equal name, or -1; a null name is looked up as the empty
// string.
int SubmodelTreeFiller::FindName(const std::vector<MyString>& names, const wchar_t* name) {
    const MyString sought(name ? name : L"");
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].Compare(sought) == 0) return static_cast<int>(i);
    return -1;
}

HTREEITEM SubmodelTreeFiller::InsertNode(TreeNode* node, HTREEITEM parentItem, int image, int selectedImage) {
    if (!node || !TreeIsWindow()) return nullptr;
    HTREEITEM item = tree->InsertItem(node->Name().Text(), image, selectedImage, parentItem ? parentItem : TVI_ROOT);
    if (!item) return nullptr;
    node->SetTreeItem(item);
    shown.push_back(node);
    return item;
}

TreeNode* SubmodelTreeFiller::FindNode(HTREEITEM item) const {
    if (!item) return nullptr;
    for (TreeNode* node : shown)
        if (node->GetTreeItem() == item) return node;
    return nullptr;
}

// Returns 0 when there is a node to add but no window to add it to, and 1 otherwise, also for a
// null or hidden node; the results of the recursive calls are dropped. Unless includeKnots is set,
// a hidden node is left out with everything below it.
int SubmodelTreeFiller::AddSubtree(TModel* node, const std::vector<MyString>* iconNames, const MyString& parentPath,
                                   int image, int selectedImage, TModel* parentNode, int includeKnots) {
    if (!node) return 1;
    if (!includeKnots && node->GetAllHidden()) return 1;
    if (!TreeIsWindow()) return 0;
    MyString path(parentPath);
    if (!node->GetTreeItem()) {
        HTREEITEM parentItem = parentNode && parentNode->GetTreeItem() ? parentNode->GetTreeItem() : TVI_ROOT;
        // Icon paths always join with a backslash, whatever the model's
        // separator.
        if (!parentPath.IsEmpty()) path.AppendWide(L"\\");
        path.Append(node->Name());
        int nodeImage = image, nodeSelectedImage = selectedImage;
        // The position of the path in iconNames is itself the image index: with parentPath Plant
        // and a node named Motor, finding Plant\Motor at position 3 gives image 3, selected or
        // not. Without a match the caller's two images stay.
        const int icon = iconNames ? FindName(*iconNames, path.Text()) : -1;
        if (icon >= 0) nodeImage = nodeSelectedImage = icon;
        HTREEITEM item = tree->InsertItem(node->Name().Text(), parentItem, TVI_LAST);
        if (item) {
            tree->SetItemImage(item, nodeImage, nodeSelectedImage);
            node->SetTreeItem(item);
            shown.push_back(node);
        }
    }
    for (int i = 0; TModel* child = node->GetChild(i); ++i)
        AddSubtree(child, iconNames, path, image, selectedImage, node, includeKnots);
    return 1;
}

int SubmodelTreeFiller::AddSubtreeWithImages(TModel* node, int image, int selectedImage, TModel* parentNode,
                                             int includeKnots) {
    if (!node) return 1;
    if (!includeKnots && node->GetAllHidden()) return 1;
    if (!TreeIsWindow()) return 0;
    if (!node->GetTreeItem()) InsertNode(node, parentNode ? parentNode->GetTreeItem() : nullptr, image, selectedImage);
    for (int i = 0; TModel* child = node->GetChild(i); ++i)
        AddSubtreeWithImages(child, image, selectedImage, node, includeKnots);
    return 1;
}
