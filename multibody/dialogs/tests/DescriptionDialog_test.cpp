// The description dialog as a person runs it: the description shown with
// every kind of line break on a row of its own, each typed break stored as
// CR LF on OK, Cancel keeping the text as set, and the layout following the
// dialog's size.

#include <gtest/gtest.h>

#include <string>

#include "multibody/DescriptionDialog.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ScriptedUiDriver.h"

namespace user = platform::user;

namespace description_test {

// Each row gets its own modal run. The script step reads the text box while the dialog is open,
// types if the row says so and clicks the row's button; the checks wait until DoModal has
// returned. What the box showed and what the dialog stored are compared separately, because Cancel
// makes them differ.
TEST(DescriptionDialog, EveryKindOfBreakIsShownAndStoredAsCrLf) {
    struct Case {
        const char* what;
        std::wstring preset;
        // An empty string would not do for "left as shown": it is a real text that would clear the
        // box.
        const wchar_t* typed;  // null: left as shown
        int button;
        std::wstring shown;
        std::wstring result;
    };
    // In the mixed row, LF CR counts as two breaks, since only CR LF in that order is a pair. CR
    // CR LF is likewise a lone CR and then a pair, so each run becomes two CR LF.
    const Case cases[] = {
        {"unix breaks", L"a\nb\n", nullptr, IDOK, L"a\r\nb\r\n", L"a\r\nb\r\n"},
        {"old mac breaks", L"a\rb", nullptr, IDOK, L"a\r\nb", L"a\r\nb"},
        {"windows breaks", L"a\r\nb", nullptr, IDOK, L"a\r\nb", L"a\r\nb"},
        {"mixed, doubled", L"a\n\rb\r\r\nc", nullptr, IDOK, L"a\r\n\r\nb\r\n\r\nc", L"a\r\n\r\nb\r\n\r\nc"},
        {"typed LF", L"", L"x\ny", IDOK, L"", L"x\r\ny"},
        {"typed CR LF", L"", L"x\r\ny", IDOK, L"", L"x\r\ny"},
        {"empty", L"", nullptr, IDOK, L"", L""},
        {"cancel keeps the text as set", L"a\nb", L"other", IDCANCEL, L"a\r\nb", L"a\nb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDescriptionDialog dialog;
        dialog.text = c.preset;
        std::wstring shown;
        bool focused = false;
        platform::ScriptedUiDriver driver;
        // The step captures locals by reference, which holds because it runs inside DoModal below,
        // while they are still alive.
        driver.Dialog(L"", {[&](HWND d) {
                          shown = user::Text(d, CDescriptionDialog::kText);
                          focused = GetFocus() == GetDlgItem(d, CDescriptionDialog::kText);
                          if (c.typed) EXPECT_TRUE(user::SetText(d, CDescriptionDialog::kText, c.typed));
                          EXPECT_TRUE(user::Click(d, c.button));
                      }});
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(dialog.DoModal(), c.button);
        EXPECT_TRUE(driver.Problems().empty());
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(focused);
        EXPECT_EQ(dialog.text, c.result);
    }
}

TEST(DescriptionDialog, TheControlsFollowTheDialogsSize) {
    CDescriptionDialog dialog;
    struct Placed {
        RECT ok, cancel, group, edit, client;
    };
    // Measures the controls in the dialog's client coordinates, so that they can be compared with
    // the client rectangle wherever the window stands on the screen.
    auto place = [](HWND d) {
        Placed p{};
        auto rectOf = [d](int id) {
            RECT r{};
            HWND control = GetDlgItem(d, id);
            // GetWindowRect answers in screen coordinates and ScreenToClient converts one point at
            // a time, hence the two corners.
            GetWindowRect(control, &r);
            POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
            ScreenToClient(d, &corners[0]);
            ScreenToClient(d, &corners[1]);
            return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
        };
        p.ok = rectOf(IDOK);
        p.cancel = rectOf(IDCANCEL);
        p.group = rectOf(CDescriptionDialog::kGroup);
        p.edit = rectOf(CDescriptionDialog::kText);
        GetClientRect(d, &p.client);
        return p;
    };
    std::vector<Placed> seen;
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"", {[&](HWND d) {
                      seen.push_back(place(d));
                      user::Resize(d, 600, 400);
                      seen.push_back(place(d));
                      user::Click(d, IDCANCEL);
                  }});
    platform::UiDriverScope scope(&driver);
    dialog.DoModal();
    // Must stop the test here: seen[1] is read below and would be out of range had the step not
    // run to its end.
    ASSERT_EQ(seen.size(), 2u);
    for (const Placed& p : seen) {
        // The same distances must hold at both sizes. With a client area 600 wide, OK and the
        // group end at 595, the group starts at 5 and the edit box runs from 13 to 587.
        EXPECT_EQ(p.ok.right, p.client.right - 5);
        EXPECT_EQ(p.ok.bottom, p.client.bottom - 5);
        EXPECT_EQ(p.cancel.right, p.ok.left - 5);
        EXPECT_EQ(p.cancel.bottom, p.ok.bottom);
        EXPECT_EQ(p.group.left, 5);
        EXPECT_EQ(p.group.top, 5);
        EXPECT_EQ(p.group.right, p.client.right - 5);
        EXPECT_EQ(p.group.bottom, p.ok.top - 5);
        EXPECT_EQ(p.edit.top, p.group.top + 15);
        EXPECT_EQ(p.edit.left, p.group.left + 8);
        EXPECT_EQ(p.edit.right, p.group.right - 8);
        EXPECT_EQ(p.edit.bottom, p.group.bottom - 8);
    }
    // The distances above would also hold if the resize had done nothing; this shows that the edit
    // box really grew.
    EXPECT_GT(seen[1].edit.right - seen[1].edit.left, seen[0].edit.right - seen[0].edit.left);
}

}  // namespace description_test
