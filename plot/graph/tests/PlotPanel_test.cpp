// The plot panel: grid and strip-chart layouts, the plot list and its
// queries, toggle states, zoom and pan in strip charts, and its XML form.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/XMLDocument.h"
#include "plot/CurveData.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotPanel.h"
#include "plot/VariableData.h"
#include "testing/plot/TestPlotKind.h"

namespace {

// Every fixture owns a fresh manager, and a fresh manager numbers its plots from 1. Tests can
// therefore expect plain ids such as {1, 2, 3}, and two fixtures in one test do not disturb each
// other.
struct PanelFixture {
    PlotManager manager;
    PlotPanel* panel;
    int panelId;
    PanelFixture() {
        panelId = manager.CreatePlotPanel();
        panel = manager.GetPlotPanelById(panelId);
    }
    // The plot is created with new and handed to the manager and the panel together. No test
    // deletes it, and the returned pointer is for setting up and checking the plot.
    TestPlot* AddTestPlot() {
        TestPlot* plot = new TestPlot(&manager);
        manager.AddPlot(plot, panel);
        return plot;
    }
    // Logs "t" and the named variables (five samples each).
    void Log(const std::vector<const wchar_t*>& names) {
        VariableData* t = manager.RegisterVariable(L"t", nullptr, 1.0);
        // Registering "t" again yields the variable that is already there, so the run count tells
        // whether it has data. Without this check a second Log call would give "t" another run of
        // samples.
        if (t->GetRunCount() == 0) {
            t->StartNewRun();
            for (int i = 0; i < 5; ++i) t->AddValue(i);
        }
        // The factor makes the variables of one call differ: the first name gets 0, 1, 2, 3, 4 and
        // the second 0, 2, 4, 6, 8. It starts at 1 again with the next call.
        int k = 1;
        for (const wchar_t* name : names) {
            VariableData* v = manager.RegisterVariable(name, nullptr, 1.0);
            // Unlike "t", a name that is logged again gets a further run.
            v->StartNewRun();
            for (int i = 0; i < 5; ++i) v->AddValue(i * k);
            ++k;
        }
    }
    // A graph plot of the panel with one curve per name against x.
    GraphPlot* AddGraph(const std::vector<const wchar_t*>& names, const wchar_t* x = L"t") {
        // Log comes first because it also registers "t", so the default x is found on the next
        // line and is not logged a second time. A null x leaves the curves without an X variable.
        Log(names);
        if (x && !manager.FindVariableData(x)) Log({x});
        GraphPlot* plot = manager.CreateGraphPlot(panelId);
        for (const wchar_t* name : names) {
            int id = plot->AddCurve();
            plot->SetYVariable(id, name, nullptr, 1.0);
            if (x) plot->SetXVariable(id, x, nullptr, 1.0);
        }
        return plot;
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        // The index runs over the panel's own order until a null plot ends the loop, so the result
        // shows order as well as content.
        for (int n = 0; Plot* plot = panel->GetNthPlotOfType(n, kAnyPlotType, 0); ++n) ids.push_back(plot->GetPlotId());
        return ids;
    }
};

std::vector<std::wstring> CurveNames(GraphPlot* plot) {
    std::vector<std::wstring> names;
    for (int i = 0; i < plot->GetNrOfCurves(); ++i) {
        MyString name;
        // A curve without Y data still adds an entry, which keeps entry i of the result in step
        // with curve i.
        if (plot->GetCurve(i)->GetYData()) plot->GetCurve(i)->GetYData()->GetName(name);
        names.push_back(name.GetString());
    }
    return names;
}

void ExpectRect(const Plot* plot, double l, double t, double r, double b, const std::string& what) {
    const MyRect& rect = plot->GetRect();
    // The expected edges come from multiplying and dividing in one particular order, so a tiny
    // tolerance allows for rounding in a layout that computes them in another.
    EXPECT_NEAR(l, rect.left, 1e-9) << what;
    EXPECT_NEAR(t, rect.top, 1e-9) << what;
    EXPECT_NEAR(r, rect.right, 1e-9) << what;
    EXPECT_NEAR(b, rect.bottom, 1e-9) << what;
}

}  // namespace

TEST(PlotPanel, GridLayoutsFollowTheLineTable) {
    // The plots fill the lines in list order, and where the lines are uneven the shorter ones come
    // first: 7 plots make a line of 3 and then a line of 4. Up to 3 plots share one line, 4 to 8
    // take two, and 9 to 13 take three.
    struct Case {
        int n;
        std::vector<int> lines;  // plots per line
    } cases[] = {
        {1, {1}},          {2, {2}},          {3, {3}},          {4, {2, 2}},       {5, {2, 3}},
        {6, {3, 3}},       {7, {3, 4}},       {8, {4, 4}},       {9, {3, 3, 3}},    {10, {3, 3, 4}},
        {11, {3, 4, 4}},   {12, {4, 4, 4}},   {13, {4, 4, 5}},
    };
    // The origin is not zero, so a layout that ignored the panel's own position would fail. For n
    // = 5 with tiling 0, plot 2 opens the second row: left 10, top 5 + 30 = 35, right 10 + 40 =
    // 50, bottom 65.
    const double W = 120, H = 60, L = 10, T = 5;
    for (int tiling = 0; tiling <= 1; ++tiling) {
        for (const Case& c : cases) {
            PanelFixture f;
            std::vector<TestPlot*> plots;
            for (int i = 0; i < c.n; ++i) plots.push_back(f.AddTestPlot());
            f.panel->SetTiling(tiling, 1);
            f.panel->SetRect(MyRect(L, T, L + W, T + H));
            int r = static_cast<int>(c.lines.size()), next = 0;
            for (int k = 0; k < r; ++k) {
                int m = c.lines[k];
                for (int j = 0; j < m; ++j, ++next) {
                    std::string what = "tiling " + std::to_string(tiling) + ", n " + std::to_string(c.n) + ", plot " +
                                       std::to_string(next);
                    // With tiling 0 the lines are rows, with tiling 1 they are columns, and the
                    // roles of k and j swap. For n = 5 plot 2 then opens the second column: left
                    // 70, top 5, right 130, bottom 25.
                    if (tiling == 0)
                        ExpectRect(plots[next], L + j * W / m, T + k * H / r, L + (j + 1) * W / m, T + (k + 1) * H / r,
                                   what);
                    else
                        ExpectRect(plots[next], L + k * W / r, T + j * H / m, L + (k + 1) * W / r, T + (j + 1) * H / m,
                                   what);
                }
            }
            // Guards the table itself: if the entries of a case did not add up to n, some plots
            // would go unchecked.
            EXPECT_EQ(c.n, next);
        }
    }
}

TEST(PlotPanel, InvisiblePlotsTakeNoPlaceAndStripBandsFollowRelativeHeights) {
    PanelFixture f;
    TestPlot* a = f.AddTestPlot();
    TestPlot* hidden = f.AddTestPlot();
    TestPlot* b = f.AddTestPlot();
    TestPlot* c = f.AddTestPlot();
    // A rectangle that no strip layout of this panel would produce, set before hiding, so the last
    // comparison can tell an untouched plot from one that was laid out.
    hidden->SetRectCoordinates(1, 2, 3, 4, 0);
    hidden->SetVisible(0);
    // The visible heights add up to 1 + 1 + 2 = 4, so one unit is 25 of the 100 available and c
    // takes 50. Counting the hidden plot as well would make the unit 20.
    c->relativeHeight = 2;
    f.panel->SetTiling(kTileStripChart, 0);
    f.panel->SetRect(MyRect(0, 0, 100, 100));
    ExpectRect(a, 0, 0, 100, 25, "top quarter");
    ExpectRect(b, 0, 25, 100, 50, "second quarter");
    ExpectRect(c, 0, 50, 100, 100, "bottom half");
    ExpectRect(hidden, 1, 2, 3, 4, "hidden keeps its rectangle");
    // The two counts differ on purpose: the hidden plot is missing from the visible count but is
    // still one of the panel's plots.
    EXPECT_EQ(3, f.panel->GetVisiblePlotCount());
    EXPECT_EQ(4, f.panel->GetNrOfPlots());
}

TEST(PlotPanel, StripChartGroupsShowXValuesOnlyAtTheirLastMember) {
    PanelFixture f;
    // Gives the second group an X variable other than "t". The order of creation matters too,
    // since neighbours with the same X variable form a group: a1 with a2, b1 with b2.
    f.Log({L"u"});
    GraphPlot* a1 = f.AddGraph({L"y1"}, L"t");
    GraphPlot* a2 = f.AddGraph({L"y2"}, L"t");
    GraphPlot* b1 = f.AddGraph({L"y3"}, L"u");
    GraphPlot* b2 = f.AddGraph({L"y4"}, L"u");
    f.panel->SetTiling(kTileStripChart, 0);
    // Without a title the relative height is 1, with X values 1.4.
    std::vector<double> heights;
    for (GraphPlot* p : {a1, a2, b1, b2}) {
        EXPECT_TRUE(p->IsStripChartMember());
        heights.push_back(p->GetRelativeHeight());
    }
    // The larger height marks the plots that show X values, here the last of each group. The exact
    // comparison also covers the order of the four plots.
    EXPECT_EQ((std::vector<double>{1.0, 1.4, 1.0, 1.4}), heights);
    // Leaving the strip chart ends the membership.
    f.panel->SetTiling(kTileRows, 0);
    EXPECT_FALSE(a1->IsStripChartMember());
    // As an inner member of its group a1 had 1.0. On its own it shows its X values again and gets
    // the larger height back.
    EXPECT_DOUBLE_EQ(1.4, a1->GetRelativeHeight());
}

TEST(PlotPanel, QueriesAnswerForVisibleAndPersistentPlots) {
    PanelFixture f;
    TestPlot* a = f.AddTestPlot();
    TestPlot* b = f.AddTestPlot();
    TestPlot* c = f.AddTestPlot();
    // a and b overlap between 40 and 60 in both directions, while c covers the whole area but is
    // hidden. Each point below is chosen to separate these cases.
    a->SetRectCoordinates(0, 0, 60, 60, 0);
    b->SetRectCoordinates(40, 40, 100, 100, 0);
    c->SetRectCoordinates(0, 0, 100, 100, 0);
    c->SetVisible(0);
    EXPECT_EQ(a, f.panel->GetPlotAtPoint(50, 50));  // overlap: the earlier one
    // This corner of a lies inside b as well, so the answer a needs both rules: the edge counts as
    // inside, and the earlier plot wins.
    EXPECT_EQ(a, f.panel->GetPlotAtPoint(60, 60));  // edges included
    EXPECT_EQ(b, f.panel->GetPlotAtPoint(70, 70));
    EXPECT_EQ(nullptr, f.panel->GetPlotAtPoint(10, 90));  // only the invisible plot
    MyArray<Plot*> shown;
    // The array starts with one entry so that a call which cleared it first would be noticed: a
    // and b must land at 1 and 2 behind it.
    shown.Add(c);
    f.panel->GetVisiblePlots(shown);  // appends
    ASSERT_EQ(3, shown.GetCount());
    EXPECT_EQ(a, shown[1]);
    EXPECT_EQ(b, shown[2]);
    // With the flag at 1 the invisible c is not found and gives -1; b has index 1 in the panel's
    // order.
    EXPECT_EQ(1, f.panel->GetPlotIndex(b->GetPlotId(), 0));
    EXPECT_EQ(-1, f.panel->GetPlotIndex(c->GetPlotId(), 1));

    EXPECT_EQ(1, f.panel->HasPersistentPlot());
    // The flag is cleared on all three plots, the invisible one too, so none is left that could
    // make the answer 1.
    for (TestPlot* p : {a, b, c}) p->SetPersistent(0);
    EXPECT_EQ(0, f.panel->HasPersistentPlot());
}

TEST(PlotPanel, ReorderTakesOnlyPermutations) {
    PanelFixture f;
    for (int i = 0; i < 3; ++i) f.AddTestPlot();
    // Entry i of the order names the old index of the plot that moves to place i: {2, 0, 1} turns
    // ids 1, 2, 3 into 3, 1, 2. Read the other way round it would give 2, 3, 1. A repeated index,
    // a short list, and an index of 3 or -1 leave the order as it was.
    struct Case {
        std::vector<int> order;
        std::vector<int> ids;
    } cases[] = {
        {{2, 0, 1}, {3, 1, 2}}, {{0, 0, 1}, {1, 2, 3}}, {{0, 1}, {1, 2, 3}},
        {{0, 1, 3}, {1, 2, 3}}, {{-1, 0, 1}, {1, 2, 3}}, {{1, 2, 0}, {2, 3, 1}},
    };
    for (const Case& c : cases) {
        // A new panel per case, because an accepted order would change the starting point of the
        // next one.
        PanelFixture g;
        for (int i = 0; i < 3; ++i) g.AddTestPlot();
        MyArray<int> order;
        for (int v : c.order) order.Add(v);
        g.panel->ReorderPlots(order);
        EXPECT_EQ(c.ids, g.Ids());
    }
}

TEST(PlotPanel, ToggleStatesReturnTheOriginalPlots) {
    PanelFixture f;
    GraphPlot* base = f.AddGraph({L"a", L"b", L"c"});
    // The colour marks the second curve, so it can be recognised in the generated plot and again
    // in the restored one.
    base->GetCurve(1)->SetLineColor(RGB(1, 2, 3));
    base->SetTitle(MyString(L"Original"));
    // A plot of another kind is not split or merged. The same object has to appear in all three
    // states, which is why the plot counts below are one higher than the number of graph plots.
    TestPlot* scene = new TestPlot(&f.manager, kGLPlotType);
    f.manager.AddPlot(scene, f.panel);
    f.panel->SetTiling(kTileColumns, 0);
    f.panel->SetRect(MyRect(0, 0, 300, 300));
    // Taken now, because the base plot leaves the shown list with the next toggle and is then
    // looked up by id.
    int baseId = base->GetPlotId();

    // StripChart: the 3D plot, then one plot per drawn curve.
    f.panel->ArrangePlots();
    EXPECT_EQ(kToggleStripChart, f.panel->GetToggleState());
    EXPECT_EQ(kTileStripChart, f.panel->GetTiling());
    ASSERT_EQ(4, f.panel->GetNrOfPlots());
    // The scene was added after the graph but is shown before the generated strips.
    EXPECT_EQ(scene, f.panel->GetNthPlotOfType(0, kAnyPlotType, 0));
    // The two lookups differ while toggled: GetPlotById sees the shown plots, whereas
    // ContainsPlotId also covers the plots set aside.
    EXPECT_EQ(nullptr, f.panel->GetPlotById(baseId));
    EXPECT_EQ(1, f.panel->ContainsPlotId(baseId));  // waiting in the base list
    std::vector<std::wstring> titles;
    for (int k = 0; k < 3; ++k) {
        GraphPlot* single = ToGraphPlot(f.panel->GetNthPlotOfType(k, kGraphPlotType, 0));
        ASSERT_NE(nullptr, single);
        ASSERT_EQ(1, single->GetNrOfCurves());
        MyString title;
        single->GetTitle(title);
        titles.push_back(title.GetString());
        // The title is set to the variable's name but not displayed, so the text can be checked
        // although the strip spends no height on it.
        EXPECT_EQ(0, single->GetShowTitle());
        EXPECT_TRUE(single->IsStripChartMember());
    }
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"c"}), titles);
    EXPECT_EQ(RGB(1, 2, 3), ToGraphPlot(f.panel->GetNthPlotOfType(1, kGraphPlotType, 0))->GetCurve(0)->GetLineColor());
    // IsListedPlot separates generated plots from the user's own: a strip on display is not
    // listed, the base plot out of sight is.
    EXPECT_EQ(0, f.panel->IsListedPlot(f.panel->GetNthPlotOfType(0, kGraphPlotType, 0)));
    EXPECT_EQ(1, f.panel->IsListedPlot(base));

    // OnePlot: every curve in one plot titled with the panel's name.
    f.panel->ArrangePlots();
    EXPECT_EQ(kToggleOnePlot, f.panel->GetToggleState());
    // The scene and the combined plot; the three strips have been replaced rather than kept beside
    // it.
    ASSERT_EQ(2, f.panel->GetNrOfPlots());
    GraphPlot* combined = ToGraphPlot(f.panel->GetFirstPlot(kGraphPlotType, 0));
    ASSERT_NE(nullptr, combined);
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"c"}), CurveNames(combined));
    MyString title;
    combined->GetTitle(title);
    EXPECT_STREQ(L"Window 1", title.GetString());

    // Base: the original plot with its settings, the generated ones gone.
    f.panel->ArrangePlots();
    EXPECT_EQ(kToggleBase, f.panel->GetToggleState());
    EXPECT_EQ(kTileColumns, f.panel->GetTiling());
    // The original order returns as well, with the graph before the scene, although the strip
    // chart had shown the scene first.
    EXPECT_EQ((std::vector<int>{baseId, scene->GetPlotId()}), f.Ids());
    EXPECT_EQ(base, f.manager.GetPlotById(baseId));
    EXPECT_EQ(RGB(1, 2, 3), base->GetCurve(1)->GetLineColor());
    // This count asks the manager instead of the panel. Three strips and one combined plot were
    // generated on the way, and any of them still registered would push the number above 2.
    int live = 0;
    for (int n = 0; f.manager.GetNthPlot(n, 0); ++n) ++live;
    EXPECT_EQ(2, live);
}

TEST(PlotPanel, AddingAPlotWhileToggledKeepsTheShownPlots) {
    PanelFixture f;
    GraphPlot* base = f.AddGraph({L"a", L"b"});
    // Saved before the toggle because the added plot makes the manager drop the base plot, after
    // which the pointer must not be used.
    int baseId = base->GetPlotId();
    f.panel->ArrangePlots();
    ASSERT_EQ(2, f.panel->GetNrOfPlots());
    f.AddTestPlot();
    EXPECT_EQ(kToggleBase, f.panel->GetToggleState());
    // The two generated strips stay and the new plot joins them. Together they are now the base,
    // so the state goes back to Base without a change of what is shown.
    EXPECT_EQ(3, f.panel->GetNrOfPlots());
    EXPECT_EQ(nullptr, f.manager.GetPlotById(baseId));  // the hidden base plot is gone
    EXPECT_EQ(0, f.panel->ContainsPlotId(baseId));
    // The next toggle starts from the shown plots.
    f.panel->ArrangePlots();
    // Had the state stayed at StripChart, this toggle would have led to OnePlot instead.
    EXPECT_EQ(kToggleStripChart, f.panel->GetToggleState());
}

TEST(PlotPanel, AStripChartWithoutCurvesFallsBackToBase) {
    PanelFixture f;
    f.manager.CreateGraphPlot(f.panelId);  // no variable: nothing drawn
    // A tiling other than the strip chart's, so the last check shows that the failed toggle did
    // not leave its own tiling behind.
    f.panel->SetTiling(kTileColumns, 0);
    f.panel->ArrangePlots();
    EXPECT_EQ(kToggleBase, f.panel->GetToggleState());
    EXPECT_EQ(1, f.panel->GetNrOfPlots());
    EXPECT_EQ(kTileColumns, f.panel->GetTiling());
}

TEST(PlotPanel, StripChartZoomAndPanKeepOneXRange) {
    PanelFixture f;
    TestWindow window(400, 300);
    f.panel->SetWindowHandle(window.handle);
    GraphPlot* top = f.AddGraph({L"a"});
    GraphPlot* bottom = f.AddGraph({L"b"});
    f.panel->SetTiling(kTileStripChart, 0);
    f.panel->SetRect(MyRect(0, 0, 400, 300));
    // The lower plot starts with a range of its own, 0 to 5, while the data end at 4. Equal ranges
    // after the zoom therefore come from the panel and not from equal starting values.
    bottom->GetXAxis(0)->SetMinimum(0);
    bottom->GetXAxis(0)->SetMaximum(5);
    // A copy, not a reference, since zooming may lay the plot out again. The drag covers the
    // second quarter of this area's width and stays near its top.
    const MyRect area = top->GetPlotArea();
    MyRect drag(area.left + area.Width() / 4, area.top + 5, area.left + area.Width() / 2, area.top + 20);
    // Only the upper plot is named as the target, yet the X range of the lower one has to follow.
    f.panel->ZoomInArea(drag, top);
    Axis* x1 = top->GetXAxis(0);
    Axis* x2 = bottom->GetXAxis(0);
    EXPECT_DOUBLE_EQ(x1->GetMinimum(), x2->GetMinimum());
    EXPECT_DOUBLE_EQ(x1->GetMaximum(), x2->GetMaximum());
    // Measured after the zoom and before the pan, so the comparison further down is about the pan
    // alone.
    double ySpan = bottom->GetYAxis(0)->GetMaximum() - bottom->GetYAxis(0)->GetMinimum();

    f.panel->Pan(100, 100, 40, 10, top);
    EXPECT_DOUBLE_EQ(x1->GetMinimum(), x2->GetMinimum());
    EXPECT_DOUBLE_EQ(x1->GetMaximum(), x2->GetMaximum());
    // The other plot keeps its Y extent.
    EXPECT_DOUBLE_EQ(ySpan, bottom->GetYAxis(0)->GetMaximum() - bottom->GetYAxis(0)->GetMinimum());

    // A click zooms into the middle half; an inverted rectangle zooms out.
    double before = x1->GetMaximum() - x1->GetMinimum();
    // Left equals right and top equals bottom, which makes this a click rather than a drag.
    f.panel->ZoomInArea(MyRect(50, 50, 50, 50), top);
    // (the plot area lies inside the plot's rectangle: a bit more than half)
    EXPECT_GT(before * 0.7, x1->GetMaximum() - x1->GetMinimum());
    // Half of the plot's rectangle is compared with the narrower plot area. If that area were 350
    // wide in the 400 wide plot, 200 / 350 would leave about 0.57 of the range, between the two
    // limits.
    EXPECT_LT(before * 0.5, x1->GetMaximum() - x1->GetMinimum());
    EXPECT_DOUBLE_EQ(x1->GetMinimum(), x2->GetMinimum());
    // Right and bottom are smaller than left and top. The range returns to what it was just before
    // the click, and the tolerance is relative to its length.
    f.panel->ZoomInArea(MyRect(10, 10, 5, 5), nullptr);
    EXPECT_NEAR(before, x1->GetMaximum() - x1->GetMinimum(), before * 1e-9);
}

namespace {

// A graph plot that counts its layout passes.
class LayoutCountingGraph : public GraphPlot {
public:
    explicit LayoutCountingGraph(PlotManager* manager) : GraphPlot(manager) {}
    // Counts the call and passes it on unchanged, so the areas are those of an ordinary graph
    // plot.
    void CalculatePlotArea(CDC* dc, CDC* referenceDC, MyRect* out) override {
        ++layouts;
        GraphPlot::CalculatePlotArea(dc, referenceDC, out);
    }
    int layouts = 0;
};

}  // namespace

// A gesture on every plot of a panel of tiles draws each plot laid out once:
// a layout of the whole panel for each plot drawn made a gesture cost the
// square of the plots. The areas the plots end with are the panel's layout.
TEST(PlotPanel, AGestureOnEveryPlotLaysOutEachPlotOnce) {
    // With a panel layout per drawn plot each counter would show 9 instead of 1, or 81 passes in
    // place of 9.
    constexpr int kPlots = 9;
    PanelFixture f;
    TestWindow window(600, 450);
    f.panel->SetWindowHandle(window.handle);
    f.Log({L"a", L"b"});
    std::vector<LayoutCountingGraph*> graphs;
    for (int p = 0; p < kPlots; ++p) {
        // Created by hand because the manager's CreateGraphPlot returns a plain graph plot, which
        // has no counter.
        auto* graph = new LayoutCountingGraph(&f.manager);
        f.manager.AddPlot(graph, f.panel);
        for (const wchar_t* name : {L"a", L"b"}) {
            const int id = graph->AddCurve();
            graph->SetYVariable(id, name, nullptr, 1.0);
            graph->SetXVariable(id, L"t", nullptr, 1.0);
        }
        graph->SetTitle(MyString((L"Plot " + std::to_wstring(p)).c_str()));
        graphs.push_back(graph);
    }
    f.panel->SetRect(MyRect(0, 0, 600, 450));
    // Ranges and a first drawing are settled before any counting, so work that is due once at the
    // start is not charged to the first gesture.
    f.manager.RecalculateAxisRanges();
    f.panel->Draw();
    struct Gesture {
        const char* name;
        // The callables capture the test's locals by reference, which holds because they are run
        // within the same test.
        std::function<void()> run;
    };
    // In a three by three grid the tiles are 200 by 150, and this rectangle lies within the first
    // one. The null plot passed to the gestures addresses the whole panel.
    const MyRect inside(100, 60, 160, 120);
    const std::vector<Gesture> gestures = {
        {"zoom into an area", [&] { f.panel->ZoomInArea(inside, nullptr); }},
        {"pan", [&] { f.panel->Pan(0, 0, 12, -7, nullptr); }},
        {"zoom out", [&] { f.panel->ZoomOut(nullptr); }},
        {"zoom normal", [&] { f.panel->ZoomNormal(nullptr); }},
    };
    for (const Gesture& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        for (LayoutCountingGraph* graph : graphs) graph->layouts = 0;
        gesture.run();
        std::vector<MyRect> areas;
        for (LayoutCountingGraph* graph : graphs) {
            // Exactly one: a gesture that skipped the layout would fail here just like one that
            // repeated it.
            EXPECT_EQ(graph->layouts, 1);
            // Stored by value, because the drawing that follows lays the plots out again.
            areas.push_back(graph->GetPlotArea());
        }
        // The panel's own drawing lays the plots out to the same areas.
        f.panel->Draw();
        for (int p = 0; p < kPlots; ++p) EXPECT_TRUE(graphs[p]->GetPlotArea() == areas[p]) << p;
    }
}

TEST(PlotPanel, SynchronizingXAxesChecksItsIds) {
    PanelFixture f;
    GraphPlot* a = f.AddGraph({L"a"});
    GraphPlot* b = f.AddGraph({L"b"});
    f.panel->SetTiling(kTileStripChart, 0);
    Axis* xb = b->GetXAxis(0);
    xb->SetMinimum(-3);
    xb->SetMaximum(3);
    // Read back from the axis instead of assuming -3, so the check is about a change and not about
    // how the axis stores its limits.
    double min = xb->GetMinimum();
    EXPECT_EQ(1, f.panel->SynchronizeXAxes(-1));  // no axis changes
    EXPECT_DOUBLE_EQ(min, xb->GetMinimum());
    // No plot has the id 99, and that is reported as 0, whereas -1 is accepted and does nothing.
    EXPECT_EQ(0, f.panel->SynchronizeXAxes(99));
    a->GetXAxis(0)->SetMinimum(0);
    a->GetXAxis(0)->SetMaximum(4);
    EXPECT_EQ(1, f.panel->SynchronizeXAxes(a->GetPlotId()));
    // The range must cover 0 to 4 and still be shorter than the old span of 6. Keeping -3 to 3
    // would miss the 4, and merging both ranges into -3 to 4 would span 7. The exact ends are left
    // open.
    EXPECT_LE(xb->GetMinimum(), 0.0);
    EXPECT_GE(xb->GetMaximum(), 4.0);
    EXPECT_LT(xb->GetMaximum() - xb->GetMinimum(), 6.0);
}

// ---- XML form -------------------------------------------------------------------------------

namespace {

// WriteXML writes the elements without the enclosing PlotPanel, so it is added here. The section
// is found in the caller's document, which has to live as long as the section is used. Text that
// does not load gives null.
XMLSection* Parse(XMLDocument& document, const MyString& inner) {
    MyString text(L"<PlotPanel>\n");
    text.Append(inner);
    text.Append(L"</PlotPanel>");
    return document.LoadString(text.GetString()) ? document.FindSection(L"PlotPanel") : nullptr;
}

}  // namespace

TEST(PlotPanel, XmlElementsAtTheirDepths) {
    PanelFixture f;
    TestPlot* a = f.AddTestPlot();
    TestPlot* b = f.AddTestPlot();
    TestPlot* temporary = f.AddTestPlot();
    // Plots that are not persistent are left out of the written id list.
    temporary->SetPersistent(0);
    f.panel->SetName(L"Tom & Jerry");
    // A value that is no known tiling; it appears as -1 in the text below.
    f.panel->SetTiling(5, 0);
    MyString xml;
    // The depth sets the indentation: one space here, and two more for the nested ids. It is
    // passed as a variable and must come back unchanged.
    int depth = 1;
    EXPECT_EQ(1, f.panel->WriteXML(xml, depth));
    EXPECT_EQ(1, depth);
    std::wstring expected = L" <PlotPanelId>1</PlotPanelId>\n"
                            L" <PlotPanelVisible>true</PlotPanelVisible>\n"
                            L" <Name>Tom &amp; Jerry</Name>\n"
                            L" <Tiling>-1</Tiling>\n"
                            L" <PlotIds>\n"
                            L"   <PlotId>" + std::to_wstring(a->GetPlotId()) + L"</PlotId>\n"
                            L"   <PlotId>" + std::to_wstring(b->GetPlotId()) + L"</PlotId>\n"
                            L" </PlotIds>\n"
                            L" <ToggleState>Base</ToggleState>\n";
    EXPECT_EQ(expected, std::wstring(xml.GetString()));
}

TEST(PlotPanel, XmlRoundTripRebuildsTheToggleState) {
    PanelFixture f;
    GraphPlot* first = f.AddGraph({L"a", L"b"});
    GraphPlot* second = f.AddGraph({L"c"});
    f.panel->SetName(L"Pressures");
    f.panel->SetTiling(kTileColumns, 0);
    f.panel->ArrangePlots();  // StripChart: three generated plots
    ASSERT_EQ(3, f.panel->GetNrOfPlots());
    MyString xml;
    int depth = 0;
    f.panel->WriteXML(xml, depth);
    // The base plots are written, not the generated ones.
    EXPECT_NE(std::wstring::npos, std::wstring(xml.GetString()).find(L"<ToggleState>StripChart</ToggleState>"));

    // A manager whose plots carry the ids of the file.
    PanelFixture g;
    g.Log({L"a", L"b", L"c"});
    // The id -1 creates the plots outside any panel, so the reading panel can get them only
    // through the ids in the XML.
    GraphPlot* one = g.manager.CreateGraphPlot(-1);
    GraphPlot* two = g.manager.CreateGraphPlot(-1);
    for (auto [plot, names] : {std::pair{one, std::vector<const wchar_t*>{L"a", L"b"}},
                               std::pair{two, std::vector<const wchar_t*>{L"c"}}}) {
        for (const wchar_t* name : names) {
            int id = plot->AddCurve();
            plot->SetYVariable(id, name, nullptr, 1.0);
            plot->SetXVariable(id, L"t", nullptr, 1.0);
        }
    }
    // The file refers to plots by id alone, so these must match before ReadXML looks them up.
    one->SetPlotId(first->GetPlotId());
    two->SetPlotId(second->GetPlotId());
    // A second panel in this manager, whose id differs from the one in the file. The id checks
    // below thus show that reading took the stored id over.
    int readPanel = g.manager.CreatePlotPanel();
    PlotPanel* read = g.manager.GetPlotPanelById(readPanel);
    XMLDocument document;
    ASSERT_EQ(1, read->ReadXML(Parse(document, xml)));
    EXPECT_EQ(f.panelId, read->GetPlotPanelId());
    EXPECT_EQ(f.panelId, read->GetLoadedId());
    MyString name;
    read->GetName(name);
    EXPECT_STREQ(L"Pressures", name.GetString());
    EXPECT_EQ(kToggleStripChart, read->GetToggleState());
    // The file names two base plots; the three strips for a, b and c are generated anew while
    // reading.
    EXPECT_EQ(3, read->GetNrOfPlots());
    EXPECT_EQ(1, read->ContainsPlotId(one->GetPlotId()));
    // Back to base: the stored tiling and the two plots in their order.
    read->ArrangePlots();
    // Two toggles are needed, from StripChart through OnePlot to Base.
    read->ArrangePlots();
    EXPECT_EQ(kTileColumns, read->GetTiling());
    std::vector<int> ids;
    // The same walk as Ids(), which cannot be used because it looks at the fixture's first panel.
    for (int n = 0; Plot* p = read->GetNthPlotOfType(n, kAnyPlotType, 0); ++n) ids.push_back(p->GetPlotId());
    EXPECT_EQ((std::vector<int>{one->GetPlotId(), two->GetPlotId()}), ids);
}

TEST(PlotPanel, XmlReadingToleratesOddValues) {
    struct Case {
        const wchar_t* inner;
        int tiling;
        int toggle;
        // Compared only when the state is Base. In the OnePlot case the panel shows a generated
        // plot, so the list is left empty and the number of plots is checked instead.
        std::vector<int> ids;
    } cases[] = {
        // Unknown and repeated ids are skipped; the known ones keep their order.
        {L"<Tiling>1</Tiling><PlotIds><PlotId>3</PlotId><PlotId>9</PlotId><PlotId>1</PlotId><PlotId>3</PlotId>"
         L"<PlotId>x</PlotId></PlotIds><ToggleState>Base</ToggleState>",
         1, kToggleBase, {3, 1}},
        {L"<Tiling>7</Tiling><PlotIds><PlotId>2</PlotId></PlotIds>", 0, kToggleBase, {2}},
        {L"<Tiling>-1</Tiling><PlotIds><PlotId>1</PlotId></PlotIds><ToggleState></ToggleState>", 0, kToggleBase, {1}},
        // Any case of "OnePlot"; words that match none mean Base.
        {L"<PlotIds><PlotId>1</PlotId></PlotIds><ToggleState>oneplot</ToggleState>", 2, kToggleOnePlot, {}},
        {L"<PlotIds><PlotId>1</PlotId></PlotIds><ToggleState>Sideways</ToggleState>", 0, kToggleBase, {1}},
    };
    for (const Case& c : cases) {
        PanelFixture f;
        f.Log({L"a"});
        // These get the ids 1, 2 and 3 and belong to no panel. In the first case 9 is unknown, the
        // second 3 is a repeat and "x" is no number, which leaves 3 and 1.
        for (int i = 0; i < 3; ++i) {
            GraphPlot* plot = f.manager.CreateGraphPlot(-1);
            plot->SetYVariable(plot->AddCurve(), L"a", nullptr, 1.0);
        }
        XMLDocument document;
        // Odd values do not make reading fail: the result is 1 in all cases, and the fields fall
        // back one by one.
        ASSERT_EQ(1, f.panel->ReadXML(Parse(document, MyString(c.inner)))) << c.inner;
        EXPECT_EQ(c.tiling, f.panel->GetTiling()) << c.inner;
        EXPECT_EQ(c.toggle, f.panel->GetToggleState()) << c.inner;
        if (c.toggle == kToggleBase) EXPECT_EQ(c.ids, f.Ids()) << c.inner;
        else EXPECT_EQ(1, f.panel->GetNrOfPlots()) << c.inner;  // the combined plot
    }
}
