// Binds a dialog's tree control to the nodes of a variable tree: it keeps
// the nodes that have an item in the control, so a selected item maps back
// to its node through the node's item handle, and takes the items away
// again without touching the tree's data.
#pragma once

#include <vector>

#include "foundation/MyString.h"
#include "platform/export.h"
#include "platform/treectrl.h"

class TModel;
class TreeNode;

class VELTRA_EXPORT SubmodelTreeFiller {
public:
    explicit SubmodelTreeFiller(CTreeCtrl* tree = nullptr) : tree(tree) {}
    // As Clear(true).
    ~SubmodelTreeFiller();
    SubmodelTreeFiller(const SubmodelTreeFiller&) = delete;
    SubmodelTreeFiller& operator=(const SubmodelTreeFiller&) = delete;

    // Deletes the items of the current control (when it is still a window),
    // forgets the shown nodes (they keep their handles) and takes the new
    // control.
    void Attach(CTreeCtrl* newTree);
    // Deletes the control's items (when it is a window); with `resetHandles`
    // every shown node's item handle becomes null; forgets the shown nodes.
    void Clear(bool resetHandles);
    // Whether the control's selected item has no children.
    bool IsLeafSelected() const;
    // Sorts the top level when asked, then the children of every shown
    // node's item, one level each.
    void SortNodes(bool sortTopLevel);
    // The index of the first name equal to the text (case-sensitive); -1.
    static int FindName(const std::vector<MyString>& names, const wchar_t* name);

    // Inserts the node and its descendants below the parent node's item
    // (null: the top level); a node that already has an item is not
    // inserted again, but its children are visited. With `includeKnots` 0
    // a knot (a node whose variables are all hidden) stays out with its
    // subtree. The icon of a node is that of its path (names joined by a
    // backslash below `parentPath`) in the icon names, else the two images
    // given. 0 without a tree control, else 1.
    int AddSubtree(TModel* node, const std::vector<MyString>* iconNames, const MyString& parentPath, int image,
                   int selectedImage, TModel* parentNode, int includeKnots);

    // Inserts the node and its descendants below the parent node's item
    // (null: the top level), all with the two images; a node with an item
    // is not inserted again, and with `includeKnots` 0 a knot stays out with
    // its subtree (1). 0 without a tree control, else 1.
    int AddSubtreeWithImages(TModel* node, int image, int selectedImage, TModel* parentNode, int includeKnots);

    // Inserts the node's item below the parent's item (null: the top level)
    // with the node's name and the two images, sets the node's handle and
    // lists the node; the new item (null when the control refused it).
    HTREEITEM InsertNode(TreeNode* node, HTREEITEM parentItem, int image, int selectedImage);
    // The shown node of an item; null for an item that is no node's.
    TreeNode* FindNode(HTREEITEM item) const;
    const std::vector<TreeNode*>& ShownNodes() const { return shown; }
    CTreeCtrl* GetTreeCtrl() const { return tree; }

private:
    bool TreeIsWindow() const;

    CTreeCtrl* tree;
    std::vector<TreeNode*> shown;  // nodes not owned
};
