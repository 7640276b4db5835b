// The colour edit: its text and ground drawn in its colours, its tool tip,
// and Enter starting a new line in a dialog.
#include "platform/oxedit.h"

#include <gtest/gtest.h>

#include "platform/dialog.h"
#include "platform/dlgres.h"
#include "platform/paint.h"
#include "platform/resources.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"

namespace {

namespace user = platform::user;

constexpr int kEditId = 400;

TEST(ColourEdit, DrawsItsTextAndGroundInItsColours) {
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), L"edit", WS_POPUP | WS_VISIBLE, 0, 0, 200, 60, nullptr,
                               nullptr));
    COXEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, RECT{0, 0, 200, 50}, &frame, kEditId));
    edit.SetWindowText(L"WWWW relations");
    // Renders the edit anew at each call and counts the pixels that pass the given test, so every
    // count reflects the colours set by then.
    auto count = [&](auto test) {
        CBitmap image;
        EXPECT_TRUE(platform::RenderWindow(edit.GetSafeHwnd(), &image));
        int n = 0;
        const CSize size = image.GetSize();
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) n += test(image.GetPixel(x, y));
        return n;
    };
    // Blue has to lead both other parts by more than 60. This takes in blended edges of blue text
    // but neither white, grey nor the cream ground, whose blue is its smallest part.
    auto bluish = [](COLORREF c) { return GetBValue(c) > GetRValue(c) + 60 && GetBValue(c) > GetGValue(c) + 60; };
    auto cream = [](COLORREF c) { return c == RGB(255, 251, 240); };
    // With the default colours nothing is bluish, so the later count can only come from
    // SetTextColor.
    EXPECT_EQ(count(bluish), 0);
    edit.SetTextColor(RGB(0, 0, 255));
    edit.SetBkColor(RGB(255, 251, 240));
    EXPECT_EQ(edit.GetTextColor(), RGB(0, 0, 255));
    EXPECT_EQ(edit.GetBkColor(), RGB(255, 251, 240));
    EXPECT_GT(count(bluish), 20);
    // The edit has 200 * 50 = 10000 pixels, and more than half must show exactly the ground
    // colour; the text takes the rest.
    EXPECT_GT(count(cream), 200 * 50 / 2);
    edit.EnableWindow(FALSE);
    EXPECT_EQ(count(bluish), 0) << "a disabled edit draws its text grey";

    edit.SetToolTipText(L"Parameter Relations");
    ASSERT_NE(edit.GetToolTip(), nullptr);
    CString tip;
    // The tip is asked for with the edit as the tool, so this also shows that the text is
    // registered for the edit itself.
    edit.GetToolTip()->GetText(tip, &edit);
    EXPECT_EQ(tip, L"Parameter Relations");
    EXPECT_EQ(edit.GetToolTipText(), L"Parameter Relations");
    edit.DestroyWindow();
    frame.DestroyWindow();
}

// ES_WANTRETURN makes a multiline edit claim Enter, which the dialog would otherwise give to its
// default button. The OK button is there as that rival.
const platform::DialogItemTemplate kEditDialogItems[] = {
    {kEditId, L"IDC_EDIT", WC_EDIT, ES_MULTILINE | ES_WANTRETURN | WS_BORDER | WS_TABSTOP, 0, 7, 7, 120, 40, L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 7, 52, 50, 14, L"OK"},
};
const platform::DialogTemplate kEditDialog = {4101, L"IDD_EDIT", DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0, 0, 140,
                                              72, L"Edit", 8, L"MS Sans Serif", PLATFORM_ITEMS(kEditDialogItems)};
const platform::ResourceEntry kEditResources[] = {PLATFORM_DIALOG(kEditDialog)};
PLATFORM_MODULE_RESOURCES(kEditResources);

class EditDialog : public CDialog {
public:
    EditDialog() : CDialog(4101) {}
    // Binds the member to the control made from the template, so the messages to that control go
    // through COXEdit.
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, kEditId, edit); }
    // Only notes the call and leaves out the base class, which would end the dialog.
    void OnOK() override { ended = true; }
    COXEdit edit;
    bool ended = false;
};

TEST(ColourEdit, EnterStartsANewLineInADialog) {
    EditDialog dialog;
    ASSERT_TRUE(dialog.Create(4101));
    dialog.ShowWindow(SW_SHOW);
    const HWND d = dialog.GetSafeHwnd();
    ASSERT_TRUE(user::SetText(d, kEditId, L"a"));
    // Puts the caret behind the "a"; at the start of the text the new line would come before it.
    SendDlgItemMessageW(d, kEditId, EM_SETSEL, 1, 1);
    ASSERT_TRUE(user::PressKey(d, VK_RETURN));
    EXPECT_FALSE(dialog.ended) << "Enter went to the edit, not to the default button";
    // The character the key's translation gives.
    SendDlgItemMessageW(d, kEditId, WM_CHAR, L'\r', 1);
    // The single carriage return is stored as the pair "\r\n".
    EXPECT_EQ(user::Text(d, kEditId), L"a\r\n");
    dialog.DestroyWindow();
}

}  // namespace
