// The model's smaller dialog operations: the graph plot a variable goes to
// (chosen only among several) and the upkeep of logged values.

#include <gtest/gtest.h>

#include <string>

#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/CodeGenerator.h"
#include "model/Model.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManagerTable.h"
#include "testing/ScriptedUiDriver.h"

namespace {

namespace user = platform::user;

// The same call has three outcomes, depending on how many graph plots the model has: a null
// pointer with none, the single plot without a dialog, and with two the one the user picks or a
// null pointer on cancel. Callers must therefore check the result.
TEST(ModelDialogOperations, TheGraphPlotIsChosenOnlyAmongSeveral) {
    host::HostModel host{L"plots"};
    ModelHolder model = GetModelFromIndex(host.Index());
    ASSERT_TRUE(model);
    const int handle = model->GetPlotManagerIndex();
    ASSERT_GE(handle, 0);
    platform::ScriptedUiDriver none;  // expects no UI
    {
        // The scope puts the driver in place for this block alone; the next block and the dialog
        // part install their own.
        platform::UiDriverScope scope(&none);
        EXPECT_EQ(model->Dialogs().ChooseGraphPlot(), nullptr) << "no graph plot";
    }
    GraphPlot* first = PlotManagerGetGraphPlot(handle, PlotManagerCreateGraphPlot(handle));
    ASSERT_TRUE(first);
    {
        platform::UiDriverScope scope(&none);
        EXPECT_EQ(model->Dialogs().ChooseGraphPlot(), first) << "the only one, without asking";
    }
    EXPECT_TRUE(none.Events().empty());
    GraphPlot* second = PlotManagerGetGraphPlot(handle, PlotManagerCreateGraphPlot(handle));
    ASSERT_TRUE(second);
    platform::ScriptedUiDriver driver;
    // Each callback acts on the dialog that ChooseGraphPlot opens and runs inside that call, so
    // the script must be complete before it. List index 1 is the second plot, counted from zero;
    // the second dialog is cancelled.
    driver.Dialog(L"Choose Plot", {[](HWND d) { EXPECT_TRUE(user::SelectListBoxItem(d, 1722, 1)); },
                                   [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }})
        .Dialog(L"Choose Plot", {[](HWND d) { EXPECT_TRUE(user::Click(d, IDCANCEL)); }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(model->Dialogs().ChooseGraphPlot(), second);
    EXPECT_EQ(model->Dialogs().ChooseGraphPlot(), nullptr) << "cancelled";
    // Together these show that both scripted dialogs appeared and ran as planned.
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
}

TEST(ModelDialogOperations, LoggedValuesAreClearedWhileIdleAndTheGeneratorsKeepTheirKinds) {
    host::HostModel host{L"upkeep"};
    ModelHolder model = GetModelFromIndex(host.Index());
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Dialogs().ClearLogVariableValues(), 1);
    EXPECT_EQ(model->GetRunState(), kRunIdle);
    ASSERT_TRUE(model->GetCCodeGenerator() && model->GetMatlabCodeGenerator() && model->GetDocumentationGenerator());
    EXPECT_EQ(model->GetCCodeGenerator()->GetKind(), kCCodeGenerator);
    EXPECT_EQ(model->GetMatlabCodeGenerator()->GetKind(), kMatlabCodeGenerator);
    EXPECT_EQ(model->GetDocumentationGenerator()->GetKind(), kDocumentationGenerator);
    EXPECT_EQ(model->GetCCodeGenerator(), model->GetCCodeGenerator()) << "made once";
    // Has no expectation of its own: the call with an unknown panel merely has to return.
    model->Dialogs().SetPlotPanelFullScreen(4711, 1);  // no such panel: nothing
}

}  // namespace
