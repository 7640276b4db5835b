// Shows a tree of nodes in a tree control: every node becomes an item
// holding the node as its data, below the item of its parent node, with the
// picture pair of its image record (an item of a node whose record has its
// flag set is bold). Items are found again by their data, depth first from
// the first top-level item; the first item of a node wins.
//
// Pictures: the page that owns the control and its image list chooses
// them (a TreeImageChooser). Without one, the control's image list holds
// two images per bitmap of the bitmap table, normal at 2i and selected at
// 2i + 1 for the bitmap at position i, and the joint and port types name
// their bitmaps; a lookup that finds nothing gives -1 (no picture).
//
// Neither the tree nor the control is owned; while no control is attached
// the operations do nothing and answer 0 or null.
#pragma once

#include <vector>

#include "foundation/MyString.h"
#include "platform/treectrl.h"

class Primitive3DObject;
class Tree;
class TreeNode;

// Chooses the picture pair (image and selected image) of an image key or of
// an element; each leaves the indices as they were when it has no pair.
class TreeImageChooser {
public:
    virtual ~TreeImageChooser() = default;
    virtual void GetImagePairOf(int key, int& image, int& selectedImage) const = 0;
    virtual void GetBodyImages(const Primitive3DObject* body, int& image, int& selectedImage) const = 0;
    virtual void GetJointImages(const Primitive3DObject* pair, int& image, int& selectedImage) const = 0;
    virtual void GetHingePointImages(const Primitive3DObject* hingePoint, int& image, int& selectedImage) const = 0;
    virtual void GetPortImages(const Primitive3DObject* port, int& image, int& selectedImage) const = 0;
};

// The pictures of a node: image and selected image (-1 when none) and a
// flag that makes the node's item bold.
struct TreeImageRecord {
    int Image = -1;
    int SelectedImage = -1;
    int Flag = 0;
};

class CTreeCtrlInterface {
public:
    CTreeCtrlInterface() = default;
    virtual ~CTreeCtrlInterface() = default;
    CTreeCtrlInterface(const CTreeCtrlInterface&) = delete;
    CTreeCtrlInterface& operator=(const CTreeCtrlInterface&) = delete;

    // Inserts the node and, below it, its children (recursively); an item
    // at the top level is expanded. The new item.
    virtual HTREEITEM InsertNode(TreeNode* node, HTREEITEM parent, HTREEITEM after);
    // Binds the tree and the control and inserts the tree's root nodes at
    // the end of the top level, in order.
    virtual void Attach(Tree* tree, CTreeCtrl* control);
    // The node stored as the item's data; null without a control.
    virtual TreeNode* GetNodeOfItem(HTREEITEM item) const;
    // The node of the item is selected in the model (OnNodeSelected), then
    // its item is marked selected.
    virtual void SelectItem(HTREEITEM item, int add);
    // What selecting a node means; nothing here.
    virtual void OnNodeSelected(TreeNode* node, int add);
    // The node's item becomes the control's selected item and is scrolled
    // into view (the platform's tree control selects one item at a time).
    virtual void MarkNodeSelected(TreeNode* node);
    // Nothing stays selected among the item (the first top-level one for
    // null), its following siblings and all their descendants.
    virtual void ClearItemSelection(HTREEITEM item);
    // Deletes the node's item with its children.
    virtual void DeleteNode(TreeNode* node);
    // The node's item text: 1, or 0 when the node has no item.
    virtual int GetNodeText(TreeNode* node, MyString& text);
    virtual int SetNodeText(TreeNode* node, const wchar_t* text);

    // The item of a node, null when none.
    HTREEITEM FindItemOfNode(const TreeNode* node) const;
    CTreeCtrl* GetTreeControl() const { return Control; }
    Tree* GetAttachedTree() const { return AttachedTree; }

    // Pictures. The chooser (null: none) is not owned.
    void SetImageChooser(const TreeImageChooser* chooser) { Chooser = chooser; }
    const TreeImageChooser* GetImageChooser() const { return Chooser; }
    void SetBitmapTable(const std::vector<int>& bitmaps) { Bitmaps = bitmaps; }
    // By type number (joint types 0 to 6, port types 0 to 16).
    void SetJointBitmaps(const std::vector<int>& bitmaps) { JointBitmaps = bitmaps; }
    void SetPortBitmaps(const std::vector<int>& bitmaps) { PortBitmaps = bitmaps; }
    // The two image indices of a bitmap number (the chooser's pair of that
    // key when there is a chooser); 0 and -1, -1 when none is found.
    int GetImagePairOf(int bitmap, int& image, int& selectedImage) const;
    // The pair of an element, -1 and -1 when none: the chooser's, else
    // bodies bitmap 278, else 176; hinge points 276; joints and ports by
    // their type.
    void GetBodyImagePair(const Primitive3DObject* body, int& image, int& selectedImage) const;
    void GetHingePointImagePair(const Primitive3DObject* hingePoint, int& image, int& selectedImage) const;
    void GetJointImagePair(const Primitive3DObject* pair, int jointType, int& image, int& selectedImage) const;
    void GetPortImagePair(const Primitive3DObject* port, int portType, int& image, int& selectedImage) const;

private:
    HTREEITEM FindItemBelow(HTREEITEM first, const TreeNode* node) const;
    // Whether the item is among first, its following siblings and their
    // descendants.
    bool HoldsItem(HTREEITEM first, HTREEITEM wanted) const;

    Tree* AttachedTree = nullptr;
    CTreeCtrl* Control = nullptr;
    const TreeImageChooser* Chooser = nullptr;
    std::vector<int> Bitmaps;
    std::vector<int> JointBitmaps;
    std::vector<int> PortBitmaps;
};
