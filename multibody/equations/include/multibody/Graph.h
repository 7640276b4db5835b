// The small graph library under the expression trees and the body
// hierarchy: named nodes, directed branches, graphs that own both, trees
// with roots, tree nodes with parent and child links.
//
// A graph owns every node and branch in its lists and destroys them with
// itself (branches first, then nodes, last to first). Deleting a node also
// removes every link it still has, so no list keeps a reference to it.
// Lists of references (roots, links, lists handed out) own nothing.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/MyString.h"

class Graph;
class Tree;
class TreeNode;
class TreeBranch;

// A name, empty at construction.
class NameInterface {
public:
    NameInterface() = default;
    explicit NameInterface(const wchar_t* text) : name(text) {}
    NameInterface(const NameInterface&) = delete;
    NameInterface& operator=(const NameInterface&) = delete;
    virtual ~NameInterface() = default;

    virtual const wchar_t* GetName() const { return name.GetString(); }
    virtual void CopyName(MyString& out) const { out.Assign(name); }
    virtual void AssignName(const wchar_t* text);
    virtual void SetName(const MyString& text) { AssignName(text.GetString()); }
    // Appends the name; expression nodes write their expression.
    virtual void WriteText(MyString& text);
    virtual void WriteTextPlusOne(MyString& text);
    // 1 exactly when both texts exist and are equal (case-sensitive).
    virtual int HasName(const wchar_t* text) const;

protected:
    MyString name;
};

// A reference to a representation object, null at construction.
class RepresentationInterface {
public:
    virtual ~RepresentationInterface() = default;
    virtual void* GetRepresentation() const { return representation; }
    virtual void* SetRepresentation(void* object) { return representation = object; }

private:
    void* representation = nullptr;
};

// A reference to an owner object, null at construction. The two queries go
// to the owner and answer 0 without one.
class HierarchyOwner {
public:
    virtual ~HierarchyOwner() = default;
    virtual int HierarchyQueryA() = 0;
    virtual int HierarchyQueryB() = 0;
};

class HierarchyInterface {
public:
    virtual ~HierarchyInterface() = default;
    virtual HierarchyOwner* GetHierarchyOwner() const { return owner; }
    virtual void SetHierarchyOwner(HierarchyOwner* o) { owner = o; }
    virtual int HierarchyQueryA() { return owner ? owner->HierarchyQueryA() : 0; }
    virtual int HierarchyQueryB() { return owner ? owner->HierarchyQueryB() : 0; }

private:
    HierarchyOwner* owner = nullptr;
};

class Node : public NameInterface {
public:
    // Adds itself to the graph when one is given (the graph then owns it).
    Node(const wchar_t* name, Graph* graph);

    virtual void Dump(const wchar_t*) {}
    virtual const wchar_t* GetClassName() const { return L"Node"; }
    virtual Graph* GetGraph() const { return graph; }
    // The graph's list keeps the node; the graphs no longer index it by name.
    virtual void SetGraph(Graph* g);
    // The graph's index of names follows.
    void AssignName(const wchar_t* text) override;

private:
    Graph* graph = nullptr;
};

class Branch {
public:
    // Adds itself to the graph when one is given.
    Branch(Node* from, Node* to, Graph* graph);
    Branch(const Branch&) = delete;
    Branch& operator=(const Branch&) = delete;
    virtual ~Branch();

    virtual const wchar_t* GetClassName() const { return L"Branch"; }
    virtual void GetClassNameInto(MyString& out) const { out.AssignWide(GetClassName()); }
    virtual Graph* GetGraph() const { return graph; }
    virtual Node* GetFrom() const { return from; }
    virtual Node* GetTo() const { return to; }
    // The ends are told to the graph, which keeps how many branches end at
    // each node (so deleting a node looks through the branches only when
    // some still end at it).
    virtual void SetGraph(Graph* g);
    virtual void SetFrom(Node* n);
    virtual void SetTo(Node* n);
    virtual void ClearFrom() { SetFrom(nullptr); }
    virtual void ClearTo() { SetTo(nullptr); }

private:
    Node* from;
    Node* to;
    Graph* graph;
};

// 1 gives 2, 2 gives 1, every other value 0.
int ReverseBranchType(int type);

// A link between tree nodes: type 0 plain (operand links), 1 and 2 two
// opposite roles.
class TreeBranch : public Branch {
public:
    TreeBranch(TreeNode* from, TreeNode* to, Tree* tree, int type);
    ~TreeBranch() override { type = 0; }

    const wchar_t* GetClassName() const override { return L"TreeBranch"; }
    virtual Tree* GetTree() const;
    virtual TreeNode* GetFromNode() const;
    virtual TreeNode* GetToNode() const;
    virtual int GetBranchType() const { return type; }
    virtual void SetTree(Tree* tree);
    virtual void SetFromNode(TreeNode* node);
    virtual void SetToNode(TreeNode* node);
    virtual int SetBranchType(int t) { return type = t; }
    virtual int IsBranchType1() const { return type == 1; }
    virtual int IsBranchType2() const { return type == 2; }
    virtual int IsBranchType0() const { return type == 0; }

private:
    int type;
};

class Graph : public NameInterface {
public:
    explicit Graph(const wchar_t* name = L"");
    ~Graph() override;

    virtual void GetNodes(std::vector<Node*>& list) const;
    virtual void GetBranches(std::vector<Branch*>& list) const;
    virtual const wchar_t* GetClassName() const { return L"Graph"; }
    // Takes ownership.
    virtual void AddNode(Node* node);
    // Removes the node's links, empties its entry (the list keeps its length
    // and order) and destroys it; nothing for a node not in the list.
    virtual void DeleteNode(Node* node);
    virtual void AddBranch(Branch* branch);
    virtual void DeleteBranch(Branch* branch);
    // Clears the ends of every branch that starts or ends at the node.
    virtual void DetachNode(Node* node);
    virtual void Clear();
    // The first node, in list order, with that name; null when none.
    virtual Node* FindNode(const wchar_t* name) const;

    int GetNodeCount() const { return (int)nodes.size(); }
    // How often DetachNode looked through all branches (a branch still
    // ended at the node, or the ends are not known).
    size_t GetBranchSearchCount() const { return branchSearches; }
    // How often FindNode walked the node list.
    size_t GetNameSearchCount() const { return nameSearches; }

protected:
    // Called before a node is destroyed: lists of references forget it.
    virtual void ForgetNode(Node* node);

private:
    friend class Branch;
    friend class Node;
    // The tables below are made by the first operation that needs them and
    // kept from then on, so that deleting and finding nodes costs no walk of
    // the lists; a graph that is only built and destroyed (a generated
    // submodel) never makes them.
    void IndexSlots() const;
    // A branch end moved from one node to another (either may be null).
    void MoveBranchEnd(const Node* from, const Node* to);
    // A branch changed graphs: its ends are no longer told to this graph, so
    // deleting a node looks through every branch from now on.
    void ForgetBranchEnds();
    // The node's entry in the index of names, before and after a change of
    // its name.
    void UnindexName(const Node* node);
    void IndexName(const Node* node);
    // A node changed graphs: FindNode walks the list from now on.
    void DropNameIndex();

    std::vector<std::unique_ptr<Node>> nodes;
    std::vector<std::unique_ptr<Branch>> branches;
    // Where each node and branch stands in its list.
    mutable std::unordered_map<const Node*, size_t> nodeSlots;
    mutable std::unordered_map<const Branch*, size_t> branchSlots;
    mutable bool slotsIndexed = false;
    // The number of branch ends at each node.
    std::unordered_map<const Node*, size_t> branchEnds;
    bool endsCounted = false;
    bool endsLost = false;
    size_t branchSearches = 0;
    // The slots of the nodes of each name.
    mutable std::unordered_map<std::wstring, std::set<size_t>> nameSlots;
    mutable bool namesIndexed = false;
    bool namesIndexable = true;
    mutable size_t nameSearches = 0;
};

class Tree : public Graph {
public:
    explicit Tree(const wchar_t* name = L"") : Graph(name) {}

    const wchar_t* GetClassName() const override { return L"Tree"; }
    void Clear() override;
    virtual void GetRoots(std::vector<TreeNode*>& list) const { list.insert(list.end(), roots.begin(), roots.end()); }
    virtual void AddRoot(TreeNode* node);
    virtual void RemoveRoot(TreeNode* node);
    // Deletes a node that nothing uses and every operand below it that only
    // it used.
    virtual void DeleteSubtree(TreeNode* node);
    virtual int IsRoot(const TreeNode* node) const;
    virtual void WriteEquations(MyString& initial, MyString& ordinary, MyString& final);
    virtual void WriteRoots(MyString& text);
    virtual int GetOneBasedIndices() const { return 0; }

    int GetRootCount() const { return (int)roots.size(); }

protected:
    void ForgetNode(Node* node) override;
    const std::vector<TreeNode*>& Roots() const { return roots; }

private:
    std::vector<TreeNode*> roots;
    // How often each node stands in roots (made at the first deletion), so
    // that forgetting a node that is no root does not search them.
    void CountRoots();
    std::unordered_map<const TreeNode*, size_t> rootCounts;
    bool rootsCounted = false;
};

class TreeNode : public Node, public RepresentationInterface {
public:
    TreeNode(const wchar_t* name, Tree* tree);

    const wchar_t* GetClassName() const override { return L"TreeNode"; }
    virtual void GetParentBranches(std::vector<TreeBranch*>& list) const;
    virtual void GetChildBranches(std::vector<TreeBranch*>& list) const;
    virtual Tree* GetTree() const;
    virtual void GetParents(std::vector<TreeNode*>& list) const;
    virtual void GetChildren(std::vector<TreeNode*>& list) const;
    virtual int GetParentCount() const { return (int)parentLinks.size(); }
    virtual int GetChildCount() const { return (int)childLinks.size(); }
    virtual void AddParent(TreeNode* parent, int type);
    virtual void AddChild(TreeNode* child, int type);
    virtual void AttachParentBranch(TreeBranch* branch) { parentLinks.push_back(branch); }
    virtual void AttachChildBranch(TreeBranch* branch) { childLinks.push_back(branch); }
    virtual int RemoveParent(TreeNode* parent);
    virtual int RemoveChild(TreeNode* child);
    virtual void DetachParentBranch(TreeBranch* branch);
    virtual void DetachChildBranch(TreeBranch* branch);
    virtual void ClearParentBranches() { parentLinks.clear(); }
    virtual void ClearChildBranches() { childLinks.clear(); }
    virtual void RemoveAllParents();
    virtual void RemoveAllChildren();
    virtual TreeBranch* FindParentBranch(const TreeNode* node) const;
    virtual TreeBranch* FindChildBranch(const TreeNode* node) const;
    // The first parent link of type 2 and the node at its start.
    virtual TreeBranch* FindDefiningBranch() const;
    virtual TreeNode* GetDefiningNode() const;
    virtual int HasParents() const { return !parentLinks.empty(); }
    virtual int HasChildren() const { return !childLinks.empty(); }
    virtual int HasSingleParent() const { return parentLinks.size() == 1; }
    // Child links of type 0 become type 2, down through the children.
    virtual void PropagateLinkType();

    // The child at a link index, null outside.
    TreeNode* ChildAt(int index) const;

private:
    std::vector<TreeBranch*> parentLinks;
    std::vector<TreeBranch*> childLinks;
};
