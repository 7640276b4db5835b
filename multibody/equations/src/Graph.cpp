// The graph library: names, nodes, branches, graphs, trees and tree nodes.
#include "multibody/Graph.h"

#include <algorithm>

namespace {

template <class T>
void EraseFirst(std::vector<T*>& list, const T* item) {
    auto at = std::find(list.begin(), list.end(), item);
    if (at != list.end()) list.erase(at);
}

// A branch stands at most once in a node's links; the latest are the ones
// most often removed (a partial result deleted), so the search runs from
// the end.
void EraseLink(std::vector<TreeBranch*>& links, const TreeBranch* branch) {
    auto at = std::find(links.rbegin(), links.rend(), branch);
    if (at != links.rend()) links.erase(std::next(at).base());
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

void Node::SetGraph(Graph* g) {
    if (g == graph) return;
    if (graph) graph->DropNameIndex();
    if (g) g->DropNameIndex();
    graph = g;
}

void Node::AssignName(const wchar_t* text) {
    if (graph) graph->UnindexName(this);
    NameInterface::AssignName(text);
    if (graph) graph->IndexName(this);
}

Branch::Branch(Node* f, Node* t, Graph* g) : from(f), to(t), graph(g) {
    if (graph) graph->AddBranch(this);
}

void Branch::SetGraph(Graph* g) {
    if (g == graph) return;
    if (graph) graph->ForgetBranchEnds();
    if (g) g->ForgetBranchEnds();
    graph = g;
}

void Branch::SetFrom(Node* n) {
    if (graph) graph->MoveBranchEnd(from, n);
    from = n;
}

void Branch::SetTo(Node* n) {
    if (graph) graph->MoveBranchEnd(to, n);
    to = n;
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

void Graph::IndexSlots() const {
    if (slotsIndexed) return;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i]) nodeSlots.emplace(nodes[i].get(), i);
    for (size_t i = 0; i < branches.size(); ++i)
        if (branches[i]) branchSlots.emplace(branches[i].get(), i);
    slotsIndexed = true;
}

void Graph::MoveBranchEnd(const Node* from, const Node* to) {
    if (!endsCounted) return;
    if (from) {
        auto at = branchEnds.find(from);
        if (at != branchEnds.end() && --at->second == 0) branchEnds.erase(at);
    }
    if (to) ++branchEnds[to];
}

void Graph::ForgetBranchEnds() {
    endsLost = true;
    endsCounted = false;
    branchEnds.clear();
}

void Graph::UnindexName(const Node* node) {
    if (!namesIndexed || !node->GetName()) return;
    auto slot = nodeSlots.find(node);
    auto entry = nameSlots.find(node->GetName());
    if (slot == nodeSlots.end() || entry == nameSlots.end()) return;
    entry->second.erase(slot->second);
    if (entry->second.empty()) nameSlots.erase(entry);
}

void Graph::IndexName(const Node* node) {
    if (!namesIndexed || !node->GetName()) return;
    auto slot = nodeSlots.find(node);
    if (slot != nodeSlots.end()) nameSlots[node->GetName()].insert(slot->second);
}

void Graph::DropNameIndex() {
    namesIndexable = false;
    namesIndexed = false;
    nameSlots.clear();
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
    if (!node) return;
    if (slotsIndexed) nodeSlots.emplace(node, nodes.size());
    nodes.emplace_back(node);
    IndexName(node);
}

void Graph::AddBranch(Branch* branch) {
    if (!branch) return;
    if (slotsIndexed) branchSlots.emplace(branch, branches.size());
    branches.emplace_back(branch);
    // A branch of another graph tells that graph of its ends.
    if (branch->GetGraph() != this) {
        ForgetBranchEnds();
    } else {
        MoveBranchEnd(nullptr, branch->GetFrom());
        MoveBranchEnd(nullptr, branch->GetTo());
    }
}

void Graph::DeleteNode(Node* node) {
    if (!node) return;
    IndexSlots();
    auto at = nodeSlots.find(node);
    if (at == nodeSlots.end()) return;
    const size_t slot = at->second;
    if (TreeNode* treeNode = dynamic_cast<TreeNode*>(node)) {
        treeNode->RemoveAllChildren();
        treeNode->RemoveAllParents();
    }
    DetachNode(node);
    ForgetNode(node);
    UnindexName(node);
    nodeSlots.erase(node);
    nodes[slot].reset();
}

void Graph::DeleteBranch(Branch* branch) {
    if (!branch) return;
    IndexSlots();
    auto at = branchSlots.find(branch);
    if (at == branchSlots.end()) return;
    const size_t slot = at->second;
    branchSlots.erase(at);
    if (branch->GetGraph() == this) {
        MoveBranchEnd(branch->GetFrom(), nullptr);
        MoveBranchEnd(branch->GetTo(), nullptr);
    }
    branches[slot].reset();
}

void Graph::DetachNode(Node* node) {
    if (!endsLost) {
        if (!endsCounted) {
            for (const auto& b : branches) {
                if (!b) continue;
                if (b->GetFrom()) ++branchEnds[b->GetFrom()];
                if (b->GetTo()) ++branchEnds[b->GetTo()];
            }
            endsCounted = true;
        }
        if (!branchEnds.count(node)) return;
    }
    ++branchSearches;
    for (const auto& b : branches) {
        if (!b) continue;
        if (b->GetFrom() == node) b->ClearFrom();
        if (b->GetTo() == node) b->ClearTo();
    }
}

void Graph::Clear() {
    while (!branches.empty())
        branches.pop_back();
    branchSlots.clear();
    branchEnds.clear();
    endsCounted = false;
    while (!nodes.empty()) {
        ForgetNode(nodes.back().get());
        nodes.pop_back();
    }
    nodeSlots.clear();
    slotsIndexed = false;
    nameSlots.clear();
    namesIndexed = false;
}

Node* Graph::FindNode(const wchar_t* text) const {
    if (!text) return nullptr;
    if (!namesIndexable) {
        ++nameSearches;
        for (const auto& n : nodes)
            if (n && n->HasName(text)) return n.get();
        return nullptr;
    }
    if (!namesIndexed) {
        ++nameSearches;
        IndexSlots();
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i] && nodes[i]->GetName()) nameSlots[nodes[i]->GetName()].insert(i);
        namesIndexed = true;
    }
    auto entry = nameSlots.find(text);
    return entry == nameSlots.end() ? nullptr : nodes[*entry->second.begin()].get();
}

void Graph::ForgetNode(Node*) {}

void Tree::Clear() {
    roots.clear();
    rootCounts.clear();
    rootsCounted = false;
    Graph::Clear();
}

void Tree::CountRoots() {
    if (rootsCounted) return;
    for (TreeNode* root : roots)
        ++rootCounts[root];
    rootsCounted = true;
}

void Tree::AddRoot(TreeNode* node) {
    roots.push_back(node);
    if (rootsCounted) ++rootCounts[node];
}

void Tree::RemoveRoot(TreeNode* node) {
    if (roots.empty()) return;
    CountRoots();
    auto count = rootCounts.find(node);
    if (count == rootCounts.end()) return;
    EraseFirst(roots, node);
    if (--count->second == 0) rootCounts.erase(count);
}

int Tree::IsRoot(const TreeNode* node) const {
    if (rootsCounted) return rootCounts.count(node) != 0;
    return std::find(roots.begin(), roots.end(), node) != roots.end();
}

void Tree::ForgetNode(Node* node) {
    if (roots.empty()) return;
    CountRoots();
    const TreeNode* treeNode = dynamic_cast<const TreeNode*>(node);
    if (!treeNode || !rootCounts.erase(treeNode)) return;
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
    EraseLink(childLinks, branch);
    EraseLink(child->parentLinks, branch);
    if (Tree* tree = GetTree()) tree->DeleteBranch(branch);
    return 1;
}

int TreeNode::RemoveParent(TreeNode* parent) {
    return parent ? parent->RemoveChild(this) : 0;
}

void TreeNode::DetachParentBranch(TreeBranch* branch) {
    EraseLink(parentLinks, branch);
}

void TreeNode::DetachChildBranch(TreeBranch* branch) {
    EraseLink(childLinks, branch);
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
