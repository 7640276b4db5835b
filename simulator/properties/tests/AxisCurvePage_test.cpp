// The axis and curve page in a sheet on a fixture model, driven through the
// UI driver: tabs of the curves, edits that change only the records until
// they are applied, curves added from chosen variables (a matrix chosen
// whole gives one curve per element) and deleted, the X-axis page's layout,
// the validation of its numbers and a Bode plot's two halves.
#include "properties/AxisCurvePage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "platform/colorpicker.h"
#include "platform/format.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "plot/Axis.h"
#include "plot/BodePlot.h"
#include "plot/Curve.h"
#include "plot/CurveData.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "properties/PlotPropertiesSheet.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/VariableChooserSteps.h"
#include "testing/TestData.h"

namespace {

namespace user = platform::user;
using Step = platform::ScriptedUiDriver::Step;
using Page = CAxisCurvePage;

// Gives the plot's whole state as text, so that one comparison before and after a run shows
// whether anything at all in it was changed. A null string from the writer becomes an empty one,
// because a std::wstring must not be built from a null pointer.
std::wstring PlotXml(GraphPlot* plot) {
    MyString out;
    int depth = 0;
    plot->WriteXML(out, depth);
    return out.GetString() ? out.GetString() : L"";
}

// The texts of the page's tabs, in order.
std::vector<std::wstring> TabTexts(CAxisCurvePage& page) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < page.m_tabs.GetItemCount(); ++i) {
        // The buffer is cleared for each tab, so a GetItem that fails yields an empty text and not
        // the text of the tab before. Texts longer than 127 characters would be cut.
        wchar_t text[128] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 128;
        page.m_tabs.GetItem(i, &item);
        texts.push_back(text);
    }
    return texts;
}

// Reads the control's own WS_VISIBLE bit and not ::IsWindowVisible, which would also depend on the
// parents being shown. An id without a control counts as hidden.
bool Visible(CAxisCurvePage& page, int id) {
    CWnd* control = page.GetDlgItem(id);
    return control && (::GetWindowLongPtrW(control->GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE);
}

// The rectangle is in the parent's client coordinates, so two of them can be compared wherever the
// sheet stands on the screen. The control must exist; hidden ones have a rectangle too.
RECT ChildRect(CWnd& parent, int id) {
    RECT r{};
    parent.GetDlgItem(id)->GetWindowRect(&r);
    parent.ScreenToClient(&r);
    return r;
}

// A model with the variables a = 1, b = 2, c = -4, z = 0, big = 5e6 and the
// 2 x 3 matrix m.
class AxisCurvePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        // The host gets the addresses of the fixture's own doubles, which is why a test can later
        // compare a record's valuePointer with &c.
        for (auto [name, value] : {std::pair{L"a", &a}, {L"b", &b}, {L"c", &c}, {L"z", &z}, {L"big", &big}})
            ASSERT_TRUE(host.Declare(name, 'V', value));
        model = GetModelFromIndex(host.Index());
        // The six values are stored row by row, two rows of three: element [r,c] lies at index (r
        // - 1) * 3 + (c - 1), so m[2,3] is index 5.
        ASSERT_TRUE(model->Variables().AddVariable(MyString(L"m"), 'V', kArithmeticReal, 0, m, MyString(L""), MyString(L""), 2, 3));
    }

    // Binds the page to the plot through a sheet of the model, runs it in a
    // sheet of its own with the steps, then OK; the common dialogs the steps
    // open are scripted by `after`.
    void Run(CAxisCurvePage& page, GraphPlot* plot, int kind, std::vector<Step> steps,
             const std::function<void(platform::ScriptedUiDriver&)>& after = nullptr) {
        // The owner sheet is only bound to the plot and the model and is never run here. It has to
        // be filled before it is handed to the page, which reaches both through it; the sheet that
        // is shown is the plain one below.
        owner.SetPlot(plot, host.Index());
        owner.SetModel(model.get());
        page.SetPlot(&owner, plot, kind, nullptr);
        // The closing OK is appended last, so a test lists only its edits and the modal loop still
        // ends.
        steps.push_back([](HWND sheet) { user::Click(sheet, IDOK); });
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"Plot Properties", std::move(steps));
        // This only queues scripts; nothing is open yet. The dialogs must be queued in the order
        // in which the steps will open them.
        if (after) after(driver);
        CPropertySheet sheet(L"Plot Properties");
        sheet.AddPage(&page);
        // The driver has to be installed before DoModal, which returns only when the steps have
        // closed the sheet.
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(IDOK, sheet.DoModal());
        // A problem noted by the driver becomes a failure of the calling test. The text is
        // narrowed character by character, which is enough for ASCII.
        for (const std::wstring& problem : driver.Problems()) ADD_FAILURE() << std::string(problem.begin(), problem.end());
        // The driver is local to this call, so its events are kept in the fixture for checks made
        // after the run.
        events = driver.Events();
    }

    // A chooser script that picks variables (the first alone, the others
    // added), then OK.
    static void Choose(platform::ScriptedUiDriver& driver, std::vector<std::wstring> names) {
        std::vector<platform::ScriptedUiDriver::Step> steps;
        for (size_t i = 0; i < names.size(); ++i) steps.push_back(chooser_steps::Pick(names[i], i > 0));
        steps.push_back([](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); });
        driver.Dialog(L"Variable Chooser", std::move(steps));
    }

    // Members are destroyed in reverse order: the owner goes before the values and the model it
    // was given, and the host goes last.
    host::HostModel host{L"curves"};
    ModelHolder model;
    double a = 1, b = 2, c = -4, z = 0, big = 5e6;
    double m[6] = {1, 2, 3, 4, 5, 6};
    CPlotPropertiesSheet owner{L"Owner"};
    std::vector<platform::UiEvent> events;
};

// Three curves a, b, c over time in a manager of their own.
struct ThreeCurves {
    // The manager must stay declared before the plot, whose initializer calls it.
    PlotManager manager;
    GraphPlot* plot = manager.CreateGraphPlot(-1);
    double t = 0, a = 0, b = 0, c = 0;
    ThreeCurves() {
        // Sharing is switched off first, so that the ranges set below, -1 to 1, -1 to 2 and -1 to
        // 3, belong to three separate axes.
        plot->SetSharedYAxis(0);
        const wchar_t* names[3] = {L"a", L"b", L"c"};
        double* values[3] = {&a, &b, &c};
        for (int i = 0; i < 3; ++i) {
            int id = plot->AddCurve();
            // The curves are bound to the addresses of this object's own members, so a fixture
            // must stay where it was built and must not be copied.
            plot->SetYVariable(id, names[i], values[i], 1.0);
            plot->SetXVariable(id, L"time", &t, 1.0);
            Axis* y = plot->GetYAxisOfCurve(id, 1);
            // Scaling 0 is the manual one. Only the Y axes get it here; the X axis is left as it
            // was created, which the test of the X-axis page relies on.
            y->SetScaling(0);
            y->SetMinimum(-1);
            y->SetMaximum(1 + i);
            y->SetLabel(names[i]);
        }
        plot->GetXAxisOfCurve(plot->GetCurve(0)->GetId(), 0)->SetLabel(L"time");
    }
};

}  // namespace

TEST_F(AxisCurvePageTest, TheYPageShowsATabPerCurveAndEditsReachThePlotOnlyWhenApplied) {
    ThreeCurves fixture;
    // The snapshot is compared again after the sheet has closed with OK, so it shows that OK alone
    // writes nothing either: only ApplyToPlot moves the records into the plot.
    const std::wstring before = PlotXml(fixture.plot);
    CAxisCurvePage page;
    std::vector<std::wstring> tabs;
    Run(page, fixture.plot, CurveProps::kYAxis,
        {[&](HWND s) {
             tabs = TabTexts(page);
             EXPECT_TRUE(user::Click(s, Page::kLineColor));  // the palette opens below the button
             EXPECT_TRUE(user::SetText(s, Page::kThicknessEdit, L"4"));
             EXPECT_TRUE(user::SetText(s, Page::kLabelEdit, L"Alpha"));
             // Moving to the second tab makes the page show curve b, so the checks of record 0
             // below also prove that the values typed before stayed with curve a.
             EXPECT_TRUE(user::SelectTab(s, Page::kTabs, 1));
         }},
        [](platform::ScriptedUiDriver& d) {
            // The palette is a dialog without a title, hence the empty name. The button number and
            // the argument of GetPaletteColor are the same palette index, 12.
            d.Dialog(L"", {[](HWND p) { EXPECT_TRUE(user::Click(p, COXColorPickerCtrl::ColorButtonId(12))); }});
        });
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"c"}), tabs);
    CurveProps& first = *page.m_curveProps[0];
    EXPECT_EQ(COXColorPickerCtrl::GetPaletteColor(12), first.lineColor);
    EXPECT_EQ(4, first.lineThickness);
    EXPECT_STREQ(L"Alpha", first.label.GetString());
    EXPECT_EQ(before, PlotXml(fixture.plot));
    page.ApplyToPlot(fixture.plot);
    Curve* curve = fixture.plot->GetCurve(0);
    EXPECT_EQ(COXColorPickerCtrl::GetPaletteColor(12), curve->GetLineColor());
    EXPECT_EQ(4, curve->GetLineThickness());
    EXPECT_STREQ(L"Alpha", fixture.plot->GetYAxisOfCurve(curve->GetId(), 1)->GetLabel());
}

TEST_F(AxisCurvePageTest, TheYPageHasOneHelpButtonAndTabPassesFromItToAShownControl) {
    ThreeCurves fixture;
    CAxisCurvePage page;
    // The flags start with the opposite of what is expected, so a step that never ran fails the
    // test instead of passing it. Other tests here do the same.
    bool xHelpShown = true, yHelpShown = false, nextShown = false;
    int next = 0;
    Run(page, fixture.plot, CurveProps::kYAxis, {[&](HWND s) {
            xHelpShown = Visible(page, Page::kXHelp);
            yHelpShown = Visible(page, Page::kYHelp);
            ::SetFocus(::GetDlgItem(page.GetSafeHwnd(), Page::kYHelp));
            EXPECT_TRUE(user::PressKey(s, VK_TAB));
            next = ::GetDlgCtrlID(::GetFocus());
            // Here ::IsWindowVisible is right, since the control that has the focus must really be
            // on the screen, with its parents.
            nextShown = ::IsWindowVisible(::GetFocus()) != FALSE;
        }});
    EXPECT_FALSE(xHelpShown) << "the X-axis page's Help lies under the Y-axis page's";
    EXPECT_TRUE(yHelpShown);
    EXPECT_NE(next, Page::kXHelp);
    EXPECT_TRUE(nextShown);
}

TEST_F(AxisCurvePageTest, TheXAxisPageHasOneTabItsScalingMovedUpAndItsRangeInTheRecord) {
    ThreeCurves fixture;
    const std::wstring before = PlotXml(fixture.plot);
    CAxisCurvePage page;
    int tabCount = -1;
    // The ids are gathered while the windows exist and only counted afterwards: all 11 of the
    // first list must be hidden and all 8 of the second shown.
    std::vector<int> hidden, shown;
    RECT scaling{}, line{};
    Run(page, fixture.plot, CurveProps::kXAxis, {[&](HWND s) {
            tabCount = page.m_tabs.GetItemCount();
            for (int id : {Page::kAddCurve, Page::kDeleteCurve, Page::kLineGroup, Page::kLineStyle, Page::kTickStyle,
                           Page::kLineColor, Page::kTickColor, Page::kSharedYAxes, Page::kYHelp, Page::kSeparateX,
                           Page::kStripCharts})
                if (!Visible(page, id)) hidden.push_back(id);
            for (int id : {Page::kVariableEdit, Page::kChooseVariable, Page::kLabelEdit, Page::kShowUnit,
                           Page::kScalingGroup, Page::kFromEdit, Page::kShowValues, Page::kXHelp})
                if (Visible(page, id)) shown.push_back(id);
            // The line group is hidden on this page but still has its place, so equal tops prove
            // that the scaling group has moved up into the gap it left.
            scaling = ChildRect(page, Page::kScalingGroup);
            line = ChildRect(page, Page::kLineGroup);
            EXPECT_TRUE(user::SetText(s, Page::kFromEdit, L"1"));
            EXPECT_TRUE(user::SetText(s, Page::kToEdit, L"15"));
        }});
    EXPECT_EQ(1, tabCount);
    EXPECT_EQ(11u, hidden.size());
    EXPECT_EQ(8u, shown.size());
    EXPECT_EQ(line.top, scaling.top);
    // The page for the X axis keeps its range in the first record, whichever curves the plot has.
    CurveProps& record = *page.m_curveProps[0];
    EXPECT_DOUBLE_EQ(1, record.minimum);
    EXPECT_DOUBLE_EQ(15, record.maximum);
    EXPECT_EQ(0, record.scaling) << "clicking into From made the scaling manual";
    EXPECT_EQ(before, PlotXml(fixture.plot));
    page.ApplyToPlot(fixture.plot);
    Axis* x = fixture.plot->GetXAxisOfCurve(fixture.plot->GetCurve(0)->GetId(), 0);
    EXPECT_DOUBLE_EQ(1, x->GetMinimum());
    EXPECT_DOUBLE_EQ(15, x->GetMaximum());
}

TEST_F(AxisCurvePageTest, AWholeMatrixAddsACurvePerElementAndADeletedCurveLeavesAfterApplying) {
    ThreeCurves fixture;
    CAxisCurvePage page;
    std::vector<std::wstring> added, afterDelete;
    Run(page, fixture.plot, CurveProps::kYAxis,
        {[&](HWND s) {
             EXPECT_TRUE(user::SelectTab(s, Page::kTabs, 0));
             EXPECT_TRUE(user::Click(s, Page::kAddCurve));
             added = TabTexts(page);
             // Tab 1 is curve b. The deletion comes after the adding, so it also shows that the
             // new tabs move up by one and keep their order.
             EXPECT_TRUE(user::SelectTab(s, Page::kTabs, 1));
             EXPECT_TRUE(user::Click(s, Page::kDeleteCurve));
             afterDelete = TabTexts(page);
         }},
        [](platform::ScriptedUiDriver& d) { Choose(d, {L"m"}); });
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"c", L"m[1,1]", L"m[1,2]", L"m[1,3]", L"m[2,1]", L"m[2,2]",
                                         L"m[2,3]"}),
              added);
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"c", L"m[1,1]", L"m[1,2]", L"m[1,3]", L"m[2,1]", L"m[2,2]", L"m[2,3]"}),
              afterDelete);
    // There are 3 + 6 = 9 records although only 8 tabs are left: a deleted curve's record stays in
    // the array until the changes are applied. Tab and record numbers therefore differ after a
    // deletion; m[2,1] is now tab 5 but still record 6.
    ASSERT_EQ(9, page.m_curveProps.GetCount());
    // Element m[2,1] is the fourth value of the matrix.
    EXPECT_EQ(&m[3], page.m_curveProps[6]->valuePointer);
    // The range of a new curve reaches to twice its value, here 2 * 4.
    EXPECT_DOUBLE_EQ(8, page.m_curveProps[6]->maximum);
    page.ApplyToPlot(fixture.plot);
    const std::wstring xml = PlotXml(fixture.plot);
    const std::string reference = testing_support::TestDataFile(__FILE__, "matrix_curves_applied.xml");
    std::string narrow;
    // Characters outside ASCII are written as question marks, so the reference is a plain byte
    // file that does not depend on a code page.
    for (wchar_t ch : xml) narrow += static_cast<char>(ch < 128 ? ch : '?');
    // When references are being written, the file is replaced first and then read back, so the
    // comparison below passes. The temporary stream closes at the end of this statement, before
    // the file is opened for reading.
    if (image_compare::WriteReference()) std::ofstream(reference, std::ios::binary) << narrow;
    // Both streams are binary, so line ends are compared as they are. If the file is absent the
    // expected text is empty and the test fails.
    std::ifstream in(reference, std::ios::binary);
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(expected.str(), narrow);
}

TEST_F(AxisCurvePageTest, NewCurvesTakeTheFirstFreeColourAndARangeFromTheirValue) {
    struct Case {
        const char* what;
        std::wstring pick;
        int curves;         // curves of the plot before (none with a variable when 1 and `empty`)
        bool empty;         // the plot's single curve has no variable
        int deleteTab;      // a tab deleted before adding, -1 none
        int tabsAfter;
        COLORREF color;     // of the new record; 0xFFFFFFFF: a random one
        double minimum, maximum;
    };
    // A positive value v gives the range 0 to 2v (1 gives 0 to 2) and a negative one 2v to 0 (-4
    // gives -8 to 0). With 0 and 5e6 the range stays at 0 to 10. Colours are COLORREFs, blue in
    // the high byte: 0xFF0000 is blue and 0xFF00FF magenta.
    const Case cases[] = {
        {"a single curve without variable is reused", L"a", 1, true, -1, 1, 0xFF0000, 0, 2},
        {"a negative value", L"c", 1, false, -1, 2, 0xFF00FF, -8, 0},
        {"zero keeps the range", L"z", 1, false, -1, 2, 0xFF00FF, 0, 10},
        {"5e6 keeps the range", L"big", 1, false, -1, 2, 0xFF00FF, 0, 10},
        {"a deleted curve's colour is free again", L"b", 2, false, 0, 2, 0xFF0000, 0, 4},
        {"after eighteen colours a random one", L"a", 18, false, -1, 19, 0xFFFFFFFF, 0, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PlotManager manager;
        GraphPlot* plot = manager.CreateGraphPlot(-1);
        // The white background gives the check of the random colour below a known colour to be far
        // from.
        plot->SetPlotBGColor(RGB(255, 255, 255));
        double values[18] = {};
        for (int i = 0; i < k.curves; ++i) {
            int id = plot->AddCurve();
            if (!k.empty) plot->SetYVariable(id, platform::FormatW(L"v%d", i).c_str(), &values[i], 1.0);
            // Curve i takes entry i of the table, so the first free colour is known: with one
            // curve it is entry 1, and with eighteen none of the entries is left.
            plot->GetCurveById(id)->SetLineColor(CAxisCurvePage::kNewCurveColors[i]);
        }
        CAxisCurvePage page;
        int tabsAfter = -1;
        Run(page, plot, CurveProps::kYAxis,
            {[&](HWND s) {
                 // The deletion has to come before the adding, since it is what frees entry 0 for
                 // the new curve; the record of the deleted curve is still there at that moment.
                 if (k.deleteTab >= 0) {
                     EXPECT_TRUE(user::SelectTab(s, Page::kTabs, k.deleteTab));
                     EXPECT_TRUE(user::Click(s, Page::kDeleteCurve));
                 }
                 EXPECT_TRUE(user::Click(s, Page::kAddCurve));
                 tabsAfter = page.m_tabs.GetItemCount();
             }},
            [&](platform::ScriptedUiDriver& d) { Choose(d, {k.pick}); });
        EXPECT_EQ(k.tabsAfter, tabsAfter);
        // New records are appended, so the last one is the added curve. In the case of the reused
        // curve it is the plot's only record, which is marked as new as well.
        CurveProps& record = *page.m_curveProps[page.m_curveProps.GetCount() - 1];
        EXPECT_EQ(1, record.isNew);
        EXPECT_STREQ(k.pick.c_str(), record.label.GetString());
        // A random colour cannot be compared with a fixed one, so two properties are checked: it
        // is not in the table, and at least one channel lies more than 100 below the 255 of the
        // white background.
        if (k.color == 0xFFFFFFFFu) {
            for (COLORREF used : CAxisCurvePage::kNewCurveColors) EXPECT_NE(used, record.lineColor);
            const COLORREF c = record.lineColor;
            EXPECT_TRUE(GetRValue(c) < 155 || GetGValue(c) < 155 || GetBValue(c) < 155) << "far from the white background";
        } else {
            EXPECT_EQ(k.color, record.lineColor);
        }
        EXPECT_EQ(record.lineColor, record.tickColor);
        EXPECT_DOUBLE_EQ(k.minimum, record.minimum);
        EXPECT_DOUBLE_EQ(k.maximum, record.maximum);
        if (k.empty) {
            // Reuse means that no second record was made beside the empty one.
            EXPECT_EQ(1, page.m_curveProps.GetCount());
        }
    }
}

TEST_F(AxisCurvePageTest, NumbersOutsideTheirRangesAreRefusedWhenThePageIsLeft) {
    struct Case {
        int control;
        const wchar_t* bad;
        const wchar_t* good;
        const wchar_t* message;
    };
    // The thickness is tried just below and just above its limits, 0 and 51, and the distance well
    // above its limit of 1024. Each case also has a valid number, without which the final OK would
    // be refused again.
    const Case cases[] = {
        {Page::kThicknessEdit, L"0", L"3", L"Please enter an integer between 1 and 50."},
        {Page::kThicknessEdit, L"51", L"3", L"Please enter an integer between 1 and 50."},
        {Page::kPixelEdit, L"2000", L"20", L"Please enter an integer between 1 and 1024."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.control << " " << std::string(k.bad, k.bad + std::wcslen(k.bad)));
        ThreeCurves fixture;
        fixture.plot->GetCurve(0)->SetTickStyle(2);  // the minimum distance is editable
        CAxisCurvePage page;
        // The run has three steps: the bad number with an OK that is refused, the good number, and
        // the OK that Run appends, which now closes the sheet. The message box is answered while
        // the first step's click is still being handled.
        Run(page, fixture.plot, CurveProps::kYAxis,
            {[&](HWND s) {
                 EXPECT_TRUE(user::SetText(s, k.control, k.bad));
                 EXPECT_TRUE(user::Click(s, IDOK));  // refused: the page stays
             },
             [&](HWND s) { EXPECT_TRUE(user::SetText(s, k.control, k.good)); }},
            [](platform::ScriptedUiDriver& d) { d.MessageBox(IDOK); });
        // The size is asserted first so that a missing message ends the test here and is not read
        // past the end of the events. The refusal has to be the second event.
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ(platform::UiEvent::Kind::MessageBox, events[1].kind);
        EXPECT_EQ(k.message, events[1].text);
        const CurveProps& record = *page.m_curveProps[0];
        // The stored number is turned back into text, so one table of strings serves both
        // controls.
        EXPECT_EQ(std::wstring(k.good), std::to_wstring(k.control == Page::kPixelEdit ? record.pixelThreshold
                                                                                      : record.lineThickness));
    }
}

TEST_F(AxisCurvePageTest, SharedYAxesKeepOneRangeInTheFirstRecordAndShrinkTheTabFrame) {
    ThreeCurves fixture;
    CAxisCurvePage page;
    RECT before{}, after{};
    Run(page, fixture.plot, CurveProps::kYAxis, {[&](HWND s) {
            // The third tab is selected on purpose: with sharing on, the range typed there must
            // end up in the first record and not in its own.
            EXPECT_TRUE(user::SelectTab(s, Page::kTabs, 2));
            before = ChildRect(page, Page::kTabs);
            EXPECT_TRUE(user::SetText(s, Page::kFromEdit, L"-5"));
            EXPECT_TRUE(user::Click(s, Page::kSharedYAxes));
            after = ChildRect(page, Page::kTabs);
        }});
    // The -5 typed on the third tab is now in record 0, while record 2 still has the -1 that the
    // fixture gave its axis.
    EXPECT_DOUBLE_EQ(-5, page.m_curveProps[0]->minimum);
    EXPECT_EQ(0, page.m_curveProps[0]->scaling);
    EXPECT_DOUBLE_EQ(-1, page.m_curveProps[2]->minimum);
    EXPECT_LT(after.bottom, before.bottom);
    EXPECT_EQ(1, page.m_sharedYAxes);
}

TEST_F(AxisCurvePageTest, ChooseReplacesTheVariableAndTheSecondCurvesXChooseTakesScalarsOnly) {
    ThreeCurves fixture;
    CAxisCurvePage page;
    bool separateShownOnFirst = true, separateShownOnSecond = false;
    Run(page, fixture.plot, CurveProps::kYAxis,
        {[&](HWND s) {
             separateShownOnFirst = Visible(page, Page::kSeparateX);
             // The label is emptied first, so the "c" expected in it afterwards can only come from
             // the chosen variable.
             EXPECT_TRUE(user::SetText(s, Page::kLabelEdit, L""));
             EXPECT_TRUE(user::Click(s, Page::kChooseVariable));
             EXPECT_TRUE(user::SelectTab(s, Page::kTabs, 1));
             separateShownOnSecond = Visible(page, Page::kSeparateX);
             EXPECT_TRUE(user::Click(s, Page::kSeparateX));
             EXPECT_TRUE(user::Click(s, Page::kChooseXVariable));  // the matrix is refused
             EXPECT_TRUE(user::Click(s, Page::kChooseXVariable));
         }},
        [](platform::ScriptedUiDriver& d) {
            // The scripts are used up in this order: c answers the first curve's Choose, m and the
            // message box belong to the first X choice, which is refused, and z answers the second
            // one.
            Choose(d, {L"c"});
            Choose(d, {L"m"});
            d.MessageBox(IDOK);
            Choose(d, {L"z"});
        });
    EXPECT_FALSE(separateShownOnFirst);
    EXPECT_TRUE(separateShownOnSecond);
    const CurveProps& first = *page.m_curveProps[0];
    EXPECT_STREQ(L"c", first.variableName.GetString());
    EXPECT_STREQ(L"c", first.label.GetString());
    EXPECT_EQ(&c, first.valuePointer);
    bool refused = false;
    // The message may stand anywhere among the events, so all of them are searched.
    for (const platform::UiEvent& e : events)
        refused |= e.kind == platform::UiEvent::Kind::MessageBox && e.text == L"It is only possible to select a scalar variable.";
    EXPECT_TRUE(refused);
    const CurveProps& second = *page.m_curveProps[1];
    EXPECT_EQ(1, second.separateX);
    EXPECT_STREQ(L"z", second.separateXName.GetString());
    // A record's valuePointer is set when a new Y variable is chosen. Here only the X variable
    // was, so it stays null although the curve itself is bound to b.
    EXPECT_EQ(nullptr, second.valuePointer) << "the curve's own binding stays";
}

TEST_F(AxisCurvePageTest, WithoutASheetTheCommandsSaySoAndDeletingTheLastTabDisablesTheEditors) {
    ThreeCurves fixture;
    CAxisCurvePage page;
    // Run is not used for this part because it would bind the owner sheet; the null passed here is
    // what makes both commands answer with a message.
    page.SetPlot(nullptr, fixture.plot, CurveProps::kYAxis, nullptr);
    platform::ScriptedUiDriver driver;
    bool labelEnabled = true, addEnabled = false;
    driver
        .Dialog(L"Plot Properties",
                {[&](HWND s) {
                     EXPECT_TRUE(user::Click(s, Page::kAddCurve));
                     EXPECT_TRUE(user::Click(s, Page::kDeleteCurve));
                 },
                 [&](HWND s) { user::Click(s, IDOK); }})
        .MessageBox(IDOK)
        .MessageBox(IDOK);
    CPropertySheet sheet(L"Plot Properties");
    sheet.AddPage(&page);
    {
        // The scope ends with this block, before Run installs a driver of its own further down.
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(IDOK, sheet.DoModal());
    }
    EXPECT_TRUE(driver.Problems().empty());
    std::vector<std::wstring> texts;
    for (const platform::UiEvent& e : driver.Events())
        if (e.kind == platform::UiEvent::Kind::MessageBox) texts.push_back(e.text);
    EXPECT_EQ((std::vector<std::wstring>{L"No Appropriate Sheet Information Available",
                                         L"No Appropriate Sheet Information Available"}),
              texts);
    // The refused command must not have marked the record of the current tab as deleted.
    EXPECT_EQ(0, page.m_curveProps[0]->isDeleted);

    // With a sheet: deleting the only tab disables the editors, Add Curve stays.
    PlotManager manager;
    GraphPlot* single = manager.CreateGraphPlot(-1);
    double v = 1;
    single->SetYVariable(single->AddCurve(), L"v", &v, 1.0);
    CAxisCurvePage only;
    Run(only, single, CurveProps::kYAxis, {[&](HWND s) {
            EXPECT_TRUE(user::Click(s, Page::kDeleteCurve));
            labelEnabled = only.GetDlgItem(Page::kLabelEdit)->IsWindowEnabled() != FALSE;
            addEnabled = only.GetDlgItem(Page::kAddCurve)->IsWindowEnabled() != FALSE;
        }});
    EXPECT_FALSE(labelEnabled);
    EXPECT_TRUE(addEnabled);
    // The only curve is marked in its record and not removed from the array, so index 0 can still
    // be read after its tab has gone.
    EXPECT_EQ(1, only.m_curveProps[0]->isDeleted);
}

// No host model and no sheet are needed: SetPlot fills the records at once, and ApplyToPlot works
// on them without the page ever being shown.
TEST(AxisCurvePageBode, TheTwoYPagesOfABodePlotBindItsGainAndPhaseHalves) {
    PlotManager manager;
    auto* bode = static_cast<BodePlot*>(manager.CreateBodePlot(-1)->AsBodePlot());
    ASSERT_NE(nullptr, bode);
    GraphPlot* gain = bode->GetGainPlot();
    GraphPlot* phase = bode->GetPhasePlot();
    ASSERT_TRUE(gain && phase);
    double g = 1, p = 2;
    gain->SetYVariable(gain->AddCurve(), L"gain", &g, 1.0);
    phase->SetYVariable(phase->AddCurve(), L"phase", &p, 1.0);
    CAxisCurvePage magnitudePage, phasePage;
    magnitudePage.SetPlot(nullptr, gain, CurveProps::kYAxis, L"Y-Axis Magnitude Plot");
    phasePage.SetPlot(nullptr, phase, CurveProps::kYAxis, L"Y-Axis Phase Plot");
    EXPECT_STREQ(L"Y-Axis Magnitude Plot", magnitudePage.m_strCaption.GetString());
    EXPECT_STREQ(L"Y-Axis Phase Plot", phasePage.m_strCaption.GetString());
    ASSERT_GE(magnitudePage.m_curveProps.GetCount(), 1);
    ASSERT_GE(phasePage.m_curveProps.GetCount(), 1);
    // The last record is taken, so the test does not depend on whether a half has curves of its
    // own before one is added.
    CurveProps* gainRecord = magnitudePage.m_curveProps[magnitudePage.m_curveProps.GetCount() - 1];
    CurveProps* phaseRecord = phasePage.m_curveProps[phasePage.m_curveProps.GetCount() - 1];
    EXPECT_EQ(gain, gainRecord->plot);
    EXPECT_EQ(phase, phaseRecord->plot);
    EXPECT_STREQ(L"gain", gainRecord->variableName.GetString());
    EXPECT_STREQ(L"phase", phaseRecord->variableName.GetString());
    // The label is written straight into the record, as an edit on the page would leave it.
    gainRecord->label.AssignWide(L"dB");
    magnitudePage.ApplyToPlot(gain);
    phasePage.ApplyToPlot(phase);
    EXPECT_STREQ(L"dB", gain->GetYAxisOfCurve(gainRecord->curve->GetId(), 1)->GetLabel());
    // Both pages were applied, so this shows that the gain page's label did not reach the phase
    // half.
    EXPECT_STRNE(L"dB", phase->GetYAxisOfCurve(phaseRecord->curve->GetId(), 1)->GetLabel());
}

TEST_F(AxisCurvePageTest, SpinsStepTheRangeAndStylesEnableTheirEdits) {
    ThreeCurves fixture;
    CAxisCurvePage page;
    double fromAfterUp = 0, toAfterDown = 0;
    int spinAfter = -1;
    bool thicknessForDashed = true, thicknessForSolid = false, distanceForNone = true, distanceForStar = false;
    Run(page, fixture.plot, CurveProps::kYAxis, {[&](HWND s) {
            EXPECT_TRUE(user::Spin(s, Page::kFromSpin, 1));
            // The page's own values are read directly after each spin, so a step must take effect
            // at once and not only when the tab or the page is left.
            fromAfterUp = page.m_minimum;
            EXPECT_TRUE(user::Spin(s, Page::kToSpin, -1));
            toAfterDown = page.m_maximum;
            spinAfter = page.m_minimumSpin.GetPos();
            // The thickness can be edited for the solid line, item 0, but not for the dashed one,
            // item 1. Going from one to the other and back shows that the edit is enabled again.
            EXPECT_TRUE(user::SelectComboItem(s, Page::kLineStyle, 1));
            thicknessForDashed = page.GetDlgItem(Page::kThicknessEdit)->IsWindowEnabled() != FALSE;
            EXPECT_TRUE(user::SelectComboItem(s, Page::kLineStyle, 0));
            thicknessForSolid = page.GetDlgItem(Page::kThicknessEdit)->IsWindowEnabled() != FALSE;
            // The minimum distance between ticks is locked while there are no ticks and unlocked
            // by choosing a tick style.
            EXPECT_TRUE(user::SelectComboItem(s, Page::kTickStyle, CurveProps::kNoTicks));
            distanceForNone = page.GetDlgItem(Page::kPixelEdit)->IsWindowEnabled() != FALSE;
            EXPECT_TRUE(user::SelectComboItem(s, Page::kTickStyle, 8));
            distanceForStar = page.GetDlgItem(Page::kPixelEdit)->IsWindowEnabled() != FALSE;
        }});
    // -1 steps up to -0.9, 1 down to 0.9 (one unit of the leading digit).
    EXPECT_DOUBLE_EQ(-0.9, fromAfterUp);
    EXPECT_DOUBLE_EQ(0.9, toAfterDown);
    EXPECT_EQ(10, spinAfter);
    EXPECT_FALSE(thicknessForDashed);
    EXPECT_TRUE(thicknessForSolid);
    EXPECT_FALSE(distanceForNone);
    EXPECT_TRUE(distanceForStar);
    // The tick style in the record is the index of the chosen combo item, so the order of the
    // items matters.
    EXPECT_EQ(8, page.m_curveProps[0]->tickStyle);
}

TEST_F(AxisCurvePageTest, ChooseLabelsAVariableByItsLastNamePartAndAPlotPartByItsSubmodel) {
    double plotValue = 0, outputValue = 0;
    // The backslash separates the submodel from the variable's own name; both variables lie in the
    // submodel Controller.
    ASSERT_TRUE(host.Declare(L"Controller\\plot", 'V', &plotValue));
    ASSERT_TRUE(host.Declare(L"Controller\\output", 'V', &outputValue));
    ThreeCurves fixture;
    CAxisCurvePage page;
    Run(page, fixture.plot, CurveProps::kYAxis,
        {[&](HWND s) {
             EXPECT_TRUE(user::Click(s, Page::kChooseVariable));
             EXPECT_TRUE(user::SelectTab(s, Page::kTabs, 1));
             EXPECT_TRUE(user::Click(s, Page::kChooseVariable));
             EXPECT_TRUE(user::SelectTab(s, Page::kTabs, 2));
         }},
        [](platform::ScriptedUiDriver& d) {
            Choose(d, {L"Controller\\plot"});
            Choose(d, {L"Controller\\output"});
        });
    // A last name part of "plot" says little, so the part before it becomes the label; "output" is
    // used as it is. The fixture's labels a and b were not emptied here, yet the choice replaces
    // them.
    EXPECT_STREQ(L"Controller", page.m_curveProps[0]->label.GetString());
    EXPECT_STREQ(L"output", page.m_curveProps[1]->label.GetString());
    // Only the label is shortened; the record keeps the full path as the variable's name.
    EXPECT_STREQ(L"Controller\\output", page.m_curveProps[1]->variableName.GetString());
}
