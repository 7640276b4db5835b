// Moving plots within and between panels and curves within and between
// graph plots: orders before and after, ids and settings kept.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "plot/CurveData.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotPanel.h"
#include "plot/VariableData.h"
#include "testing/plot/TestPlotKind.h"

namespace {

// Panels P (plots A, B, C) and Q (plots X, Y): graph plots titled with
// their letters, one curve each.
struct Panels {
    PlotManager manager;
    // Panel ids, not pointers; Order looks the panel up again on each call.
    int p, q;
    // Plot ids by title, noted at creation. A move keeps the id, so the entries stay valid
    // afterwards.
    std::map<std::wstring, int> ids;
    // t is logged before the plots because each curve made by Make uses it as its X variable. The
    // order of the Make calls is the starting order in the panels, ABC and XY.
    Panels() {
        VariableData* t = manager.RegisterVariable(L"t", nullptr, 1.0);
        t->StartNewRun();
        for (int i = 0; i < 4; ++i) t->AddValue(i);
        p = manager.CreatePlotPanel();
        q = manager.CreatePlotPanel();
        for (const wchar_t* name : {L"A", L"B", L"C"}) Make(name, p);
        for (const wchar_t* name : {L"X", L"Y"}) Make(name, q);
    }
    // The plot's title and its curve's Y variable share one name. Order can therefore identify a
    // plot by title, and Curves::Names can tell that its curve came along.
    void Make(const wchar_t* name, int panel) {
        GraphPlot* plot = manager.CreateGraphPlot(panel);
        plot->SetTitle(MyString(name));
        VariableData* v = manager.RegisterVariable(name, nullptr, 1.0);
        v->StartNewRun();
        for (int i = 0; i < 4; ++i) v->AddValue(i);
        int curve = plot->AddCurve();
        plot->SetYVariable(curve, name, nullptr, 1.0);
        plot->SetXVariable(curve, L"t", nullptr, 1.0);
        ids[name] = plot->GetPlotId();
    }
    // Joins the titles by position, so an untouched P gives "ABC". The walk ends at the first
    // position without a plot. The panel id must exist, since the pointer is used unchecked.
    std::wstring Order(int panelId) const {
        std::wstring order;
        PlotPanel* panel = manager.GetPlotPanelById(panelId);
        for (int n = 0; Plot* plot = panel->GetNthPlotOfType(n, kAnyPlotType, 0); ++n) {
            MyString title;
            plot->GetTitle(title);
            order += title.GetString();
        }
        return order;
    }
    // A null name gives -1, the "no target" value of MovePlot. Pass only names that Make has seen:
    // the map lookup would add any other with id 0.
    int Id(const wchar_t* name) { return name ? ids[name] : -1; }
};

// A graph plot with curves A, B, C on their own variables, coloured apart.
struct Curves {
    PlotManager manager;
    GraphPlot* plot;
    // Starts without curves, so whatever Names finds here was copied or moved in.
    GraphPlot* other;
    Curves() {
        VariableData* t = manager.RegisterVariable(L"t", nullptr, 1.0);
        t->StartNewRun();
        for (int i = 0; i < 4; ++i) t->AddValue(i);
        plot = manager.CreateGraphPlot(-1);
        other = manager.CreateGraphPlot(-1);
        // RGB keeps red in the lowest byte, so adding RGB(10, 0, 0) changes red alone: A gets 10,
        // B 20 and C 30. The distinct colours let a test follow a curve by its settings.
        COLORREF colour = RGB(10, 0, 0);
        for (const wchar_t* name : {L"A", L"B", L"C"}) {
            VariableData* v = manager.RegisterVariable(name, nullptr, 1.0);
            v->StartNewRun();
            for (int i = 0; i < 4; ++i) v->AddValue(i * 2.0);
            int curve = plot->AddCurve();
            plot->SetYVariable(curve, name, nullptr, 1.0);
            plot->SetXVariable(curve, L"t", nullptr, 1.0);
            plot->GetCurveById(curve)->SetLineColor(colour);
            plot->GetCurveById(curve)->SetLineThickness(2);
            colour += RGB(10, 0, 0);
        }
        // Set on the source plot only, so finding it on the other plot shows that the axis
        // settings travelled with a curve.
        plot->GetXAxis(0)->SetLabel(L"time");
    }
    // Joins the Y variable names in curve order. It is static so that tests on Panels can use it
    // for any graph plot.
    static std::wstring Names(GraphPlot* graph) {
        std::wstring names;
        for (int i = 0; i < graph->GetNrOfCurves(); ++i) {
            MyString name;
            // A curve without Y data adds an empty name instead of being dereferenced.
            if (graph->GetCurve(i)->GetYData()) graph->GetCurve(i)->GetYData()->GetName(name);
            names += name.GetString();
        }
        return names;
    }
};

}  // namespace

TEST(PlotManagerMoves, PlotsMoveNextToTheirTargets) {
    // Within a panel the plot takes the target's place: moving down it lands behind the target (A
    // to C gives BCA), moving up before it (C to A gives CAB). In another panel it lands behind
    // the target, so A to X gives XAY. Without a target, or with one the panel lacks, it goes to
    // the end.
    struct Case {
        const wchar_t* plot;
        bool toQ;
        const wchar_t* target;  // null: -1
        int result;
        const wchar_t* p;
        const wchar_t* q;
    } cases[] = {
        {L"A", false, L"C", 1, L"BCA", L"XY"},
        {L"C", false, L"A", 1, L"CAB", L"XY"},
        {L"B", false, L"A", 1, L"BAC", L"XY"},
        {L"A", false, L"B", 1, L"BAC", L"XY"},
        {L"A", true, L"X", 1, L"BC", L"XAY"},
        {L"C", true, L"Y", 1, L"AB", L"XYC"},
        {L"A", true, nullptr, 1, L"BC", L"XYA"},
        {L"A", true, L"B", 1, L"BC", L"XYA"},  // a target the panel does not hold
        {L"A", false, nullptr, 1, L"BCA", L"XY"},
    };
    for (const Case& c : cases) {
        // Each case needs fresh panels, because a move changes the orders the next case would
        // start from.
        Panels f;
        // The test holds the id and not a pointer, so the later lookup works whether the move
        // keeps the object or puts a copy in its place.
        int id = f.Id(c.plot);
        EXPECT_EQ(c.result, f.manager.MovePlot(id, c.toQ ? f.q : f.p, f.Id(c.target))) << c.plot;
        EXPECT_EQ(c.p, f.Order(f.p)) << c.plot << " to " << (c.target ? c.target : L"-1");
        EXPECT_EQ(c.q, f.Order(f.q)) << c.plot << " to " << (c.target ? c.target : L"-1");
        // The moved plot keeps its id and its curve.
        GraphPlot* moved = ToGraphPlot(f.manager.GetPlotById(id));
        ASSERT_NE(nullptr, moved);
        ASSERT_EQ(1, moved->GetNrOfCurves());
        EXPECT_EQ(std::wstring(c.plot), Curves::Names(moved));
    }
}

TEST(PlotManagerMoves, PlotsThatCannotBeClonedStayWhereTheyAre) {
    Panels f;
    GraphPlot* b = ToGraphPlot(f.manager.GetPlotById(f.Id(L"B")));
    // A plot that is not persistent is refused by MovePlot.
    b->SetPersistent(0);
    EXPECT_EQ(0, f.manager.MovePlot(f.Id(L"B"), f.q, -1));
    // Comparing pointers shows that the same object is still registered, not a replacement under
    // its id.
    EXPECT_EQ(b, f.manager.GetPlotById(f.Id(L"B")));
    // No plot or panel of the fixture has the id 99, so this call fails on the plot and the next
    // on the panel.
    EXPECT_EQ(0, f.manager.MovePlot(99, f.q, -1));
    EXPECT_EQ(0, f.manager.MovePlot(f.Id(L"A"), 99, -1));
    EXPECT_EQ(L"ABC", f.Order(f.p));
    EXPECT_EQ(L"XY", f.Order(f.q));

    // A kind whose keyword creates nothing.
    TestKindRegistration registration;
    RegisterPlotKind(kGLPlotType, nullptr);
    // Built directly, since the registered kind has no function to create one, and then handed to
    // the manager by AddPlot.
    TestPlot* scene = new TestPlot(&f.manager, kGLPlotType);
    f.manager.AddPlot(scene, f.manager.GetPlotPanelById(f.p));
    EXPECT_EQ(0, f.manager.MovePlot(scene->GetPlotId(), f.q, -1));
    EXPECT_EQ(scene, f.manager.GetPlotById(scene->GetPlotId()));
}

TEST(PlotManagerMoves, MovingBetweenPanelsLeavesTheSourceInItsBaseState) {
    Panels f;
    PlotPanel* p = f.manager.GetPlotPanelById(f.p);
    p->ArrangePlots();  // StripChart: A, B, C wait in the base list
    ASSERT_EQ(kToggleStripChart, p->GetToggleState());
    // While toggled, the panel shows generated plots, and this is the id of the first of them. A,
    // B and C still exist under their own ids but are not in the shown list.
    int generated = p->GetNthPlotOfType(0, kAnyPlotType, 0)->GetPlotId();
    // The plots waiting in the base list are neither moved nor copied from.
    EXPECT_EQ(0, f.manager.MovePlot(f.Id(L"B"), f.q, -1));
    EXPECT_EQ(0, f.manager.CopyCurve(f.Id(L"B"), 0, generated, -1, 0));
    EXPECT_EQ(0, f.manager.CopyCurve(generated, 0, f.Id(L"B"), -1, 0));
    // The three refusals above must not have switched the panel back.
    EXPECT_EQ(kToggleStripChart, p->GetToggleState());
    // A shown plot can be moved. Taking it out ends the strip chart, so the panel returns to its
    // base state without the plots that waited there.
    EXPECT_EQ(1, f.manager.MovePlot(generated, f.q, f.Id(L"X")));
    EXPECT_EQ(kToggleBase, p->GetToggleState());
    EXPECT_EQ(nullptr, f.manager.GetPlotById(f.Id(L"A")));  // the hidden base plots went
    // X, Y and the moved plot.
    EXPECT_EQ(3, f.manager.GetPlotPanelById(f.q)->GetNrOfPlots());
}

TEST(PlotManagerMoves, UpAndDownSwapNeighbours) {
    struct Case {
        const wchar_t* plot;
        bool up;
        int result;
        const wchar_t* order;
    } cases[] = {
        {L"A", true, 0, L"ABC"}, {L"C", false, 0, L"ABC"}, {L"A", false, 1, L"BAC"},
        {L"C", true, 1, L"ACB"}, {L"B", true, 1, L"BAC"},
    };
    for (const Case& c : cases) {
        Panels f;
        // Up is called with -1 and down with the panel's own id, so both ways of naming the panel
        // are covered.
        int result = c.up ? f.manager.MovePlotUp(f.Id(c.plot), -1) : f.manager.MovePlotDown(f.Id(c.plot), f.p);
        EXPECT_EQ(c.result, result) << c.plot;
        EXPECT_EQ(c.order, f.Order(f.p)) << c.plot;
    }
    Panels g;
    // No plot has the id -1.
    EXPECT_EQ(0, g.manager.MovePlotUp(-1, -1));
    EXPECT_EQ(0, g.manager.MovePlotUp(g.Id(L"X"), g.p));  // not in that panel
}

TEST(PlotManagerMoves, CurvesMoveWithinAPlotKeepingTheirSettings) {
    // Positions count from 0, so position 1 is B: up gives BAC, down gives ACB. The first curve
    // cannot go up nor the last one down; both return 0 and keep ABC.
    struct Case {
        int up;  // 1 up, 0 down
        int position;
        int result;
        const wchar_t* order;
    } cases[] = {
        {1, 1, 1, L"BAC"}, {0, 1, 1, L"ACB"}, {1, 0, 0, L"ABC"}, {0, 2, 0, L"ABC"},
        {1, 2, 1, L"ACB"}, {0, 0, 1, L"BAC"},
    };
    for (const Case& c : cases) {
        Curves f;
        // Colours are stored by variable name before the move, because positions no longer
        // identify a curve after it. With BAC, position 0 must show the colour B had at position
        // 1.
        std::map<std::wstring, COLORREF> colours;
        for (int i = 0; i < 3; ++i) {
            MyString name;
            f.plot->GetCurve(i)->GetYData()->GetName(name);
            colours[name.GetString()] = f.plot->GetCurve(i)->GetLineColor();
        }
        int id = f.plot->GetPlotId();
        int result = c.up ? f.manager.MoveCurveUp(id, c.position) : f.manager.MoveCurveDown(id, c.position);
        EXPECT_EQ(c.result, result) << c.position;
        EXPECT_EQ(c.order, Curves::Names(f.plot)) << c.position;
        for (int i = 0; i < f.plot->GetNrOfCurves(); ++i) {
            MyString name;
            f.plot->GetCurve(i)->GetYData()->GetName(name);
            EXPECT_EQ(colours[name.GetString()], f.plot->GetCurve(i)->GetLineColor()) << name.GetString();
            EXPECT_EQ(2, f.plot->GetCurve(i)->GetLineThickness());
        }
    }
}

TEST(PlotManagerMoves, CurvesCopyAndMoveBetweenPlots) {
    // The steps share one fixture and build on each other: plot goes from ABC to AC to ACC, other
    // from empty to A to AB. Inserting or reordering a step changes the later expectations.
    Curves f;
    int from = f.plot->GetPlotId(), to = f.other->GetPlotId();
    // A copy into another plot is appended there; the source stays.
    EXPECT_EQ(1, f.manager.CopyCurve(from, 0, to, -1, 0));
    EXPECT_EQ(L"ABC", Curves::Names(f.plot));
    EXPECT_EQ(L"A", Curves::Names(f.other));
    EXPECT_EQ(f.plot->GetCurve(0)->GetLineColor(), f.other->GetCurve(0)->GetLineColor());
    // The label of the source's X axis was copied along with the curve.
    EXPECT_STREQ(L"time", f.other->GetXAxisOfCurve(f.other->GetCurve(0)->GetId(), 1)->GetLabel());
    // A move: the source loses the curve, the target appends it.
    EXPECT_EQ(1, f.manager.MoveCurve(from, 1, to, 0));
    EXPECT_EQ(L"AC", Curves::Names(f.plot));
    EXPECT_EQ(L"AB", Curves::Names(f.other));
    // Into the same plot without a position: a second copy at the end.
    EXPECT_EQ(1, f.manager.CopyCurve(from, 1, from, -1, 0));
    // Position 1 of AC is C, so C is the curve that appears twice.
    EXPECT_EQ(L"ACC", Curves::Names(f.plot));
    // Positions outside the curves, unknown plots and plots that are no
    // graph plots.
    EXPECT_EQ(0, f.manager.CopyCurve(from, 5, to, -1, 0));
    EXPECT_EQ(L"AB", Curves::Names(f.other));
    EXPECT_EQ(0, f.manager.CopyCurve(from, -1, from, 0, 0));
    // With 1 as the last argument, a copy into the same plot without a position is refused; with
    // 0, as above, it appends.
    EXPECT_EQ(0, f.manager.CopyCurve(from, 0, from, -1, 1));
    EXPECT_EQ(0, f.manager.CopyCurve(99, 0, to, -1, 0));
    TestPlot* scene = new TestPlot(&f.manager, kGLPlotType);
    f.manager.AddPlot(scene, nullptr);
    // A plot of another kind is refused both as source and, in the next call, as target.
    EXPECT_EQ(0, f.manager.CopyCurve(scene->GetPlotId(), 0, to, -1, 0));
    EXPECT_EQ(0, f.manager.CopyCurve(from, 0, scene->GetPlotId(), -1, 0));
    // None of the refused calls changed the source.
    EXPECT_EQ(L"ACC", Curves::Names(f.plot));
}
