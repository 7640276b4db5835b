// The "Get Name" dialog through the UI driver: the caller's prompt, name and
// caption over the translated texts, the name typed, and its place above
// other windows.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/GetNameDialog.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ScriptedUiDriver.h"

namespace {

namespace user = platform::user;

// Opens the name dialog once for each row of a table, with the caller's prompt, name and caption
// set before DoModal. The first scripted step notes in Seen what the window shows before anything
// is typed; the second types the name and presses OK, or cancels. The comparisons follow after
// DoModal has returned, both with the notes and with the name left in the dialog object.
struct Seen {
    std::wstring caption, prompt, name;
    bool topmost = false;
};

TEST(GetNameDialog, CallersTextsAndTheTypedName) {
    const struct {
        const wchar_t* prompt;
        const wchar_t* name;
        const wchar_t* caption;
        // Null and empty are different cases: an empty text is typed and confirmed with OK, which
        // the dialog accepts.
        const wchar_t* typed;  // null: cancel
        // An empty caption leaves the title Get Name in place, unlike an empty prompt, which is
        // shown as it is.
        const wchar_t* shownCaption;
        INT_PTR result;
        const wchar_t* resultName;
    } cases[] = {
        {L"Name of the plot", L"Plot 1", L"Rename Plot", L"Speeds", L"Rename Plot", IDOK, L"Speeds"},
        {L"", L"x", L"", L"", L"Get Name", IDOK, L""},
        {L"Variable", L"v", L"", nullptr, L"Get Name", IDCANCEL, L"v"},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so no case can pass on what an earlier one noted.
        Seen seen;
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"", {[&](HWND d) {
                                wchar_t title[64] = {};
                                GetWindowTextW(d, title, 64);
                                seen.caption = title;
                                seen.prompt = user::Text(d, CGetNameDialog::kDescriptionStatic);
                                seen.name = user::Text(d, CGetNameDialog::kNameEdit);
                                seen.topmost = (GetWindowLongPtrW(d, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
                            },
                            [&](HWND d) {
                                if (!c.typed) {
                                    user::Click(d, IDCANCEL);
                                    return;
                                }
                                user::SetText(d, CGetNameDialog::kNameEdit, c.typed);
                                user::Click(d, IDOK);
                            }});
        platform::UiDriverScope scope(&driver);
        CGetNameDialog dialog;
        dialog.prompt = c.prompt;
        dialog.name = c.name;
        dialog.caption = c.caption;
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_TRUE(driver.Problems().empty());
        EXPECT_EQ(seen.caption, c.shownCaption);
        EXPECT_EQ(seen.prompt, c.prompt) << "the caller's prompt, even an empty one, replaces the translated one";
        EXPECT_EQ(seen.name, c.name);
        EXPECT_TRUE(seen.topmost);
        // OK hands back the typed text, even an empty one, while after Cancel the caller's own
        // name, v in the last case, is still there.
        EXPECT_EQ(std::wstring(dialog.name.GetString()), c.resultName);
    }
}

}  // namespace
