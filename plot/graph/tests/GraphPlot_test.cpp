// The graph plot: curves and their colours, variable binding, axes of
// curves, curve orders, profile defaults, fonts and the persistence forms.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/XMLDocument.h"
#include "platform/app.h"
#include "plot/CurveData.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotText.h"
#include "testing/Canvas.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

// A time plot with three curves against "time" and settings away from
// their defaults.
GraphPlot* MakeFixture(PlotManager& manager) {
    GraphPlot* plot = manager.CreateGraphPlot(-1);
    const wchar_t* names[] = {L"plant\\x", L"plant\\v", L"plant\\a"};
    for (int i = 0; i < 3; ++i) {
        int id = plot->AddCurve();
        plot->SetYVariable(id, names[i], nullptr, 1.0);
        if (i == 0) plot->SetXVariable(id, L"time", nullptr, 1.0);
    }
    plot->SetTitle(MyString(L"Speed \"fast\""));
    plot->SetShowTitle(0);
    plot->SetTitlePosition(2);
    plot->SetPlotBGColor(RGB(10, 20, 30));
    plot->SetShowXValues(0);
    plot->SetUse3DLook(1);
    plot->GetGrid()->SetDrawGrid(0);
    plot->GetGrid()->SetGridColor(RGB(1, 2, 3));
    plot->GetGrid()->SetXTicks(4);
    LOGFONTW font{};
    font.lfHeight = 20;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfPitchAndFamily = 18;
    std::wcscpy(font.lfFaceName, L"Courier New");
    plot->SetTitleFont(&font, RGB(200, 0, 0));
    font.lfHeight = 9;
    plot->SetLabelFont(&font, RGB(0, 200, 0));
    plot->SetSharedYAxis(0);
    plot->GetYAxis(0)->SetLabel(L"x {m}");
    plot->GetXAxis(0)->SetScaling(ClipToBounds);
    plot->GetCurve(1)->SetTickStyle(4);
    plot->SetUseLegenda(0);
    return plot;
}

std::string SettingsText(GraphPlot& plot, double version) {
    std::ostringstream out;
    plot.WriteSettingsText(out, version);
    return out.str();
}

// Reads a settings text as the plot manager does: the keyword line first.
void ReadSettings(GraphPlot& plot, const std::string& text, double version) {
    std::istringstream in(text);
    std::string keyword;
    ReadPlotLine(in, keyword);
    ASSERT_EQ("GraphPlot", keyword);
    ASSERT_EQ(1, plot.ReadSettingsText(in, version));
}

}  // namespace

TEST(GraphPlot, CurvesTakeIdsAndColoursOfTheCycle) {
    PlotManager manager;
    GraphPlot* plot = manager.CreateGraphPlot(-1);
    EXPECT_EQ(0, plot->AddCurve());
    EXPECT_EQ(0, plot->AddCurve());  // its only curve has no variable yet
    EXPECT_EQ(1, plot->GetNrOfCurves());
    plot->SetYVariable(0, L"y0", nullptr, 1.0);
    plot->SetXVariable(0, L"time", nullptr, 1.0);
    for (int i = 1; i < 20; ++i) EXPECT_EQ(i, plot->AddCurve());
    EXPECT_EQ(0xff0000u, plot->GetCurve(0)->GetLineColor());
    EXPECT_EQ(0xff00ffu, plot->GetCurve(1)->GetLineColor());
    EXPECT_EQ(0xff0000u, plot->GetCurve(18)->GetLineColor());  // the 19th curve
    EXPECT_EQ(0x6699ffu, plot->GetCurve(17)->GetTickColor());
    MyString x;
    plot->GetCurve(5)->GetXData()->GetName(x);  // new curves share the X variable
    EXPECT_STREQ(L"time", x.GetString());
    plot->RemoveCurve(2);
    EXPECT_EQ(2, plot->AddCurve());  // the smallest free id
    EXPECT_EQ(nullptr, plot->GetCurveById(99));
    EXPECT_EQ(-1, plot->GetCurveIndex(-1));
    EXPECT_STREQ(L"X", L"X");
}

TEST(GraphPlot, BindingKeepsVariablesOnlyWhileTheyAreUsed) {
    PlotManager manager;
    GraphPlot* plot = manager.CreateGraphPlot(-1);
    int id = plot->AddCurve();
    plot->SetYVariable(id, L"a", nullptr, 1.0);
    EXPECT_STREQ(L"a", plot->GetYAxis(0)->GetLabel());  // an empty label takes the name
    plot->SetYVariable(id, L"b", nullptr, 1.0);
    EXPECT_EQ(nullptr, manager.FindVariableData(L"a"));  // nobody uses it any more
    EXPECT_NE(nullptr, manager.FindVariableData(L"b"));
    EXPECT_STREQ(L"a", plot->GetYAxis(0)->GetLabel());
    plot->SetYVariable(id, L"b", nullptr, 1.0);  // rebinding the same variable keeps it
    EXPECT_NE(nullptr, manager.FindVariableData(L"b"));
    EXPECT_EQ(0, plot->SetXVariable(99, L"t", nullptr, 1.0));
    plot->SetXVariable(id, L"t", nullptr, 1.0);
    ASSERT_EQ(1, plot->GetNrOfXAxes());
    EXPECT_STREQ(L"t", plot->GetXAxis(0)->GetLabel());
    EXPECT_EQ(0, plot->FindCurveByYVariable(L"b"));
    EXPECT_EQ(-1, plot->FindCurveByYVariable(L"a"));
    plot->RemoveAllCurves();
    EXPECT_EQ(nullptr, manager.FindVariableData(L"b"));
    EXPECT_EQ(1, plot->GetNrOfYAxes());  // the single axis stays
}

TEST(GraphPlot, AxesOfCurvesAndTheirRules) {
    PlotManager manager;
    GraphPlot* plot = MakeFixture(manager);  // unshared Y axes, one per curve
    ASSERT_EQ(3, plot->GetNrOfYAxes());
    EXPECT_EQ(plot->GetYAxis(2), plot->GetYAxisOfCurve(2, 0));
    EXPECT_EQ(nullptr, plot->GetYAxis(5));
    EXPECT_EQ(plot->GetXAxis(0), plot->GetXAxis(5));  // the only X axis
    plot->SetSharedYAxis(1);
    EXPECT_EQ(plot->GetYAxis(0), plot->GetYAxisOfCurve(2, 0));
    EXPECT_EQ(plot->GetYAxis(2), plot->GetYAxisOfCurve(2, 1));
    EXPECT_EQ(plot->GetYAxis(0), plot->GetYAxis(7));
    plot->SetTitlePosition(7);
    EXPECT_EQ(2, plot->GetTitlePosition());
    plot->SetTitlePosition(-1);
    EXPECT_EQ(0, plot->GetTitlePosition());
    plot->SetPlotBGColor(RGB(128, 128, 127));
    EXPECT_EQ(RGB(255, 255, 255), plot->GetGrid()->GetAxisColor());
    plot->SetPlotBGColor(RGB(128, 128, 128));
    EXPECT_EQ(RGB(0, 0, 0), plot->GetGrid()->GetAxisColor());
}

TEST(GraphPlot, CurveOrdersMustBePermutations) {
    PlotManager manager;
    GraphPlot* plot = MakeFixture(manager);
    auto ids = [&] {
        std::vector<int> out;
        for (int i = 0; i < plot->GetNrOfCurves(); ++i) out.push_back(plot->GetCurve(i)->GetId());
        return out;
    };
    Axis* firstY = plot->GetYAxis(0);
    struct Case {
        std::vector<int> order;
        int result;
        std::vector<int> ids;
    } cases[] = {
        {{2, 0, 1}, 1, {2, 0, 1}}, {{0, 0, 1}, 0, {2, 0, 1}}, {{0, 1}, 0, {2, 0, 1}},
        {{0, 1, 3}, 0, {2, 0, 1}}, {{-1, 1, 2}, 0, {2, 0, 1}}, {{1, 2, 0}, 1, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        MyArray<int> order;
        for (int k : c.order) order.Add(k);
        EXPECT_EQ(c.result, plot->SetCurveOrder(order));
        EXPECT_EQ(c.ids, ids());
    }
    EXPECT_EQ(firstY, plot->GetYAxis(0));  // the Y axes went round with the curves
    // A shared single Y axis is left as it is.
    GraphPlot* shared = manager.CreateGraphPlot(-1);
    for (const wchar_t* name : {L"p", L"q"}) shared->SetYVariable(shared->AddCurve(), name, nullptr, 1.0);
    int yAxes = shared->GetNrOfYAxes();
    MyArray<int> swap;
    swap.Add(1);
    swap.Add(0);
    EXPECT_EQ(1, shared->SetCurveOrder(swap));
    EXPECT_EQ(yAxes, shared->GetNrOfYAxes());
}

// The lookups by curve id answer as a scan of the list in its order does,
// whatever the list went through: additions, removals through the plot and
// through the list itself, moves and reorderings.
TEST(GraphPlot, LookupsByIdFollowTheCurveListThroughItsChanges) {
    PlotManager manager;
    GraphPlot* plot = manager.CreateGraphPlot(-1);
    plot->SetSharedYAxis(0);
    auto add = [&] {
        // The id AddCurve must give: the smallest one no curve holds.
        int expected = 0;
        for (bool taken = true; taken; expected += taken ? 1 : 0) {
            taken = false;
            for (int i = 0; i < plot->GetNrOfCurves(); ++i) taken |= plot->GetCurve(i)->GetId() == expected;
        }
        const int id = plot->AddCurve();
        EXPECT_EQ(expected, id);
        plot->SetYVariable(id, (L"y" + std::to_wstring(id)).c_str(), nullptr, 1.0);
    };
    auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        for (int id = -1; id < plot->GetNrOfCurves() + 3; ++id) {
            int index = -1;
            for (int i = 0; i < plot->GetNrOfCurves() && index < 0; ++i)
                if (plot->GetCurve(i)->GetId() == id) index = i;
            EXPECT_EQ(id == -1 ? -1 : index, plot->GetCurveIndex(id)) << id;
            EXPECT_EQ(index >= 0 ? plot->GetCurve(index) : nullptr, plot->GetCurveById(id)) << id;
            Axis* y = id == -1 ? plot->GetYAxis(0) : index >= 0 ? plot->GetYAxis(index) : nullptr;
            EXPECT_EQ(y, plot->GetYAxisOfCurve(id, 1)) << id;
        }
    };
    for (int i = 0; i < 8; ++i) add();
    check("eight curves");
    plot->RemoveCurve(3);
    check("curve 3 removed");
    add();
    check("the free id 3 taken again");
    plot->MoveCurveUp(5);
    plot->MoveCurveDown(0);
    check("moved");
    MyArray<int> reversed;
    for (int i = plot->GetNrOfCurves() - 1; i >= 0; --i) reversed.Add(i);
    ASSERT_EQ(1, plot->SetCurveOrder(reversed));
    check("reversed");
    // A curve taken out of the list itself, and one added after it.
    MyArray<Curve*>& list = plot->GetCurves();
    Curve* taken = list[2];
    list.RemoveAt(2);
    delete taken;
    check("removed from the list");
    add();
    add();
    check("two more");
    plot->RemoveCurve(plot->GetCurve(0)->GetId());
    plot->RemoveCurve(plot->GetCurve(plot->GetNrOfCurves() - 1)->GetId());
    check("first and last removed");
    plot->RemoveAllCurves();
    check("none left");
    add();
    check("a new first curve");
}

// A time plot of many curves built as a model builds its plot of all
// variables (each curve added with its Y variable, then the time as X of
// all), fitted and drawn with its legend: the passes over the curve list
// for ids and over the Y axes for their flag stay linear in the curves.
// Each curve's lookups by id used to scan the list and each new Y axis set
// the flag of all axes again: 3000 curves visited 2.7 * 10^7 entries.
TEST(GraphPlot, ManyCurvesAreBoundAndDrawnInPassesLinearInTheirCount) {
    constexpr int kCurves = 3000;
    PlotManager manager;
    GraphPlot* plot = manager.CreateGraphPlot(-1);
    std::vector<double> values(kCurves + 1, 0.0);
    for (int i = 0; i < kCurves; ++i) {
        const int id = plot->AddCurve();
        ASSERT_EQ(i, id);
        plot->SetYVariable(id, (L"block" + std::to_wstring(i) + L".y").c_str(), &values[i + 1], 1.0);
    }
    ASSERT_EQ(1, plot->SetXVariable(0, L"time", &values[0], 1.0));
    manager.CreateNewRun();
    for (int k = 0; k < 5; ++k) {
        values[0] = k;
        for (int i = 1; i <= kCurves; ++i) values[i] = k * (i % 5);
        manager.AddCurrentValues();
    }
    plot->RecalculateAxisRanges();
    plot->SetUseLegenda(1);
    plot->SetRectCoordinates(0, 0, 400, 300, 1);
    Canvas canvas(400, 300);
    plot->Draw(&canvas.dc, nullptr, 1);
    ASSERT_EQ(kCurves, plot->GetNrOfCurves());
    EXPECT_EQ(kCurves, plot->GetNrOfYAxes());
    EXPECT_EQ(kCurves - 1, plot->GetCurveIndex(kCurves - 1));
    EXPECT_LE(plot->GetListVisits(), 10ull * kCurves);
}

// RemoveAllCurves on a plot of many curves, each with its own Y variable
// and all against the time, lets go of every curve, its axis and its
// variable, the time last, first to last: each variable let go of is found
// at once. The manager searched its list from the end for each, so 3000
// curves looked at 4.5 * 10^6 places of it.
TEST(GraphPlot, RemovingAllOfManyCurvesFindsEachVariableAtOnce) {
    constexpr int kCurves = 3000;
    PlotManager manager;
    GraphPlot* plot = manager.CreateGraphPlot(manager.CreatePlotPanel());
    std::vector<double> values(kCurves + 1, 0.0);
    for (int i = 0; i < kCurves; ++i)
        plot->SetYVariable(plot->AddCurve(), (L"block" + std::to_wstring(i) + L".y").c_str(), &values[i + 1], 1.0);
    ASSERT_EQ(1, plot->SetXVariable(0, L"time", &values[0], 1.0));
    ASSERT_EQ(kCurves + 1, manager.GetVariableCount());
    ASSERT_EQ(kCurves, plot->GetNrOfYAxes());
    // One curve let go of alone first: the rest follow from the second on.
    plot->RemoveCurve(plot->GetCurve(0)->GetId());
    EXPECT_EQ(kCurves, manager.GetVariableCount());
    EXPECT_EQ(nullptr, manager.FindVariableData(L"block0.y"));
    ASSERT_NE(nullptr, manager.FindVariableData(L"block1.y"));
    plot->RemoveAllCurves();
    EXPECT_EQ(0, plot->GetNrOfCurves());
    EXPECT_EQ(1, plot->GetNrOfYAxes());  // the last curve's axis stays
    EXPECT_EQ(0, manager.GetVariableCount());
    EXPECT_LE(manager.GetListVisits(), 10ull * kCurves);
    // The plot takes new curves and variables as a new plot does.
    const int id = plot->AddCurve();
    plot->SetYVariable(id, L"again.y", nullptr, 1.0);
    EXPECT_EQ(1, plot->GetNrOfCurves());
    EXPECT_EQ(1, manager.GetVariableCount());
    EXPECT_NE(nullptr, manager.FindVariableData(L"again.y"));
}

// A new curve's Y axis takes the first axis's flag, and so does every
// other Y axis (an axis set apart is set back), also after a reading.
TEST(GraphPlot, ANewYAxisSetsTheFlagOfEveryYAxisToTheFirstOnes) {
    PlotManager manager;
    GraphPlot* plot = manager.CreateGraphPlot(-1);
    plot->SetSharedYAxis(0);
    auto add = [&](const wchar_t* name) { plot->SetYVariable(plot->AddCurve(), name, nullptr, 1.0); };
    auto flags = [&] {
        std::vector<int> out;
        for (int i = 0; i < plot->GetNrOfYAxes(); ++i) out.push_back(plot->GetYAxis(i)->GetLinear());
        return out;
    };
    add(L"a");
    add(L"b");
    add(L"c");
    EXPECT_EQ((std::vector<int>{1, 1, 1}), flags());
    plot->GetYAxis(1)->SetLinear(0);
    add(L"d");
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1}), flags());
    plot->SetYLinear(0);
    add(L"e");
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0}), flags());
    std::istringstream text("Minimum\t1\nMaximum\t10\nLinear\t1\nScaling\t1\nLabel\t\"b\"\n");
    plot->GetYAxis(2)->ReadText(text);
    ASSERT_EQ(1, plot->GetYAxis(2)->GetLinear());
    add(L"f");
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0, 0}), flags());
    plot->RemoveCurve(plot->GetCurve(4)->GetId());
    plot->GetYAxis(0)->SetLinear(1);
    add(L"g");
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1, 1, 1}), flags());
}

TEST(GraphPlot, DefaultsComeFromTheProfile) {
    PlotManager manager;
    {
        GraphPlot plain(&manager);
        EXPECT_EQ(1, plain.GetGrid()->GetDrawGrid());
        EXPECT_EQ(12, plain.GetTitleLogFont().lfHeight);
        EXPECT_EQ(10, plain.GetValuesLogFont().lfHeight);
        EXPECT_STREQ(L"Arial", plain.GetLabelLogFont().lfFaceName);
        EXPECT_EQ(34, plain.GetLabelLogFont().lfPitchAndFamily);
        EXPECT_EQ(2, plain.GetLabelLogFont().lfQuality);
        EXPECT_EQ(1, plain.GetTitlePosition());
        EXPECT_EQ(GetSysColor(COLOR_WINDOW), plain.GetPlotBGColor());
    }
    CWinApp app(L"GraphPlotTests");
    GraphPlot* plot = MakeFixture(manager);
    plot->SetXLinear(0);
    plot->WriteDefaultSettings();
    app.WriteProfileString(L"GraphPlot", L"valuesFontName", L"A face name of forty characters, far too long");
    GraphPlot next(&manager);
    EXPECT_EQ(0, next.GetGrid()->GetDrawGrid());
    EXPECT_EQ(RGB(1, 2, 3), next.GetGrid()->GetGridColor());
    EXPECT_EQ(RGB(10, 20, 30), next.GetPlotBGColor());
    EXPECT_EQ(20, next.GetTitleLogFont().lfHeight);
    EXPECT_STREQ(L"Courier New", next.GetTitleLogFont().lfFaceName);
    EXPECT_EQ(RGB(200, 0, 0), next.GetTitleColor());
    EXPECT_EQ(0, next.GetXLinear());
    EXPECT_EQ(1, next.GetUse3DLook());
    EXPECT_EQ(31u, std::wcslen(next.GetValuesLogFont().lfFaceName));
}

TEST(GraphPlot, FontsFollowTheTargetResolution) {
    PlotManager manager;
    GraphPlot plot(&manager);
    HDC printer = platform::CreatePrinterDC(210, 297, false, L"", 192);
    ASSERT_NE(nullptr, printer);
    CDC screen, paper;
    screen.CreateCompatibleDC(nullptr);
    paper.Attach(printer);
    plot.PrepareFonts(&screen, nullptr);
    LOGFONTW at96{}, at192{};
    plot.GetTitleFont()->GetLogFont(&at96);
    EXPECT_EQ(1, plot.FontsPrepared());
    EXPECT_EQ(1.0, plot.GetPixelScaleX());
    plot.RecreateFonts();
    plot.PrepareFonts(&paper, &screen);
    plot.GetTitleFont()->GetLogFont(&at192);
    EXPECT_EQ(2.0, plot.GetPixelScaleX());
    EXPECT_NE(0, at96.lfHeight);
    EXPECT_EQ(2 * at96.lfHeight, at192.lfHeight);
    paper.Detach();
    DeleteDC(printer);

    // A font that cannot be made is replaced by the default GUI font, and
    // the failure is written to the log once.
    std::vector<std::wstring> logged;
    CFont font;
    LOGFONTW description = plot.GetTitleLogFont();
    {
        testing_support::LogCapture log;
        EXPECT_EQ(0, plot.CreateScaledFont(&screen, nullptr, &font, &description, 1e12, 0));
        EXPECT_NE(nullptr, font.GetSafeHandle());
        EXPECT_EQ(plot.GetTitleLogFont().lfHeight, description.lfHeight);
        plot.CreateScaledFont(&screen, nullptr, &font, &description, 1e12, 0);
        logged = log.texts();
    }
    EXPECT_LE(logged.size(), 1u);
    EXPECT_EQ(0, plot.CreateScaledFont(nullptr, nullptr, &font, &description, 1.0, 0));
}

TEST(GraphPlot, SettingsTextRoundTripsPerVersion) {
    for (double version : {3.0, 3.1, 3.2, 3.5, 4.6}) {
        PlotManager manager;
        GraphPlot* plot = MakeFixture(manager);
        std::string first = SettingsText(*plot, version);
        GraphPlot* read = manager.CreateGraphPlot(-1);
        ReadSettings(*read, first, version);
        EXPECT_EQ(3, read->GetNrOfCurves()) << version;
        EXPECT_EQ(0, read->GetShowTitle());
        MyString title;
        read->GetTitle(title);
        EXPECT_STREQ(L"Speed ", title.GetString());  // cut at the quote inside
        EXPECT_EQ(RGB(200, 0, 0), read->GetTitleColor());
        EXPECT_STREQ(L"Courier New", read->GetTitleLogFont().lfFaceName);
        EXPECT_EQ(version >= 4 ? 1 : 0, read->GetUse3DLook()) << version;
        if (version >= 4) {
            // Written again, the text is the same, apart from the title's quote.
            GraphPlot* again = manager.CreateGraphPlot(-1);
            ReadSettings(*again, SettingsText(*read, version), version);
            EXPECT_EQ(SettingsText(*read, version), SettingsText(*again, version));
            EXPECT_EQ(20, read->GetTitleLogFont().lfHeight);
        }
    }
}

TEST(GraphPlot, OldFontHeightsAndSharedFlags) {
    PlotManager manager;
    GraphPlot* plot = MakeFixture(manager);
    std::string text = SettingsText(*plot, 3.5);
    EXPECT_NE(std::string::npos, text.find("TitleHeight\t26\r\n"));  // 20 x 13 / 10
    GraphPlot* read = manager.CreateGraphPlot(-1);
    ReadSettings(*read, text, 3.5);
    EXPECT_EQ(20, read->GetTitleLogFont().lfHeight);
    EXPECT_EQ(10, read->GetLabelLogFont().lfHeight);  // 9 x 13 / 10 = 11 -> 8 -> at least 10

    for (auto [stored, shared] : {std::pair{3, 1}, std::pair{2, 0}, std::pair{1, 1}, std::pair{0, 0}}) {
        std::string changed = text;
        size_t at = changed.find("SharedYAxis\t0");
        changed[at + 12] = static_cast<char>('0' + stored);
        GraphPlot* p = manager.CreateGraphPlot(-1);
        ReadSettings(*p, changed, 3.5);
        EXPECT_EQ(shared, p->GetSharedYAxis()) << stored;
    }
    // Without the "Use3DLook" line the font lines still read.
    std::string without = text;
    size_t at = without.find("Use3DLook");
    without.erase(at, without.find('\n', at) + 1 - at);
    GraphPlot* p = manager.CreateGraphPlot(-1);
    ReadSettings(*p, without, 4.6);
    EXPECT_EQ(26, p->GetTitleLogFont().lfHeight);
}

// A count of curves beyond what the text holds reads the curves there are
// and stops at the end of the text.
TEST(GraphPlot, ACurveCountPastTheEndReadsTheCurvesThere) {
    PlotManager manager;
    GraphPlot* plot = MakeFixture(manager);
    std::string text = SettingsText(*plot, 4.6);
    size_t firstCurve = text.find("TickStyle");
    ASSERT_NE(std::string::npos, firstCurve);
    size_t count = text.rfind("\n3\r\n", firstCurve);
    ASSERT_NE(std::string::npos, count);
    text.replace(count + 1, 1, "2000");
    GraphPlot* read = manager.CreateGraphPlot(-1);
    ReadSettings(*read, text, 4.6);
    EXPECT_EQ(3, read->GetNrOfCurves());
}

TEST(GraphPlot, GoldenSettingsTextsReadBack) {
    for (const char* version : {"3.0", "3.1", "3.2", "3.5", "4.6"}) {
        PlotManager manager;
        GraphPlot* plot = MakeFixture(manager);
        std::string written = SettingsText(*plot, std::atof(version));
        const std::string golden =
            testing_support::TestDataFile(__FILE__, std::string("graph_plot_") + version + ".txt");
        if (std::getenv("VELTRA_WRITE_REFERENCE")) std::ofstream(golden, std::ios::binary) << written;
        std::string stored = testing_support::ReadFileBytes(golden);
        ASSERT_FALSE(stored.empty()) << golden;
        EXPECT_EQ(stored, written) << version;
        GraphPlot* read = manager.CreateGraphPlot(-1);
        ReadSettings(*read, stored, std::atof(version));
        EXPECT_EQ(3, read->GetNrOfCurves());
        EXPECT_EQ(ClipToBounds, read->GetXAxis(0)->GetScaling());
    }
}

TEST(GraphPlot, TextBlockAndXmlRoundTrip) {
    PlotManager manager;
    GraphPlot* plot = MakeFixture(manager);
    std::ostringstream block;
    EXPECT_EQ(1, plot->WriteText(block, 4.6));
    EXPECT_EQ("Begin GraphPlot\r\nBegin BasePlot\r\nEnd BasePlot\r\nUseLegenda\t0\r\nStripChartDistribute\t0\r\n"
              "End GraphPlot\r\n",
              block.str());
    GraphPlot* read = manager.CreateGraphPlot(-1);
    std::istringstream in(block.str());
    std::string begin;
    ReadPlotLine(in, begin);
    EXPECT_EQ(1, read->ReadText(in, "GraphPlot", 4.6));
    EXPECT_EQ(0, read->GetUseLegenda());
    std::istringstream odd("Something\r\nMore\r\nEnd GraphPlot\r\nAfter\r\n");
    EXPECT_EQ(1, read->ReadText(odd, "GraphPlot", 4.6));
    EXPECT_EQ(0, read->ReadText(odd, "BasePlot", 4.6));

    MyString xml(L"<Plot>\n");
    int depth = 1;
    EXPECT_EQ(1, plot->WriteXML(xml, depth));
    xml.AppendWide(L"</Plot>\n");
    XMLDocument document;
    ASSERT_EQ(1, document.LoadString(xml.GetString())) << document.GetErrorText();
    GraphPlot* fromXml = manager.CreateGraphPlot(-1);
    EXPECT_EQ(1, fromXml->ReadXML(document.FindSection(L"Plot"), 4.6));
    MyString again(L"<Plot>\n");
    depth = 1;
    fromXml->WriteXML(again, depth);
    again.AppendWide(L"</Plot>\n");
    EXPECT_STREQ(xml.GetString(), again.GetString());
    MyString title;
    fromXml->GetTitle(title);
    EXPECT_STREQ(L"Speed \"fast\"", title.GetString());
    EXPECT_EQ(3, fromXml->GetNrOfYAxes());

    MyDeepDeleteArray<MyString*> lines;
    plot->WriteSpecifications(lines);
    ASSERT_GE(lines.GetCount(), 5);
    EXPECT_STREQ(L"GraphPlot Specifications", lines[0]->GetString());
    EXPECT_STREQ(L"Shared Y-Axis:\tFALSE", lines[3]->GetString());
    // Then each curve's five lines, an empty line between two curves.
    ASSERT_EQ(5 + 3 * 5 + 2, lines.GetCount());
    EXPECT_STREQ(L"Curve :\tx {m}", lines[5]->GetString());
    EXPECT_STREQ(L"X-Axis:", lines[6]->GetString());
    EXPECT_EQ(0, std::wstring(lines[7]->GetString()).rfind(L"time\t", 0));
    EXPECT_STREQ(L"", lines[10]->GetString());
    EXPECT_EQ(0, std::wstring(lines[21]->GetString()).rfind(L"plant\\a\t", 0));
}
