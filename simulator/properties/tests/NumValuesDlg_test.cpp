// The numerical values window over a plot with two curves: the nearest
// sample of a point, its values in the list (of the half under the point in
// a plot of two halves), the marker and dots moved by
// scrolling and searches with the plot's pixels put back where they were,
// drawn again when the plot repaints on another thread and taken away with
// the window; its icon and tool tips.

#include "properties/NumValuesDlg.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/clipboard.h"
#include "platform/dc.h"
#include "platform/format.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "model/SimulationLock.h"
#include "platform/winapi.h"
#include "plot/BodePlot.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManagerTable.h"
#include "plot/Run.h"
#include "testing/ImageCompare.h"
#include "testing/PaintedWindow.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace {

using testing_support::PaintedWindow;
namespace user = platform::user;

// a = t^2 and b = 10 - t over t = 0, 0.5, ... 10 (21 samples), drawn into
// a 320 x 200 window.
struct ValuesPlot {
    int handle = CreatePlotManager();
    int plotId = PlotManagerCreateGraphPlot(handle);
    GraphPlot* graph = PlotManagerGetGraphPlot(handle, plotId);
    PaintedWindow window{320, 200};
    int curveA = -1, curveB = -1;
    double t = 0, a = 0, b = 0;
    ValuesPlot() {
        PlotManagerRegisterVariable(handle, L"t", &t, 1.0);
        PlotManagerRegisterVariable(handle, L"a", &a, 1.0);
        PlotManagerRegisterVariable(handle, L"b", &b, 1.0);
        curveA = graph->AddCurve();
        graph->SetYVariable(curveA, L"a", &a, 1.0);
        PlotManagerSetXVariable(handle, plotId, curveA, L"t", &t, 1.0);
        curveB = graph->AddCurve();
        graph->SetYVariable(curveB, L"b", &b, 1.0);
        PlotManagerSetXVariable(handle, plotId, curveB, L"t", &t, 1.0);
        AddRun(1, 10);
        PlotRegisterGLWindowHandle(handle, plotId, window.handle);
        PlotGLPlotSetBounds(handle, plotId, 0, 0, 320, 200);
    }
    ~ValuesPlot() { ClearPlotManager(handle); }
    // A new run: a = factor t^2, b = offset - t.
    void AddRun(double factor, double offset) {
        PlotManagerCreateNewRun(handle);
        for (int i = 0; i <= 20; ++i) {
            t = 0.5 * i;
            a = factor * t * t;
            b = offset - t;
            PlotManagerAddCurrentValues(handle);
        }
        PlotManagerRecalculateAxisRanges(handle);
    }

    // The window's picture: the plot drawn, then `after`.
    bool Render(CBitmap& image, std::function<void(CDC*)> after = nullptr) {
        PaintedWindow::Painter() = [&] {
            PlotManagerDrawPlot(handle, plotId);
            if (!after) return;
            HDC hdc = GetDC(window.handle);
            after(CDC::FromHandle(hdc));
            ReleaseDC(window.handle, hdc);
        };
        bool rendered = platform::RenderWindow(window.handle, &image);
        PaintedWindow::Painter() = nullptr;
        return rendered;
    }
    MyPoint Sample(int curveId, int index) {
        double at[2] = {-1, -1};
        graph->GetPointPosition(0, graph->GetCurveIndex(curveId), index, at);
        return MyPoint(at[0], at[1]);
    }
};

void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// What the plot's window shows now, read from its device context (nothing
// is painted anew).
void Capture(HWND window, CBitmap& image) {
    HDC hdc = GetDC(window);
    CDC* dc = CDC::FromHandle(hdc);
    RECT client{};
    GetClientRect(window, &client);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(dc));
    ASSERT_TRUE(image.CreateCompatibleBitmap(dc, client.right, client.bottom));
    CBitmap* old = memory.SelectObject(&image);
    memory.BitBlt(0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    memory.SelectObject(old);
    ReleaseDC(window, hdc);
}

// The marker's rectangle for its tip on a point (the pencil's 25 x 25
// image lies up from the point), and a dot's saved square.
RECT MarkerRect(const MyPoint& at) {
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    return RECT{x, y - 25, x + 25, y};
}
RECT DotRect(const MyPoint& at) {
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    return RECT{x - 3, y - 3, x + 5, y + 5};
}
bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The pixels of the rectangles that equal the plain picture's, and all of
// them.
std::pair<int, int> PlainPixels(CBitmap& image, CBitmap& plain, const std::vector<RECT>& areas,
                                const std::vector<RECT>& skip = {}) {
    int same = 0, all = 0;
    for (const RECT& r : areas)
        for (int y = std::max<LONG>(0, r.top); y < r.bottom; ++y)
            for (int x = std::max<LONG>(0, r.left); x < r.right; ++x) {
                bool skipped = false;
                for (const RECT& k : skip) skipped |= Inside(k, x, y);
                if (skipped) continue;
                ++all;
                same += image.GetPixel(x, y) == plain.GetPixel(x, y);
            }
    return {same, all};
}

TEST(NumValuesDlg, MadeFromItsTemplate) {
    ValuesPlot p;
    CNumValuesDlg dialog(p.handle, p.plotId, p.window.handle, nullptr);
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetValuesWindow();
    ASSERT_TRUE(IsWindow(window));
    EXPECT_FALSE(IsWindowVisible(window)) << "the creator shows it";
    wchar_t caption[64] = {};
    GetWindowTextW(window, caption, 64);
    EXPECT_STREQ(caption, L"Numerical Values");
    EXPECT_EQ(SendMessageW(user::Control(window, CNumValuesDlg::kFindKind), CB_GETCOUNT, 0, 0), 8);
    EXPECT_EQ(user::Text(window, CNumValuesDlg::kFindKind), L"Global Maximum");
    EXPECT_TRUE(GetWindowLongPtrW(user::Control(window, CNumValuesDlg::kMark), GWL_STYLE) & WS_VISIBLE)
        << "hidden in the template, shown at the start";
    for (int id : {CNumValuesDlg::kValueList, CNumValuesDlg::kSamples, CNumValuesDlg::kRunNumber,
                   CNumValuesDlg::kFindButton, CNumValuesDlg::kHelpButton, static_cast<int>(IDOK)})
        EXPECT_NE(user::Control(window, id), nullptr) << id;
    EXPECT_EQ(dialog.GetGraphPlot(), p.graph);
    EXPECT_NE(p.graph->GetEndDrawCallback(), nullptr);
}

TEST(NumValuesDlg, NearestSampleValuesAndTheMovingMarker) {
    ValuesPlot p;
    ASSERT_NE(p.graph, nullptr);
    CNumValuesDlg dialog(p.handle, p.plotId, p.window.handle, nullptr);
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    CBitmap plain;
    ASSERT_TRUE(p.Render(plain));

    // A point near sample 16 of curve a (t = 8) selects it: the pencil's
    // tip on it, a dot on curve b at the same sample.
    const MyPoint sixteen = p.Sample(p.curveA, 16), bSixteen = p.Sample(p.curveB, 16);
    {
        HDC hdc = GetDC(p.window.handle);
        dialog.DrawCross(CDC::FromHandle(hdc), MyPoint(sixteen.x + 2, sixteen.y + 1), 1);
        ReleaseDC(p.window.handle, hdc);
    }
    EXPECT_EQ(dialog.GetPosition(), 16);
    EXPECT_EQ(dialog.GetCurrentCurveId(), p.curveA);
    EXPECT_EQ(dialog.GetCurrentRun(), 0);
    ASSERT_TRUE(dialog.HasMarker());
    EXPECT_EQ(dialog.GetMarkerPosition().x, sixteen.x);
    EXPECT_EQ(dialog.GetMarkerPosition().y, sixteen.y);
    ASSERT_EQ(dialog.GetMarkPoints().size(), 1u);
    EXPECT_EQ(dialog.GetMarkPoints()[0].x, bSixteen.x);
    EXPECT_EQ(dialog.GetMarkPoints()[0].y, bSixteen.y);
    CBitmap marked;
    Capture(p.window.handle, marked);
    const int tipX = static_cast<int>(sixteen.x), tipY = static_cast<int>(sixteen.y) - 1;
    EXPECT_EQ(marked.GetPixel(tipX, tipY), RGB(20, 20, 20)) << "the pencil's tip on the sample";
    EXPECT_EQ(marked.GetPixel(static_cast<int>(bSixteen.x), static_cast<int>(bSixteen.y)), RGB(0, 0, 0))
        << "the dot on curve b";
    EXPECT_TRUE(image_compare::MatchesReference(
        marked, testing_support::TestDataFile(__FILE__, "values_marker.png"), 40));
    std::vector<std::vector<std::wstring>> rows = dialog.GetRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][CNumValuesDlg::kTypeColumn], L"Real");
    EXPECT_EQ(rows[0][CNumValuesDlg::kYColumn], L"64");
    EXPECT_EQ(rows[0][CNumValuesDlg::kXColumn], L"8");
    EXPECT_EQ(rows[1][CNumValuesDlg::kYColumn], L"2");
    EXPECT_EQ(rows[1][CNumValuesDlg::kXColumn], L"8");

    // A step to the right puts the plot's own pixels back where marker and
    // dot were (but where the new ones lie).
    dialog.ScrollTo(17);
    EXPECT_EQ(dialog.GetPosition(), 17);
    CBitmap stepped;
    Capture(p.window.handle, stepped);
    const MyPoint seventeen = p.Sample(p.curveA, 17), bSeventeen = p.Sample(p.curveB, 17);
    const auto [same, all] = PlainPixels(stepped, plain, {MarkerRect(sixteen), DotRect(bSixteen)},
                                         {MarkerRect(seventeen), DotRect(bSeventeen)});
    EXPECT_GT(all, 100);
    EXPECT_EQ(same, all) << "every pixel of the old marker and dot is the plot's again";
    EXPECT_EQ(stepped.GetPixel(static_cast<int>(seventeen.x), static_cast<int>(seventeen.y) - 1), RGB(20, 20, 20));

    // Scrolling is held in the run; the searches move along curve a.
    dialog.ScrollTo(10);
    EXPECT_EQ(dialog.GetRows()[0][CNumValuesDlg::kYColumn], L"25");
    dialog.ScrollTo(500);
    EXPECT_EQ(dialog.GetPosition(), 20);
    dialog.ScrollTo(-3);
    EXPECT_EQ(dialog.GetPosition(), 0);
    EXPECT_TRUE(dialog.Find(CNumValuesDlg::kGlobalMaximum));
    EXPECT_EQ(dialog.GetPosition(), 20);
    EXPECT_EQ(dialog.GetRows()[0][CNumValuesDlg::kYColumn], L"100");
    EXPECT_TRUE(dialog.Find(CNumValuesDlg::kGlobalMinimum));
    EXPECT_EQ(dialog.GetPosition(), 0);

    // The scroll bar and the find button as a person uses them.
    HWND window = dialog.GetValuesWindow();
    EXPECT_TRUE(user::SetScrollPos(window, CNumValuesDlg::kSamples, 12));
    EXPECT_EQ(dialog.GetPosition(), 12);
    EXPECT_EQ(dialog.GetRows()[0][CNumValuesDlg::kYColumn], L"36");
    EXPECT_TRUE(user::SelectComboItem(window, CNumValuesDlg::kFindKind, CNumValuesDlg::kGlobalMaximum));
    EXPECT_TRUE(user::Click(window, CNumValuesDlg::kFindButton));
    EXPECT_EQ(dialog.GetPosition(), 20);

    // Close leaves the plain plot.
    EXPECT_TRUE(user::Click(window, IDOK));
    EXPECT_FALSE(IsWindowVisible(window));
    CBitmap closed;
    Capture(p.window.handle, closed);
    EXPECT_EQ(image_compare::Differing(closed, plain, 0), 0);
}

// The plot drawn again on another thread, holding the simulation lock as a
// model thread does: the end-draw callback draws the marker anew at the same
// sample, over the new picture; the background saved before is dropped, so
// closing leaves the new plot, never pixels of the old one.
TEST(NumValuesDlg, AModelThreadsRedrawShowsTheMarkerAgainAndNeverAnOldBackground) {
    ValuesPlot p;
    auto* dialog = new CNumValuesDlg(p.handle, p.plotId, p.window.handle, nullptr);
    ASSERT_TRUE(dialog->Create());
    dialog->ShowWindow(SW_SHOW);
    CBitmap plain;
    ASSERT_TRUE(p.Render(plain));
    const MyPoint four = p.Sample(p.curveB, 4);
    {
        HDC hdc = GetDC(p.window.handle);
        dialog->DrawCross(CDC::FromHandle(hdc), four, 1);
        ReleaseDC(p.window.handle, hdc);
    }
    ASSERT_EQ(dialog->GetCurrentCurveId(), p.curveB);
    CBitmap marked;
    Capture(p.window.handle, marked);

    auto drawOnAnotherThread = [&] {
        std::thread model([&] {
            SimulationLock lock;
            ASSERT_TRUE(lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun));
            PlotManagerDrawPlot(p.handle, p.plotId);
        });
        model.join();
    };
    drawOnAnotherThread();
    EXPECT_TRUE(dialog->HasMarker());
    CBitmap redrawn;
    Capture(p.window.handle, redrawn);
    EXPECT_EQ(image_compare::Differing(redrawn, marked, 0), 0) << "the same plot with the marker at the same place";

    // A second run changes the picture under the marker (curve b's newest
    // run lies elsewhere); after its redraw the marker follows and Close
    // leaves exactly the new plot.
    p.AddRun(3, 7);
    drawOnAnotherThread();
    ASSERT_EQ(dialog->GetCurrentCurveId(), p.curveB);
    ASSERT_TRUE(dialog->HasMarker());
    EXPECT_EQ(dialog->GetMarkerPosition().y, p.Sample(p.curveB, 4).y) << "on the new run's sample";
    EXPECT_NE(dialog->GetMarkerPosition().y, four.y);
    EXPECT_TRUE(user::Click(dialog->GetValuesWindow(), IDOK));
    CBitmap closed;
    Capture(p.window.handle, closed);
    CBitmap fresh;
    ASSERT_TRUE(p.Render(fresh));  // the hidden window draws nothing
    EXPECT_EQ(image_compare::Differing(closed, fresh, 0), 0) << "the plot's new pixels, no old ones";

    // A hidden window's marker is not drawn again, and closing the window
    // removes the callback.
    SetNumValuesWindow(dialog);
    CloseNumericalValuesWindow();
    EXPECT_EQ(p.graph->GetEndDrawCallback(), nullptr) << "the callback left with the window";
}

// Each row is named by its curve's own Y axis, also when the plot shows the
// curves on one shared axis (that axis carries the first curve's label).
TEST(NumValuesDlg, EachRowIsNamedAfterItsOwnCurveOnASharedAxis) {
    ValuesPlot p;
    ASSERT_NE(p.graph, nullptr);
    p.graph->SetSharedYAxis(1);
    p.graph->GetYAxisOfCurve(p.curveA, 1)->SetLabel(L"position");
    p.graph->GetYAxisOfCurve(p.curveB, 1)->SetLabel(L"speed");
    ASSERT_NE(p.graph->GetYAxisOfCurve(p.curveA, 1), p.graph->GetYAxisOfCurve(p.curveB, 1));
    CNumValuesDlg dialog(p.handle, p.plotId, p.window.handle, nullptr);
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    CBitmap plain;
    ASSERT_TRUE(p.Render(plain));
    const MyPoint sixteen = p.Sample(p.curveA, 16);
    {
        HDC hdc = GetDC(p.window.handle);
        dialog.DrawCross(CDC::FromHandle(hdc), MyPoint(sixteen.x + 2, sixteen.y + 1), 1);
        ReleaseDC(p.window.handle, hdc);
    }
    const std::vector<std::vector<std::wstring>> rows = dialog.GetRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][CNumValuesDlg::kNameColumn], L"position");
    EXPECT_EQ(rows[1][CNumValuesDlg::kNameColumn], L"speed");
    EXPECT_EQ(rows[1][CNumValuesDlg::kYColumn], L"2");
}

// A point in a half of a plot drawn in two halves (the gain over the phase
// of a Bode plot, the amplitude over the phase of a spectrum) lists that
// half's values at the sample, and the window steps and searches along that
// half's curve, never along the curves of the plot as a whole (the signal a
// spectrum was computed from, or none at all for a Bode plot).
void ExpectEachHalfListed(int handle, int plotId, GraphPlot* gain, GraphPlot* phase) {
    PaintedWindow window(360, 400);
    PlotRegisterGLWindowHandle(handle, plotId, window.handle);
    PlotGLPlotSetBounds(handle, plotId, 0, 0, 360, 400);
    PaintedWindow::Painter() = [&] { PlotManagerDrawPlot(handle, plotId); };
    CBitmap plain;
    ASSERT_TRUE(platform::RenderWindow(window.handle, &plain));
    PaintedWindow::Painter() = nullptr;
    CNumValuesDlg dialog(handle, plotId, window.handle, nullptr);
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    for (GraphPlot* half : {gain, phase}) {
        SCOPED_TRACE(half == gain ? "gain half" : "phase half");
        ASSERT_EQ(half->GetNrOfCurves(), 1);
        Curve* result = half->GetCurve(0);
        const ::Run* ys = result->GetYData()->GetRun(0);
        const ::Run* xs = result->GetXData()->GetRun(0);
        ASSERT_TRUE(ys && xs);
        ASSERT_GT(ys->GetCount(), 8);
        auto shown = [&](int k) {
            const std::vector<std::vector<std::wstring>> rows = dialog.GetRows();
            ASSERT_EQ(rows.size(), 1u);
            // The values as the list prints them, before any unit.
            const std::wstring& y = rows[0][CNumValuesDlg::kYColumn];
            const std::wstring& x = rows[0][CNumValuesDlg::kXColumn];
            EXPECT_EQ(y.substr(0, y.find(L' ')), platform::FormatW(L"%.13lg", (*ys)[k])) << "sample " << k;
            EXPECT_EQ(x.substr(0, x.find(L' ')), platform::FormatW(L"%.13lg", (*xs)[k])) << "sample " << k;
        };
        double at[2] = {-1, -1};
        ASSERT_TRUE(half->GetPointPosition(0, 0, 6, at));
        {
            HDC hdc = GetDC(window.handle);
            dialog.DrawCross(CDC::FromHandle(hdc), MyPoint(at[0], at[1]), 1);
            ReleaseDC(window.handle, hdc);
        }
        EXPECT_EQ(dialog.GetCurrentCurveId(), result->GetId());
        EXPECT_EQ(dialog.GetPosition(), 6);
        shown(6);
        dialog.ScrollTo(500);
        EXPECT_EQ(dialog.GetPosition(), ys->GetCount() - 1) << "the half's curve ends there";
        shown(ys->GetCount() - 1);
        EXPECT_TRUE(dialog.Find(CNumValuesDlg::kGlobalMaximum));
        int largest = 0;
        for (int k = 1; k < ys->GetCount(); ++k)
            if ((*ys)[k] > (*ys)[largest]) largest = k;
        EXPECT_EQ(dialog.GetPosition(), largest);
        shown(largest);
    }
    dialog.DestroyWindow();
}

TEST(NumValuesDlg, ASpectrumListsTheValuesOfTheHalfUnderThePoint) {
    int handle = CreatePlotManager();
    int plotId = PlotManagerCreateFFTPlot(handle);
    GraphPlot* graph = PlotManagerGetGraphPlot(handle, plotId);
    ASSERT_NE(graph, nullptr);
    double t = 0, s = 0;
    PlotManagerRegisterVariable(handle, L"t", &t, 1.0);
    PlotManagerRegisterVariable(handle, L"s", &s, 1.0);
    const int curve = graph->AddCurve();
    graph->SetYVariable(curve, L"s", &s, 1.0);
    PlotManagerSetXVariable(handle, plotId, curve, L"t", &t, 1.0);
    // 64 samples of a cosine of four periods over the run and a smaller sine
    // of nine: 32 frequencies.
    PlotManagerCreateNewRun(handle);
    for (int i = 0; i < 64; ++i) {
        t = i / 63.0;
        s = 2 + std::cos(2 * 3.141592653589793 * 4 * t) + 0.3 * std::sin(2 * 3.141592653589793 * 9 * t);
        PlotManagerAddCurrentValues(handle);
    }
    graph->RecalculateData();
    auto* spectrum = static_cast<BodePlot*>(graph);
    ASSERT_EQ(spectrum->GetGainPlot()->GetCurve(0)->GetYData()->GetRun(0)->GetCount(), 32);
    ExpectEachHalfListed(handle, plotId, spectrum->GetGainPlot(), spectrum->GetPhasePlot());
    ClearPlotManager(handle);
}

TEST(NumValuesDlg, ABodePlotListsTheValuesOfTheHalfUnderThePoint) {
    int handle = CreatePlotManager();
    int plotId = PlotManagerCreateBodePlot(handle);
    auto* bode = static_cast<BodePlot*>(PlotManagerGetGraphPlot(handle, plotId));
    ASSERT_NE(bode, nullptr);
    double f = 0, gain = 0, phase = 0;
    PlotManagerRegisterVariable(handle, L"f", &f, 1.0);
    PlotManagerRegisterVariable(handle, L"gain", &gain, 1.0);
    PlotManagerRegisterVariable(handle, L"phase", &phase, 1.0);
    for (auto [half, name, value] : {std::tuple<GraphPlot*, const wchar_t*, double*>{bode->GetGainPlot(), L"gain", &gain},
                                     {bode->GetPhasePlot(), L"phase", &phase}}) {
        const int curve = half->AddCurve();
        half->SetYVariable(curve, name, value, 1.0);
        half->SetXVariable(curve, L"f", &f, 1.0);
    }
    // A lag 1 / (1 + s / 10) at 1 .. 20 rad/s.
    PlotManagerCreateNewRun(handle);
    for (int i = 1; i <= 20; ++i) {
        f = i;
        gain = 1 / std::hypot(1.0, f / 10);
        phase = -std::atan(f / 10) * 57.29577951308232;
        PlotManagerAddCurrentValues(handle);
    }
    PlotManagerRecalculateAxisRanges(handle);
    ExpectEachHalfListed(handle, plotId, bode->GetGainPlot(), bode->GetPhasePlot());
    ClearPlotManager(handle);
}

TEST(NumValuesDlg, APointWithoutSamplesNearSelectsNothing) {
    int handle = CreatePlotManager();
    int plotId = PlotManagerCreateGraphPlot(handle);
    PaintedWindow window(100, 80);
    CNumValuesDlg dialog(handle, plotId, window.handle, nullptr);
    ASSERT_TRUE(dialog.Create());
    HDC hdc = GetDC(window.handle);
    dialog.DrawCross(CDC::FromHandle(hdc), MyPoint(40, 30), 1);
    ReleaseDC(window.handle, hdc);
    EXPECT_EQ(dialog.GetCurrentCurveId(), -1);
    EXPECT_FALSE(dialog.HasMarker());
    EXPECT_TRUE(dialog.GetRows().empty());
    dialog.ScrollTo(4);
    EXPECT_EQ(dialog.GetPosition(), 0) << "nothing to move along";
    EXPECT_FALSE(dialog.Find(CNumValuesDlg::kGlobalMaximum));
    ClearPlotManager(handle);
    EXPECT_EQ(dialog.GetGraphPlot(), nullptr) << "looked up again: the manager is gone";
}

TEST(NumValuesDlg, ARowClickSelectsItsCurveAndARunNumberItsRun) {
    ValuesPlot p;
    p.AddRun(2, 20);  // a second run, now run 0 (the newest)
    CNumValuesDlg dialog(p.handle, p.plotId, p.window.handle, nullptr);
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    HWND window = dialog.GetValuesWindow();
    const MyPoint at = p.Sample(p.curveA, 16);
    HDC hdc = GetDC(p.window.handle);
    dialog.DrawCross(CDC::FromHandle(hdc), at, 1);
    ReleaseDC(p.window.handle, hdc);
    ASSERT_EQ(dialog.GetCurrentCurveId(), p.curveA);
    ASSERT_EQ(dialog.GetCurrentRun(), 0);
    EXPECT_EQ(dialog.GetRows()[0][CNumValuesDlg::kYColumn], L"128");
    EXPECT_EQ(user::Text(window, CNumValuesDlg::kRunNumber), L"2") << "the newest of two runs";

    EXPECT_TRUE(user::ClickListItem(window, CNumValuesDlg::kValueList, 1));
    EXPECT_EQ(dialog.GetCurrentCurveId(), p.curveB);
    EXPECT_EQ(dialog.GetPosition(), 16);
    double where[2];
    ASSERT_TRUE(p.graph->GetPointPosition(0, p.graph->GetCurveIndex(p.curveB), 16, where));
    EXPECT_EQ(dialog.GetMarkerPosition().y, where[1]) << "the marker on curve b";

    EXPECT_TRUE(user::SetText(window, CNumValuesDlg::kRunNumber, L"1"));
    EXPECT_EQ(dialog.GetCurrentRun(), 1) << "run number 1 is the oldest";
    EXPECT_EQ(dialog.GetRows()[0][CNumValuesDlg::kYColumn], L"64");
    EXPECT_EQ(dialog.GetRows()[1][CNumValuesDlg::kYColumn], L"2");
    EXPECT_TRUE(user::SetText(window, CNumValuesDlg::kRunNumber, L"7"));
    EXPECT_EQ(dialog.GetCurrentRun(), 1) << "no such run: the selection stays";
}

// A row selected with the keys selects its curve, and moves the marker onto
// it, as a clicked one does.
TEST(NumValuesDlg, ARowSelectedByTheKeysSelectsItsCurve) {
    ValuesPlot p;
    CNumValuesDlg dialog(p.handle, p.plotId, p.window.handle, nullptr);
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    HWND window = dialog.GetValuesWindow();
    HDC hdc = GetDC(p.window.handle);
    dialog.DrawCross(CDC::FromHandle(hdc), p.Sample(p.curveA, 16), 1);
    ReleaseDC(p.window.handle, hdc);
    ASSERT_EQ(dialog.GetCurrentCurveId(), p.curveA);
    struct Step {
        UINT key;
        int curve;
    } steps[] = {{VK_END, p.curveB}, {VK_HOME, p.curveA}, {VK_DOWN, p.curveB}};
    for (const Step& step : steps) {
        ASSERT_TRUE(user::Focus(window, CNumValuesDlg::kValueList));
        ASSERT_TRUE(user::PressKey(window, step.key));
        EXPECT_EQ(dialog.GetCurrentCurveId(), step.curve) << "key " << step.key;
        EXPECT_EQ(dialog.GetPosition(), 16);
        double where[2];
        ASSERT_TRUE(p.graph->GetPointPosition(0, p.graph->GetCurveIndex(step.curve), 16, where));
        EXPECT_EQ(dialog.GetMarkerPosition().y, where[1]) << "the marker on the selected curve, key " << step.key;
    }
}

TEST(NumValuesDlg, TheControlsKeepToTheEdgesWhenResized) {
    ValuesPlot p;
    CNumValuesDlg dialog(p.handle, p.plotId, p.window.handle, nullptr);
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetValuesWindow();
    dialog.ShowWindow(SW_SHOW);
    ASSERT_TRUE(user::Resize(window, 480, 420));
    RECT client{};
    GetClientRect(window, &client);
    auto rectOf = [&](int id) {
        RECT r{};
        GetWindowRect(user::Control(window, id), &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    const RECT close = rectOf(IDOK), help = rectOf(CNumValuesDlg::kHelpButton), find = rectOf(CNumValuesDlg::kFindButton);
    const RECT bar = rectOf(CNumValuesDlg::kSamples), list = rectOf(CNumValuesDlg::kValueList);
    const RECT label = rectOf(CNumValuesDlg::kFindLabel);
    EXPECT_EQ(close.right, client.right - 10);
    EXPECT_EQ(close.bottom, client.bottom - 10);
    EXPECT_EQ(help.right, close.left - 10);
    EXPECT_EQ(find.right, client.right - 10);
    EXPECT_EQ(find.bottom, close.top - 10);
    EXPECT_EQ(label.bottom, find.bottom - 2);
    EXPECT_EQ(bar.left, 10);
    EXPECT_EQ(bar.right, client.right - 10);
    EXPECT_EQ(bar.bottom, label.top - 14);
    EXPECT_EQ(list.right, client.right - 10);
    EXPECT_EQ(list.bottom, bar.top - 10);
    ASSERT_TRUE(user::Resize(window, 50, 50));
    RECT smallest{};
    GetWindowRect(window, &smallest);
    EXPECT_EQ(smallest.right - smallest.left, 200);
    EXPECT_EQ(smallest.bottom - smallest.top, 240);
}

TEST(NumValuesDlg, AMarkedSampleGivesTheDifferences) {
    ValuesPlot p;
    CNumValuesDlg dialog(p.handle, p.plotId, p.window.handle, nullptr);
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    HWND window = dialog.GetValuesWindow();
    EXPECT_FALSE(dialog.Mark(1)) << "nothing selected to mark";
    EXPECT_EQ(user::Checked(window, CNumValuesDlg::kMark), BST_UNCHECKED);
    HDC hdc = GetDC(p.window.handle);
    dialog.DrawCross(CDC::FromHandle(hdc), p.Sample(p.curveA, 16), 1);
    ReleaseDC(p.window.handle, hdc);
    dialog.ScrollTo(4);  // t = 2: a = 4, b = 8

    EXPECT_TRUE(user::Click(window, CNumValuesDlg::kMark));
    EXPECT_TRUE(dialog.HasDifferences());
    dialog.ScrollTo(10);  // t = 5: a = 25, b = 5
    const std::vector<std::vector<std::wstring>> rows = dialog.GetRows();
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), 9u);
    const std::vector<std::wstring> a = {rows[0].begin() + 4, rows[0].end()};
    const std::vector<std::wstring> b = {rows[1].begin() + 4, rows[1].end()};
    EXPECT_EQ(a, (std::vector<std::wstring>{L"3", L"21", L"7", L"250 %", L"625 %"}));
    EXPECT_EQ(b, (std::vector<std::wstring>{L"3", L"-3", L"-1", L"250 %", L"62.5 %"}));
    dialog.ScrollTo(0);  // t = 0
    EXPECT_EQ(dialog.GetRows()[0][CNumValuesDlg::kDXColumn], L"-2");
    EXPECT_EQ(dialog.GetRows()[0][CNumValuesDlg::kXPercentColumn], L"0 %");
    dialog.ScrollTo(4);
    EXPECT_EQ(dialog.GetRows()[0][CNumValuesDlg::kSlopeColumn], L"Not Available") << "no X distance";

    // Another run does not go with the mark: the differences go.
    p.AddRun(2, 20);
    EXPECT_TRUE(user::SetText(window, CNumValuesDlg::kRunNumber, L"1"));
    EXPECT_EQ(dialog.GetCurrentRun(), 1);
    EXPECT_FALSE(dialog.HasDifferences());
    EXPECT_EQ(user::Checked(window, CNumValuesDlg::kMark), BST_UNCHECKED);
    EXPECT_EQ(dialog.GetRows()[0].size(), 4u);
}

TEST(NumValuesDlg, ARowsValuesAreCopiedFromItsMenu) {
    ValuesPlot p;
    CNumValuesDlg dialog(p.handle, p.plotId, p.window.handle, nullptr);
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    HWND window = dialog.GetValuesWindow();
    HDC hdc = GetDC(p.window.handle);
    dialog.DrawCross(CDC::FromHandle(hdc), p.Sample(p.curveA, 16), 1);
    ReleaseDC(p.window.handle, hdc);
    dialog.ScrollTo(3);  // t = 1.5: a = 2.25, b = 8.5
    platform::ScriptedUiDriver driver;
    driver.Menu(CNumValuesDlg::kCopyYValue).Menu(CNumValuesDlg::kCopyXValue);
    platform::UiDriverScope scope(&driver);
    std::wstring text;
    EXPECT_TRUE(user::RightClickListItem(window, CNumValuesDlg::kValueList, 1));
    PumpMessages();  // the chosen command comes as a posted message
    EXPECT_EQ(dialog.GetCurrentCurveId(), p.curveB) << "the row's curve is selected";
    ASSERT_TRUE(platform::GetClipboardText(&text));
    EXPECT_EQ(text, L"8.5");
    EXPECT_TRUE(user::RightClickListItem(window, CNumValuesDlg::kValueList, 0));
    PumpMessages();
    ASSERT_TRUE(platform::GetClipboardText(&text));
    EXPECT_EQ(text, L"1.5");
    ASSERT_EQ(driver.Events().size(), 2u);
    ASSERT_GE(driver.Events()[0].menu.size(), 2u);
    EXPECT_TRUE(driver.Problems().empty());
}

TEST(NumValuesDlg, TheWindowComesBackWhereItWas) {
    ValuesPlot p;
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    ASSERT_GT(width, 0);
    RECT placed{};
    {
        CNumValuesDlg dialog(p.handle, p.plotId, p.window.handle, nullptr);
        ASSERT_TRUE(dialog.Create());
        SetWindowPos(dialog.GetValuesWindow(), nullptr, width / 4, height / 5, 300, 320, SWP_NOZORDER);
        GetWindowRect(dialog.GetValuesWindow(), &placed);
        dialog.DestroyValuesWindow();
    }
    CNumValuesDlg again(p.handle, p.plotId, p.window.handle, nullptr);
    ASSERT_TRUE(again.Create());
    RECT back{};
    GetWindowRect(again.GetValuesWindow(), &back);
    // Stored in ten-thousandths of the screen: within a pixel.
    EXPECT_NEAR(back.left, placed.left, 1);
    EXPECT_NEAR(back.top, placed.top, 1);
    EXPECT_NEAR(back.right, placed.right, 1);
    EXPECT_NEAR(back.bottom, placed.bottom, 1);
    again.DestroyValuesWindow();

    // A place off the screen is not taken.
    {
        CNumValuesDlg off(p.handle, p.plotId, p.window.handle, nullptr);
        ASSERT_TRUE(off.Create());
        SetWindowPos(off.GetValuesWindow(), nullptr, width + 50, 10, 300, 320, SWP_NOZORDER);
        off.DestroyValuesWindow();
    }
    CNumValuesDlg next(p.handle, p.plotId, p.window.handle, nullptr);
    ASSERT_TRUE(next.Create());
    RECT shown{};
    GetWindowRect(next.GetValuesWindow(), &shown);
    EXPECT_LE(shown.left, width);
}

}  // namespace

namespace {

// A thread's message loop: the windows' PreTranslateMessage first.
void PumpWithPreTranslation() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (CWnd::WalkPreTranslateTree(nullptr, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace

TEST(NumValuesDlg, ItsIconAndToolTips) {
    ValuesPlot p;
    CNumValuesDlg dialog(p.handle, p.plotId, p.window.handle, nullptr);
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetValuesWindow();
    const HICON big = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
    ASSERT_NE(big, nullptr) << "icon 117 is the window's big icon";
    CToolTipCtrl& tips = dialog.GetToolTips();
    ASSERT_TRUE(tips.GetSafeHwnd());
    EXPECT_TRUE(tips.IsActive());
    CString text;
    tips.GetText(text, CWnd::FromHandle(user::Control(window, CNumValuesDlg::kValueList)));
    EXPECT_STREQ(text.GetString(), L"Show the numerical values of the points in the graph");
    tips.GetText(text, CWnd::FromHandle(user::Control(window, CNumValuesDlg::kFindKind)));
    EXPECT_STREQ(text.GetString(), L"Find Point on curve");
    // The list's mouse messages reach the tool-tip control on their way.
    HWND list = user::Control(window, CNumValuesDlg::kValueList);
    PostMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    PumpWithPreTranslation();
    EXPECT_EQ(tips.LastRelayedWindow(), list);
}

// A model thread appends samples and redraws the plot under the simulation
// lock while the user steps, searches and scrolls the window: every reading
// of the plot by the window holds that lock too (run under ThreadSanitizer).
TEST(NumValuesDlg, AModelThreadLoggingWhileTheUserStepsIsSafe) {
    ValuesPlot p;
    auto* dialog = new CNumValuesDlg(p.handle, p.plotId, p.window.handle, nullptr);
    ASSERT_TRUE(dialog->Create());
    SetNumValuesWindow(dialog);
    dialog->ShowWindow(SW_SHOW);
    CBitmap plain;
    ASSERT_TRUE(p.Render(plain));
    {
        HDC hdc = GetDC(p.window.handle);
        dialog->DrawCross(CDC::FromHandle(hdc), p.Sample(p.curveA, 5), 1);
        ReleaseDC(p.window.handle, hdc);
    }
    ASSERT_EQ(dialog->GetCurrentCurveId(), p.curveA);
    std::atomic<bool> stop{false};
    std::thread model([&] {
        for (int k = 0; k < 200 && !stop.load(); ++k) {
            SimulationLock lock;
            if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) continue;
            p.t = 10.0 + 0.5 * k;
            p.a = p.t * p.t;
            p.b = 10.0 - p.t;
            PlotManagerAddCurrentValues(p.handle);
            PlotManagerDrawPlot(p.handle, p.plotId);
        }
    });
    HWND window = dialog->GetValuesWindow();
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(ScrollNumericalValuesDialog(i), 1);
        dialog->Find(i % 2 ? CNumValuesDlg::kGlobalMaximum : CNumValuesDlg::kPreviousLocalMinimum);
        user::SetScrollPos(window, CNumValuesDlg::kSamples, i);
        PumpWithPreTranslation();
    }
    stop = true;
    model.join();
    EXPECT_GE(dialog->GetCurrentCurveId(), -1);
    CloseNumericalValuesWindow();
    EXPECT_EQ(GetNumValuesWindow(), nullptr);
}
