// The model's modeless dialogs: opened, brought forward and closed on the
// model's thread by its registered messages, made anew when hidden, refused
// while a run holds the model, and closed before the model is cleared.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "host/HostExports.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/LogRing.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/MessagePump.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManagerTable.h"
#include "testing/RunHoldingTheLock.h"
#include "views/ModelViews.h"

namespace {

using testing_support::WaitFor;

class ModelessDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        InitLogRing();
        ASSERT_TRUE(host.Declare(L"x", 'V', &x));
        ASSERT_TRUE(host.Declare(L"gain", 'P', &gain));
    }

    // Asks for a dialog and waits for its window to show.
    HWND Open(int kind) {
        const int posted = kind == kVariablesDialog ? ViewsOf(*model)->RequestVariablesDialog(MyString(L"x"))
                                                    : ViewsOf(*model)->RequestParameterEditor(MyString(L"gain"));
        EXPECT_EQ(posted, 1);
        HWND window = nullptr;
        EXPECT_TRUE(WaitFor([&] {
            window = ViewsOf(*model)->GetModelessDialogWindow(kind);
            return window && IsWindowVisible(window);
        }));
        return window;
    }

    host::HostModel host{L"modeless"};
    ModelHolder model;
    double x = 0.0;
    double gain = 1.0;
};

TEST_F(ModelessDialogs, OpenComeForwardAndCloseByThreadMessages) {
    const HWND variables = Open(kVariablesDialog);
    ASSERT_TRUE(variables);
    // A dialog is brought forward on the model's thread after it shows.
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == variables; }));
    const HWND editor = Open(kParameterEditorDialog);
    ASSERT_TRUE(editor);
    EXPECT_NE(editor, variables);
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == editor; }));

    // Asked again while visible: the same window comes forward.
    EXPECT_EQ(ViewsOf(*model)->RequestVariablesDialog(MyString(L"")), 1);
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == variables; }));
    EXPECT_EQ(ViewsOf(*model)->GetModelessDialogWindow(kVariablesDialog), variables);

    // A hidden one is made anew.
    ShowWindow(variables, SW_HIDE);
    EXPECT_EQ(ViewsOf(*model)->RequestVariablesDialog(MyString(L"")), 1);
    HWND again = nullptr;
    EXPECT_TRUE(WaitFor([&] {
        again = ViewsOf(*model)->GetModelessDialogWindow(kVariablesDialog);
        return again && again != variables && IsWindowVisible(again);
    }));
    EXPECT_FALSE(IsWindow(variables));

    // The close messages destroy them on the model's thread.
    ASSERT_TRUE(model->PostThreadMessage(ModelMessageId(ModelMessage::CloseParameterEditorDialog), 0, 0));
    // The model forgets a window first and then destroys it (the editor
    // stores its place on the way), so both are waited for.
    EXPECT_TRUE(WaitFor([&] { return !ViewsOf(*model)->GetModelessDialogWindow(kParameterEditorDialog) && !IsWindow(editor); }));
    ASSERT_TRUE(model->PostThreadMessage(ModelMessageId(ModelMessage::CloseVariablesDialog), 0, 0));
    EXPECT_TRUE(WaitFor([&] { return !ViewsOf(*model)->GetModelessDialogWindow(kVariablesDialog) && !IsWindow(again); }));
}

TEST_F(ModelessDialogs, ClearingTheModelClosesItsDialogsFirst) {
    const HWND variables = Open(kVariablesDialog);
    const HWND editor = Open(kParameterEditorDialog);
    ASSERT_TRUE(variables && editor);
    host.ClearModel();
    EXPECT_FALSE(IsWindow(variables));
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_FALSE(ViewsOf(*model)->GetModelessDialogWindow(kVariablesDialog));
    EXPECT_FALSE(ViewsOf(*model)->GetModelessDialogWindow(kParameterEditorDialog));
}

TEST_F(ModelessDialogs, AReloadClearClosesThemAsWell) {
    const HWND variables = Open(kVariablesDialog);
    ASSERT_TRUE(variables);
    model->Variables().ClearModelVariables();
    EXPECT_FALSE(IsWindow(variables));
    // Closing with nothing open returns at once.
    model->CloseDialogs();
}

TEST_F(ModelessDialogs, ARunHoldingTheModelRefusesTheRequestsAndKeepsTheDialogs) {
    const HWND variables = Open(kVariablesDialog);
    ASSERT_TRUE(variables);
    {
        RunHoldingTheLock run;
        EXPECT_EQ(ViewsOf(*model)->RequestVariablesDialog(MyString(L"")), 0);
        EXPECT_EQ(ViewsOf(*model)->RequestParameterEditor(MyString(L"")), 0);
        // A close message during a run is dropped.
        ASSERT_TRUE(model->PostThreadMessage(ModelMessageId(ModelMessage::CloseVariablesDialog), 0, 0));
        ::Sleep(1200);
        EXPECT_TRUE(IsWindow(variables));
    }
    host.Notify().Pump();
    int refusals = 0;
    for (const std::wstring& line : host.LogLines())
        refusals += line == L"Simulation Still running: Stop simulation first.";
    EXPECT_GE(refusals, 1);
    EXPECT_FALSE(ViewsOf(*model)->GetModelessDialogWindow(kParameterEditorDialog));
}

TEST_F(ModelessDialogs, ThePlotPropertiesSheetComesForwardSelectsTheCurveAndClosesForItsPlot) {
    const int handle = model->GetPlotManagerIndex();
    ASSERT_GE(handle, 0);
    GraphPlot* first = PlotManagerGetGraphPlot(handle, PlotManagerCreateGraphPlot(handle));
    GraphPlot* second = PlotManagerGetGraphPlot(handle, PlotManagerCreateGraphPlot(handle));
    ASSERT_TRUE(first && second);
    for (const wchar_t* name : {L"x", L"gain"}) {
        PlotManagerRegisterVariable(handle, name, nullptr, 1.0);
        first->SetYVariable(first->AddCurve(), name, nullptr, 1.0);
    }
    EXPECT_EQ(ViewsOf(*model)->ClosePlotPropertiesFor(-1), 0) << "no sheet open";
    ASSERT_EQ(model->Plots().PostPlotSpecsDialog(first, 1, 0), 1);
    HWND sheet = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        sheet = ViewsOf(*model)->GetModelessDialogWindow(kPlotPropertiesSheet);
        return sheet && IsWindowVisible(sheet);
    }));
    wchar_t title[64] = {};
    GetWindowTextW(sheet, title, 64);
    EXPECT_STREQ(title, L"Plot Properties");
    auto selectedCurve = [&] {
        // The curve tabs of the Y-axis page.
        return SendMessageW(platform::user::Control(sheet, 1021), TCM_GETCURSEL, 0, 0);
    };
    EXPECT_EQ(selectedCurve(), 1);

    // Another plot: the open sheet comes forward, only the curve changes.
    const HWND editor = Open(kParameterEditorDialog);
    ASSERT_TRUE(editor);
    ASSERT_EQ(model->Plots().PostPlotSpecsDialog(second, 0, 0), 1);
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == sheet && selectedCurve() == 0; }));
    EXPECT_EQ(ViewsOf(*model)->GetModelessDialogWindow(kPlotPropertiesSheet), sheet);

    EXPECT_EQ(ViewsOf(*model)->ClosePlotPropertiesFor(second->GetPlotId()), 0) << "the sheet shows the first plot";
    EXPECT_EQ(ViewsOf(*model)->ClosePlotPropertiesFor(12345), 0) << "no such plot";
    EXPECT_EQ(ViewsOf(*model)->ClosePlotPropertiesFor(first->GetPlotId()), 1);
    EXPECT_TRUE(WaitFor([&] { return !ViewsOf(*model)->GetModelessDialogWindow(kPlotPropertiesSheet); }));
    EXPECT_FALSE(IsWindow(sheet));

    // A plot that the model's plot manager does not hold (one of another
    // manager, or one deleted since the request) opens nothing.
    const int otherHandle = CreatePlotManager();
    GraphPlot* foreign = PlotManagerGetGraphPlot(otherHandle, PlotManagerCreateGraphPlot(otherHandle));
    ASSERT_TRUE(foreign);
    ASSERT_EQ(model->Plots().PostPlotSpecsDialog(foreign, -1, 0), 1);
    ASSERT_EQ(ViewsOf(*model)->RequestVariablesDialog(MyString(L"")), 1);
    EXPECT_TRUE(WaitFor([&] { return ViewsOf(*model)->GetModelessDialogWindow(kVariablesDialog) != nullptr; }));
    EXPECT_FALSE(ViewsOf(*model)->GetModelessDialogWindow(kPlotPropertiesSheet));
    ClearPlotManager(otherHandle);

    // While a run holds the model the sheet's handler says why it opens nothing.
    RunHoldingTheLock run;
    const int errors = model->GetLog().GetErrorCount();
    model->OnPlotSpecsDialog(reinterpret_cast<WPARAM>(first), -1);
    EXPECT_EQ(model->GetLog().GetErrorCount(), errors + 1);
    EXPECT_FALSE(ViewsOf(*model)->GetModelessDialogWindow(kPlotPropertiesSheet));
}

}  // namespace
