// The numerical values window over a plot with two curves: the nearest
// sample of a point, its values in the list, the cross moved by scrolling
// and searches, drawn again when the plot repaints and taken away with the
// window.

#include "properties/NumValuesDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/dc.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManagerTable.h"
#include "testing/PaintedWindow.h"
#include "testing/ScriptedUiDriver.h"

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

// Whether the column of the cross at x differs from the plain picture a
// little below the plot area's top (where no curve passes).
bool CrossColumnAt(CBitmap& image, CBitmap& plain, int x, int y) {
    return image.GetPixel(x, y) != plain.GetPixel(x, y);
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

TEST(NumValuesDlg, NearestSampleValuesAndTheMovingCross) {
    ValuesPlot p;
    ASSERT_NE(p.graph, nullptr);
    CNumValuesDlg dialog(p.handle, p.plotId, p.window.handle, nullptr);
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    CBitmap plain;
    ASSERT_TRUE(p.Render(plain));
    const int probeY = static_cast<int>(p.graph->GetPlotArea().top) + 2;

    // A point near sample 16 of curve a (t = 8) selects it.
    const MyPoint sixteen = p.Sample(p.curveA, 16);
    CBitmap crossed;
    ASSERT_TRUE(p.Render(crossed, [&](CDC* dc) { dialog.DrawCross(dc, MyPoint(sixteen.x + 2, sixteen.y + 1), 1); }));
    EXPECT_EQ(dialog.GetPosition(), 16);
    EXPECT_EQ(dialog.GetCurrentCurveId(), p.curveA);
    EXPECT_EQ(dialog.GetCurrentRun(), 0);
    ASSERT_TRUE(dialog.HasCross());
    EXPECT_EQ(dialog.GetCrossPoint().x, sixteen.x);
    EXPECT_EQ(dialog.GetCrossPoint().y, sixteen.y);
    EXPECT_TRUE(CrossColumnAt(crossed, plain, static_cast<int>(sixteen.x), probeY));
    std::vector<std::vector<std::wstring>> rows = dialog.GetRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][CNumValuesDlg::kTypeColumn], L"Real");
    EXPECT_EQ(rows[0][CNumValuesDlg::kYColumn], L"64");
    EXPECT_EQ(rows[0][CNumValuesDlg::kXColumn], L"8");
    EXPECT_EQ(rows[1][CNumValuesDlg::kYColumn], L"2");
    EXPECT_EQ(rows[1][CNumValuesDlg::kXColumn], L"8");

    // Scrolling moves the cross along curve a; the old one is gone, the
    // position is held in the run.
    const MyPoint ten = p.Sample(p.curveA, 10);
    CBitmap scrolled;
    ASSERT_TRUE(p.Render(scrolled, [&](CDC*) { dialog.ScrollTo(10); }));
    EXPECT_EQ(dialog.GetPosition(), 10);
    EXPECT_EQ(dialog.GetRows()[0][CNumValuesDlg::kYColumn], L"25");
    EXPECT_FALSE(CrossColumnAt(scrolled, plain, static_cast<int>(sixteen.x), probeY)) << "the old cross is gone";
    EXPECT_TRUE(CrossColumnAt(scrolled, plain, static_cast<int>(ten.x), probeY));
    dialog.ScrollTo(500);
    EXPECT_EQ(dialog.GetPosition(), 20);
    dialog.ScrollTo(-3);
    EXPECT_EQ(dialog.GetPosition(), 0);

    // Searches along the selected curve.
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
}

TEST(NumValuesDlg, TheCrossSurvivesARepaintAndLeavesWithTheWindow) {
    ValuesPlot p;
    auto* dialog = new CNumValuesDlg(p.handle, p.plotId, p.window.handle, nullptr);
    ASSERT_TRUE(dialog->Create());
    dialog->ShowWindow(SW_SHOW);
    CBitmap plain, crossed, repainted, closed;
    ASSERT_TRUE(p.Render(plain));
    const int probeY = static_cast<int>(p.graph->GetPlotArea().top) + 2;
    const MyPoint four = p.Sample(p.curveB, 4);
    ASSERT_TRUE(p.Render(crossed, [&](CDC* dc) { dialog->DrawCross(dc, four, 1); }));
    EXPECT_EQ(dialog->GetCurrentCurveId(), p.curveB);

    // The plot paints over the cross; its end-draw callback puts it back at
    // the same sample, once.
    ASSERT_TRUE(p.Render(repainted));
    EXPECT_TRUE(dialog->HasCross());
    EXPECT_TRUE(CrossColumnAt(repainted, plain, static_cast<int>(four.x), probeY));
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 320; x += 5) ASSERT_EQ(repainted.GetPixel(x, y), crossed.GetPixel(x, y)) << x << "," << y;

    // A hidden window's cross is not put back; the painted plot took it, so
    // closing the window does not invert a cross that is no longer there.
    dialog->ShowWindow(SW_HIDE);
    ASSERT_TRUE(p.Render(closed, [&](CDC*) {
        SetNumValuesWindow(dialog);
        CloseNumericalValuesWindow();
    }));
    for (int y = 0; y < 200; y += 3)
        for (int x = 0; x < 320; x += 3) ASSERT_EQ(closed.GetPixel(x, y), plain.GetPixel(x, y)) << x << "," << y;
    EXPECT_EQ(p.graph->GetEndDrawCallback(), nullptr) << "the callback left with the window";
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
    EXPECT_FALSE(dialog.HasCross());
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
    EXPECT_EQ(dialog.GetCrossPoint().y, where[1]) << "the cross on curve b";

    EXPECT_TRUE(user::SetText(window, CNumValuesDlg::kRunNumber, L"1"));
    EXPECT_EQ(dialog.GetCurrentRun(), 1) << "run number 1 is the oldest";
    EXPECT_EQ(dialog.GetRows()[0][CNumValuesDlg::kYColumn], L"64");
    EXPECT_EQ(dialog.GetRows()[1][CNumValuesDlg::kYColumn], L"2");
    EXPECT_TRUE(user::SetText(window, CNumValuesDlg::kRunNumber, L"7"));
    EXPECT_EQ(dialog.GetCurrentRun(), 1) << "no such run: the selection stays";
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
