// The plot manager: creating plots of every kind by keyword and code, ids,
// finders, panels, logged variables and runs, drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "testing/plot/TestPlotKind.h"

namespace {

// Collects the ids in list order. GetNthPlot gives null once n runs past the last plot, which ends
// the loop, and n counts living plots rather than list slots, so a deleted plot doesn't cut the
// walk short. The 0 lets plots that aren't persistent be counted too.
std::vector<int> IdsOf(const PlotManager& manager) {
    std::vector<int> ids;
    for (int n = 0; Plot* plot = manager.GetNthPlot(n, 0); ++n) ids.push_back(plot->GetPlotId());
    return ids;
}

}  // namespace

TEST(PlotManager, NewIdsAreTheSmallestFreeOnes) {
    PlotManager manager;
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i) ids.push_back(manager.CreateGraphPlot(-1)->GetPlotId());
    EXPECT_EQ((std::vector<int>{1, 2, 3}), ids);
    // Ids 1, 2 and 3 are taken, so freeing 2 makes it the smallest free id and the next plot gets
    // 2 instead of 4. The same happens with 1 below, this time for a histogram: the kinds share
    // one set of ids.
    manager.DeletePlotById(2);
    EXPECT_EQ(2, manager.CreateGraphPlot(-1)->GetPlotId());
    manager.DeletePlotById(1);
    EXPECT_EQ(1, manager.CreateHistogram()->GetPlotId());
    // Five creations against two deletions leave three living plots, yet the count is 5.
    // GetPlotCount therefore counts slots and can't serve as the number of plots to expect from
    // GetNthPlot.
    EXPECT_EQ(5, manager.GetPlotCount());  // holes stay in the list

    // Panels count on their own.
    int panel = manager.CreatePlotPanel();
    EXPECT_EQ(1, panel);
    MyString name;
    manager.GetPlotPanelById(panel)->GetName(name);
    EXPECT_STREQ(L"Window 1", name.GetString());
    EXPECT_EQ(2, manager.CreatePlotPanel());
    manager.DeletePlotPanel(1);
    EXPECT_EQ(1, manager.CreatePlotPanel());

    // A plot that comes with an id keeps it, even a taken one.
    TestPlot* own = new TestPlot(&manager);
    // The id is set before AddPlot, which is what makes the plot one that comes with an id. Id 3
    // is now used twice.
    own->SetPlotId(3);
    manager.AddPlot(own, nullptr);
    EXPECT_EQ(3, own->GetPlotId());
    // With 1, 2, 3 and the second 3 in use, the smallest free id is 4.
    EXPECT_EQ(4, manager.CreateGraphPlot(-1)->GetPlotId());
}

TEST(PlotManager, KeywordsCreateTheirKinds) {
    // The D3DPlot and GLPlot keywords give a plot only while their kind is registered. Being
    // declared before the manager, the registration is also destroyed after it and its plots.
    TestKindRegistration registration;
    PlotManager manager;
    struct Case {
        const wchar_t* keyword;
        int code;  // -1: nothing made
    } cases[] = {
        {L"GraphPlot", 0},     {L"D3DPlot", 2},        {L"StepResponsePlot", 3}, {L"BodePlot", 4},
        {L"BodeGainPlot", 5},  {L"BodePhasePlot", 6},  {L"FFTPlot", 7},          {L"NicholsPlot", 8},
        {L"NyquistPlot", 9},   {L"PoleZeroPlot", 10},  {L"HistogramPlot", 11},   {L"VisualPlot", 13},
        {L"ScopePlot", -1},    {L"NoPlot", -1},        {L"graphplot", -1},       {L"Histogram", -1},
        {L"GLPlot", 2},        {L"glplot", -1},        {L"", -1},
    };
    // The match is exact and case-sensitive: "graphplot" and "Histogram" make nothing, while
    // "D3DPlot" and "GLPlot" both lead to code 2. A keyword unknown to the manager gives null, as
    // do an empty and a null one.
    for (const Case& c : cases) {
        Plot* plot = manager.CreatePlotOfType(c.keyword);
        if (c.code < 0) {
            EXPECT_EQ(nullptr, plot) << c.keyword;
            continue;
        }
        // An assertion that leaves the test, because the checks below dereference the plot.
        ASSERT_NE(nullptr, plot) << c.keyword;
        EXPECT_EQ(c.code, plot->GetTypeCode()) << c.keyword;
        // Creation by keyword puts the plot into the manager's list but into no panel.
        EXPECT_EQ(nullptr, plot->GetPlotPanel());
        EXPECT_EQ(plot, manager.GetPlotById(plot->GetPlotId()));
    }
    EXPECT_EQ(nullptr, manager.CreatePlotOfType(nullptr));
}

TEST(PlotManager, AnUnregisteredKindCreatesNothing) {
    PlotManager manager;
    EXPECT_EQ(nullptr, manager.CreatePlotOfType(L"D3DPlot"));
    EXPECT_EQ(nullptr, manager.CreateGLPlot(-1));
    int panel = manager.CreatePlotPanelWithPlot(kGLPlotType);
    // The panel is made and keeps its id even though no plot could be created for it, so a valid
    // panel id doesn't promise a plot inside.
    EXPECT_EQ(1, panel);
    EXPECT_EQ(0, manager.GetPlotPanelById(panel)->GetNrOfPlots());
}

TEST(PlotManager, PanelsWithAPlotOfEachCode) {
    TestKindRegistration registration;
    PlotManager manager;
    for (int code = -1; code <= 15; ++code) {
        int id = manager.CreatePlotPanelWithPlot(code);
        ASSERT_GT(id, 0) << code;
        PlotPanel* panel = manager.GetPlotPanelById(id);
        Plot* plot = panel->GetFirstPlot(kAnyPlotType, 0);
        // Of the 17 codes tried, six leave the panel empty: -1, 5, 6, 13, 14 and 15. Codes 5, 6
        // and 13 do exist as plots, made by the keywords BodeGainPlot, BodePhasePlot and
        // VisualPlot, but this call doesn't make them.
        bool empty = code < 0 || code == 5 || code == 6 || code >= 13;
        if (empty) {
            EXPECT_EQ(nullptr, plot) << code;
            continue;
        }
        ASSERT_NE(nullptr, plot) << code;
        EXPECT_EQ(code, plot->GetTypeCode());
        EXPECT_EQ(panel, plot->GetPlotPanel());
        // Gives null for a plot that isn't a graph plot, hence the test before the curves are
        // counted.
        GraphPlot* graph = ToGraphPlot(plot);
        // Step response, Nichols, Nyquist and pole-zero plots come with one curve ready for use;
        // the other graph plots made here start with none.
        bool withCurve = code == 3 || code == 8 || code == 9 || code == 10;
        if (graph) {
            EXPECT_EQ(withCurve ? 1 : 0, graph->GetNrOfCurves()) << code;
        }
    }
}

TEST(PlotManager, CreatorsWithAndWithoutPanels) {
    TestKindRegistration registration;
    PlotManager manager;
    int panelId = manager.CreatePlotPanel();
    PlotPanel* panel = manager.GetPlotPanelById(panelId);
    EXPECT_EQ(panel, manager.CreateBodePlot(panelId)->GetPlotPanel());
    EXPECT_EQ(panel, manager.CreateFFTPlot(panelId)->GetPlotPanel());
    EXPECT_EQ(panel, manager.CreateGLPlot(panelId)->GetPlotPanel());
    // No panel has the id 77. The plot is created all the same and simply belongs to no panel, so
    // a caller has to check GetPlotPanel to learn that the id was wrong.
    EXPECT_EQ(nullptr, manager.CreateD3DPlot(77)->GetPlotPanel());
    Plot* alone[] = {manager.CreateStepResponsePlot(), manager.CreateBodeGainPlot(), manager.CreateBodePhasePlot(),
                     manager.CreateNyquistPlot(),      manager.CreateNicholsPlot(),  manager.CreatePoleZeroPlot(),
                     manager.CreateHistogram()};
    // Must stay in the order of the array above; Nyquist (9) comes before Nichols (8) there. The
    // loop bound 7 is the length of both arrays.
    int codes[] = {3, 5, 6, 9, 8, 10, 11};
    for (int i = 0; i < 7; ++i) {
        ASSERT_NE(nullptr, alone[i]);
        EXPECT_EQ(codes[i], alone[i]->GetTypeCode());
        EXPECT_EQ(nullptr, alone[i]->GetPlotPanel());
    }
    EXPECT_EQ(1, manager.PlotPanelContainsGLPlot(panelId));
    EXPECT_EQ(0, manager.PlotPanelContainsGLPlot(-1));
}

TEST(PlotManager, ANewGraphPlotOfAPanelLooksLikeItsLastGraphPlot) {
    PlotManager manager;
    int panelId = manager.CreatePlotPanel();
    GraphPlot* first = manager.CreateGraphPlot(panelId);
    GraphPlot* second = manager.CreateGraphPlot(panelId);
    // Added last on purpose: the new plot has to look past this one to the last plot of code 0,
    // which is the second.
    manager.CreateBodePlot(panelId);  // not a plot of code 0
    first->SetUseWindowsDefaultColors(0);
    first->SetBGColor(RGB(1, 2, 3));
    second->SetUseWindowsDefaultColors(0);
    second->SetBGColor(RGB(10, 20, 30));
    // The two models have different colours, so the result tells which was copied: 10, 20, 30
    // means the last graph plot, 1, 2, 3 would mean the first.
    GraphPlot* third = manager.CreateGraphPlot(panelId);
    EXPECT_EQ(RGB(10, 20, 30), third->GetBGColor());
    EXPECT_EQ(0, third->GetUseWindowsDefaultColors());
    // Without a panel there is no plot to take the look from, so the default colours stay on,
    // although the manager lists plots with other settings.
    GraphPlot* alone = manager.CreateGraphPlot(-1);
    EXPECT_EQ(1, alone->GetUseWindowsDefaultColors());
    EXPECT_EQ(nullptr, alone->GetPlotPanel());
    EXPECT_EQ(nullptr, manager.CreateGraphPlot(99)->GetPlotPanel());
}

TEST(PlotManager, AddingAListedPlotOnlyPutsItIntoThePanel) {
    PlotManager manager;
    GraphPlot* plot = manager.CreateGraphPlot(-1);
    int panelId = manager.CreatePlotPanel();
    // The plot is already in the manager's list. Adding it to the panel must neither list it a
    // second time (the count stays 1) nor give it a new id.
    manager.AddPlotToPanel(plot->GetPlotId(), panelId);
    EXPECT_EQ(1, manager.GetPlotCount());
    EXPECT_EQ(1, plot->GetPlotId());
    EXPECT_EQ(manager.GetPlotPanelById(panelId), plot->GetPlotPanel());
    EXPECT_EQ(1, manager.GetPlotPanelById(panelId)->ContainsPlot(plot));
}

TEST(PlotManager, DeletingPanelsKeepsPlotsThatAnotherPanelLists) {
    PlotManager manager;
    int a = manager.CreatePlotPanel(), b = manager.CreatePlotPanel();
    GraphPlot* shared = manager.CreateGraphPlot(a);
    GraphPlot* own = manager.CreateGraphPlot(a);
    // Goes through the panel itself, so the plot is now listed by both panels, while the other
    // plot is listed by panel a alone.
    manager.GetPlotPanelById(b)->AddPlot(shared);
    // The ids are read first, since deleting panel a destroys the plot that only it lists and its
    // pointer may not be used after that.
    int ownId = own->GetPlotId(), sharedId = shared->GetPlotId();
    EXPECT_EQ(1, manager.DeletePlotPanel(a));
    EXPECT_EQ(nullptr, manager.GetPlotById(ownId));
    EXPECT_EQ(shared, manager.GetPlotById(sharedId));
    EXPECT_EQ(0, manager.DeletePlotPanel(a));
    EXPECT_EQ(0, manager.DeletePlotPanel(-1));

    // An id of -1 and a null plot count as success, there being nothing to delete. A plot the
    // manager doesn't list gives 0 instead.
    EXPECT_EQ(1, manager.DeletePlotById(-1));
    EXPECT_EQ(1, manager.DeletePlot(nullptr));
    // Lives on the stack and was never added, so the manager must refuse it and not destroy it.
    TestPlot stranger(&manager);
    EXPECT_EQ(0, manager.DeletePlot(&stranger));

    // Panel b was the last one to list the shared plot, so this time the plot goes with its panel.
    EXPECT_EQ(1, manager.DeleteAllPlotPanels());
    EXPECT_EQ(0, manager.GetPlotPanelCount());
    EXPECT_EQ(nullptr, manager.GetPlotById(sharedId));
}

TEST(PlotManager, ReleasingAPanelWindow) {
    PlotManager manager;
    int id = manager.CreatePlotPanel();
    PlotPanel* panel = manager.GetPlotPanelById(id);
    EXPECT_EQ(0, manager.ReleasePlotPanelWindow(99, 0));
    // The refused call must leave the panel as it was, still visible. With 0 as second argument
    // the same panel is released with success, window or not.
    EXPECT_EQ(0, manager.ReleasePlotPanelWindow(id, 1));  // no window to hide
    EXPECT_EQ(1, panel->IsVisible());
    EXPECT_EQ(1, manager.ReleasePlotPanelWindow(id, 0));
}

TEST(PlotManager, FindersCountTheirKindsAndSkipHoles) {
    PlotManager manager;
    GraphPlot* first = manager.CreateGraphPlot(-1);
    manager.CreateBodePlot(-1);
    GraphPlot* temporary = manager.CreateGraphPlot(-1);
    temporary->SetPersistent(0);
    manager.CreatePoleZeroPlot();  // a persistent kind (a histogram is not)
    GraphPlot* last = manager.CreateGraphPlot(-1);
    // Leaves a hole in the first slot. The remaining plots have the ids 2 (Bode), 3 (temporary), 4
    // (pole-zero) and 5 (last).
    manager.DeletePlot(first);

    EXPECT_EQ(temporary, manager.GetNthGraphPlot(0, 0));
    // With 1 as second argument the finders count persistent plots only, so the temporary one is
    // passed over and the last becomes number 0.
    EXPECT_EQ(last, manager.GetNthGraphPlot(0, 1));
    EXPECT_EQ(nullptr, manager.GetNthGraphPlot(2, 0));
    EXPECT_EQ((std::vector<int>{2, 3, 4, 5}), IdsOf(manager));
    // The persistent plots are 2, 4 and 5, so number 1 is the plot with id 4.
    EXPECT_EQ(4, manager.GetNthPlot(1, 1)->GetPlotId());  // the temporary plot is skipped
    EXPECT_EQ(nullptr, manager.GetNthPlot(5, 0));
    EXPECT_EQ(nullptr, manager.GetNthPlot(-1, 0));

    MyArray<Plot*> graphs;
    // Takes no flag and leaves out plots that aren't persistent: one graph plot here, and three
    // plots (2, 4 and 5) for any type below.
    manager.GetPlotsOfType(graphs, kGraphPlotType);
    ASSERT_EQ(1, graphs.GetCount());
    EXPECT_EQ(last, graphs[0]);
    MyArray<Plot*> all;
    manager.GetPlotsOfType(all, kAnyPlotType);
    EXPECT_EQ(3, all.GetCount());

    int p1 = manager.CreatePlotPanel(), p2 = manager.CreatePlotPanel();
    manager.GetPlotPanelById(p1)->SetVisible(0);
    manager.GetPlotPanelById(p2)->SetLoadedId(12);
    // The first panel is hidden, so among visible panels the second is number 0. Counted with
    // hidden ones it has index 1, and asking for the hidden panel among visible ones gives -1.
    EXPECT_EQ(manager.GetPlotPanelById(p2), manager.GetNthPlotPanel(0, 1));
    EXPECT_EQ(1, manager.GetPlotPanelIndex(manager.GetPlotPanelById(p2), 0));
    EXPECT_EQ(-1, manager.GetPlotPanelIndex(manager.GetPlotPanelById(p1), 1));
    EXPECT_EQ(manager.GetPlotPanelById(p2), manager.GetPlotPanelByReadId(12));
    // The first panel was never given a read id, and -1 still doesn't find it.
    EXPECT_EQ(nullptr, manager.GetPlotPanelByReadId(-1));
    MyArray<int> ids;
    manager.GetPlotPanelIds(ids);
    EXPECT_EQ(2, ids.GetCount());
}

TEST(PlotManager, VariablesRegisterOnceAndAreFoundWithEitherSeparator) {
    PlotManager manager;
    double value = 1.0;
    EXPECT_EQ(nullptr, manager.RegisterVariable(L"", &value, 2.0));
    // The first registration leaves the factor at 1.0 although 2.0 is passed. A repeat without a
    // value pointer changes nothing; a repeat with one sets the factor to 2.0.
    VariableData* data = manager.RegisterVariable(L"plant\\mass\\x", &value, 2.0);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(1.0, data->GetConversion().factor);
    EXPECT_EQ(1, data->GetReferenceCount());
    EXPECT_EQ(data, manager.RegisterVariable(L"plant\\mass\\x", nullptr, 3.0));
    EXPECT_EQ(1.0, data->GetConversion().factor);
    EXPECT_EQ(data, manager.RegisterVariable(L"plant\\mass\\x", &value, 2.0));
    EXPECT_EQ(2.0, data->GetConversion().factor);
    // Registering the same name again returns the same object and adds no reference, so callers
    // that keep the pointer have to take their own.
    EXPECT_EQ(1, data->GetReferenceCount());

    VariableData* mixed = manager.RegisterVariable(L"plant\\mass.y", nullptr, 1.0);
    struct Case {
        const wchar_t* name;
        VariableData* expected;
    } cases[] = {
        {L"plant.mass.x", data}, {L"plant\\mass\\x", data}, {L"plant.mass.y", mixed},
        {L"plant\\mass\\y", mixed}, {L"plant.mass", nullptr}, {L"x", nullptr},
    };
    // Backslash and dot are interchangeable, even within one name, but the whole path has to
    // match: neither the folder "plant.mass" nor the last part "x" alone finds anything.
    for (const Case& c : cases) EXPECT_EQ(c.expected, manager.FindVariableData(c.name)) << c.name;
}

TEST(PlotManager, AVariableInUseIsNotRemoved) {
    PlotManager manager;
    VariableData* data = manager.RegisterVariable(L"y", nullptr, 1.0);
    // The references go from 1, the manager's own, to 2.
    EXPECT_EQ(1, manager.AddRefVariableData(L"y"));  // a curve holds it
    // Returns 1 although the variable stays, so the result says that the name was known, not that
    // the variable is gone. An unknown name gives 0, as the repeated removal below shows.
    EXPECT_EQ(1, manager.RemoveVariableData(L"y"));
    EXPECT_EQ(data, manager.FindVariableData(L"y"));
    EXPECT_EQ(1, manager.ReleaseVariableData(L"y"));  // the curve is gone
    EXPECT_EQ(1, manager.ReleaseVariableData(L"y"));  // the manager's own reference stays
    EXPECT_EQ(data, manager.FindVariableData(L"y"));
    EXPECT_EQ(1, manager.RemoveVariableData(L"y"));
    EXPECT_EQ(nullptr, manager.FindVariableData(L"y"));
    EXPECT_EQ(0, manager.RemoveVariableData(L"y"));
    EXPECT_EQ(0, manager.AddRefVariableData(L""));
    EXPECT_EQ(0, manager.ReleaseVariableData(L"unknown"));
}

TEST(PlotManager, AVariableHeldElsewhereOutlivesTheManager) {
    VariableData* held;
    {
        PlotManager manager;
        held = manager.RegisterVariable(L"kept", nullptr, 1.0);
        // The second reference. When the inner block ends, the manager gives up its own and the
        // count falls from 2 to 1, which keeps the variable and its value alive.
        held->AddRef();
        manager.CreateNewRun();
        held->AddValue(4.0);
    }
    EXPECT_EQ(1, held->GetReferenceCount());
    EXPECT_EQ(1, held->HasValues());
    // Gives back the last reference, so the pointer may not be used after this.
    held->Release();
}

TEST(PlotManager, RunsOfAllVariablesAtOnce) {
    PlotManager manager;
    double a = 0, b = 0;
    VariableData* x = manager.RegisterVariable(L"a", &a, 1.0);
    VariableData* y = manager.RegisterVariable(L"b", &b, 1.0);
    // No run has been started yet, so the values have nowhere to go and nothing is stored.
    manager.AddCurrentValues();
    EXPECT_EQ(0, manager.HasPlotData());
    for (int run = 0; run < 2; ++run) {
        manager.CreateNewRun();
        for (int i = 1; i <= 3; ++i) {
            a = run * 10 + i;
            b = -a;
            // Reads a and b through the pointers given at registration. The first run of "a"
            // becomes 1, 2, 3 and the second 11, 12, 13; "b" gets the negated values.
            manager.AddCurrentValues();
        }
    }
    EXPECT_EQ(1, manager.HasPlotData());
    EXPECT_EQ(2, x->GetRunCount());
    // Run 0 is the newest. After the swap it starts with 1 instead of 11, and with -1 for "b",
    // because the swap reaches all variables.
    EXPECT_EQ(0, manager.SwapRuns(0, 1));
    EXPECT_EQ(1.0, (*x->GetRun(0))[0]);
    EXPECT_EQ(-1.0, (*y->GetRun(0))[0]);
    // Swapped back so that 11, 12, 13 is the newest run again; keeping only its last point then
    // leaves 13.
    manager.SwapRuns(0, 1);
    manager.KeepLastPointOfNewestRun();
    EXPECT_EQ(1, x->GetRun(0)->GetCount());
    EXPECT_EQ(13.0, (*x->GetRun(0))[0]);
    // Leaves the newest run, which ClearLastRun then takes away too.
    manager.ClearPreviousRuns();
    EXPECT_EQ(1, y->GetRunCount());
    manager.ClearLastRun();
    EXPECT_EQ(0, x->GetRunCount());
    EXPECT_EQ(0, manager.HasPlotData());

    MyArray<double> computed;
    computed.Add(7.0);
    // Data for one variable only: "b" gets a run holding 7, "a" stays without runs.
    manager.TransferDataArray(L"b", computed);
    EXPECT_EQ(7.0, (*y->GetRun(0))[0]);
    EXPECT_EQ(0, x->GetRunCount());

    MyArray<double> positions;
    positions.Add(0.0);
    // Resampling adds its result as a new run, so "b" goes from one run to two.
    EXPECT_EQ(1, manager.ResampleNewestRun(1, &positions, 1));
    EXPECT_EQ(2, y->GetRunCount());
    manager.ClearAllRuns();
    EXPECT_EQ(0, y->GetRunCount());
}

TEST(PlotManager, RenamingAFolderRenamesTheVariables) {
    PlotManager manager;
    VariableData* data = manager.RegisterVariable(L"old\\x", nullptr, 1.0);
    // Renames the variable in place. The pointer stays valid, and a lookup has to follow the new
    // name and forget the old one.
    manager.ReplaceNamePrefix(L"old", L"new");
    EXPECT_STREQ(L"new\\x", data->GetName());
    EXPECT_EQ(data, manager.FindVariableData(L"new\\x"));
    EXPECT_EQ(nullptr, manager.FindVariableData(L"old\\x"));
}

// Variables are found by exact name whatever happened to the list: many
// registered and some removed in any order, and one added through the list
// itself.
TEST(PlotManager, ManyVariablesAreFoundByNameAfterRemovalsAndOutsideChanges) {
    PlotManager manager;
    std::vector<VariableData*> data;
    for (int i = 0; i < 2000; ++i) data.push_back(manager.RegisterVariable(std::to_wstring(i).c_str(), nullptr, 1.0));
    for (int i = 0; i < 2000; i += 3) EXPECT_EQ(1, manager.RemoveVariableData(std::to_wstring(i).c_str()));
    // Some of these names are already gone: 1992, the second one visited, is a multiple of 3. That
    // is why the result isn't checked here.
    for (int i = 1999; i >= 0; i -= 7) manager.RemoveVariableData(std::to_wstring(i).c_str());
    for (int i = 0; i < 2000; ++i) {
        // The two removal loops as a formula: multiples of 3, and numbers a multiple of 7 below
        // 1999.
        bool removed = i % 3 == 0 || (1999 - i) % 7 == 0;
        EXPECT_EQ(removed ? nullptr : data[i], manager.FindVariableData(std::to_wstring(i).c_str())) << i;
    }
    // A removed name can be registered again and is then found like a new one.
    VariableData* again = manager.RegisterVariable(L"0", nullptr, 1.0);
    EXPECT_EQ(again, manager.FindVariableData(L"0"));
    VariableData* outside = new VariableData(L"outside", nullptr);
    // Stands for the reference the manager holds on a variable of its list, as this one doesn't
    // pass through RegisterVariable.
    outside->AddRef();
    manager.GetVariableDataArray().Add(outside);
    // The lookup has to notice an entry it was never told about, and registering the name must
    // return that entry instead of making a second one.
    EXPECT_EQ(outside, manager.FindVariableData(L"outside"));
    EXPECT_EQ(outside, manager.RegisterVariable(L"outside", nullptr, 1.0));
}

TEST(PlotManager, ToggleAsksEveryPlot) {
    PlotManager manager;
    TestPlot* a = new TestPlot(&manager);
    TestPlot* b = new TestPlot(&manager);
    manager.AddPlot(a, nullptr);
    manager.AddPlot(b, nullptr);
    EXPECT_EQ(1, manager.ToggleCurveDistribution());
    a->toggleResult = 0;
    EXPECT_EQ(0, manager.ToggleCurveDistribution());
    // Both plots were asked both times. Stopping at the 0 from the first plot would leave this
    // count at 1.
    EXPECT_EQ(2, b->toggles);
}

TEST(PlotManager, DrawingReachesVisiblePlotsInNoPanelAndThePanels) {
    PlotManager manager;
    TestPlot* d3d = new TestPlot(&manager, kD3DPlotType);
    TestPlot* gl = new TestPlot(&manager, kGLPlotType);
    TestPlot* hidden = new TestPlot(&manager, kD3DPlotType);
    TestPlot* inPanel = new TestPlot(&manager, kD3DPlotType);
    hidden->SetVisible(0);
    for (Plot* p : {static_cast<Plot*>(d3d), static_cast<Plot*>(gl), static_cast<Plot*>(hidden)})
        manager.AddPlot(p, nullptr);
    manager.AddPlot(inPanel, manager.GetPlotPanelById(manager.CreatePlotPanel()));
    // A panel draws only into a window.
    TestWindow window(100, 100);
    manager.GetNthPlotPanel(0, 0)->SetWindowHandle(window.handle);
    // The plot in the panel is drawn once, by its panel; the manager's own pass over plots without
    // a panel must not draw it again.
    manager.Draw();
    EXPECT_EQ(1, d3d->windowDraws);
    EXPECT_EQ(1, gl->windowDraws);
    EXPECT_EQ(0, hidden->windowDraws);
    EXPECT_EQ(1, inPanel->windowDraws);
    // Only the GL kind is left out. Plots of kD3DPlotType are still drawn, whether they stand
    // alone or in a panel.
    manager.DrawNon3DPlots();
    EXPECT_EQ(2, d3d->windowDraws);
    EXPECT_EQ(1, gl->windowDraws);
    EXPECT_EQ(2, inPanel->windowDraws);
    EXPECT_EQ(0, manager.SetPlaybackPosition(1, 2));
}
