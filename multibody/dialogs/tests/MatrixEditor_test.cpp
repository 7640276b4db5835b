// The matrix editor run as a person runs it: the grid it makes for a size,
// the element texts, reading every element before any is stored, and the
// buttons-only dialog of an empty matrix.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "multibody/MatrixEditor.h"
#include "platform/dc.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace user = platform::user;

namespace {

// The ids of the elements step by 4 and k counts them row by row, so element [r,c] of a grid with
// n columns is k = r * n + c. In a grid of four columns [1,2] is k = 6 and has the id
// kFirstElement + 24.
int Id(int k) { return CMatrixEditor::kFirstElement + 4 * k; }

// GetWindowRect answers in screen coordinates. MapWindowPoints from the null window turns them
// into the dialog's client coordinates, and takes the RECT as its two corner points, hence the
// count of 2. The positions expected below therefore don't depend on where the dialog stands on
// the screen.
RECT ClientRectOf(HWND dialog, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

struct EditorRun {
    INT_PTR result = 0;
    std::vector<std::wstring> boxes;  // caption ": " text
};

// The whole script is laid down before DoModal, because that call returns only when the dialog has
// ended. `boxes` is the number of message boxes the run is expected to raise, each answered with
// OK. A test that expects an error passes 1 here and compares the returned texts afterwards.
EditorRun RunEditor(CMatrixEditor& editor, std::vector<platform::ScriptedUiDriver::Step> steps, int boxes = 0) {
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Matrix Editor", std::move(steps));
    for (int i = 0; i < boxes; ++i) driver.MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    EditorRun run;
    run.result = editor.DoModal();
    EXPECT_TRUE(driver.Problems().empty());
    // Caption and text are joined into one string, so that a single comparison in the test covers
    // both.
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::MessageBox) run.boxes.push_back(event.caption + L": " + event.text);
    return run;
}

TEST(MatrixEditor, SixBySixGridShowsThirteenDigitsAndTakesTheEdits) {
    double values[36];
    // Each element starts as its own index, so an element shown in the wrong cell gives a wrong
    // text. The four values set next replace that for the number format: a large whole number, a
    // short fraction, an endless fraction and a tiny negative number.
    for (int k = 0; k < 36; ++k) values[k] = k;
    values[0] = 100000;
    values[1] = 0.1;
    values[2] = 1.0 / 3;
    values[35] = -2.5e-20;
    CMatrixEditor editor;
    editor.SetSize(6, 6);
    editor.SetValues(values);
    std::vector<std::wstring> texts;
    std::vector<RECT> cells;
    bool focusOnFirst = false;
    // The step only gathers what it sees into locals of the test, which outlive the dialog because
    // RunEditor returns after DoModal has ended. Texts and rectangles are taken before the edits
    // below, so they are those the dialog opened with.
    const EditorRun run = RunEditor(editor, {[&](HWND d) {
                                                 for (int k = 0; k < 36; ++k) {
                                                     texts.push_back(user::Text(d, Id(k)));
                                                     cells.push_back(ClientRectOf(d, Id(k)));
                                                 }
                                                 // Read before the edits and the click, so this is
                                                 // the focus the dialog gives by itself when it
                                                 // opens.
                                                 focusOnFirst = GetFocus() == GetDlgItem(d, Id(0));
                                                 // Blanks around a number and an exponent have to
                                                 // read: " 1e3 " arrives in the array as 1000. Index
                                                 // 7 is row 1, column 1 of the six columns, counted
                                                 // from 0.
                                                 user::SetText(d, Id(0), L" 1e3 ");
                                                 user::SetText(d, Id(7), L"-7.25");
                                                 user::Click(d, IDOK);
                                             }});
    EXPECT_EQ(run.result, IDOK);
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_EQ(texts[0], L"100000");
    EXPECT_EQ(texts[1], L"0.1");
    // One third is cut to thirteen digits after the point, while 0.1 and 100000 above keep their
    // short form without trailing zeros.
    EXPECT_EQ(texts[2], L"0.3333333333333");
    EXPECT_EQ(texts[3], L"3");
    EXPECT_EQ(texts[35], L"-2.5e-20");
    EXPECT_TRUE(focusOnFirst);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            const RECT& cell = cells[r * 6 + c];
            // A cell is 120 wide and 25 high with a gap of 5 both ways, which makes the steps 125
            // and 30 from a margin of 10. The cell in row 2, column 3 starts at 10 + 375 = 385 and
            // 10 + 60 = 70.
            EXPECT_EQ(cell.left, 10 + 125 * c);
            EXPECT_EQ(cell.top, 10 + 30 * r);
            EXPECT_EQ(cell.right - cell.left, 120);
            EXPECT_EQ(cell.bottom - cell.top, 25);
        }
    // OK has written into the caller's own array, which SetValues was given; the test calls
    // nothing to fetch the result.
    EXPECT_EQ(values[0], 1000);
    EXPECT_EQ(values[7], -7.25);
    // An element that was not edited. It can be compared exactly, since the shown text "0.1" reads
    // back as the same double.
    EXPECT_EQ(values[1], 0.1);
}

// Letters in row 2, column 3 (counted from 1): the box names [1,2]; nothing
// is stored, so Cancel leaves the caller's array as it was.
TEST(MatrixEditor, AnElementThatDoesNotReadStoresNothing) {
    // Letters alone, a number with a letter behind it, an empty field, two numbers with a blank
    // between them, and a decimal comma. A text has to be a number from its first to its last
    // character, apart from outer blanks, to be taken.
    const std::vector<std::wstring> bad = {L"abc", L"1x", L"", L"1 2", L"1,5"};
    for (const std::wstring& text : bad) {
        // The characters are narrowed one by one, which keeps the text intact because these rows
        // hold ASCII only.
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        double values[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        CMatrixEditor editor;
        editor.SetSize(3, 4);
        editor.SetValues(values);
        bool focusOnBad = false;
        const EditorRun run = RunEditor(editor,
                                        {[&](HWND d) {
                                             // A good edit placed before the bad one. If elements
                                             // were stored while they are read, element 0 would
                                             // already be 100 when the reading stops at element 6;
                                             // the loop at the end expects it to be 0 still.
                                             user::SetText(d, Id(0), L"100");
                                             user::SetText(d, Id(1 * 4 + 2), text);
                                             user::Click(d, IDOK);
                                         },
                                         [&](HWND d) {
                                             // This second step runs after OK was refused and the
                                             // box answered, so the dialog must still be open. The
                                             // focus has moved to the element named in the box,
                                             // ready to be corrected.
                                             focusOnBad = GetFocus() == GetDlgItem(d, Id(1 * 4 + 2));
                                             user::Click(d, IDCANCEL);
                                         }},
                                        1);
        EXPECT_EQ(run.result, IDCANCEL);
        EXPECT_EQ(run.boxes, std::vector<std::wstring>{L"Error: Error in element [1,2]"});
        EXPECT_TRUE(focusOnBad);
        for (int k = 0; k < 12; ++k) EXPECT_EQ(values[k], k) << k;
    }
}

// The window fits the grid; Cancel ends 5 pixels left of the grid's right
// edge, OK 5 pixels left of Cancel, both below the grid; a grid too narrow
// for them widens the window so that OK starts at 10.
TEST(MatrixEditor, WindowAndButtonsFollowTheGrid) {
    struct Case {
        int rows, columns;
    };
    // A grid of several rows and columns, the smallest grid, an empty matrix, and columns without
    // rows. The last one has no elements but still counts four columns for the width: x = 10 + 125
    // * 4 = 510, with y = 10.
    for (const Case c : {Case{2, 3}, Case{1, 1}, Case{0, 0}, Case{0, 4}}) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.columns);
        // For the empty sizes this vector has no elements and data() may be null, so the editor
        // gets an array from which nothing may be read.
        std::vector<double> values(static_cast<size_t>(c.rows * c.columns), 1.0);
        CMatrixEditor editor;
        editor.SetSize(c.rows, c.columns);
        editor.SetValues(values.data());
        RECT ok{}, cancel{}, window{};
        int edits = 0;
        const EditorRun run = RunEditor(editor, {[&](HWND d) {
                                                     ok = ClientRectOf(d, IDOK);
                                                     cancel = ClientRectOf(d, IDCANCEL);
                                                     GetWindowRect(d, &window);
                                                     // Walks the direct children of the dialog and counts
                                                     // those with an id from kFirstElement up. The
                                                     // buttons have lower ids, so with no rows or no
                                                     // columns the count has to be 0.
                                                     for (HWND child = GetWindow(d, GW_CHILD); child;
                                                          child = GetWindow(child, GW_HWNDNEXT))
                                                         if (GetDlgCtrlID(child) >= CMatrixEditor::kFirstElement) ++edits;
                                                     user::Click(d, IDOK);
                                                 }});
        EXPECT_EQ(run.result, IDOK);
        EXPECT_EQ(edits, c.rows * c.columns);
        // The point where the next column and the next row would start. For 2 x 3 this is x = 10 +
        // 375 = 385 and y = 10 + 60 = 70; the last column ends at x - 5 = 380.
        const int x = 10 + 125 * c.columns, y = 10 + 30 * c.rows;
        // The size of the buttons is measured in the running dialog, not written down as a number,
        // so all expectations below hold relative to it.
        const int w = cancel.right - cancel.left, h = cancel.bottom - cancel.top;
        EXPECT_EQ(ok.right - ok.left, w);
        EXPECT_EQ(ok.top, y);
        EXPECT_EQ(cancel.top, y);
        EXPECT_EQ(cancel.left - ok.right, 5);
        // From the right: Cancel ends at x - 5, is w wide, then come the gap of 5 and OK with the
        // same width, so OK starts at x - 5 - w - 5 - w. With buttons 75 wide, one column (x =
        // 135) would give -25; the shift is then 35, which puts OK at 10 and moves Cancel and the
        // window's right edge by the same 35.
        const int okLeft = x - 10 - 2 * w;
        const int shift = okLeft < 10 ? 10 - okLeft : 0;
        EXPECT_EQ(cancel.right, x - 5 + shift);
        EXPECT_EQ(ok.left, okLeft + shift);
        EXPECT_EQ(window.right - window.left, x + 5 + shift);
        EXPECT_EQ(window.bottom - window.top, y + 2 * h + 10);
    }
}

// The picture is drawn inside the step, while the window still exists; the click on Cancel ends
// it. The bitmap belongs to the test and is compared after the run. The values mix short, long,
// tiny, large and zero texts, so the picture covers how each of them sits in its cell.
TEST(MatrixEditor, MatchesItsPicture) {
    double values[6] = {1, 0.1, 1.0 / 3, -2.5e-20, 100000, 0};
    CMatrixEditor editor;
    editor.SetSize(2, 3);
    editor.SetValues(values);
    CBitmap image;
    RunEditor(editor, {[&](HWND d) {
                  EXPECT_TRUE(platform::RenderWindow(d, &image));
                  user::Click(d, IDCANCEL);
              }});
    EXPECT_TRUE(image_compare::MatchesReference(image, testing_support::TestDataFile(__FILE__, "CMatrixEditor.png"), 100));
}

}  // namespace
