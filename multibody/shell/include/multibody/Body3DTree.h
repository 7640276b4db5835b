// The element tree of the tree view: four group nodes (Bodies, Joints,
// Actuators, Sensors) with a node for every active body, joint, spring and
// port of the model in the model's order, and below each a node for every
// active hinge point of that element. Selecting a node selects its
// element's scene objects; the scene's selection can be mirrored into the
// control; Validate relabels nodes, or drops those whose element has gone.
//
// The tree owns its nodes (the Tree part); a dropped node stays in the
// node store, detached, until the next Rebuild.
#pragma once

#include "multibody/CTreeCtrlInterface.h"
#include "multibody/Graph.h"

class BodyEditorInterface;
class Primitive3DObject;

class Body3DTreeNode : public TreeNode {
public:
    // element null for a group node.
    Body3DTreeNode(const wchar_t* name, Tree* tree, Primitive3DObject* element);
    ~Body3DTreeNode() override;

    Primitive3DObject* GetElement() const { return Element; }
    TreeImageRecord& GetImageRecord() { return ImageRecord; }

private:
    // The node's own pictures; an element node's representation.
    TreeImageRecord ImageRecord;
    Primitive3DObject* Element;
};

class Body3DTree : public Tree, public CTreeCtrlInterface {
public:
    Body3DTree(BodyEditorInterface* editorInterface, int sceneWindowID, const wchar_t* name);
    ~Body3DTree() override;

    // The Tree slots: the node's control item goes first.
    void DeleteNode(Node* node) override;
    void DetachNode(Node* node) override;

    // Rebuilds every node from the model (the caller clears the control's
    // items before and inserts them again after, with Attach).
    void Rebuild();
    TreeNode* GetNodeOfItem(HTREEITEM item) const override { return CTreeCtrlInterface::GetNodeOfItem(item); }
    // The first node of the store whose element it is; null when none.
    virtual Body3DTreeNode* FindNodeOfElement(const Primitive3DObject* element) const;
    // Selects in the control the nodes of the elements selected in the
    // scene (list 0, without frames, cameras and lights).
    virtual void SelectSceneSelection();
    // Relabels the node (every node for null), or with checkStale drops the
    // nodes whose element the model no longer holds or whose parent no
    // longer holds them. 1 when nothing was dropped; 0 for a group node or
    // without editor interface; 1 at once while a Validate runs.
    virtual int Validate(Body3DTreeNode* node, int checkStale, int mode);
    // The node's element's scene objects are selected (list 0 its own,
    // list 1 the related ones) and the scene redrawn; a stale node is
    // dropped and the scene redrawn only.
    void OnNodeSelected(TreeNode* node, int add) override;

    Body3DTreeNode* GetBodiesNode() const { return BodiesNode; }
    Body3DTreeNode* GetJointsNode() const { return JointsNode; }
    Body3DTreeNode* GetActuatorsNode() const { return ActuatorsNode; }
    Body3DTreeNode* GetSensorsNode() const { return SensorsNode; }
    // The element nodes and group nodes of the store (dropped ones too), in
    // the order made.
    void GetTreeNodes(std::vector<Body3DTreeNode*>& out) const;

private:
    void DeleteGroupImages();
    Body3DTreeNode* AddGroup(const wchar_t* key, const wchar_t* english, int bitmap, TreeImageRecord*& image);
    Body3DTreeNode* AddElementNode(Primitive3DObject* element, const MyString& name, Body3DTreeNode* parent,
                                   int image, int selectedImage);
    void AddHingePointNodes(Body3DTreeNode* elementNode);
    int IsGroupNode(const Body3DTreeNode* node) const;
    // The label of an element node, false when the node is to be dropped.
    bool LabelOf(Body3DTreeNode* node, MyString& label) const;
    bool IsStale(Body3DTreeNode* node) const;
    void Drop(Body3DTreeNode* node);

    Body3DTreeNode* BodiesNode = nullptr;
    Body3DTreeNode* JointsNode = nullptr;
    Body3DTreeNode* ActuatorsNode = nullptr;
    Body3DTreeNode* SensorsNode = nullptr;
    TreeImageRecord* BodiesImage = nullptr;
    TreeImageRecord* JointsImage = nullptr;
    TreeImageRecord* ActuatorsImage = nullptr;
    TreeImageRecord* SensorsImage = nullptr;
    int Busy = 0;
    BodyEditorInterface* EditorInterface;
    int SceneWindowID;
};
