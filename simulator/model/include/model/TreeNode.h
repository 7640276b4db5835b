// A named node of the variable trees that the dialogs show.
#pragma once

#include "foundation/MyString.h"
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

protected:
    MyString name;
};
