// The plot properties sheet: the pages and first page of each plot kind,
// the one Show X-Values choice of the graph and X-axis pages, and OK and
// Cancel of a modeless sheet over a model's plot, with OK refused while
// another thread holds the simulation lock; Import without a model.
#include "properties/PlotPropertiesSheet.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "platform/app.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "plot/Axis.h"
#include "plot/Curve.h"
#include "plot/FFTPlot.h"
#include "base/SimulatorProfile.h"
#include "properties/HistogramPage.h"
#include "plot/GraphPlot.h"
#include "plot/BodePlot.h"
#include "plot/Histogram.h"
#include "plot/PoleZeroPlot.h"
#include "plot/PlotManager.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TabTexts.h"

namespace {

namespace user = platform::user;
using Step = platform::ScriptedUiDriver::Step;

// Opens the sheet over several kinds of plot and checks its pages, what OK writes to the plot and
// what Cancel leaves alone. Modal tests pass their steps to RunModal or to a driver of their own,
// while the model tests act directly on the window of a modeless sheet made by their fixture.
// PlotXml turns a plot into text, so two equal texts mean that nothing it writes has changed. Each
// plot comes from a PlotManager declared before the sheet, so the sheet is destroyed first.
constexpr const wchar_t* kCaption = L"Sheet Under Test";

// A plot that leaves the string null gives an empty text, since a std::wstring cannot be built
// from a null pointer.
std::wstring PlotXml(Plot* plot) {
    MyString out;
    int depth = 0;
    plot->WriteXML(out, depth);
    return out.GetString() ? out.GetString() : L"";
}


// Runs a sheet modally with the steps, then the button (Cancel unless
// given); driver problems fail the test.
void RunModal(CPlotPropertiesSheet& sheet, std::vector<Step> steps, int button = IDCANCEL) {
    // The closing click is appended here, so the caller's steps must leave the sheet open. DoModal
    // is then expected to return this same button.
    steps.push_back([button](HWND s) { EXPECT_TRUE(user::Click(s, button)); });
    platform::ScriptedUiDriver driver;
    driver.Dialog(kCaption, std::move(steps));
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(button, sheet.DoModal());
    for (const std::wstring& problem : driver.Problems()) ADD_FAILURE() << std::string(problem.begin(), problem.end());
}

// A graph plot with the curves a and b over time.
struct TwoCurves {
    // The manager must stay the first member, because the plot's initialiser below calls it.
    PlotManager manager;
    GraphPlot* plot = manager.CreateGraphPlot(-1);
    // The curves are given the addresses of these members, so a TwoCurves must stay in place for
    // as long as its plot is used.
    double t = 0, a = 0, b = 0;
    TwoCurves() {
        const wchar_t* names[2] = {L"a", L"b"};
        double* values[2] = {&a, &b};
        for (int i = 0; i < 2; ++i) {
            int id = plot->AddCurve();
            plot->SetYVariable(id, names[i], values[i], 1.0);
            plot->SetXVariable(id, L"time", &t, 1.0);
            // Each curve's Y axis starts with the curve's name as its label, so the first label is
            // "a" until a test edits it.
            plot->GetYAxisOfCurve(id, 1)->SetLabel(names[i]);
        }
    }
};

}  // namespace

TEST(PlotPropertiesSheet, EachPlotKindHasItsPagesAndFirstPage) {
    struct Case {
        const char* name;
        std::function<Plot*(PlotManager&)> make;
        std::vector<std::wstring> tabs;
        // Counted from 0 in the order of tabs: 2 for the graph plot is its Y-Axis page, and 3 for
        // the FFT plot is FFT Settings.
        int firstPage;
    };
    const std::wstring graph = L"Plot Properties";
    const std::vector<Case> cases = {
        {"graph", [](PlotManager& m) { return m.CreateGraphPlot(-1); }, {graph, L"X-Axis", L"Y-Axis"}, 2},
        {"Bode", [](PlotManager& m) { return m.CreateBodePlot(-1); },
         {graph, L"X-Axis", L"Y-Axis Magnitude Plot", L"Y-Axis Phase Plot"}, 0},
        {"FFT", [](PlotManager& m) { return m.CreateFFTPlot(-1); },
         {graph, L"X-Axis", L"Y-Axis", L"FFT Settings"}, 3},
        {"Nichols", [](PlotManager& m) { return m.CreateNicholsPlot(); }, {graph, L"X-Axis", L"Y-Axis"}, 0},
        {"Nyquist", [](PlotManager& m) { return m.CreateNyquistPlot(); }, {graph, L"X-Axis", L"Y-Axis"}, 0},
        {"pole-zero", [](PlotManager& m) { return m.CreatePoleZeroPlot(); },
         {graph, L"X-Axis", L"Y-Axis", L"Pole Zero"}, 3},
        {"step response", [](PlotManager& m) { return m.CreateStepResponsePlot(); }, {graph}, 0},
        {"histogram", [](PlotManager& m) { return m.CreateHistogram(); }, {graph, L"Histogram"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlotManager manager;
        Plot* plot = c.make(manager);
        ASSERT_NE(nullptr, plot);
        CPlotPropertiesSheet sheet(kCaption);
        sheet.SetPlot(plot, -1);
        std::vector<std::wstring> tabs;
        // No page has this index, so the check fails if the step below never runs.
        int active = -1;
        // The tabs and the active page are read inside a step, because the sheet's window exists
        // only while DoModal runs.
        RunModal(sheet, {[&](HWND) {
                     tabs = testing_support::SheetTabTexts(sheet.GetSafeHwnd());
                     active = sheet.GetActiveIndex();
                 }});
        EXPECT_EQ(c.tabs, tabs);
        EXPECT_EQ(c.firstPage, active);
    }
}

TEST(PlotPropertiesSheet, ShowXValuesFollowsBetweenGraphAndXAxisPageOfAGraphPlotOnly) {
    for (bool plain : {true, false}) {
        SCOPED_TRACE(plain ? "graph plot" : "Nyquist plot");
        PlotManager manager;
        Plot* plot = plain ? manager.CreateGraphPlot(-1) : manager.CreateNyquistPlot();
        // Both kinds start with the choice off, so the first click below ticks the box on the
        // graph page.
        ToGraphPlot(plot)->SetShowXValues(0);
        CPlotPropertiesSheet sheet(kCaption);
        sheet.SetPlot(plot, -1);
        int xPageAfterGraph = -1, graphAfterXPage = -1;
        RunModal(sheet, {[&](HWND s) {
                     EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, 0));
                     EXPECT_TRUE(user::Click(s, CGraphPlotPage::kXValuesCheck));
                     EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, 1));
                     xPageAfterGraph = user::Checked(s, CAxisCurvePage::kShowValues);
                     // The X-axis page's own click reaches the graph page
                     // for every kind.
                     const int before = user::Checked(s, CAxisCurvePage::kShowValues);
                     // This click reverses what the X-axis page shows. A graph plot goes from 1
                     // back to 0. A Nyquist plot, whose X-axis page did not follow the first click
                     // and still shows 0, goes to 1.
                     EXPECT_TRUE(user::Click(s, CAxisCurvePage::kShowValues));
                     EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, 0));
                     graphAfterXPage = user::Checked(s, CGraphPlotPage::kXValuesCheck);
                     EXPECT_EQ(before ? 0 : 1, graphAfterXPage);
                 }});
        EXPECT_EQ(plain ? 1 : 0, xPageAfterGraph) << "the graph page's choice reaches the X-axis page";
        EXPECT_EQ(plain ? 0 : 1, graphAfterXPage);
        // The sheet holds the last choice too, and it can still be asked after its window has
        // closed.
        EXPECT_EQ(graphAfterXPage, sheet.GetShowXValues());
    }
}

// A modeless sheet over a plot of a model, as the model's thread opens it.
class PlotPropertiesSheetModelTest : public ::testing::Test {
protected:
    // The plot and the model are set before Create, and the XML is taken last, so a change made by
    // opening the sheet would not count as one made by the test. A failed assertion here keeps the
    // test body from running.
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        sheet.SetPlot(fixture.plot, host.Index());
        sheet.SetModel(model.get());
        ASSERT_TRUE(sheet.Create(nullptr));
        sheet.ShowWindow(SW_SHOW);
        hwnd = sheet.GetSafeHwnd();
        before = PlotXml(fixture.plot);
    }
    // OK and Cancel only hide the sheet, so its window still exists when a test ends and is
    // destroyed here, before the members go.
    void TearDown() override {
        if (sheet.GetSafeHwnd()) sheet.DestroyWindow();
    }

    // New title on the graph page and a new label for the first curve.
    void Edit() {
        // The tab has to be selected before the text is set. The X-axis and Y-axis pages use the
        // same control ids, so the active page decides which label is edited; index 2 is the
        // Y-axis page. Nothing reaches the plot until OK.
        ASSERT_TRUE(user::SelectTab(hwnd, AFX_IDC_TAB_CONTROL, 0));
        ASSERT_TRUE(user::SetText(hwnd, CGraphPlotPage::kTitleEdit, L"Edited title"));
        ASSERT_TRUE(user::SelectTab(hwnd, AFX_IDC_TAB_CONTROL, 2));
        ASSERT_TRUE(user::SetText(hwnd, CAxisCurvePage::kLabelEdit, L"Alpha"));
    }
    bool Visible() const { return ::IsWindowVisible(hwnd) != FALSE; }
    std::wstring FirstLabel() {
        // An axis without a label returns null, which is read as an empty text.
        const wchar_t* label = fixture.plot->GetYAxisOfCurve(fixture.plot->GetCurve(0)->GetId(), 1)->GetLabel();
        return label ? label : L"";
    }

    // Members are destroyed from the last to the first, so the sheet goes before the plot and the
    // model it points to, and the host goes last.
    host::HostModel host{L"sheet"};
    ModelHolder model;
    TwoCurves fixture;
    CPlotPropertiesSheet sheet{kCaption};
    HWND hwnd = nullptr;
    std::wstring before;
};

TEST_F(PlotPropertiesSheetModelTest, OkAppliesTheGraphAndAxisPagesAndHidesTheSheet) {
    Edit();
    // The click is handled before the call returns, so the sheet's state can be checked on the
    // next line.
    ASSERT_TRUE(user::Click(hwnd, IDOK));
    EXPECT_FALSE(Visible());
    EXPECT_TRUE(::IsWindow(hwnd)) << "the model destroys the sheet, OK only hides it";
    MyString title;
    fixture.plot->GetTitle(title);
    EXPECT_STREQ(L"Edited title", title.GetString());
    EXPECT_EQ(L"Alpha", FirstLabel());
    EXPECT_NE(before, PlotXml(fixture.plot));
}

TEST_F(PlotPropertiesSheetModelTest, CancelHidesTheSheetAndChangesNothing) {
    Edit();
    ASSERT_TRUE(user::Click(hwnd, IDCANCEL));
    EXPECT_FALSE(Visible());
    // The whole XML is compared, which covers both the title and the axis label typed by Edit.
    EXPECT_EQ(before, PlotXml(fixture.plot));
}

TEST_F(PlotPropertiesSheetModelTest, OkWhileAnotherThreadHoldsTheLockKeepsTheSheetOpenAndTheNextOkApplies) {
    Edit();
    std::mutex m;
    std::condition_variable cv;
    bool held = false, release = false;
    // The lock is taken on a second thread because the sheet's own thread has to find it held by
    // another.
    std::thread run([&] {
        SimulationLock lock;
        ASSERT_TRUE(lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun));
        std::unique_lock<std::mutex> guard(m);
        held = true;
        cv.notify_all();
        // Waiting gives up the mutex m, so the main thread can go on, but the simulation lock
        // stays held until release is set.
        cv.wait(guard, [&] { return release; });
    });
    {
        std::unique_lock<std::mutex> guard(m);
        // Without this wait the click could come before the other thread has the lock, and OK
        // would succeed. The predicate also covers a notification sent before the wait begins.
        cv.wait(guard, [&] { return held; });
    }
    ASSERT_TRUE(user::Click(hwnd, IDOK));  // waits out the lock's time
    EXPECT_TRUE(Visible());
    // The refused OK has applied nothing, not even the page that comes first.
    EXPECT_EQ(before, PlotXml(fixture.plot));
    {
        std::lock_guard<std::mutex> guard(m);
        release = true;
    }
    cv.notify_all();
    // When join returns, the thread's locals are gone, its SimulationLock among them, so the next
    // OK does not compete with it.
    run.join();
    // Edit is not called again: the label comes from the pages, which kept their texts through the
    // refused OK.
    ASSERT_TRUE(user::Click(hwnd, IDOK));
    EXPECT_FALSE(Visible());
    EXPECT_EQ(L"Alpha", FirstLabel());
}

// Without a model nothing is read from a file: the pages only read the plot
// again.
TEST(PlotPropertiesSheet, ImportWithoutAModelOnlyRereadsThePages) {
    TwoCurves fixture;
    fixture.plot->SetTitle(MyString(L"First"));
    CPlotPropertiesSheet sheet(kCaption);
    sheet.SetPlot(fixture.plot, -1);
    std::wstring shown;
    RunModal(sheet, {[&](HWND s) {
                         // The title is changed behind the sheet's back, so the page can show
                         // "Second" only if the command made it read the plot again. SendMessageW
                         // returns after the command has been handled.
                         fixture.plot->SetTitle(MyString(L"Second"));
                         ::SendMessageW(s, WM_COMMAND, CPlotPropertiesSheet::kImportCommand, 0);
                     },
                     [&](HWND s) { ASSERT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, 1)); },
                     [&](HWND s) { ASSERT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, 0)); },
                     [&](HWND s) { shown = user::Text(s, CGraphPlotPage::kTitleEdit); }});
    EXPECT_EQ(L"Second", shown);
    EXPECT_EQ(fixture.plot, sheet.GetPlot());
}

TEST(PlotPropertiesSheet, TheFFTPageTakesFlagsAsZeroOrOneAndOkStoresItsValuesWhileCancelKeepsThePlot) {
    PlotManager manager;
    // The cast gives null for any other kind of plot, and the assertion then stops the test before
    // the pointer is used.
    auto* fft = dynamic_cast<FFTPlot*>(manager.CreateFFTPlot(-1)->AsFFTPlot());
    ASSERT_TRUE(fft);
    // The values are mixed on purpose: a page that swapped two fields or fell back to one fixed
    // value would not match the list below.
    fft->SetShowPeaks(1);
    fft->SetFrequencyType(1);
    fft->SetAntiAliasWindow(2);
    fft->SetFFTType(2);
    fft->SetPairWiseSubtract(0);
    fft->SetCompensateMeanValue(0);
    fft->SetIntegrateResult(1);
    fft->SetMethodAccurate(0);
    // The page is used without a window: SetPlot fills its members from the plot and ApplyToPlot
    // writes them back.
    CFFTPage page;
    page.SetPlot(nullptr, fft);
    EXPECT_EQ((std::vector<int>{0, 1, 1, 0, 1, 2, 0, 2}),
              (std::vector<int>{page.m_pairWise, page.m_showPeaks, page.m_frequency, page.m_compensateMean,
                                page.m_integrate, page.m_window, page.m_accurate, page.m_output}));
    page.m_pairWise = 2;  // only exactly 1 sets a flag
    page.ApplyToPlot(fft);
    EXPECT_EQ(0, fft->GetPairWiseSubtract());

    // Taken after ApplyToPlot, so that the comparison covers the cancelled sheet alone.
    const std::wstring before = PlotXml(fft);
    {
        CPlotPropertiesSheet sheet(kCaption);
        sheet.SetPlot(fft, -1);
        // No tab is selected first, since an FFT plot's sheet opens on the FFT page. RunModal
        // closes it with Cancel by default.
        RunModal(sheet, {[](HWND s) { EXPECT_TRUE(user::Click(s, CFFTPage::kShowPeaks)); }});
    }
    EXPECT_EQ(before, PlotXml(fft)) << "Cancel";
    EXPECT_EQ(1, fft->GetShowPeaks());

    CPlotPropertiesSheet sheet(kCaption);
    sheet.SetPlot(fft, -1);
    RunModal(sheet,
             {[](HWND s) {
                 // The check boxes are toggled from the values set above: pair-wise subtraction
                 // goes from 0 to 1, the peaks from 1 to 0 and the accurate method from 0 to 1.
                 EXPECT_TRUE(user::Click(s, CFFTPage::kPairWise));
                 EXPECT_TRUE(user::Click(s, CFFTPage::kShowPeaks));
                 EXPECT_TRUE(user::Click(s, CFFTPage::kHertz));
                 EXPECT_TRUE(user::Click(s, CFFTPage::kAccurate));
                 EXPECT_TRUE(user::SelectComboItem(s, CFFTPage::kWindowList, 3));
                 EXPECT_TRUE(user::Click(s, CFFTPage::kAmplitudeAndPhase));
             }},
             IDOK);
    EXPECT_EQ(1, fft->GetPairWiseSubtract());
    EXPECT_EQ(0, fft->GetShowPeaks());
    EXPECT_EQ(0, fft->GetFrequencyType());
    EXPECT_EQ(1, fft->GetMethodAccurate());
    EXPECT_EQ(3, fft->GetAntiAliasWindow());
    EXPECT_EQ(0, fft->GetFFTType());
    // No step touches this box, so OK must write back the 1 that the page read from the plot.
    EXPECT_EQ(1, fft->GetIntegrateResult()) << "untouched";
}

// The modal sheet over a histogram of its caller (as the multiple-run
// results open it): the histogram page shows the bars and colours, OK
// applies them without a model, and with Set As Default ticked a new
// histogram starts with them; with it cleared the defaults stay.
TEST(PlotPropertiesSheet, TheModalHistogramSheetAppliesBarsAndColours) {
    // The defaults are written through this object and read back by the library when it creates a
    // histogram.
    CWinApp app(L"HistogramPageTests");
    struct Case {
        const char* name;
        int setAsDefault;
        const wchar_t* bars;
        int expectedBars;  // of the histogram afterwards
        bool refused;      // the count is refused and the sheet stays open
    };
    // The refused counts, 0 and 100001, come with Set As Default ticked and must still leave the
    // histogram at its 20 bars.
    const Case cases[] = {
        {"as the defaults", 1, L"35", 35, false},
        {"for this histogram only", 0, L"12", 12, false},
        {"no bars", 1, L"0", 20, true},
        {"too many bars", 1, L"100001", 20, true},
    };
    // The defaults are stored again in each round, because the first case replaces them with its
    // own values.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New histograms start with the stored defaults.
        app.WriteProfileInt(L"Histogram", L"BarColor", static_cast<int>(RGB(1, 2, 3)));
        app.WriteProfileInt(L"Histogram", L"LineColor", static_cast<int>(RGB(4, 5, 6)));
        app.WriteProfileInt(L"Histogram", L"NumberOfBars", 20);
        PlotManager manager;
        auto* histogram = dynamic_cast<Histogram*>(manager.CreateHistogram());
        ASSERT_NE(nullptr, histogram);
        histogram->SetNumberOfBars(20);
        CPlotPropertiesSheet sheet(kCaption);
        sheet.SetPlot(histogram, -1);
        std::wstring shownBars;
        platform::ScriptedUiDriver driver;
        using Page = CHistogramPage;
        // The colour buttons are clicked in separate steps, and each click opens a colour dialog.
        // The colours queued below are handed out in the same order, first the bars and then the
        // frame.
        std::vector<Step> steps = {
            [&](HWND s) {
                shownBars = user::Text(s, Page::kBars);
                EXPECT_TRUE(user::Click(s, Page::kBarColorButton));
            },
            [&](HWND s) { EXPECT_TRUE(user::Click(s, Page::kFrameColorButton)); },
            [&](HWND s) {
                EXPECT_TRUE(user::SetText(s, Page::kBars, c.bars));
                // A click toggles the box, so it is clicked only when it differs from the case.
                // The state in which the box opens then makes no difference.
                if (user::Checked(s, Page::kSetAsDefault) != c.setAsDefault) EXPECT_TRUE(user::Click(s, Page::kSetAsDefault));
                EXPECT_TRUE(user::Click(s, IDOK));
            }};
        // After a refused OK the sheet is still open and DoModal would not return, so one more
        // step cancels it.
        if (c.refused) steps.push_back([](HWND s) { EXPECT_TRUE(user::Click(s, IDCANCEL)); });
        driver.Dialog(kCaption, std::move(steps));
        driver.Color(RGB(200, 100, 50)).Color(RGB(10, 20, 30));
        if (c.refused) driver.MessageBox(IDOK);
        {
            platform::UiDriverScope scope(&driver);
            EXPECT_EQ(c.refused ? IDCANCEL : IDOK, sheet.DoModal());
        }
        for (const std::wstring& problem : driver.Problems())
            ADD_FAILURE() << std::string(problem.begin(), problem.end());
        EXPECT_EQ(shownBars, L"20");
        EXPECT_EQ(c.expectedBars, histogram->GetNumberOfBars());
        // Created after the sheet has closed, so it shows which defaults are stored by then.
        auto* fresh = dynamic_cast<Histogram*>(manager.CreateHistogram());
        ASSERT_NE(nullptr, fresh);
        if (c.refused) {
            EXPECT_EQ(RGB(1, 2, 3), histogram->barColor) << "Cancel applies nothing";
            continue;
        }
        EXPECT_EQ(RGB(200, 100, 50), histogram->barColor);
        EXPECT_EQ(RGB(10, 20, 30), histogram->lineColor);
        // The default of -1 tells an entry that was never written from a stored 0.
        EXPECT_EQ(c.setAsDefault, static_cast<int>(SimulatorProfile().GetProfileInt(L"DialogProps",
                                                                                  L"HistogramSetAsDefault", -1)));
        // In the first case the new histogram has the chosen colours and 35 bars. In the second it
        // keeps the stored colours and 20 bars, although the edited histogram has 12.
        EXPECT_EQ(c.setAsDefault ? RGB(200, 100, 50) : RGB(1, 2, 3), fresh->barColor);
        EXPECT_EQ(c.setAsDefault ? RGB(10, 20, 30) : RGB(4, 5, 6), fresh->lineColor);
        EXPECT_EQ(c.setAsDefault ? 35 : 20, fresh->GetNumberOfBars());
    }
}

// A modal sheet over a Bode plot applies the X-axis page to both halves and
// each Y-axis page to its own half; over a pole-zero plot it applies the
// symbol thickness.
TEST(PlotPropertiesSheet, OkAppliesTheBodeAndPoleZeroPages) {
    PlotManager manager;
    auto* bode = dynamic_cast<BodePlot*>(manager.CreateBodePlot(-1)->AsBodePlot());
    ASSERT_NE(nullptr, bode);
    GraphPlot* halves[2] = {bode->GetGainPlot(), bode->GetPhasePlot()};
    double f = 0, g = 0;
    int curves[2] = {-1, -1};
    for (int h = 0; h < 2; ++h) {
        ASSERT_NE(nullptr, halves[h]);
        curves[h] = halves[h]->AddCurve();
        halves[h]->SetYVariable(curves[h], h ? L"phase" : L"gain", &g, 1.0);
        halves[h]->SetXVariable(curves[h], L"frequency", &f, 1.0);
    }
    {
        // The scope ends this sheet before the labels are read and before the second one opens
        // under the same caption.
        CPlotPropertiesSheet sheet(kCaption);
        sheet.SetPlot(bode, -1);
        // The three axis pages share the id of the label field, so each text goes to the page
        // whose tab was selected just before: 1 is the X-axis, 2 the magnitude and 3 the phase.
        RunModal(sheet,
                 {[](HWND s) { EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, 1)); },
                  [](HWND s) { EXPECT_TRUE(user::SetText(s, CAxisCurvePage::kLabelEdit, L"Freq")); },
                  [](HWND s) { EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, 2)); },
                  [](HWND s) { EXPECT_TRUE(user::SetText(s, CAxisCurvePage::kLabelEdit, L"Gain")); },
                  [](HWND s) { EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, 3)); },
                  [](HWND s) { EXPECT_TRUE(user::SetText(s, CAxisCurvePage::kLabelEdit, L"Angle")); }},
                 IDOK);
    }
    // A missing axis and an axis without a label both read as an empty text, so the check fails
    // with a readable value instead of a crash.
    auto label = [](Axis* axis) { return std::wstring(axis && axis->GetLabel() ? axis->GetLabel() : L""); };
    EXPECT_EQ(L"Gain", label(halves[0]->GetYAxisOfCurve(curves[0], 1)));
    EXPECT_EQ(L"Angle", label(halves[1]->GetYAxisOfCurve(curves[1], 1)));
    for (int h = 0; h < 2; ++h) EXPECT_EQ(L"Freq", label(halves[h]->GetXAxisOfCurve(curves[h], 1))) << h;

    auto* poleZero = dynamic_cast<PoleZeroPlot*>(manager.CreatePoleZeroPlot()->AsPoleZeroPlot());
    ASSERT_NE(nullptr, poleZero);
    // A start value other than the 7 typed below, so the final check cannot pass without OK
    // applying the page.
    poleZero->SetPoleZeroThickness(3);
    CPlotPropertiesSheet sheet(kCaption);
    sheet.SetPlot(poleZero, -1);
    // The sheet of a pole-zero plot opens on its Pole Zero page, so the field can be reached
    // without selecting a tab.
    RunModal(sheet, {[](HWND s) { EXPECT_TRUE(user::SetText(s, CPoleZeroPage::kThicknessEdit, L"7")); }}, IDOK);
    EXPECT_EQ(7, poleZero->GetPoleZeroThickness());
}
