// The body chooser run as a person runs it: the rows it offers for a table
// of exclusion lists, the body that OK gives back, Cancel and no model
// giving none, and its picture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PendulumFixture.h"
#include "multibody/ChooseBodyDialog.h"
#include "platform/listctrl.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace user = platform::user;

namespace choose_body_test {

using Dialog = CChooseBodyDialog;

// A row as shown: its text and its image.
struct Row {
    std::wstring text;
    int image;
    bool operator==(const Row& other) const { return text == other.text && image == other.image; }
};

// The image is read with LVM_GETITEMW beside the text, so one comparison covers what a row says
// and which picture it has. Rows are collected in display order, so comparing two vectors also
// checks the sorting; an empty list gives an empty vector.
std::vector<Row> RowsOf(HWND d) {
    std::vector<Row> rows;
    HWND list = user::Control(d, Dialog::kBodyList);
    for (int i = 0; i < user::ListRowCount(d, Dialog::kBodyList); ++i) {
        LVITEMW item{};
        item.mask = LVIF_IMAGE;
        item.iItem = i;
        SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        rows.push_back({user::ListItemText(d, Dialog::kBodyList, i, 0), item.iImage});
    }
    return rows;
}


TEST(ChooseBodyDialog, OffersTheBodiesNotLeftOutSortedAndGivesBackTheChosenOne) {
    dialog_test::Pendulum p;
    struct Case {
        const char* what;
        std::vector<Body3D*> excluded;
        std::vector<Row> rows;
        int click;  // the row clicked before OK, -1 none
        Body3D* chosen;
    };
    // Built with the model's address, yet it is expected in no row: the case that excludes it
    // still lists Base, Lower and Upper. Excluding a body that is not on offer must therefore
    // leave the list as it is.
    Body3D stranger(&p.model);
    // A click counts rows of the shortened, sorted list. With Upper left out, row 1 is Lower; with
    // nothing removed, row 2 is Upper. The first case uses the image constants and the later ones
    // write 18 and 4, so changing a constant makes the later cases fail.
    const Case cases[] = {
        {"one of three left out", {p.upper}, {{L"Base", Dialog::kReferenceBodyImage}, {L"Lower", Dialog::kBodyImage}},
         1, p.lower},
        {"a body named twice", {p.upper, p.upper}, {{L"Base", 18}, {L"Lower", 4}}, 0, p.base},
        {"a body of no model", {&stranger}, {{L"Base", 18}, {L"Lower", 4}, {L"Upper", 4}}, 2, p.upper},
        {"nothing left out, nothing selected", {}, {{L"Base", 18}, {L"Lower", 4}, {L"Upper", 4}}, -1, nullptr},
        {"all left out", {p.base, p.lower, p.upper}, {}, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dialog dialog(&p.model);
        MyArray<Body3D*> excluded;
        for (Body3D* body : c.excluded)
            excluded.Add(body);
        // The exclusions go in before DoModal, because the script reads the rows as soon as the
        // dialog is up.
        dialog.AddExcludedBodies(excluded);
        // Declared outside the script because the window is gone when DoModal returns; the step
        // copies the rows out while the list still exists.
        std::vector<Row> rows;
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"Choose Body", {[&](HWND d) {
                                           rows = RowsOf(d);
                                           if (c.click >= 0) {
                                               EXPECT_TRUE(user::ClickListItem(d, Dialog::kBodyList, c.click));
                                           }
                                           EXPECT_TRUE(user::Click(d, IDOK));
                                       }});
        // Declared after the driver, so it is destroyed first and never refers to a driver that
        // has already gone.
        platform::UiDriverScope scope(&driver);
        // OK closes with IDOK even when no row was clicked, as the two cases with click -1 show. A
        // caller has to test the chosen body for null and cannot rely on the result alone.
        EXPECT_EQ(IDOK, dialog.DoModal());
        EXPECT_TRUE(driver.Problems().empty());
        EXPECT_EQ(c.rows, rows);
        EXPECT_EQ(c.chosen, dialog.GetChosenBody());
    }
}

TEST(ChooseBodyDialog, CancelAndNoModelGiveNoBody) {
    dialog_test::Pendulum p;
    {
        Dialog dialog(&p.model);
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"Choose Body", {[](HWND d) {
                                           // A row is selected before Cancel, so the null result
                                           // shows that Cancel discards a selection, not merely
                                           // that nothing was picked.
                                           EXPECT_TRUE(user::ClickListItem(d, Dialog::kBodyList, 0));
                                           EXPECT_TRUE(user::Click(d, IDCANCEL));
                                       }});
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(IDCANCEL, dialog.DoModal());
        EXPECT_EQ(nullptr, dialog.GetChosenBody());
    }
    {
        Dialog dialog(nullptr);
        // Starts at -1 so that a count of 0 read from the list differs from a script that did not
        // run.
        int rows = -1;
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"Choose Body", {[&](HWND d) {
                                           rows = user::ListRowCount(d, Dialog::kBodyList);
                                           EXPECT_TRUE(user::Click(d, IDOK));
                                       }});
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(IDOK, dialog.DoModal());
        EXPECT_EQ(0, rows);
        EXPECT_EQ(nullptr, dialog.GetChosenBody());
    }
}

TEST(ChooseBodyDialog, KeepsItsMarginsWhenResizedAndMatchesItsPicture) {
    dialog_test::Pendulum p;
    Dialog dialog(&p.model);
    CBitmap image;
    RECT list{}, ok{}, cancel{}, client{};
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Choose Body", {[&](HWND d) {
                                       // The picture is taken before the resize, so the reference
                                       // image is compared with the dialog at its opening size.
                                       EXPECT_TRUE(platform::RenderWindow(d, &image));
                                       RECT window;
                                       GetWindowRect(d, &window);
                                       // The two sides grow by different amounts, 60 and 40, so a
                                       // layout that mixed up width and height would miss the
                                       // margins checked below.
                                       EXPECT_TRUE(user::Resize(d, window.right - window.left + 60,
                                                                window.bottom - window.top + 40));
                                       GetClientRect(d, &client);
                                       // GetWindowRect gives screen coordinates. MapWindowPoints
                                       // with a null source window treats the rectangle as two
                                       // points and turns both corners into client coordinates of
                                       // the dialog, which the margin checks need.
                                       auto rectOf = [&](int id, RECT& r) {
                                           GetWindowRect(GetDlgItem(d, id), &r);
                                           MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&r), 2);
                                       };
                                       rectOf(Dialog::kBodyList, list);
                                       rectOf(IDOK, ok);
                                       rectOf(IDCANCEL, cancel);
                                       EXPECT_TRUE(user::Click(d, IDCANCEL));
                                   }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    // The margins are 10 pixels at the edges and 5 between controls. In a client area of 400 by
    // 300, OK would end at 390 and 290, Cancel would end 5 pixels left of OK, and the list would
    // run from 10, 10 to 390 across and to 5 pixels above OK.
    EXPECT_EQ(client.right - 10, ok.right);
    EXPECT_EQ(client.bottom - 10, ok.bottom);
    EXPECT_EQ(client.bottom - 10, cancel.bottom);
    EXPECT_EQ(ok.left - 5, cancel.right);
    EXPECT_EQ(10, list.left);
    EXPECT_EQ(10, list.top);
    EXPECT_EQ(client.right - 10, list.right);
    EXPECT_EQ(ok.top - 5, list.bottom);
    EXPECT_TRUE(image_compare::MatchesReference(image, testing_support::TestDataFile(__FILE__, "CChooseBodyDialog.png"),
                                                100));
}

}  // namespace choose_body_test
