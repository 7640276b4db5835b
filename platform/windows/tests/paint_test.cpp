// Rendering the sample dialog without a display, compared with a stored
// reference image. To write the reference anew after a deliberate change of
// the look, run this test with VELTRA_WRITE_REFERENCE=1 and inspect the image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>

#include "testing/ImageCompare.h"
#include "platform/paint.h"
#include "testing/SampleDialog.h"
#include "testing/TempDir.h"

namespace {

const std::string kReference = std::string(VELTRA_TEST_DATA_DIR) + "/sample_dialog.png";

using image_compare::Differing;

}  // namespace

TEST(Render, SampleDialogMatchesItsReferenceImage) {
    CSampleDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_SAMPLE));
    dialog.m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    dialog.m_tree.SelectItem(dialog.m_tree.GetChildItem(dialog.m_tree.GetRootItem()));
    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(dialog.m_hWnd, &image));
    CRect window;
    dialog.GetWindowRect(&window);
    ASSERT_EQ(window.Size(), image.GetSize());

    // The frame and the controls are where the template puts them.
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), image.GetPixel(window.Width() / 2, 5));
    CRect edit;
    dialog.GetDlgItem(IDC_NAME_EDIT)->GetWindowRect(&edit);
    edit.OffsetRect(-window.left, -window.top);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), image.GetPixel(edit.right - 4, edit.bottom - 4));
    CRect ok;
    dialog.GetDlgItem(IDOK)->GetWindowRect(&ok);
    ok.OffsetRect(-window.left, -window.top);
    EXPECT_EQ(RGB(0, 0, 0), image.GetPixel(ok.left, ok.top + 5));  // the default button's border
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), image.GetPixel(ok.left + 4, ok.top + 4));

    if (image_compare::WriteReference()) {
        ASSERT_TRUE(image.SavePng(kReference));
        GTEST_SKIP() << "reference written to " << kReference;
    }
    CBitmap reference;
    ASSERT_TRUE(reference.LoadPng(kReference)) << kReference;
    ASSERT_EQ(reference.GetSize(), image.GetSize());
    // Font rendering may differ slightly between machines: a small tolerance
    // per pixel and a small share of pixels beyond it.
    CSize size = image.GetSize();
    int allowed = size.cx * size.cy / 1000;  // 0.1 %
    int differing = Differing(image, reference);
    if (differing > allowed) {
        std::string actual = testing_support::TestHome() + "/sample_dialog_actual.png";
        image.SavePng(actual);
        ADD_FAILURE() << differing << " pixels differ (allowed " << allowed << "); rendering saved as " << actual;
    }
    // The comparison sees a control that is out of place.
    CRect moved;
    dialog.GetDlgItem(IDOK)->GetWindowRect(&moved);
    dialog.ScreenToClient(&moved);
    dialog.GetDlgItem(IDOK)->MoveWindow(moved.left - 60, moved.top, moved.Width(), moved.Height());
    CBitmap shifted;
    ASSERT_TRUE(platform::RenderWindow(dialog.m_hWnd, &shifted));
    EXPECT_GT(Differing(shifted, reference), allowed);
    dialog.DestroyWindow();
}

TEST(Render, AWindowsDCNamesItsWindow) {
    CSampleDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_SAMPLE));
    HWND edit = dialog.GetDlgItem(IDC_NAME_EDIT)->m_hWnd;
    HDC client = GetDC(edit), whole = GetWindowDC(dialog.m_hWnd);
    EXPECT_EQ(edit, WindowFromDC(client));
    EXPECT_EQ(dialog.m_hWnd, WindowFromDC(whole));
    ReleaseDC(edit, client);
    ReleaseDC(dialog.m_hWnd, whole);
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    EXPECT_EQ(nullptr, WindowFromDC(memory.GetSafeHdc()));
    EXPECT_EQ(nullptr, WindowFromDC(nullptr));
    // A DC that outlives its window names none.
    HDC stale = GetDC(edit);
    dialog.DestroyWindow();
    EXPECT_EQ(nullptr, WindowFromDC(stale));
    ReleaseDC(nullptr, stale);
}
