// The model's built-in run variables, the first graph plot set up again
// after a reload, variables removed one by one, stored runs discarded
// between runs, and a model declared through the builder as the host does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineExports.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/VariableExports.h"
#include "model/Model.h"
#include "model/Variable.h"
#include "platform/uidriver.h"
#include "plot/PlotManagerTable.h"
#include "testing/ScriptedUiDriver.h"

namespace {

// Looks a variable up by name. The row and column handed to the lookup are dropped, so callers
// learn only which variable answers to the name, and a null result means the model has none.
Variable* Find(Model& model, const wchar_t* name) {
    int row = 0, column = 0;
    return model.Variables().FindVariable(MyString(name), &row, &column, 1);
}

// The name of a curve's X (role 0) or Y (role 1) variable in the first
// graph plot.
std::wstring CurveName(int plots, int curve, int role) {
    wchar_t name[256];
    // The buffer is read only when the call reports success, so a curve that isn't there gives an
    // empty name and a comparison fails plainly.
    return PlotManagerGetCurveVariableName(plots, 0, curve, role, name, 256) ? name : L"";
}

// Compares addresses, not values: each built-in variable must point at the simulator's own
// storage. Both passes run the same checks, the second on what the clearing at the end of the
// first left behind.
TEST(BuiltInVariables, TheSimulatorsRunValuesBeforeAndAfterAReload) {
    host::HostModel host;
    ASSERT_TRUE(host.Valid());
    ModelHolder model = GetModelFromIndex(host.Index());
    const int sim = host.Simulator().Index();
    struct Row {
        const wchar_t* name;
        double* storage;
        char letter;
        bool hasUnit;
    };
    // The storage addresses are taken once, before the first pass, so the second pass also
    // requires that clearing has not moved them.
    const Row rows[] = {
        {L"time", GetSimulationTime(sim), 'V', true},
        {L"simulator\\stepsize", GetLastStepSizePtr(sim), 'F', false},
        {L"simulator\\steptime", GetLastStepTimePtr(sim), 'F', true},
        {L"simulator\\stepNrCalculations", GetNrCalculationsPtr(sim), 'F', false},
    };
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "attached" : "after a reload");
        for (const Row& row : rows) {
            Variable* variable = Find(*model, row.name);
            // Fatal, because the checks below dereference the variable.
            ASSERT_NE(variable, nullptr) << row.name;
            EXPECT_EQ(variable->GetValueStorage(), row.storage) << row.name;
            EXPECT_EQ(variable->GetVariableType(), row.letter) << row.name;
            EXPECT_EQ(variable->GetUnit() != nullptr, row.hasUnit) << row.name;
        }
        // One entry per row of the table, including the three of type 'F': nothing is lost or
        // listed twice.
        EXPECT_EQ(model->Variables().GetVariableList(kListVariables).GetCount(), 4);
        // The first pass clears to set up the second; the second leaves the model cleared for the
        // new attachment below.
        ClearModelVariables(host.Index());
    }
    // Attaching the simulator again binds the same variables anew.
    ASSERT_EQ(model->SetSimulatorAndPlotManager(host.Index(), sim, model->GetPlotManagerIndex()), 1);
    // Still four, so attaching again does not add a second set beside the first.
    EXPECT_EQ(model->Variables().GetVariableList(kListVariables).GetCount(), 4);
    // "time" is known to the plot manager from the start.
    EXPECT_EQ(PlotManagerGetVariableDataPointer(model->GetPlotManagerIndex(), L"time"), GetSimulationTime(sim));
}

// A model with one plot panel holding one graph plot, which has no curves until a test adds some.
// Tests call Declare themselves, because some must clear the model's variables first.
class DefaultPlot : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        plots = model->GetPlotManagerIndex();
        ASSERT_GE(PlotManagerCreatePlotPanelWithPlot(plots, 0), 0);
        ASSERT_GE(PlotManagerGetGraphPlotCurveCount(plots, 0), 0);
    }
    // The model as a reload declares it: a scalar and a 2 x 1 matrix marked
    // for plotting, and a variable that is not.
    void Declare(bool withExtra = false) {
        ASSERT_TRUE(host.Allocate(2));
        host.Declare(L"mass\\x", 's');
        AddAliasVariableName(host.Index(), L"mass\\x", L"mass\\x\\plot", 0);
        // The matrix takes force[0] and force[1], hidden takes force[2] and extra force[3]. No two
        // variables share an element, so an address identifies both the variable and its element:
        // force\plot[2] must be at force + 1.
        model->Variables().AddVariable(MyString(L"force"), 'V', 0, 0, force, MyString(), MyString(), 2, 1);
        // The second name ending in \plot is the mark for plotting. Curves set up by a reload
        // carry that name, while hidden has no such name and gets no curve.
        AddAliasVariableName(host.Index(), L"force", L"force\\plot", 0);
        AddVariable(host.Index(), L"hidden", 'V', 0, force + 2, 0, nullptr, nullptr);
        if (withExtra) {
            AddVariable(host.Index(), L"extra", 'V', 0, force + 3, 0, nullptr, nullptr);
            AddAliasVariableName(host.Index(), L"extra", L"extra\\plot", 0);
        }
    }
    std::vector<std::wstring> Ys() {
        std::vector<std::wstring> ys;
        for (int i = 0; i < PlotManagerGetGraphPlotCurveCount(plots, 0); ++i) ys.push_back(CurveName(plots, i, 1));
        return ys;
    }

    host::HostModel host{L"plotted"};
    ModelHolder model;
    int plots = -1;
    double force[4] = {};
};

TEST_F(DefaultPlot, AReloadFillsTheFirstGraphPlotWithThePlotVariablesAgainstTime) {
    ClearModelVariables(host.Index());
    Declare();
    ReconnectSavedInformation(host.Index());
    // The matrix gives one curve per element, numbered from 1. The order is not that of
    // declaration: mass\x is declared first but comes last.
    EXPECT_EQ(Ys(), (std::vector<std::wstring>{L"force\\plot[1]", L"force\\plot[2]", L"mass\\x\\plot"}));
    EXPECT_EQ(CurveName(plots, 0, 0), L"time");
    EXPECT_EQ(PlotManagerGetVariableDataPointer(plots, L"mass\\x\\plot"), GetIndepStates(host.Simulator().Index()))
        << "bound by name to the state";
    EXPECT_EQ(PlotManagerGetVariableDataPointer(plots, L"force\\plot[2]"), force + 1);
    // A variable without a plot name is not merely left out of the plot, the plot manager has no
    // data pointer for it either.
    EXPECT_EQ(PlotManagerGetVariableDataPointer(plots, L"hidden"), nullptr);
}

TEST_F(DefaultPlot, APlotAlreadySetUpIsLeftAloneAndBoundAgain) {
    ClearModelVariables(host.Index());
    Declare();
    ReconnectSavedInformation(host.Index());
    const std::vector<std::wstring> first = Ys();
    // Guards the comparison further down, which two empty lists would also pass.
    ASSERT_EQ(first.size(), 3u);
    // The next reload finds its curves set up: a new plot variable gets no
    // curve, the old ones are bound to the new declarations.
    ClearModelVariables(host.Index());
    Declare(true);
    ReconnectSavedInformation(host.Index());
    EXPECT_EQ(Ys(), first);
    EXPECT_EQ(PlotManagerGetVariableDataPointer(plots, L"force\\plot[1]"), force);
}

// Each of the three type letters puts its variable in a different list, so the loop covers removal
// from all three.
TEST(RemovingVariables, AVariableGoesWithItsFavouriteWhileOthersStay) {
    host::HostModel host;
    ASSERT_TRUE(host.Valid());
    ModelHolder model = GetModelFromIndex(host.Index());
    double values[3] = {};
    struct Row {
        const wchar_t* name;
        char letter;
        int list;
    };
    const Row rows[] = {{L"exported", 'V', kListVariables},
                        {L"auto", 'F', kListAutoAdded},
                        {L"imported", 'e', kListImportVariables}};
    for (int i = 0; i < 3; ++i) AddVariable(host.Index(), rows[i].name, rows[i].letter, 0, values + i, 0, nullptr, nullptr);
    // Only this variable becomes a favourite, so the favourites go from one entry to none when it
    // is removed.
    AddVariableToFavorites(L"exported", host.Index());
    ASSERT_EQ(model->Variables().GetEntryList(kFavoriteVariables).GetCount(), 1);
    for (const Row& row : rows) {
        // The lists are compared with their own earlier count because they need not start empty:
        // kListVariables already holds the built-in variables.
        const int before = model->Variables().GetVariableList(row.list).GetCount();
        EXPECT_EQ(model->StoredRuns().RemoveVariable(MyString(row.name)), 1) << row.name;
        EXPECT_EQ(model->Variables().GetVariableList(row.list).GetCount(), before - 1) << row.name;
        EXPECT_EQ(Find(*model, row.name), nullptr) << row.name;
    }
    EXPECT_EQ(model->Variables().GetEntryList(kFavoriteVariables).GetCount(), 0);
    // Removing a name that is already gone reports 0 and does no more.
    EXPECT_EQ(model->StoredRuns().RemoveVariable(MyString(L"exported")), 0);
    EXPECT_NE(Find(*model, L"time"), nullptr);
}

TEST(DiscardingRuns, TheNewestRunGoesAndTheModelIsIdle) {
    host::HostModel host;
    ASSERT_TRUE(host.Valid());
    ModelHolder model = GetModelFromIndex(host.Index());
    const int plots = model->GetPlotManagerIndex();
    for (int run = 0; run < 2; ++run) {
        CreateNewRun(host.Index());
        PlotManagerStoreOutputPoint(plots);
    }
    // Later counts are taken relative to this one, so the test does not depend on how many runs
    // existed before the loop. It needs at least two, one for each discard.
    const int runs = PlotManagerGetVariableDataRunCount(plots, L"time");
    ASSERT_GE(runs, 2);
    model->StoredRuns().DiscardLastRun();
    EXPECT_EQ(PlotManagerGetVariableDataRunCount(plots, L"time"), runs - 1);
    model->StoredRuns().DiscardLastRunAndDraw();
    EXPECT_EQ(PlotManagerGetVariableDataRunCount(plots, L"time"), runs - 2);
    EXPECT_EQ(model->GetRunState(), kRunIdle);
}

TEST(Builder, DeclaresTheModelThroughTheModel) {
    host::HostModel host;
    ASSERT_TRUE(host.Valid());
    // Room for two states comes first; the two DeclareState calls then take slots 0 and 1 in the
    // order they are made.
    ASSERT_TRUE(host.Allocate(2));
    host::ModelBuilder builder(host);
    double* x = builder.DeclareState(L"x");
    double* v = builder.DeclareState(L"v");
    double* dx = builder.DeclareRate(L"dx");
    double* k = builder.DeclareParameter(L"k", 4.0);
    double* f = builder.DeclareVariable(L"f");
    EXPECT_EQ(x, builder.State(0));
    EXPECT_EQ(v, builder.State(1));
    EXPECT_EQ(dx, builder.Rate(0));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(*k, 4.0);
    ModelHolder model = GetModelFromIndex(host.Index());
    // The model must return the very pointer the builder handed out, so that a value written
    // through either is seen by both.
    EXPECT_EQ(model->Variables().GetMemorySpace(MyString(L"k"), nullptr), k);
    EXPECT_EQ(model->Variables().GetMemorySpace(MyString(L"f"), nullptr), f);
    // A builder over a bare simulator declares nothing.
    host::ModelBuilder bare(host.Simulator());
    EXPECT_EQ(bare.DeclareState(L"y"), nullptr);
}

}  // namespace

namespace {

TEST_F(DefaultPlot, AVariableAddedToTheOnlyGraphPlotGivesACurvePerElement) {
    // Without a ReconnectSavedInformation call the plot starts empty, and the curves take the
    // plain names given here, force[1] rather than force\plot[1].
    Declare();
    model->Plots().AddVariableToPlot(MyString(L"force"), nullptr);
    model->Plots().AddVariableToPlot(MyString(L"hidden"), nullptr);
    // An unknown name adds no curve: the three calls give 2 + 1 + 0 curves.
    model->Plots().AddVariableToPlot(MyString(L"nothing such"), nullptr);
    EXPECT_EQ(Ys(), (std::vector<std::wstring>{L"force[1]", L"force[2]", L"hidden"}));
    EXPECT_EQ(CurveName(plots, 2, 0), L"time") << "the scalar runs against time";
    EXPECT_EQ(PlotManagerGetVariableDataPointer(plots, L"force[2]"), force + 1);
    // With several graph plots the user picks one in the plot chooser; a
    // cancelled choice adds nothing.
    ASSERT_GE(PlotManagerCreatePlotPanelWithPlot(plots, 0), 0);
    ASSERT_GE(PlotManagerCreatePlotPanelWithPlot(plots, 0), 0);
    platform::ScriptedUiDriver driver;
    // List items count from 0, so item 2 is the third plot. The dialogs are scripted in the order
    // of the two calls below: the first is confirmed, the second cancelled.
    driver.Dialog(L"Choose Plot", {[](HWND d) { EXPECT_TRUE(platform::user::SelectListBoxItem(d, 1722, 2)); },
                                   [](HWND d) { EXPECT_TRUE(platform::user::Click(d, IDOK)); }})
        .Dialog(L"Choose Plot", {[](HWND d) { EXPECT_TRUE(platform::user::Click(d, IDCANCEL)); }});
    platform::UiDriverScope scope(&driver);
    model->Plots().AddVariableToPlot(MyString(L"hidden"), nullptr);
    model->Plots().AddVariableToPlot(MyString(L"hidden"), nullptr);
    // Shows that both choosers really appeared; otherwise the unchanged counts could come from
    // calls that never asked.
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(PlotManagerGetGraphPlotCurveCount(plots, 0), 3);
    EXPECT_EQ(PlotManagerGetGraphPlotCurveCount(plots, 1), 0);
    EXPECT_EQ(PlotManagerGetGraphPlotCurveCount(plots, 2), 1) << "the third plot, as picked";
}

}  // namespace

namespace {

// Positions count from 0 and a move swaps neighbours. From force[1], force[2], hidden, moving 2 up
// swaps the last two, and moving 0 down then swaps the first two.
TEST_F(DefaultPlot, CurvesMoveUpAndDownInTheirPlot) {
    Declare();
    model->Plots().AddVariableToPlot(MyString(L"force"), nullptr);
    model->Plots().AddVariableToPlot(MyString(L"hidden"), nullptr);
    // Moves take the plot's id, whereas Ys reads the same plot by its index, 0.
    const int plotId = 1;  // the manager's first plot
    model->Plots().MoveCurveUp(plotId, 2);
    EXPECT_EQ(Ys(), (std::vector<std::wstring>{L"force[1]", L"hidden", L"force[2]"}));
    model->Plots().MoveCurveDown(plotId, 0);
    EXPECT_EQ(Ys(), (std::vector<std::wstring>{L"hidden", L"force[1]", L"force[2]"}));
    model->Plots().MoveCurveUp(plotId, 0);
    EXPECT_EQ(Ys(), (std::vector<std::wstring>{L"hidden", L"force[1]", L"force[2]"})) << "the first stays first";
}

}  // namespace
