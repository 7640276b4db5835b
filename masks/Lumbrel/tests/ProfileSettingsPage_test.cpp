// The profile definitions page in the wizard, driven through the UI driver:
// the region list written from the document, the buttons and in-place edits
// routed to the document's region operations (a twin document takes the
// same operations, and the list must show it), the law picked in a row's
// combo box, the repetition, the preview's data and a click in the preview
// selecting its region while a drag does not, and where Next and Back go.

#include "lumbrel/ProfileSettingsPage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "lumbrel/Lumbrel.h"
#include "lumbrel/MotionLaws.h"
#include "lumbrel/TablePropPage.h"
#include "lumbrel/WendrixSheet.h"
#include "platform/format.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/Run.h"
#include "plot/VariableData.h"
#include "testing/ProcessLocale.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

using lumbrel::CProfileSettingsPage;
using lumbrel::Lumbrel;
namespace user = platform::user;

// Drives the page inside a modal wizard run: RunOnProfilePage clicks Next, gives each step the
// sheet's window and the page that PageOf finds as the parent of the region list, and cancels at
// the end. The page works on the caller's document directly, so changes outlast that Cancel and
// can be read after the run. Rows reads what the list control shows, while RowsOf writes the same
// lines from a document, and comparing the two ties display to data. Rows and regions count from
// 0, though the list's first column counts from 1. The preview is read through the plot's
// variables.
CProfileSettingsPage* PageOf(HWND sheet) {
    HWND list = user::Control(sheet, CProfileSettingsPage::kRegionList);
    return dynamic_cast<CProfileSettingsPage*>(CWnd::FromHandlePermanent(GetParent(list)));
}

// The list's rows, cells joined by "|".
std::vector<std::wstring> Rows(CProfileSettingsPage* page) {
    CMyEditListCtrl& list = page->GetRegionList();
    std::vector<std::wstring> rows;
    for (int r = 0; r < list.GetItemCount(); ++r) {
        std::wstring row;
        // The six columns are number, law, start time, stop time, start level and stop level, so
        // the default first row reads "1|Flat|0|1|0|0". The separator goes in front of every cell
        // but the first.
        for (int c = 0; c < 6; ++c) row += (c ? L"|" : L"") + std::wstring(list.GetItemText(r, c).GetString());
        rows.push_back(row);
    }
    return rows;
}

// The rows the list shows for a document.
std::vector<std::wstring> RowsOf(const Lumbrel& doc) {
    std::vector<std::wstring> rows;
    for (int k = 0; k < doc.GetRegionCount(); ++k) {
        lumbrel::Wendrix* r = doc.GetRegion(k);
        // A region behind another one starts where that one ends, and the list says so behind both
        // start values: region 1 of the default document gives "2|Sine|1 (=previous)|3|0
        // (=previous)|1". The first region has nothing before it and gets no such mark.
        const wchar_t* previous = k > 0 ? L" (=previous)" : L"";
        rows.push_back(platform::FormatW(L"%d|%ls|%.15lg%ls|%.15lg|%.15lg%ls|%.15lg", k + 1, r->GetName(),
                                         r->GetStartTime(), previous, r->GetStopTime(), r->GetStartLevel(), previous,
                                         r->GetStopLevel()));
    }
    return rows;
}

// Gives -1 when no row is selected, which Select and the steps use as "none" too.
int Selected(CProfileSettingsPage* page) { return page->GetRegionList().GetNextItem(-1, LVNI_SELECTED); }

void Select(CProfileSettingsPage* page, int row) {
    CMyEditListCtrl& list = page->GetRegionList();
    // The old row is cleared first, so that one row at most is selected at any moment. A row of -1
    // only clears, which is how the Add without a selection is prepared.
    const int old = Selected(page);
    if (old >= 0) list.SetItemState(old, 0, LVIS_SELECTED);
    if (row >= 0) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

// A person's pick of a law in a row's drop-down: a click on the law's cell
// shows the list of laws, a click on one picks it.
void PickLaw(CProfileSettingsPage* page, int row, int law) {
    CMyEditListCtrl& list = page->GetRegionList();
    CRect cell;
    // Column 1 holds the law. An ASSERT that fails here leaves this helper only; the calling step
    // goes on.
    ASSERT_TRUE(list.GetCellRect(row, 1, cell));
    POINT at{cell.left + 10, (cell.top + cell.bottom) / 2};
    ::ClientToScreen(list.GetSafeHwnd(), &at);
    // The cell's rectangle is in client coordinates, while the click counts from the window's
    // upper left corner, borders included. Going through the screen accounts for the border:
    // client point (60, 30) at screen (362, 232), in a window at (300, 200), becomes (62, 32).
    RECT window;
    ::GetWindowRect(list.GetSafeHwnd(), &window);
    ASSERT_TRUE(user::ClickWindowPoint(list.GetSafeHwnd(), POINT{at.x - window.left, at.y - window.top}));
    ASSERT_TRUE(list.GetComboListBox()) << "the drop-down shows";
    // The entries stand in the order of the law numbers, so the law's number is the entry to pick.
    ASSERT_TRUE(user::SelectListBoxItem(list.GetSafeHwnd(), CXListCtrl::kComboListId, law));
}

bool Enabled(HWND sheet, int id) { return IsWindowEnabled(user::Control(sheet, id)) != FALSE; }

// Runs the wizard over the document: Next to the profile page, the steps
// there (each with the sheet's window and the page), then Cancel.
void RunOnProfilePage(Lumbrel& doc, const std::vector<std::function<void(HWND, CProfileSettingsPage*)>>& steps,
                      int boxes = 0) {
    lumbrel::CWendrixSheet sheet(&doc, L"Lumbrel");
    std::vector<platform::ScriptedUiDriver::Step> script = {[](HWND w) { user::Click(w, ID_WIZNEXT); }};
    // The page is looked up when the step runs and not while the script is built, as its window
    // exists only inside DoModal. The step is copied into the lambda, which runs after this loop
    // is over.
    for (const auto& step : steps) script.emplace_back([step](HWND w) { step(w, PageOf(w)); });
    // The closing Cancel is always added, so a step passed in must leave the wizard open. A test
    // that ends with Finish has to build its own sheet.
    script.emplace_back([](HWND w) { user::Click(w, IDCANCEL); });
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"", script);
    for (int i = 0; i < boxes; ++i) driver.MessageBox(IDOK);
    {
        // The driver answers only within this block. It is declared before it and can still be
        // asked for its result afterwards.
        platform::UiDriverScope scope(&driver);
        sheet.DoModal();
    }
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
}

// The greatest time is the last one because the preview's times never go back. Without the
// variable or a maximum the result is -1, which matches no time the tests expect.
double LastTime(CProfileSettingsPage* page) {
    VariableData* time = page->GetPlotCtrl().GetPlotManager()->FindVariableData(L"time");
    double last = 0;
    if (!time || !time->GetMaximum(last, 0)) return -1;
    return last;
}

TEST(ProfileSettingsPage, TheDefaultProfileInTheList) {
    Lumbrel doc;
    std::vector<std::wstring> rows;
    std::wstring title;
    bool buttons = false;
    // Starts at -2 because -1 is a possible answer, meaning no selection; a step that never ran
    // can thus be told from an empty selection.
    int selected = -2;
    RunOnProfilePage(doc, {[&](HWND w, CProfileSettingsPage* page) {
                         rows = Rows(page);
                         selected = Selected(page);
                         // All four are enabled with the first row selected, Up included, although
                         // Up has nothing to do there.
                         buttons = Enabled(w, CProfileSettingsPage::kEditButton) &&
                                   Enabled(w, CProfileSettingsPage::kDeleteButton) &&
                                   Enabled(w, CProfileSettingsPage::kUpButton) &&
                                   Enabled(w, CProfileSettingsPage::kDownButton);
                         wchar_t text[80] = {};
                         GetWindowTextW(w, text, 80);
                         title = text;
                     }});
    // The regions join without gaps: the stop times 1, 3, 4, 6 and 7 are the next starts. The
    // period of 7 s and the Sine at index 1 are what other tests count on.
    const std::vector<std::wstring> expected = {
        L"1|Flat|0|1|0|0",
        L"2|Sine|1 (=previous)|3|0 (=previous)|1",
        L"3|Flat|3 (=previous)|4|1 (=previous)|1",
        L"4|Sine|4 (=previous)|6|1 (=previous)|0",
        L"5|Flat|6 (=previous)|7|0 (=previous)|0",
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(selected, 0) << "the first row selected";
    EXPECT_TRUE(buttons);
}

// Each step acts on the page and then, as a plain document operation, on a twin that started out
// equal; list, document and twin must agree after each one. The steps build on each other, so row
// numbers and selections refer to the state the earlier ones left. A step inserted or removed
// changes what the later ones mean.
TEST(ProfileSettingsPage, EditingStepsGiveTheDocumentsRegions) {
    using PageStep = std::function<void(HWND, CProfileSettingsPage*)>;
    using TwinStep = std::function<void(Lumbrel&)>;
    // Ends a cell's edit by calling the list's callback directly, without an edit box. The
    // callback returns 1 for an accepted text and 0 for a refused one. The inner lambda copies its
    // arguments, since it runs long after this call has returned.
    auto edit = [](int row, int column, const wchar_t* text, int accepted) {
        return [=](HWND, CProfileSettingsPage* page) {
            MyString typed, replacement;
            typed.AssignWide(text);
            EXPECT_EQ(page->GetListCallback().EndEditCell(row, column, typed, &replacement), accepted);
        };
    };
    auto click = [](int id) { return [=](HWND w, CProfileSettingsPage*) { user::Click(w, id); }; };
    auto pick = [](int row, int law) {
        return [=](HWND, CProfileSettingsPage* page) { PickLaw(page, row, law); };
    };
    // For steps that must change nothing: the twin stays as it is, so any change the page makes
    // shows up as a difference.
    auto none = [](Lumbrel&) {};
    struct Step {
        const char* what;
        PageStep act;
        TwinStep twin;
        int selected;  // the row selected afterwards
    };
    const std::vector<Step> steps = {
        {"row 0's stop time", edit(0, 3, L"2", 1), [](Lumbrel& d) { d.SetRegionStopTime(0, 2); }, 0},
        {"row 0's start time", edit(0, 2, L"0.5", 1), [](Lumbrel& d) { d.SetRegionStartTime(0, 0.5); }, 0},
        {"row 0's start level", edit(0, 4, L"2", 1), [](Lumbrel& d) { d.SetRegionStartLevel(0, 2); }, 0},
        {"row 0's end level, a number with letters behind it", edit(0, 5, L"0.25m", 1),
         [](Lumbrel& d) { d.SetRegionStopLevel(0, 0.25); }, 0},
        {"a later row's stop time", edit(2, 3, L"6", 1), [](Lumbrel& d) { d.SetRegionStopTime(2, 6); }, 0},
        {"a later row's end level", edit(3, 5, L"-3", 1), [](Lumbrel& d) { d.SetRegionStopLevel(3, -3); }, 0},
        {"a text without a number is refused", edit(1, 3, L"abc", 0), none, 0},
        // Not-a-number and infinite values would carry into every later
        // region's times or levels and could not be typed away again.
        {"a stop time of nan is refused", edit(1, 3, L"nan", 0), none, 0},
        {"an infinite stop time is refused", edit(2, 3, L"inf", 0), none, 0},
        {"an infinite start time is refused", edit(0, 2, L"-infinity", 0), none, 0},
        {"an end level of nan is refused", edit(3, 5, L"NAN", 0), none, 0},
        {"an infinite start level is refused", edit(0, 4, L"1e999", 0), none, 0},
        {"a later row's start is not edited", edit(1, 2, L"9", 1), none, 0},
        {"Up on the first row changes nothing", click(CProfileSettingsPage::kUpButton), none, 0},
        {"Down on the first row", click(CProfileSettingsPage::kDownButton), [](Lumbrel& d) { d.MoveRegionDown(0); },
         1},
        {"Add with a row selected inserts behind it", click(CProfileSettingsPage::kAddButton),
         [](Lumbrel& d) { d.InsertRegion(1); }, 2},
        {"Up on a later row", click(CProfileSettingsPage::kUpButton), [](Lumbrel& d) { d.MoveRegionUp(2); }, 1},
        {"Down on the last row changes nothing", [](HWND w, CProfileSettingsPage* page) {
             // The Add before has made six regions out of five, so index 5 is the last row.
             Select(page, 5);
             user::Click(w, CProfileSettingsPage::kDownButton);
         }, none, 5},
        {"Add without a selection appends", [](HWND w, CProfileSettingsPage* page) {
             // With nothing selected the new region goes to the end, index 6 of now seven, and
             // becomes the selected row.
             Select(page, -1);
             user::Click(w, CProfileSettingsPage::kAddButton);
         }, [](Lumbrel& d) { d.InsertRegion(-1); }, 6},
        {"Delete a row selects the one before it", [](HWND w, CProfileSettingsPage* page) {
             // Six regions are left after this, and the selection moves from row 3 to row 2.
             Select(page, 3);
             user::Click(w, CProfileSettingsPage::kDeleteButton);
         }, [](Lumbrel& d) { d.DeleteRegion(3); }, 2},
        {"a combo pick of another law keeps times and levels", [](HWND, CProfileSettingsPage* page) {
             // The last argument of the twin's ReplaceRegion, 1, is what keeps times and levels
             // there. The next step picks the same law again and must leave the twin's rows valid
             // as they are.
             Select(page, 1);
             PickLaw(page, 1, 5);
         }, [](Lumbrel& d) { d.ReplaceRegion(1, lumbrel::CreateMotionLaw(5), 1); }, 1},
        {"a combo pick of the law the region has", pick(1, 5), none, 1},
        {"Delete the first row selects the new first", [](HWND w, CProfileSettingsPage* page) {
             // There is no row before the first, so the selection stays at 0, which is now the
             // former second region.
             Select(page, 0);
             user::Click(w, CProfileSettingsPage::kDeleteButton);
         }, [](Lumbrel& d) { d.DeleteRegion(0); }, 0},
    };
    Lumbrel doc;
    Lumbrel twin;
    std::vector<PageStep> script;
    for (const Step& step : steps) {
        // The step is copied, as the lambda runs after the loop. The two documents are captured by
        // reference, so that the changes add up from step to step.
        script.emplace_back([&, step](HWND w, CProfileSettingsPage* page) {
            SCOPED_TRACE(step.what);
            step.act(w, page);
            step.twin(twin);
            // The list and the document are compared with the twin separately: a failure then
            // tells whether the display lagged behind or the operation itself went wrong.
            EXPECT_EQ(Rows(page), RowsOf(twin));
            EXPECT_EQ(RowsOf(doc), RowsOf(twin));
            EXPECT_EQ(Selected(page), step.selected);
            // The list control's selection and the page's own record of the region are two values,
            // and the buttons and the preview depend on their agreeing.
            EXPECT_EQ(page->GetSelectedRegion(), step.selected);
        });
    }
    // Deleting every region leaves the region buttons disabled.
    script.emplace_back([&](HWND w, CProfileSettingsPage*) {
        while (doc.GetRegionCount() > 0) user::Click(w, CProfileSettingsPage::kDeleteButton);
        // Edit, Delete, Up and Down need a region to act on. Add stays enabled, since it is the
        // way out of an empty list.
        EXPECT_FALSE(Enabled(w, CProfileSettingsPage::kEditButton));
        EXPECT_FALSE(Enabled(w, CProfileSettingsPage::kDeleteButton));
        EXPECT_FALSE(Enabled(w, CProfileSettingsPage::kUpButton));
        EXPECT_FALSE(Enabled(w, CProfileSettingsPage::kDownButton));
        EXPECT_TRUE(Enabled(w, CProfileSettingsPage::kAddButton));
    });
    RunOnProfilePage(doc, script);
}

// Under a decimal-comma locale a typed time or level reads with its point, as
// the cells show them.
TEST(ProfileSettingsPage, EditedCellsReadWithAPointUnderADecimalCommaLocale) {
    // Stands before the documents, so that the locale is in force for everything the test does.
    testing_support::ProcessLocale comma("de_DE.UTF-8");
    // A machine without this locale cannot run the check, so the test is skipped there and does
    // not fail.
    if (!comma.active()) GTEST_SKIP() << comma.missing();
    Lumbrel doc;
    Lumbrel twin;
    RunOnProfilePage(doc, {[&](HWND, CProfileSettingsPage* page) {
                         MyString typed, replacement;
                         // Read with the locale's own rules, "0.5" would end at the point and give
                         // 0. The callback would still accept that and return 1, so the return
                         // value alone proves nothing; the twin, set from plain numbers, is what
                         // shows the loss.
                         typed.AssignWide(L"0.5");
                         EXPECT_EQ(page->GetListCallback().EndEditCell(0, 2, typed, &replacement), 1);
                         typed.AssignWide(L"0.25");
                         EXPECT_EQ(page->GetListCallback().EndEditCell(0, 5, typed, &replacement), 1);
                         twin.SetRegionStartTime(0, 0.5);
                         twin.SetRegionStopLevel(0, 0.25);
                         EXPECT_EQ(Rows(page), RowsOf(twin));
                         EXPECT_EQ(RowsOf(doc), RowsOf(twin));
                     }});
}

TEST(ProfileSettingsPage, CellsEditedInPlace) {
    Lumbrel doc;
    RunOnProfilePage(doc, {[](HWND, CProfileSettingsPage* page) {
                         // The first region's start time and start level are its own and can be
                         // typed. For row 2 both follow from the region before, so only stop time
                         // and stop level remain. The number is never typed, and the law in column
                         // 1 is picked from a combo box.
                         struct Cell {
                             int row, column, editable;
                         } cells[] = {{0, 0, 0}, {0, 1, 0}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}, {0, 5, 1},
                                      {2, 0, 0}, {2, 1, 0}, {2, 2, 0}, {2, 3, 1}, {2, 4, 0}, {2, 5, 1}};
                         // One string goes through all twelve calls and is checked once behind the
                         // loop, so a single call that wrote a text into it is enough to fail.
                         MyString start;
                         for (const Cell& c : cells) {
                             EXPECT_EQ(page->GetListCallback().CanEditCell(c.row, c.column, &start), c.editable)
                                 << c.row << "," << c.column;
                         }
                         EXPECT_TRUE(start.IsEmpty()) << "the edit box starts with the cell's text";
                         // Every row's law is a combo box over the fifteen laws.
                         const CMyEditListCtrl::ComboCell* combo = page->GetRegionList().GetComboCell(1, 1);
                         ASSERT_NE(combo, nullptr);
                         EXPECT_EQ(combo->entries.GetSize(), lumbrel::kMotionLawCount);
                         // This 5 is the law number of the Sine in row 1; the 5 in the line below
                         // belongs to another field and does not follow from it.
                         EXPECT_EQ(combo->selected, 5);
                         EXPECT_EQ(combo->shownEntries, 5);
                     }});
}

TEST(ProfileSettingsPage, RepetitionAndThePreviewsData) {
    Lumbrel doc;
    struct Case {
        int radio;
        const wchar_t* count;
        int repetition;
        // The last time may lie between lastTime and lastTime + slack. A slack of 0 asks for the
        // exact time.
        double lastTime, slack;
    };
    // With the period of 7 s, three runs end at 21 s and four at 28 s. The count of 10 is not
    // drawn in full and stops after three and a half periods, at 24.5 s, though the document keeps
    // the 10.
    const Case cases[] = {
        {CProfileSettingsPage::kOnceRadio, L"1", lumbrel::kRepeatOnce, 7, 0},
        {CProfileSettingsPage::kNumberRadio, L"3", lumbrel::kRepeatNumber, 21, 0},
        {CProfileSettingsPage::kNumberRadio, L"4", lumbrel::kRepeatNumber, 28, 0},
        // Three and a half times, up to the first sample past 24.5 s (the
        // Flat region's end at 25 s).
        {CProfileSettingsPage::kNumberRadio, L"10", lumbrel::kRepeatNumber, 24.5, 0.5},
    };
    std::vector<std::function<void(HWND, CProfileSettingsPage*)>> script;
    script.emplace_back([](HWND w, CProfileSettingsPage* page) {
        // Before any click the document repeats once, so the count cannot be typed and the preview
        // shows one period.
        EXPECT_FALSE(Enabled(w, CProfileSettingsPage::kCountEdit));
        EXPECT_DOUBLE_EQ(LastTime(page), 7);
        GraphPlot* plot = page->GetPlotCtrl().GetGraphPlot();
        ASSERT_NE(plot, nullptr);
        EXPECT_EQ(plot->GetCurves().GetCount(), 3) << "position, velocity and acceleration";
    });
    for (const Case& c : cases) {
        script.emplace_back([c](HWND w, CProfileSettingsPage* page) {
            SCOPED_TRACE(c.count);
            // This click turns the count's edit on or off, but the preview still uses the old
            // count. The new text takes effect only with the second click below, so the order
            // click, type, click is needed.
            user::Click(w, c.radio);
            EXPECT_EQ(Enabled(w, CProfileSettingsPage::kCountEdit), c.repetition == lumbrel::kRepeatNumber);
            user::SetText(w, CProfileSettingsPage::kCountEdit, c.count);
            user::Click(w, c.radio);  // the count is taken on a repetition click
            EXPECT_EQ(page->GetDocument()->GetRepetition(), c.repetition);
            const double last = LastTime(page);
            EXPECT_GE(last, c.lastTime);
            EXPECT_LE(last, c.lastTime + c.slack);
        });
    }
    script.emplace_back([](HWND w, CProfileSettingsPage*) {
        user::SetText(w, CProfileSettingsPage::kCountEdit, L"0");
        user::Click(w, ID_WIZNEXT);  // a count of 0 is ignored
    });
    RunOnProfilePage(doc, script);
    // The 10 comes from the last case. Neither the ignored 0 nor the Cancel at the end of the run
    // replaced it.
    EXPECT_EQ(doc.GetRepeatCount(), 10);
}

// The preview's values of a variable (its one run).
std::vector<double> PreviewValues(CProfileSettingsPage* page, const wchar_t* name) {
    VariableData* data = page->GetPlotCtrl().GetPlotManager()->FindVariableData(name);
    std::vector<double> values;
    // A missing variable gives an empty vector. The caller's check on the number of samples fails
    // on it, so the loop over the samples cannot pass by having nothing to do.
    if (!data || data->GetRunCount() == 0) return values;
    const Run& run = *data->GetRun(0);
    for (int i = 0; i < run.GetCount(); ++i)
        values.push_back(run[i]);
    return values;
}

// The level of one run of the profile at a time inside it, between its
// samples.
double LevelAt(const MyArray<double>& t, const MyArray<double>& p, double time) {
    // The first sample at or after `time` ends the search, and the level is taken on the straight
    // line from the sample before. Between (1, 0) and (2, 10), time 1.25 gives 0 + 10 * 0.25 / 1 =
    // 2.5. Equal times would divide by zero, so they take the later sample's level; that can only
    // happen at the first pair, because a later one would have ended the search a round earlier.
    for (int i = 1; i < t.GetCount(); ++i) {
        if (time <= t[i])
            return t[i] == t[i - 1] ? p[i]
                                    : p[i - 1] + (p[i] - p[i - 1]) * (time - t[i - 1]) / (t[i] - t[i - 1]);
    }
    // A time past the last sample, by a rounding error for instance, gets the last level. The
    // samples must not be empty.
    return p[t.GetCount() - 1];
}

// Repeated runs follow each other: run k is the profile moved by k periods
// and raised by k total strokes, wherever the first region starts (the
// region list lets the first region start at any time).
TEST(ProfileSettingsPage, RepeatedRunsInThePreviewFollowEachOther) {
    struct Case {
        const char* what;
        std::function<void(Lumbrel&)> edit;
    };
    // The cases vary what the repetition depends on: the start time, above and below zero, a
    // stroke that is not zero, and a profile whose last region is not a Flat. In the last one,
    // deleting region 4 leaves a period of 6 s.
    const Case cases[] = {
        {"the default profile", [](Lumbrel&) {}},
        {"a profile from 2 s rising by 0.5",
         [](Lumbrel& d) {
             d.SetRegionStartTime(0, 2);
             d.SetRegionStopLevel(4, 0.5);
         }},
        {"a profile from -0.5 s", [](Lumbrel& d) { d.SetRegionStartTime(0, -0.5); }},
        {"a profile ending in a Sine", [](Lumbrel& d) { d.DeleteRegion(4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lumbrel doc;
        c.edit(doc);
        // One run sampled straight from the document is the yardstick for all three runs in the
        // preview. The two outputs that are not needed are passed as null.
        MyArray<double> t, p;
        doc.SampleProfile(&t, &p, nullptr, nullptr);
        // Read after the edit, since the cases change the start, the period and the stroke.
        const double t0 = doc.GetRegion(0)->GetStartTime(), period = doc.GetTotalPeriod();
        const double stroke = doc.GetTotalStroke();
        RunOnProfilePage(doc, {[&](HWND w, CProfileSettingsPage* page) {
                             user::Click(w, CProfileSettingsPage::kNumberRadio);
                             user::SetText(w, CProfileSettingsPage::kCountEdit, L"3");
                             user::Click(w, CProfileSettingsPage::kNumberRadio);
                             const std::vector<double> time = PreviewValues(page, L"time");
                             const std::vector<double> level = PreviewValues(page, L"position");
                             ASSERT_EQ(time.size(), level.size());
                             // Three runs of n samples make 3n, or 3n - 2 if the two joints share
                             // a sample, and both are more than 3n - 3. A preview that dropped a
                             // run would fall well short.
                             ASSERT_GT(time.size(), 3u * static_cast<size_t>(t.GetCount()) - 3);
                             EXPECT_NEAR(time.back(), t0 + 3 * period, 0.01 * period);
                             for (size_t j = 1; j < time.size(); ++j) {
                                 ASSERT_GE(time[j], time[j - 1]) << "sample " << j;
                                 // The number of the run that the sample lies in. With t0 = 0 and
                                 // a period of 7, a time of 9.5 gives k = 1 and the time 2.5
                                 // within the run. The floor is taken after subtracting t0, so a
                                 // profile starting at 2 s or -0.5 s counts its runs from its own
                                 // start.
                                 const int k = static_cast<int>(std::floor((time[j] - t0) / period));
                                 // Rounding at a joint may put a sample into either run. Both give
                                 // the same level, because the end of run k and the start of run k
                                 // + 1 differ by just the stroke that is added. At the very end k
                                 // becomes 3 and the start level plus three strokes is expected.
                                 ASSERT_NEAR(level[j], LevelAt(t, p, time[j] - k * period) + k * stroke, 1e-9)
                                     << "sample " << j << " at " << time[j] << " s";
                             }
                         }});
    }
}

TEST(ProfileSettingsPage, APreviewWithoutDerivatives) {
    Lumbrel doc;
    // Both are switched off before the wizard opens, so the page builds its first preview without
    // them.
    doc.SetUseVelocity(0);
    doc.SetUseAcceleration(0);
    RunOnProfilePage(doc, {[](HWND, CProfileSettingsPage* page) {
                         EXPECT_EQ(page->GetPlotCtrl().GetGraphPlot()->GetCurves().GetCount(), 1);
                         // The variable itself must be absent, not merely left without a curve.
                         EXPECT_EQ(page->GetPlotCtrl().GetPlotManager()->FindVariableData(L"velocity"), nullptr);
                     }});
}

TEST(ProfileSettingsPage, AClickInThePreviewSelectsItsRegionAndADragDoesNot) {
    Lumbrel doc;
    RunOnProfilePage(doc, {[](HWND, CProfileSettingsPage* page) {
                         MyPlotCtrl& ctrl = page->GetPlotCtrl();
                         CBitmap image;
                         platform::RenderWindow(ctrl.m_hWnd, &image);  // lays the plot out
                         GraphPlot* plot = ctrl.GetGraphPlot();
                         // Area and axis are read only after the rendering above, which gives them
                         // their sizes. They are references into the live plot, so they show the
                         // zoomed range after the last drag.
                         const MyRect& area = plot->GetPlotArea();
                         Axis* x = plot->GetXAxis(0);
                         // Maps a time to a pixel in the way the axis is drawn, rounded to the
                         // nearest one. On an axis of 0 to 7 and an area from 100 to 450, the time
                         // 3.5 gives 0.5 * 350 + 100 = 275.
                         auto pixel = [&](double t) {
                             return static_cast<int>(area.left + (t - x->GetMinimum()) /
                                                                     (x->GetMaximum() - x->GetMinimum()) *
                                                                     (area.right - area.left) + 0.5);
                         };
                         const int y = static_cast<int>((area.top + area.bottom) / 2);
                         // A press, two moves and a release; with dx and dy of 0 it is a plain
                         // click. The moves and the release are posted before the press is sent,
                         // because a handler that tracks the mouse in its own message loop does
                         // not return from the press until it has read a release. Posted
                         // afterwards, they would come too late.
                         auto drag = [&](int from, int dx, int dy) {
                             ctrl.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from + dx / 2, y + dy / 2));
                             ctrl.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from + dx, y + dy));
                             ctrl.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(from + dx, y + dy));
                             ctrl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from, y));
                             // A release is also sent directly, for a control that handles it
                             // outside such a loop.
                             ctrl.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(from + dx, y + dy));
                         };
                         drag(pixel(3.5), 0, 0);  // region 3 (index 2) spans 3 ... 4 s
                         EXPECT_EQ(Selected(page), 2);
                         // Five pixels to the right of the plot area, where no region has a time.
                         drag(static_cast<int>(area.right) + 5, 0, 0);
                         EXPECT_EQ(Selected(page), 2) << "a click outside every region keeps the selection";
                         // Starts inside region index 1. If the drag were taken for a click, the
                         // selection would move from 2 to 1.
                         drag(pixel(1.5), 60, 40);
                         EXPECT_EQ(Selected(page), 2) << "a drag zooms and selects nothing";
                         // The whole period of 7 s was shown before, so a shorter range proves
                         // that the drag was taken as a zoom.
                         EXPECT_LT(x->GetMaximum() - x->GetMinimum(), 7) << "the drag zoomed";
                     }});
}

// Format 5 is the one that brings in the table page, and format 0 stands for the others.
TEST(ProfileSettingsPage, NextGoesToTheTablePageForATableAndBackReturns) {
    for (int format : {0, 5}) {
        SCOPED_TRACE(format);
        Lumbrel doc;
        doc.SetOutputFormat(format);
        bool onTable = false, onFinish = false, backOnProfile = false;
        RunOnProfilePage(doc, {[](HWND w, CProfileSettingsPage*) { user::Click(w, ID_WIZNEXT); },
                               [&](HWND w, CProfileSettingsPage*) {
                                   // Visibility is asked, because a wizard page can exist while it
                                   // is hidden behind another.
                                   onTable = IsWindowVisible(user::Control(w, lumbrel::CTablePropPage::kFileNameEdit));
                                   // Derived and not asked: wherever Next leads other than to the
                                   // table page counts as the last page.
                                   onFinish = !onTable;
                                   user::Click(w, ID_WIZBACK);
                               },
                               [&](HWND w, CProfileSettingsPage*) {
                                   backOnProfile =
                                       IsWindowVisible(user::Control(w, CProfileSettingsPage::kRegionList)) != FALSE;
                               }});
        EXPECT_EQ(onTable, format == 5);
        EXPECT_EQ(onFinish, format != 5);
        EXPECT_TRUE(backOnProfile);
    }
}

TEST(ProfileSettingsPage, EscapeEndsTheFullScreenPreviewFirst) {
    Lumbrel doc;
    bool stillOpen = false;
    RunOnProfilePage(doc, {[](HWND w, CProfileSettingsPage* page) {
                               page->GetPlotCtrl().ToggleFullScreen();
                               ASSERT_TRUE(page->GetPlotCtrl().IsFullScreen());
                               // IDCANCEL is the command a dialog makes of the Escape key. The
                               // full-screen preview has to use it up; otherwise the wizard closes
                               // here and the next step never runs.
                               user::Click(w, IDCANCEL);
                           },
                           [&](HWND, CProfileSettingsPage* page) {
                               // Set only if this step is reached, which takes a wizard that is
                               // still open; the variable starts as false for that reason.
                               stillOpen = true;
                               EXPECT_FALSE(page->GetPlotCtrl().IsFullScreen());
                           }});
    EXPECT_TRUE(stillOpen);
}

// Escape on a row's open drop-down of laws closes the drop-down alone: the
// wizard stays open and the row keeps its law.
TEST(ProfileSettingsPage, EscapeClosesARowsDropDownAndNotTheWizard) {
    Lumbrel doc;
    // Kept as a string of its own, so that the comparison at the end does not depend on the region
    // still being the same object.
    const std::wstring law = doc.GetRegion(1)->GetName();
    bool stillOpen = false;
    RunOnProfilePage(doc, {[](HWND w, CProfileSettingsPage* page) {
                               CMyEditListCtrl& list = page->GetRegionList();
                               CRect cell;
                               ASSERT_TRUE(list.GetCellRect(1, 1, cell));
                               POINT at{cell.left + 10, (cell.top + cell.bottom) / 2};
                               ::ClientToScreen(list.GetSafeHwnd(), &at);
                               RECT window;
                               ::GetWindowRect(list.GetSafeHwnd(), &window);
                               ASSERT_TRUE(user::ClickWindowPoint(list.GetSafeHwnd(),
                                                                  POINT{at.x - window.left, at.y - window.top}));
                               ASSERT_TRUE(list.GetComboListBox()) << "the drop-down shows";
                               // The key itself is pressed, where the full-screen test clicks
                               // IDCANCEL: the drop-down must get its chance at the key before the
                               // dialog turns it into a Cancel.
                               ASSERT_TRUE(user::PressKey(w, VK_ESCAPE));
                           },
                           [&](HWND, CProfileSettingsPage* page) {
                               stillOpen = true;
                               EXPECT_FALSE(page->GetRegionList().GetComboListBox()) << "the drop-down closed";
                           }});
    EXPECT_TRUE(stillOpen) << "Escape cancelled the wizard";
    EXPECT_EQ(doc.GetRegion(1)->GetName(), law);
}

TEST(ProfileSettingsPage, AWizardRunGivesTheGoldenTexts) {
    // From the default profile to the golden profile "three_regions": a
    // Ramp, a Cubic and a Flat, repeated continuously.
    Lumbrel doc;
    auto edit = [](CProfileSettingsPage* page, int row, int column, const wchar_t* text) {
        MyString typed, replacement;
        typed.AssignWide(text);
        EXPECT_EQ(page->GetListCallback().EndEditCell(row, column, typed, &replacement), 1) << row << "," << column;
    };
    // The sheet is built here because RunOnProfilePage always ends with Cancel, and this run has
    // to reach Finish.
    lumbrel::CWendrixSheet sheet(&doc, L"Lumbrel");
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"", {[](HWND w) { user::Click(w, ID_WIZNEXT); },
                        [&](HWND w) {
                            CProfileSettingsPage* page = PageOf(w);
                            // Deleted from the back, so that the second index is still right after
                            // the first deletion. Flat, Sine and Flat remain as rows 0 to 2.
                            for (int row : {4, 3}) {
                                Select(page, row);
                                user::Click(w, CProfileSettingsPage::kDeleteButton);
                            }
                            Select(page, 0);
                            PickLaw(page, 0, 1);  // Ramp
                            // The stop times are typed from the first row to the last, because a
                            // change is carried into the later regions' times; in another order a
                            // time already typed would move again. The regions then end at 0.5,
                            // 1.5 and 3.25 s.
                            edit(page, 0, 3, L"0.5");
                            edit(page, 0, 5, L"0.25");
                            Select(page, 1);
                            PickLaw(page, 1, 6);  // Cubic
                            edit(page, 1, 3, L"1.5");
                            edit(page, 2, 3, L"3.25");
                            user::Click(w, CProfileSettingsPage::kContinuousRadio);
                            user::Click(w, ID_WIZNEXT);
                        },
                        [](HWND w) { user::Click(w, ID_WIZFINISH); }});
    {
        platform::UiDriverScope scope(&driver);
        // The result tells a finished wizard from a cancelled one, so the texts below come from a
        // run that went through to its last page.
        EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    }
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
    MyString type, implementation;
    // The texts are compared only if both were written, and 1 reports success.
    ASSERT_EQ(doc.WriteTypeText(&type), 1);
    ASSERT_EQ(doc.WriteImplementationText(&implementation), 1);
    // The files are read as raw bytes and compared as such, line ends included. A deliberate
    // change to the written texts therefore needs the golden files changed with it.
    auto golden = [](const char* name) {
        return testing_support::ReadFileBytes(testing_support::TestDataFile(__FILE__, std::string("golden/") + name));
    };
    EXPECT_EQ(std::string(type.ToUtf8()), golden("three_regions.type"));
    EXPECT_EQ(std::string(implementation.ToUtf8()), golden("three_regions.impl"));
}

}  // namespace
