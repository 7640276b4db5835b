// A named node of the variable trees that the dialogs show, with the handle
// of the tree-control item that shows it (null while it is not shown).
#pragma once

#include "foundation/MyString.h"
#include "platform/ctrlconst.h"
#include "platform/export.h"

class VELTRA_EXPORT TreeNode {
public:
    explicit TreeNode(const MyString& name) : name(name) {}
    virtual ~TreeNode() = default;
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    // Copies the node's name.
    void GetName(MyString& out) const { out.Assign(name); }
    const MyString& Name() const { return name; }
    void SetTreeItem(HTREEITEM item) { treeItem = item; }
    HTREEITEM GetTreeItem() const { return treeItem; }

protected:
    MyString name;
    HTREEITEM treeItem = nullptr;
};
