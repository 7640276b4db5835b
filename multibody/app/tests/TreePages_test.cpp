// The workspace bar's two pages: each made as a child of a parent window
// with its one tree control stretched over it, and the frame's refresh
// handing them the active document.

#include <gtest/gtest.h>

#include "multibody/BodyEditorApplicationDoc.h"
#include "multibody/BodyTreeView.h"
#include "multibody/LibraryTreeView.h"
#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/winconst.h"
#include "platform/wnd.h"

namespace tree_pages_test {

struct Parent {
    Parent() { created = window.CreateEx(0, nullptr, L"Workspace", WS_POPUP, CRect(0, 0, 300, 500), nullptr, 0); }
    ~Parent() {
        if (window.GetSafeHwnd()) window.DestroyWindow();
    }
    CWnd window;
    BOOL created = FALSE;
};

TEST(TreePages, EachPageIsAChildWithItsOneTreeControlAndTakesTheDocument) {
    Parent parent;
    ASSERT_TRUE(parent.created);
    CBodyTreeView model;
    CLibraryTreeView library;
    ASSERT_TRUE(model.Create(CBodyTreeView::IDD, &parent.window));
    ASSERT_TRUE(library.Create(CLibraryTreeView::IDD, &parent.window));
    EXPECT_EQ(model.GetTreeControl().GetDlgCtrlID(), 1185);
    EXPECT_EQ(library.GetTreeControl().GetDlgCtrlID(), 1183);
    EXPECT_EQ(model.GetParent(), &parent.window);

    CBodyEditorApplicationDoc document;
    model.Update(&document, 1, 0, 0);
    library.Update(&document, 1);
    EXPECT_EQ(model.GetActiveDocument(), &document);
    EXPECT_EQ(model.GetEditorInterface(), document.GetEditorInterface());
    EXPECT_EQ(library.GetEditorInterface(), document.GetEditorInterface());

    model.Update(nullptr, 0, 0, 0);
    library.Update(nullptr, 0);
    EXPECT_EQ(model.GetEditorInterface(), nullptr);
    EXPECT_EQ(model.GetTreeControl().GetCount(), 0u);
    EXPECT_EQ(library.GetEditorInterface(), nullptr);
}

}  // namespace tree_pages_test
