// The profile properties dialog, opened with Edit... on the profile
// definitions page and driven through the UI driver: the law of the region
// shown with its picture, parameter sets and rows, the working copy against
// the document's region (another law, Apply, Cancel), and the values refused
// with their messages.

#include "lumbrel/ProfilePropsDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "lumbrel/Lumbrel.h"
#include "lumbrel/MotionLaws.h"
#include "lumbrel/ProfileSettingsPage.h"
#include "lumbrel/WendrixSheet.h"
#include "platform/dc.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ScriptedUiDriver.h"

namespace {

using lumbrel::CProfilePropsDialog;
using lumbrel::CProfileSettingsPage;
using lumbrel::Lumbrel;
namespace user = platform::user;

// Runs a real wizard sheet modally over a document and lets a scripted driver answer it. RunDialog
// queues one list of steps for the sheet and one for the dialog under this caption, and hands back
// the texts of the message boxes that came up. The steps reach the open dialog through DialogOf,
// Visible, Text and PickLaw, so those hold only while it is on screen; what the document kept is
// checked after the run. Each test's steps must close the dialog themselves with OK or Cancel. One
// law number serves the combo box, CreateMotionLaw, PictureOf and GetMotionLawName alike.
constexpr const wchar_t* kCaption = L"Lumbrel - Profile Properties";

// Looks in the permanent handle map only, so the result is the C++ object the program attached to
// the window and not a temporary wrapper. The cast gives null for a window of another class, and
// callers dereference the result at once, so the handle has to be that of the open dialog.
CProfilePropsDialog* DialogOf(HWND window) {
    return dynamic_cast<CProfilePropsDialog*>(CWnd::FromHandlePermanent(window));
}

// IsWindowVisible also asks the parents, so a control counts as visible only while the dialog
// itself is shown.
bool Visible(HWND window, int id) { return IsWindowVisible(user::Control(window, id)) != FALSE; }

// A text longer than 511 characters is cut to fit the buffer, and a failed read leaves the zeroed
// buffer, which comes back as an empty string. For a combo box the result is the entry it shows.
std::wstring Text(HWND window, int id) {
    wchar_t text[512] = {};
    GetWindowTextW(user::Control(window, id), text, 512);
    return text;
}

// Picks a law in the dialog's combo box as the user does.
void PickLaw(HWND window, int law) {
    HWND combo = user::Control(window, CProfilePropsDialog::kLawCombo);
    // CB_SETCURSEL changes the selection without telling the parent. The CBN_SELCHANGE that a
    // user's pick would cause is therefore sent by hand below; without it the dialog would keep
    // its old law and picture.
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(law), 0);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(CProfilePropsDialog::kLawCombo, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

// The wizard over the document on the profile page with row `row` selected
// and Edit... pressed; the dialog's steps, then the wizard is cancelled.
// `boxes` message boxes are answered with OK; their texts are returned.
std::vector<std::wstring> RunDialog(Lumbrel& doc, int row, std::vector<std::function<void(HWND)>> steps,
                                    int boxes = 0) {
    lumbrel::CWendrixSheet sheet(&doc, L"Lumbrel");
    platform::ScriptedUiDriver driver;
    // The click on Edit... in the second step opens the properties dialog, whose own steps are
    // queued below under its caption. The third step belongs to the sheet again and runs once the
    // dialog is gone.
    driver.Dialog(L"", {[](HWND w) { user::Click(w, ID_WIZNEXT); },
                        [row](HWND w) {
                            user::ClickListItem(w, CProfileSettingsPage::kRegionList, row);
                            user::Click(w, CProfileSettingsPage::kEditButton);
                        },
                        [](HWND w) { user::Click(w, IDCANCEL); }});
    std::vector<platform::ScriptedUiDriver::Step> script;
    for (auto& step : steps) script.emplace_back(step);
    driver.Dialog(kCaption, script);
    for (int i = 0; i < boxes; ++i) driver.MessageBox(IDOK);
    {
        // The block keeps the driver in force for the modal run alone. The driver is declared
        // outside it, so it outlives the scope and can still be asked for its events afterwards.
        platform::UiDriverScope scope(&driver);
        sheet.DoModal();
    }
    // These are EXPECTs because the function returns a value: gtest's ASSERT macros need a
    // function returning void. The message texts are returned even when the script did not run
    // through.
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
    std::vector<std::wstring> texts;
    for (const platform::UiEvent& event : driver.Events()) {
        // Only message boxes are collected, in the order of the events, so a caller can compare
        // the whole list at once. Their caption is checked here for all tests.
        if (event.kind != platform::UiEvent::Kind::MessageBox) continue;
        texts.push_back(event.text);
        EXPECT_EQ(event.caption, L"Error");
    }
    return texts;
}

// Row 1 of the default document is the Sine, law 5, from 1 to 3 s and from level 0 to 1.
TEST(ProfilePropsDialog, ASineRegionHasNoParameters) {
    Lumbrel doc;
    RunDialog(doc, 1, {[](HWND w) {
                  EXPECT_EQ(Text(w, CProfilePropsDialog::kLawCombo), L"Sine");
                  EXPECT_TRUE(Visible(w, CProfilePropsDialog::PictureOf(5)));
                  // The other checks ask PictureOf on both sides and would follow a shift in the
                  // numbering; this one pins the control number itself.
                  EXPECT_EQ(CProfilePropsDialog::PictureOf(5), 1025);
                  // Just one picture may show at a time. The loop starts at index 1, so law 0 is
                  // not asked, and the law number is streamed to name the picture that should have
                  // been hidden.
                  for (int law = 1; law < lumbrel::kMotionLawCount; ++law) {
                      if (law != 5) {
                          EXPECT_FALSE(Visible(w, CProfilePropsDialog::PictureOf(law))) << law;
                      }
                  }
                  // The set box and grid on one side and the text on the other exclude each other;
                  // the Partial Cubic test checks the opposite state.
                  EXPECT_FALSE(Visible(w, CProfilePropsDialog::kSetCombo));
                  EXPECT_FALSE(Visible(w, CProfilePropsDialog::kParameterGrid));
                  EXPECT_TRUE(Visible(w, CProfilePropsDialog::kNoParametersText));
                  EXPECT_EQ(Text(w, CProfilePropsDialog::kNoParametersText),
                            L"This profile has no additional parameters to set");
                  // The region information of a Sine of 2 s rising by 1 m.
                  const std::wstring labels = Text(w, CProfilePropsDialog::kInfoLabels);
                  const std::wstring values = Text(w, CProfilePropsDialog::kInfoValues);
                  // Labels and values are two controls whose lines pair up by position. "Start
                  // Level:" and its line break make 13 characters; the two first values, six
                  // characters each with their breaks, make 12. Comparing only these beginnings
                  // leaves the later lines free.
                  EXPECT_EQ(labels.substr(0, 13), L"Start Level:\n");
                  EXPECT_EQ(values.substr(0, 12), L"0 {m}\n1 {m}\n");
                  user::Click(w, IDCANCEL);
              }});
}

TEST(ProfilePropsDialog, PartialCubicShowsItsParametersInPercent) {
    Lumbrel doc;
    // Puts law 7 in the place of the default Sine, so that row 1 opens on a law with parameters.
    // The new region is handed over to the document and not deleted here.
    doc.ReplaceRegion(1, lumbrel::CreateMotionLaw(7), 1);
    const std::vector<std::wstring> messages = RunDialog(
        doc, 1,
        {[](HWND w) {
             EXPECT_EQ(Text(w, CProfilePropsDialog::kLawCombo), L"Partial Cubic");
             EXPECT_TRUE(Visible(w, CProfilePropsDialog::kSetCombo));
             EXPECT_EQ(Text(w, CProfilePropsDialog::kSetCombo), L"CV(%) & CA(%)");
             EXPECT_TRUE(Visible(w, CProfilePropsDialog::kParameterGrid));
             EXPECT_FALSE(Visible(w, CProfilePropsDialog::kNoParametersText));
             lumbrel::ParameterGrid& grid = DialogOf(w)->GetGrid();
             // The grid is addressed as column, then row. Row 0 is CV and row 1 is CA, their names
             // stand in column -1, and row -1 is the header.
             ASSERT_EQ(grid.GetNumberRows(), 2);
             EXPECT_STREQ(grid.QuickGetText(-1, 0), L"CV(%)");
             EXPECT_STREQ(grid.QuickGetText(-1, 1), L"CA(%)");
             // The cells show percent while the law keeps fractions: a shown 20 is 0.20 in the
             // region.
             EXPECT_STREQ(grid.QuickGetText(0, 0), L"20");
             EXPECT_STREQ(grid.QuickGetText(0, 1), L"20");
             EXPECT_STREQ(grid.QuickGetText(0, -1), L"Value");
             // CA 45 % with CV 20 %: the law's two-line message, and OK keeps the dialog.
             grid.QuickSetText(0, 1, L"45");
             // 45 breaks both conditions of the message: it is not below 40, and 20 + 2*45 = 110
             // is not below 100.
             user::Click(w, IDOK);
             EXPECT_TRUE(IsWindow(w));
             // A row that does not begin with a number.
             grid.QuickSetText(0, 0, L"abc");
             // CA still holds the refused 45 here, yet the one message that comes is about row 0.
             // The cells are thus read before the law checks them, and an unreadable cell ends the
             // attempt.
             user::Click(w, IDOK);
             EXPECT_TRUE(IsWindow(w));
         },
         [](HWND w) {
             // A number with letters behind it is that number; OK applies and closes.
             lumbrel::ParameterGrid& grid = DialogOf(w)->GetGrid();
             // Both cells are overwritten, as both were left with refused values. 30 + 2*25 = 80
             // is below 100 and 25 is below 40, so the law accepts them.
             grid.QuickSetText(0, 0, L"30 %");
             grid.QuickSetText(0, 1, L"25");
             user::Click(w, IDOK);
         }},
        2);
    const std::vector<std::wstring> expected = {L"CA should be smaller than 40%\nCV+2*CA < 100%.",
                                                L"Error in row 0 of parameters"};
    EXPECT_EQ(messages, expected);
    // The region is asked of the document after the run, because OK is what brings the edited
    // values there. The cast also shows that the law is still a Partial Cubic, and the ASSERT
    // keeps a null from being read.
    auto* law = dynamic_cast<lumbrel::ProfilePartialCubic*>(doc.GetRegion(1));
    ASSERT_NE(law, nullptr);
    EXPECT_DOUBLE_EQ(law->GetCV(), 0.30);
    EXPECT_DOUBLE_EQ(law->GetCA(), 0.25);
}

TEST(ProfilePropsDialog, TheWorkingCopyAgainstTheDocumentsRegion) {
    struct Case {
        const char* what;
        std::vector<int> laws;  // picked in turn
        bool apply;             // Apply before Cancel
        const wchar_t* left;    // the document's law afterwards
    };
    const Case cases[] = {
        {"another law, then Cancel", {1}, false, L"Sine"},
        {"two laws without Apply", {1, 8}, false, L"Sine"},
        {"another law, Apply, then Cancel", {1}, true, L"Ramp"},
        {"two laws and Apply keep the second", {1, 8}, true, L"Cycloidal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lumbrel doc;
        lumbrel::Wendrix* before = doc.GetRegion(1);
        // The numbers are copied before the dialog runs. After an Apply the document holds another
        // region, so `before` serves only for comparing addresses from here on and must not be
        // read.
        const double t0 = before->GetStartTime(), t1 = before->GetStopTime();
        const double y0 = before->GetStartLevel(), y1 = before->GetStopLevel();
        std::wstring listed;
        RunDialog(doc, 1, {[&](HWND w) {
                      for (int law : c.laws) {
                          PickLaw(w, law);
                          // Asked again after each pick, since a pick puts a region of another law
                          // in the working copy's place and a pointer from the round before would
                          // be stale.
                          lumbrel::Wendrix* working = DialogOf(w)->GetWorkingRegion();
                          ASSERT_NE(working, nullptr);
                          EXPECT_STREQ(working->GetName(), lumbrel::GetMotionLawName(law));
                          // Exact equality is right for these four values: they are carried over
                          // from the old region, not calculated anew.
                          EXPECT_EQ(working->GetStartTime(), t0) << "the common settings come along";
                          EXPECT_EQ(working->GetStopTime(), t1);
                          EXPECT_EQ(working->GetStartLevel(), y0);
                          EXPECT_EQ(working->GetStopLevel(), y1);
                          EXPECT_TRUE(Visible(w, CProfilePropsDialog::PictureOf(law))) << "the picture follows the box";
                      }
                      // The same address after one or two picks shows that the picks touched the
                      // working copy alone.
                      EXPECT_EQ(doc.GetRegion(1), before) << "nothing is applied before Apply";
                      // Cancel follows in both variants, so the cases with Apply also show that
                      // Cancel does not take back what was already applied.
                      if (c.apply) user::Click(w, CProfilePropsDialog::kApplyButton);
                      user::Click(w, IDCANCEL);
                  }});
        EXPECT_STREQ(doc.GetRegion(1)->GetName(), c.left);
        if (!c.apply) {
            EXPECT_EQ(doc.GetRegion(1), before) << "the document's region is never deleted by the dialog";
        }
        EXPECT_EQ(doc.GetRegion(1)->GetStartTime(), t0);
        EXPECT_EQ(doc.GetRegion(1)->GetStopLevel(), y1);
    }
}

TEST(ProfilePropsDialog, AnEditInTheGridIsAppliedAtTheNextApply) {
    Lumbrel doc;
    doc.ReplaceRegion(1, lumbrel::CreateMotionLaw(7), 1);
    std::wstring valuesAfterEdit, valuesAfterApply;
    RunDialog(doc, 1, {[&](HWND w) {
                  CProfilePropsDialog* dialog = DialogOf(w);
                  lumbrel::ParameterGrid& grid = dialog->GetGrid();
                  RECT cell{};
                  // The rectangle is asked for column 0, row 0, the CV value, and the click goes
                  // to its middle.
                  ASSERT_TRUE(grid.GetCellRect(0, 0, &cell));
                  user::ClickWindowPoint(grid.m_hWnd, POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
                  ASSERT_TRUE(grid.IsEditing()) << "a click on a value starts its edit";
                  user::SetText(grid.m_hWnd, lumbrel::ParameterGrid::kEditId, L"40");
                  // Ends the edit with FALSE, which keeps the typed text in the cell, as the check
                  // below shows.
                  grid.FinishEdit(FALSE);
                  // The edit ended: the values as they stood before it were applied.
                  valuesAfterEdit = Text(w, CProfilePropsDialog::kInfoValues);
                  EXPECT_STREQ(grid.QuickGetText(0, 0), L"40") << "the typed text stands in its cell";
                  // The end of one edit can leave another one open. It is ended here with TRUE, so
                  // that Apply is clicked with no edit under way.
                  if (grid.IsEditing()) grid.FinishEdit(TRUE);
                  user::Click(w, CProfilePropsDialog::kApplyButton);
                  valuesAfterApply = Text(w, CProfilePropsDialog::kInfoValues);
                  user::Click(w, IDCANCEL);
              }});
    auto* law = dynamic_cast<lumbrel::ProfilePartialCubic*>(doc.GetRegion(1));
    ASSERT_NE(law, nullptr);
    EXPECT_DOUBLE_EQ(law->GetCV(), 0.40) << "Apply took the typed value";
    // The first text was taken with CV at 20 and the second with CV at 40. Equal texts would mean
    // that the region information did not follow Apply. The new value is valid, as 40 + 2*20 = 80.
    EXPECT_NE(valuesAfterEdit, valuesAfterApply);
}

// Values given to the region but not committed stay out of the document:
// refused ones, and ones the grid applied at the end of an edit, are gone
// after Cancel.
TEST(ProfilePropsDialog, CancelLeavesTheDocumentsParametersAsTheyWere) {
    // The edit runs with the dialog open and has to leave it open, because the loop below clicks
    // Cancel after it. `boxes` is the number of refusals the edit causes.
    struct Case {
        const char* what;
        std::function<void(HWND)> edit;
        int boxes;
    };
    const Case cases[] = {
        {"a refused CA, then Cancel",
         [](HWND w) {
             DialogOf(w)->GetGrid().QuickSetText(0, 1, L"45");
             user::Click(w, IDOK);
             EXPECT_TRUE(IsWindow(w)) << "the refusal keeps the dialog";
         },
         1},
        {"a refused CV from the end of an edit, then Cancel",
         [](HWND w) {
             DialogOf(w)->GetGrid().QuickSetText(0, 0, L"150");
             // Calls the dialog's method directly instead of ending a real edit. A CV of 150 is
             // refused with one box.
             DialogOf(w)->ApplyParameters(0);
         },
         1},
        {"values the end of an edit applied, then Cancel",
         [](HWND w) {
             CProfilePropsDialog* dialog = DialogOf(w);
             lumbrel::ParameterGrid& grid = dialog->GetGrid();
             // 40 and 10 are valid together (40 + 2*10 = 60). They stand in the grid before the
             // edit of CA begins, so they are what the edit's end applies, while the typed 15
             // waits for the next apply.
             grid.QuickSetText(0, 0, L"40");
             grid.QuickSetText(0, 1, L"10");
             RECT cell{};
             ASSERT_TRUE(grid.GetCellRect(0, 1, &cell));
             user::ClickWindowPoint(grid.m_hWnd, POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
             ASSERT_TRUE(grid.IsEditing());
             user::SetText(grid.m_hWnd, lumbrel::ParameterGrid::kEditId, L"15");
             grid.FinishEdit(FALSE);
             if (grid.IsEditing()) grid.FinishEdit(TRUE);
             auto* working = dynamic_cast<lumbrel::ProfilePartialCubic*>(dialog->GetWorkingRegion());
             ASSERT_NE(working, nullptr);
             EXPECT_DOUBLE_EQ(working->GetCV(), 0.40) << "the edit's end applied the grid to the working segment";
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lumbrel doc;
        doc.ReplaceRegion(1, lumbrel::CreateMotionLaw(7), 1);
        lumbrel::Wendrix* before = doc.GetRegion(1);
        RunDialog(doc, 1, {[&](HWND w) {
                      c.edit(w);
                      user::Click(w, IDCANCEL);
                  }},
                  c.boxes);
        // Address and values are both checked: the same region object could still have been
        // written in place.
        EXPECT_EQ(doc.GetRegion(1), before);
        auto* law = dynamic_cast<lumbrel::ProfilePartialCubic*>(doc.GetRegion(1));
        ASSERT_NE(law, nullptr);
        EXPECT_DOUBLE_EQ(law->GetCV(), 0.20);
        EXPECT_DOUBLE_EQ(law->GetCA(), 0.20);
    }
}

// A value that is not a finite number is refused like a text without a
// number: the law's checks would let a NaN pass into the submodel.
TEST(ProfilePropsDialog, ValuesThatAreNoFiniteNumbersAreRefused) {
    struct Case {
        int law;
        int row;
        const wchar_t* typed;
    };
    // These texts pass as numbers for the C library's conversion, in either case of letters. 1e999
    // looks ordinary but lies beyond the largest double, about 1.8e308, and overflows to infinity.
    const Case cases[] = {
        {3, 0, L"nan"}, {7, 1, L"NaN"}, {12, 0, L"inf"}, {14, 0, L"-infinity"}, {14, 1, L"1e999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.law << " " << c.row);
        Lumbrel doc;
        doc.ReplaceRegion(1, lumbrel::CreateMotionLaw(c.law), 1);
        MyArray<double> before, after;
        doc.GetRegion(1)->GetParameterRows(0, nullptr, &before, 1);
        const std::vector<std::wstring> messages = RunDialog(
            doc, 1,
            {[&](HWND w) {
                 DialogOf(w)->GetGrid().QuickSetText(0, c.row, c.typed);
                 user::Click(w, IDOK);
                 EXPECT_TRUE(IsWindow(w)) << "the refusal keeps the dialog";
                 user::Click(w, IDCANCEL);
             }},
            1);
        // The message counts rows from 0. The cases use rows 0 and 1 only, so two texts are
        // enough.
        const std::vector<std::wstring> expected = {c.row == 0 ? L"Error in row 0 of parameters"
                                                               : L"Error in row 1 of parameters"};
        EXPECT_EQ(messages, expected);
        doc.GetRegion(1)->GetParameterRows(0, nullptr, &after, 1);
        ASSERT_EQ(after.GetCount(), before.GetCount());
        // Exact comparison also catches a NaN that got through, because a NaN equals nothing, not
        // even itself.
        for (int i = 0; i < after.GetCount(); ++i) EXPECT_EQ(after[i], before[i]) << i;
    }
}

// Every line of the region information stands beside its label: no value
// of any law, the unbounded jerks ("1e+300") and the falling strokes'
// negative values included, is wider than the column that shows it, where
// it would wrap onto the next label's line.
TEST(ProfilePropsDialog, EveryRegionInfoValueFitsItsColumn) {
    for (const bool falling : {false, true}) {
        Lumbrel doc;
        // Turns the Sine's rise into a fall to -1000, which brings minus signs and more digits
        // into the values.
        if (falling) doc.SetRegionStopLevel(1, -1000);
        // Lines that are too wide are collected instead of failing one by one, so a single run
        // names every law and line concerned.
        std::vector<std::wstring> tooWide;
        RunDialog(doc, 1, {[&](HWND w) {
                      HWND values = user::Control(w, CProfilePropsDialog::kInfoValues);
                      CWnd* control = CWnd::FromHandle(values);
                      CRect room;
                      control->GetClientRect(&room);
                      CDC dc;
                      dc.CreateCompatibleDC(nullptr);
                      // Without the control's own font the widths would be those of the new
                      // context's default font and say nothing about the dialog.
                      CFont* old = dc.SelectObject(control->GetFont());
                      for (int law = 0; law < lumbrel::kMotionLawCount; ++law) {
                          PickLaw(w, law);
                          const std::wstring text = Text(w, CProfilePropsDialog::kInfoValues);
                          size_t start = 0;
                          while (start < text.size()) {
                              // The last line may have no line break; find then returns npos and
                              // the minimum turns it into the text's end. For "ab\ncd" the lines
                              // are 0 to 2 and 3 to 5, and the next start of 6 ends the loop.
                              const size_t end = std::min(text.find(L'\n', start), text.size());
                              const std::wstring line = text.substr(start, end - start);
                              RECT calc{0, 0, 0, 0};
                              // DT_CALCRECT measures without drawing. DT_SINGLELINE keeps the line
                              // from wrapping, so the full width comes back, and DT_NOPREFIX
                              // counts an ampersand as a character.
                              dc.DrawText(line.c_str(), -1, &calc, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
                              if (calc.right - calc.left > room.Width())
                                  tooWide.push_back(std::to_wstring(law) + L" \"" + line + L"\" " +
                                                    std::to_wstring(calc.right - calc.left) + L" px in " +
                                                    std::to_wstring(room.Width()));
                              start = end + 1;
                          }
                      }
                      // The old font goes back before the context is destroyed, as GDI requires;
                      // the selected one belongs to the control.
                      dc.SelectObject(old);
                      user::Click(w, IDCANCEL);
                  }});
        // The streamed text is built only when the check fails. It is turned into UTF-8 because
        // gtest messages are narrow strings.
        EXPECT_TRUE(tooWide.empty()) << (falling ? "falling: " : "rising: ") << platform::WideToUtf8(
                                            [&] {
                                                std::wstring all;
                                                for (const std::wstring& t : tooWide) all += t + L"\n";
                                                return all;
                                            }());
    }
}

}  // namespace
