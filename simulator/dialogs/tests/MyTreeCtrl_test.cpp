// The dialogs' tree view hands right clicks to its owner, the point taken to
// the owner's window rectangle; the parameters editor goes first.
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/ModelDlg.h"
#include "dialogs/MyTreeCtrl.h"
#include "dialogs/ParInitsDlg.h"
#include "platform/winapi.h"

namespace {

struct Click {
    int owner;
    UINT flags;
    CPoint point;
};
std::vector<Click> g_clicks;

class ChooserOwner : public CModelDlg {
public:
    ChooserOwner() : CModelDlg(nullptr, nullptr) {}
    void OnTreeRightClick(UINT flags, CPoint point) override { g_clicks.push_back({1, flags, point}); }
};

class EditorOwner : public CParInitsDlg {
public:
    EditorOwner() : CParInitsDlg(nullptr, nullptr, 0) {}
    void OnTreeRightClick(UINT flags, CPoint point) override { g_clicks.push_back({2, flags, point}); }
};

TEST(MyTreeCtrl, RightClicksReachTheOwnerInItsWindowsCoordinates) {
    ChooserOwner chooser;
    EditorOwner editor;
    ASSERT_TRUE(chooser.CreateEx(0, nullptr, L"chooser", WS_POPUP | WS_VISIBLE, 100, 50, 400, 300, nullptr, nullptr));
    ASSERT_TRUE(editor.CreateEx(0, nullptr, L"editor", WS_POPUP | WS_VISIBLE, 300, 200, 400, 300, nullptr, nullptr));
    CMyTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(20, 30, 220, 230), &chooser, 1001));

    g_clicks.clear();
    tree.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 7));
    EXPECT_TRUE(g_clicks.empty()) << "no owner attached: nothing beyond the tree's own handling";

    tree.AttachModelDlg(&chooser);
    tree.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 7));
    ASSERT_EQ(g_clicks.size(), 1u);
    EXPECT_EQ(g_clicks[0].owner, 1);
    EXPECT_EQ(g_clicks[0].flags, static_cast<UINT>(MK_RBUTTON));
    EXPECT_EQ(g_clicks[0].point, CPoint(25, 37));

    // The tree lies in the chooser; the editor's window is elsewhere, so
    // the offset to its rectangle is the tree's place less the editor's.
    tree.AttachParInitsDlg(&editor);
    EXPECT_EQ(tree.modelDlg, nullptr);
    tree.modelDlg = &chooser;  // both set: the editor goes first
    tree.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(1, 2));
    ASSERT_EQ(g_clicks.size(), 2u);
    EXPECT_EQ(g_clicks[1].owner, 2);
    EXPECT_EQ(g_clicks[1].point, CPoint(1 + (120 - 300), 2 + (80 - 200)));
    tree.DestroyWindow();
    chooser.DestroyWindow();
    editor.DestroyWindow();
}

}  // namespace
