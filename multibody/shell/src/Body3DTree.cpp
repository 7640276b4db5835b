// The element tree: built from the model, validated against it, and kept
// in step with the scene's selection both ways.
#include "multibody/Body3DTree.h"

#include "foundation/LanguageToggle.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/BodyEditorInterface.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "multibody/KinematicPair3D.h"
#include "multibody/Port3D.h"
#include "scene/GLBasicObject.h"
#include "scene/GLScene.h"

namespace {

// The parents of a node that are still linked: a detached node's branches
// have lost their end at the node.
std::vector<TreeNode*> LinkedParents(const TreeNode* node) {
    std::vector<TreeBranch*> branches;
    node->GetParentBranches(branches);
    std::vector<TreeNode*> linked;
    for (TreeBranch* branch : branches)
        if (branch && branch->GetToNode() == node && branch->GetFromNode()) linked.push_back(branch->GetFromNode());
    return linked;
}

Primitive3DObject* ElementOf(TreeNode* node) {
    auto* treeNode = dynamic_cast<Body3DTreeNode*>(node);
    return treeNode ? treeNode->GetElement() : nullptr;
}

} // namespace

Body3DTreeNode::Body3DTreeNode(const wchar_t* name, Tree* tree, Primitive3DObject* element)
    : TreeNode(name, tree), Element(element) {}

Body3DTreeNode::~Body3DTreeNode() = default;

Body3DTree::Body3DTree(BodyEditorInterface* editorInterface, int sceneWindowID, const wchar_t* name)
    : Tree(name ? name : L""), EditorInterface(editorInterface), SceneWindowID(sceneWindowID) {}

Body3DTree::~Body3DTree() {
    DeleteGroupImages();
    Clear();
}

// The control finds its item through the node pointer stored in it, so the item is removed while
// the node still exists; only then does the tree delete the node.
void Body3DTree::DeleteNode(Node* node) {
    if (auto* treeNode = dynamic_cast<TreeNode*>(node)) CTreeCtrlInterface::DeleteNode(treeNode);
    Tree::DeleteNode(node);
}

void Body3DTree::DetachNode(Node* node) {
    if (auto* treeNode = dynamic_cast<TreeNode*>(node)) CTreeCtrlInterface::DeleteNode(treeNode);
    Tree::DetachNode(node);
}

// The tree owns these four records; resetting the pointers to null keeps a repeated call from
// deleting one twice.
void Body3DTree::DeleteGroupImages() {
    for (TreeImageRecord** image : {&BodiesImage, &JointsImage, &ActuatorsImage, &SensorsImage}) {
        delete *image;
        *image = nullptr;
    }
}

// The new record overwrites the pointer in `image` without freeing the old one, so
// DeleteGroupImages must have run before.
Body3DTreeNode* Body3DTree::AddGroup(const wchar_t* key, const wchar_t* english, int bitmap,
                                     TreeImageRecord*& image) {
    const std::wstring text = g_languageToggle.GetMessageOr(key, english);
    auto* node = new Body3DTreeNode(text.c_str(), this, nullptr);
    image = new TreeImageRecord();
    GetImagePairOf(bitmap, image->Image, image->SelectedImage);
    node->SetRepresentation(image);
    AddRoot(node);
    return node;
}

Body3DTreeNode* Body3DTree::AddElementNode(Primitive3DObject* element, const MyString& name,
                                           Body3DTreeNode* parent, int image, int selectedImage) {
    // The node supplies its own picture record, so unlike the groups' records this one needs no
    // separate delete.
    auto* node = new Body3DTreeNode(name.GetString() ? name.GetString() : L"", this, element);
    node->GetImageRecord().Image = image;
    node->GetImageRecord().SelectedImage = selectedImage;
    node->SetRepresentation(&node->GetImageRecord());
    parent->AddChild(node, 0);
    return node;
}

// The node must carry an element, since its kind is read without a test. A hinge point listed by
// several holders gets a node under each, so one element can have several nodes.
void Body3DTree::AddHingePointNodes(Body3DTreeNode* elementNode) {
    Primitive3DObject* element = elementNode->GetElement();
    MyArray<HingePoint3D*> hingePoints;
    int byPair = 0;
    switch (element->GetKind()) {
    case kBodyElement:
        static_cast<Body3D*>(element)->GetHingePoints(hingePoints);
        // LabelOf likewise passes 1 for a body and 0 otherwise; if the two differed, Validate
        // would relabel the nodes.
        byPair = 1;
        break;
    case kJointElement:
        hingePoints.AppendArray(static_cast<KinematicPair3D*>(element)->GetHingePointList());
        break;
    case kPortElement:
        static_cast<Port3D*>(element)->AddHingePointTo(hingePoints);
        break;
    default:
        return;
    }
    for (int i = 0; i < hingePoints.GetCount(); ++i) {
        HingePoint3D* hingePoint = hingePoints[i];
        if (!hingePoint || !hingePoint->IsActive()) continue;
        int image = -1;
        int selectedImage = -1;
        GetHingePointImagePair(hingePoint, image, selectedImage);
        MyString label;
        hingePoint->GetDisplayName(label, byPair);
        AddElementNode(hingePoint, label, elementNode, image, selectedImage);
    }
}

// Without a model, or when the bodies cannot be fetched, the old tree stays as it is. Inactive
// elements get no node, and neither do the hinge points below them.
void Body3DTree::Rebuild() {
    BodyEditor* model = EditorInterface ? EditorInterface->GetModel() : nullptr;
    if (!model) return;
    MyArray<Body3D*> bodies;
    if (!model->GetBodies(bodies)) return;
    Clear();
    DeleteGroupImages();
    BodiesNode = AddGroup(L"IDS_BODIES_STRING", L"Bodies", 174, BodiesImage);
    JointsNode = AddGroup(L"IDS_JOINTS_STRING", L"Joints", 209, JointsImage);
    ActuatorsNode = AddGroup(L"IDS_ACTUATORS_STRING", L"Actuators", 172, ActuatorsImage);
    SensorsNode = AddGroup(L"IDS_SENSORS_STRING", L"Sensors", 159, SensorsImage);

    // Shared by the loops below without a reset: each lookup sets both to -1 when it has no
    // picture, so no element inherits the one before it.
    int image = -1;
    int selectedImage = -1;
    for (int i = 0; i < bodies.GetCount(); ++i) {
        Body3D* body = bodies[i];
        if (!body || !body->IsActive()) continue;
        GetBodyImagePair(body, image, selectedImage);
        AddHingePointNodes(AddElementNode(body, body->GetName(), BodiesNode, image, selectedImage));
    }
    MyArray<Joint3D*> joints;
    model->CollectJoints(joints);
    MyArray<KinematicPair3D*> springs;
    model->CollectSprings(springs);
    MyArray<KinematicPair3D*> pairs;
    for (int i = 0; i < joints.GetCount(); ++i)
        pairs.Add(joints[i]);
    pairs.AppendArray(springs);
    for (int i = 0; i < pairs.GetCount(); ++i) {
        KinematicPair3D* pair = pairs[i];
        if (!pair || !pair->IsActive()) continue;
        // A spring is a KinematicPair3D but no Joint3D, so the cast gives null and the type passed
        // is -1, outside the joint types 0 to 6.
        const Joint3D* joint = dynamic_cast<const Joint3D*>(pair);
        GetJointImagePair(pair, joint ? joint->GetJointType() : -1, image, selectedImage);
        AddHingePointNodes(AddElementNode(pair, pair->GetName(), JointsNode, image, selectedImage));
    }
    MyArray<Port3D*> ports;
    model->GetPorts(ports);
    for (int i = 0; i < ports.GetCount(); ++i) {
        Port3D* port = ports[i];
        if (!port || !port->IsActive()) continue;
        GetPortImagePair(port, port->GetPortType(), image, selectedImage);
        Body3DTreeNode* group = port->IsActuator() == 1 ? ActuatorsNode : SensorsNode;
        AddHingePointNodes(AddElementNode(port, port->GetName(), group, image, selectedImage));
    }
}

// Appends to `out` without emptying it. Group nodes are included, so callers must expect null
// elements.
void Body3DTree::GetTreeNodes(std::vector<Body3DTreeNode*>& out) const {
    std::vector<Node*> nodes;
    GetNodes(nodes);
    for (Node* node : nodes)
        if (auto* treeNode = dynamic_cast<Body3DTreeNode*>(node)) out.push_back(treeNode);
}

// Compares addresses without reading the element, so its kind or state does not matter. The first
// match wins, and null matches a group node.
Body3DTreeNode* Body3DTree::FindNodeOfElement(const Primitive3DObject* element) const {
    std::vector<Body3DTreeNode*> nodes;
    GetTreeNodes(nodes);
    for (Body3DTreeNode* node : nodes)
        if (node->GetElement() == element) return node;
    return nullptr;
}

// Null is no group: Validate takes a null node as a request for all nodes and must not turn it
// away here.
int Body3DTree::IsGroupNode(const Body3DTreeNode* node) const {
    return node && (node == BodiesNode || node == JointsNode || node == ActuatorsNode || node == SensorsNode);
}

// Membership in the model is settled before the element's kind is read, because an element that
// has left may no longer exist. Beyond that only hinge points and joint interactions can go stale,
// through a holder that no longer has them. Without exactly one linked parent there is no holder
// to ask, and the node counts as current. EditorInterface must not be null.
bool Body3DTree::IsStale(Body3DTreeNode* node) const {
    Primitive3DObject* element = node->GetElement();
    BodyEditor* model = EditorInterface->GetModel();
    if (!model || !model->ContainsElement(element)) return true;
    const int kind = element->GetKind();
    if (kind != kHingePointElement && kind != kJointInteractionElement) return false;
    const std::vector<TreeNode*> parents = LinkedParents(node);
    if (parents.size() != 1) return false;
    Primitive3DObject* holder = ElementOf(parents[0]);
    if (!holder) return true;
    if (kind == kHingePointElement && holder->GetKind() == kBodyElement)
        return !static_cast<Body3D*>(holder)->HasHingePoint(static_cast<HingePoint3D*>(element));
    if (kind == kJointInteractionElement && holder->GetKind() == kJointElement) {
        const Joint3D* joint = dynamic_cast<const Joint3D*>(holder);
        return !joint || !joint->HasInteraction(reinterpret_cast<JointInteraction3D*>(element));
    }
    return false;
}

// False only for a hinge point without exactly one linked parent, since its name depends on the
// holder; Validate then drops the node.
bool Body3DTree::LabelOf(Body3DTreeNode* node, MyString& label) const {
    Primitive3DObject* element = node->GetElement();
    if (element->GetKind() != kHingePointElement) {
        label.Assign(element->GetName());
        return true;
    }
    const std::vector<TreeNode*> parents = LinkedParents(node);
    if (parents.size() != 1) return false;
    Primitive3DObject* holder = ElementOf(parents[0]);
    static_cast<HingePoint3D*>(element)->GetDisplayName(label, holder && holder->GetKind() == kBodyElement ? 1 : 0);
    return true;
}

// Goes through the override above, so the control's item disappears together with the node's
// links.
void Body3DTree::Drop(Body3DTreeNode* node) { DetachNode(node); }

// Refreshes the label of one node, or of all for null, and drops those that no longer fit the
// model. Answers 0 when at least one was dropped, and also for a group node or without an
// interface. With checkStale 0, a hinge point its body has given up stays while the model contains
// it.
int Body3DTree::Validate(Body3DTreeNode* node, int checkStale, int mode) {
    (void)mode;
    // Detaching and renaming change the control, whose notifications can lead back here through
    // OnNodeSelected; such a nested call checks nothing and answers 1.
    if (Busy) return 1;
    if (!EditorInterface || IsGroupNode(node)) return 0;
    Busy = 1;
    std::vector<Body3DTreeNode*> nodes;
    if (node) nodes.push_back(node);
    else GetTreeNodes(nodes);
    BodyEditor* model = EditorInterface->GetModel();
    int result = 1;
    for (Body3DTreeNode* each : nodes) {
        // A dropped node has no parent left, and its element may be gone.
        if (!each->GetElement() || LinkedParents(each).empty()) continue;
        // A node whose element has left the model (a removal the tree was
        // not rebuilt after) is dropped without reading the element.
        const bool gone = !model || !model->ContainsElement(each->GetElement());
        MyString label;
        // The order matters: `gone` ends the test before IsStale or LabelOf would read an element
        // that may be deleted.
        if (gone || (checkStale && IsStale(each)) || !LabelOf(each, label)) {
            Drop(each);
            result = 0;
            continue;
        }
        each->SetName(label);
        SetNodeText(each, label.GetString());
    }
    Busy = 0;
    return result;
}

void Body3DTree::OnNodeSelected(TreeNode* node, int add) {
    auto* treeNode = dynamic_cast<Body3DTreeNode*>(node);
    if (!treeNode || !EditorInterface) return;
    // Validate also answers 0 for a group node, so choosing one only redraws.
    if (!Validate(treeNode, 1, 1)) {
        EditorInterface->Redraw();
        return;
    }
    Primitive3DObject* element = treeNode->GetElement();
    // Null gets this far when a Validate is already running, since the nested call answers 1 even
    // for a group node.
    if (!element) return;
    GLObjectList own;
    GLObjectList related;
    element->CollectGLObjects(own, related);
    {
        // The render thread draws the selection marks meanwhile.
        GLRenderLocks lock(EditorInterface->GetScene());
        for (int i = 0; i < own.GetCount(); ++i) {
            // Only the first object follows `add`: with add 0 and three objects the calls pass
            // false, true, true, so the later ones do not displace the first.
            if (GLObjectScene* scene = own[i]->GetScene())
                scene->AddToSelection(own[i], i == 0 ? add != 0 : true, 0, 0, false);
        }
        for (int i = 0; i < related.GetCount(); ++i) {
            if (GLObjectScene* scene = related[i]->GetScene()) scene->AddToSelection(related[i], i != 0, 1, 0, false);
        }
    }
    EditorInterface->Redraw();
}

void Body3DTree::SelectSceneSelection() {
    if (!EditorInterface || !EditorInterface->GetGLManager() || SceneWindowID < 0) return;
    BodyEditor* model = EditorInterface->GetModel();
    GLObjectList selection;
    if (!model || !model->GetSceneSelection(selection, 1)) return;
    std::vector<Body3DTreeNode*> nodes;
    GetTreeNodes(nodes);
    int first = 1;
    for (int i = 0; i < selection.GetCount(); ++i) {
        // Scene objects whose owner is no element give null and are skipped, as are elements the
        // model does not find.
        auto* element = dynamic_cast<Primitive3DObject*>(selection[i]->GetOwner());
        if (!element || !model->FindElement(element)) continue;
        for (Body3DTreeNode* each : nodes) {
            if (each->GetElement() != element) continue;
            // The control selects one item at a time, so each call replaces the one before: with
            // bodies A and B selected in that order, B's item stays marked. Likewise the last of
            // several nodes of one element wins.
            MarkNodeSelected(each);
            first = 0;
        }
    }
    (void)first;
}
