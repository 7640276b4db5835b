// The binding of a tree control to a variable tree's nodes: items mapped
// back to their nodes, stale handles after a new control, none after
// clearing, the selected leaf, sorting and the name look-up.

#include <gtest/gtest.h>

#include <vector>

#include "dialogs/SubmodelTreeFiller.h"
#include "model/TModel.h"
#include "platform/winapi.h"

namespace {

// Fixture with two tree controls in one hidden popup window and a small tree of nodes apart from
// them. Fill shows the nodes through a SubmodelTreeFiller, which hands each node its item handle;
// the tests then follow those handles through changing the control, clearing, sorting and the end
// of the filler.
class Binding : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr));
        for (CTreeCtrl* tree : {&first, &second})
            ASSERT_TRUE(tree->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &owner, 1001));
    }
    // Destroying the owner takes its child controls with it. This happens before the members'
    // destructors run.
    void TearDown() override { owner.DestroyWindow(); }
    // root > {zeta > {leaf}, alpha}
    void Fill(SubmodelTreeFiller& filler) {
        // The returned handle is the parent for the next level, so a node has to be inserted
        // before its children. A null parent makes a top item.
        HTREEITEM top = filler.InsertNode(&root, nullptr, 0, 1);
        HTREEITEM z = filler.InsertNode(&zeta, top, 0, 1);
        filler.InsertNode(&leaf, z, 0, 1);
        filler.InsertNode(&alpha, top, 0, 1);
    }
    std::vector<CString> ChildTexts(CTreeCtrl& tree, HTREEITEM item) {
        std::vector<CString> texts;
        for (HTREEITEM c = tree.GetChildItem(item); c; c = tree.GetNextSiblingItem(c)) texts.push_back(tree.GetItemText(c));
        return texts;
    }

    CWnd owner;
    CTreeCtrl first, second;
    TModel root{MyString(L"root"), L'\\', nullptr, 0};
    // The nodes are built in the order of declaration, so a parent exists before the child that
    // takes its address.
    TModel& zeta = *new TModel(MyString(L"zeta"), L'\\', &root, 0);
    TModel& leaf = *new TModel(MyString(L"leaf"), L'\\', &zeta, 0);
    TModel& alpha = *new TModel(MyString(L"alpha"), L'\\', &root, 0);
};

TEST_F(Binding, ItemsMapBackToTheirNodesUntilTheBindingLetsGo) {
    SubmodelTreeFiller filler(&first);
    Fill(filler);
    ASSERT_EQ(filler.ShownNodes().size(), 4u);
    EXPECT_EQ(first.GetCount(), 4u);
    EXPECT_EQ(filler.FindNode(alpha.GetTreeItem()), &alpha);
    EXPECT_EQ(first.GetItemText(zeta.GetTreeItem()), CString(L"zeta"));
    EXPECT_EQ(filler.FindNode(nullptr), nullptr);

    // A new control: the old one is emptied and the nodes keep stale handles.
    HTREEITEM stale = zeta.GetTreeItem();
    filler.Attach(&second);
    EXPECT_EQ(first.GetCount(), 0u);
    EXPECT_TRUE(filler.ShownNodes().empty());
    // The node still carries the old handle, but the binding looks handles up in its own record,
    // which Attach has emptied.
    EXPECT_EQ(zeta.GetTreeItem(), stale);
    EXPECT_EQ(filler.FindNode(stale), nullptr);

    Fill(filler);
    // Unlike Attach, this also resets the handles kept in the nodes.
    filler.Clear(true);
    EXPECT_EQ(second.GetCount(), 0u);
    for (TreeNode* node : std::vector<TreeNode*>{&root, &zeta, &leaf, &alpha}) EXPECT_EQ(node->GetTreeItem(), nullptr);
    // The tree's own clearing of handles reaches every descendant too.
    Fill(filler);
    root.ClearTreeItems();
    EXPECT_EQ(leaf.GetTreeItem(), nullptr);
}

TEST_F(Binding, TheSelectedLeafSortingAndNameLookUp) {
    {
        // The inner block ends the filler's life while the nodes and the control go on, so its
        // destructor's effect can be checked afterwards.
        SubmodelTreeFiller filler(&first);
        Fill(filler);
        first.SelectItem(leaf.GetTreeItem());
        EXPECT_TRUE(filler.IsLeafSelected()) << "a submodel without child submodels";
        first.SelectItem(zeta.GetTreeItem());
        EXPECT_FALSE(filler.IsLeafSelected());
        // Before sorting, the items stand in the order in which they were inserted.
        EXPECT_EQ(ChildTexts(first, root.GetTreeItem()), (std::vector<CString>{L"zeta", L"alpha"}));
        filler.SortNodes(false);
        EXPECT_EQ(ChildTexts(first, root.GetTreeItem()), (std::vector<CString>{L"alpha", L"zeta"}));
    }
    EXPECT_EQ(root.GetTreeItem(), nullptr) << "the binding's end clears the handles";
    EXPECT_EQ(first.GetCount(), 0u);
    // The two names differ in case alone. "Sub" gives index 1 and "SUB" gives -1, so the
    // comparison is exact; an empty list gives -1 too.
    const std::vector<MyString> names{MyString(L"sub"), MyString(L"Sub")};
    EXPECT_EQ(SubmodelTreeFiller::FindName(names, L"Sub"), 1);
    EXPECT_EQ(SubmodelTreeFiller::FindName(names, L"SUB"), -1);
    EXPECT_EQ(SubmodelTreeFiller::FindName({}, L"sub"), -1);
}

}  // namespace
