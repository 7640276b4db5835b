// The graph library: names, nodes, branches, graphs, trees and tree nodes.
#include "multibody/Graph.h"

#include <algorithm>

namespace {

template <class T>
void EraseFirst(std::vector<T*>& list, const T* item) {
    auto at = std::find(list.begin(), list.end(), item);
    if (at != list.end()) list.erase(at);
}

} // namespace

void NameInterface::AssignName(const wchar_t* text) {
    name.Empty();
    name.AssignWide(text ? text : L"");
}

void NameInterface::WriteText(MyString& text) {
    text.Append(name);
}

void NameInterface::WriteTextPlusOne(MyString& text) {
    text.Append(name);
}

int NameInterface::HasName(const wchar_t* text) const {
    return text && name.GetString() && MyStringEqualsWide(name, text) ? 1 : 0;
}

Node::Node(const wchar_t* text, Graph* g) : NameInterface(text), graph(g) {
    if (graph) graph->AddNode(this);
}

Branch::Branch(Node* f, Node* t, Graph* g) : from(f), to(t), graph(g) {
    if (graph) graph->AddBranch(this);
}

Branch::~Branch() {
    from = nullptr;
    to = nullptr;
    graph = nullptr;
}

int ReverseBranchType(int type) {
    return type == 1 ? 2 : type == 2 ? 1 : 0;
}

TreeBranch::TreeBranch(TreeNode* from, TreeNode* to, Tree* tree, int t) : Branch(from, to, tree), type(t) {}

Tree* TreeBranch::GetTree() const {
    return static_cast<Tree*>(GetGraph());
}

TreeNode* TreeBranch::GetFromNode() const {
    return static_cast<TreeNode*>(GetFrom());
}

TreeNode* TreeBranch::GetToNode() const {
    return static_cast<TreeNode*>(GetTo());
}

void TreeBranch::SetTree(Tree* tree) {
    SetGraph(tree);
}

void TreeBranch::SetFromNode(TreeNode* node) {
    SetFrom(node);
}

void TreeBranch::SetToNode(TreeNode* node) {
    SetTo(node);
}

Graph::Graph(const wchar_t* text) : NameInterface(text) {}

Graph::~Graph() {
    while (!branches.empty())
        branches.pop_back();
    while (!nodes.empty())
        nodes.pop_back();
}

void Graph::GetNodes(std::vector<Node*>& list) const {
    for (const auto& n : nodes)
        list.push_back(n.get());
}

void Graph::GetBranches(std::vector<Branch*>& list) const {
    for (const auto& b : branches)
        list.push_back(b.get());
}

void Graph::AddNode(Node* node) {
    if (node) nodes.emplace_back(node);
}

void Graph::AddBranch(Branch* branch) {
    if (branch) branches.emplace_back(branch);
}

void Graph::DeleteNode(Node* node) {
    auto at = std::find_if(nodes.begin(), nodes.end(), [node](const auto& n) { return n.get() == node; });
    if (!node || at == nodes.end()) return;
    if (TreeNode* treeNode = dynamic_cast<TreeNode*>(node)) {
        treeNode->RemoveAllChildren();
        treeNode->RemoveAllParents();
    }
    DetachNode(node);
    ForgetNode(node);
    at->reset();
}

void Graph::DeleteBranch(Branch* branch) {
    auto at = std::find_if(branches.begin(), branches.end(), [branch](const auto& b) { return b.get() == branch; });
    if (branch && at != branches.end()) at->reset();
}

void Graph::DetachNode(Node* node) {
    for (const auto& b : branches) {
        if (!b) continue;
        if (b->GetFrom() == node) b->ClearFrom();
        if (b->GetTo() == node) b->ClearTo();
    }
}

void Graph::Clear() {
    while (!branches.empty())
        branches.pop_back();
    while (!nodes.empty()) {
        ForgetNode(nodes.back().get());
        nodes.pop_back();
    }
}

Node* Graph::FindNode(const wchar_t* text) const {
    for (const auto& n : nodes)
        if (n && n->HasName(text)) return n.get();
    return nullptr;
}

void Graph::ForgetNode(Node*) {}

void Tree::Clear() {
    roots.clear();
    Graph::Clear();
}

void Tree::RemoveRoot(TreeNode* node) {
    EraseFirst(roots, node);
}

int Tree::IsRoot(const TreeNode* node) const {
    return std::find(roots.begin(), roots.end(), node) != roots.end();
}

void Tree::ForgetNode(Node* node) {
    roots.erase(std::remove(roots.begin(), roots.end(), node), roots.end());
}

void Tree::DeleteSubtree(TreeNode* node) {
    if (!node) return;
    std::vector<TreeNode*> children;
    node->GetChildren(children);
    for (TreeNode* child : children) {
        if (!child) continue;
        bool only = child->HasSingleParent();
        node->RemoveChild(child);
        if (only) DeleteSubtree(child);
    }
    RemoveRoot(node);
    DeleteNode(node);
}

void Tree::WriteRoots(MyString& text) {
    for (TreeNode* root : roots) {
        MyString line;
        root->WriteText(line);
        if (line.IsEmpty()) continue;
        text.AppendWide(L"\t");
        text.Append(line);
        text.AppendWide(L"\n");
    }
}

void Tree::WriteEquations(MyString&, MyString& ordinary, MyString&) {
    WriteRoots(ordinary);
}

TreeNode::TreeNode(const wchar_t* text, Tree* tree) : Node(text, tree) {}

void TreeNode::GetParentBranches(std::vector<TreeBranch*>& list) const {
    list.insert(list.end(), parentLinks.begin(), parentLinks.end());
}

void TreeNode::GetChildBranches(std::vector<TreeBranch*>& list) const {
    list.insert(list.end(), childLinks.begin(), childLinks.end());
}

Tree* TreeNode::GetTree() const {
    return static_cast<Tree*>(GetGraph());
}

void TreeNode::GetParents(std::vector<TreeNode*>& list) const {
    for (TreeBranch* b : parentLinks)
        list.push_back(b->GetFromNode());
}

void TreeNode::GetChildren(std::vector<TreeNode*>& list) const {
    for (TreeBranch* b : childLinks)
        list.push_back(b->GetToNode());
}

TreeNode* TreeNode::ChildAt(int index) const {
    return index >= 0 && index < (int)childLinks.size() ? childLinks[index]->GetToNode() : nullptr;
}

void TreeNode::AddChild(TreeNode* child, int type) {
    if (!child) return;
    TreeBranch* branch = new TreeBranch(this, child, GetTree(), type);
    childLinks.push_back(branch);
    child->parentLinks.push_back(branch);
    // Without a tree nobody owns the branch; such nodes are not linked.
    if (!GetTree()) {
        childLinks.pop_back();
        child->parentLinks.pop_back();
        delete branch;
    }
}

void TreeNode::AddParent(TreeNode* parent, int type) {
    if (parent) parent->AddChild(this, ReverseBranchType(type));
}

int TreeNode::RemoveChild(TreeNode* child) {
    TreeBranch* branch = FindChildBranch(child);
    if (!branch) return 0;
    EraseFirst(childLinks, branch);
    EraseFirst(child->parentLinks, branch);
    if (Tree* tree = GetTree()) tree->DeleteBranch(branch);
    return 1;
}

int TreeNode::RemoveParent(TreeNode* parent) {
    return parent ? parent->RemoveChild(this) : 0;
}

void TreeNode::DetachParentBranch(TreeBranch* branch) {
    EraseFirst(parentLinks, branch);
}

void TreeNode::DetachChildBranch(TreeBranch* branch) {
    EraseFirst(childLinks, branch);
}

void TreeNode::RemoveAllParents() {
    while (!parentLinks.empty()) {
        TreeNode* parent = parentLinks.front()->GetFromNode();
        if (!parent || !parent->RemoveChild(this)) parentLinks.erase(parentLinks.begin());
    }
}

void TreeNode::RemoveAllChildren() {
    while (!childLinks.empty()) {
        TreeNode* child = childLinks.front()->GetToNode();
        if (!child || !RemoveChild(child)) childLinks.erase(childLinks.begin());
    }
}

TreeBranch* TreeNode::FindParentBranch(const TreeNode* node) const {
    for (TreeBranch* b : parentLinks)
        if (b->GetFromNode() == node) return b;
    return nullptr;
}

TreeBranch* TreeNode::FindChildBranch(const TreeNode* node) const {
    for (TreeBranch* b : childLinks)
        if (b->GetToNode() == node) return b;
    return nullptr;
}

TreeBranch* TreeNode::FindDefiningBranch() const {
    for (TreeBranch* b : parentLinks)
        if (b->GetBranchType() == 2) return b;
    return nullptr;
}

TreeNode* TreeNode::GetDefiningNode() const {
    TreeBranch* b = FindDefiningBranch();
    return b ? b->GetFromNode() : nullptr;
}

void TreeNode::PropagateLinkType() {
    for (TreeBranch* b : childLinks) {
        if (b->GetBranchType() != 0) continue;
        b->SetBranchType(2);
        if (TreeNode* child = b->GetToNode()) child->PropagateLinkType();
    }
}
