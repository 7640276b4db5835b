// Import of the plot properties sheet over a plot of a model: the plot
// specifications of an experiment file the user chooses replace the model's
// plots, and the sheet follows the plot of its id, or lets go of it and
// hides when the file's plot of that id is of another kind.
#include <gtest/gtest.h>

#include <string>

#include "experiments/ExperimentFile.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "plot/GraphPlot.h"
#include "plot/PlotKinds.h"
#include "plot/PlotManagerTable.h"
#include "properties/PlotPropertiesSheet.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

namespace user = platform::user;

class PlotPropertiesImport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        handle = model->GetPlotManagerIndex();
        ASSERT_GE(PlotManagerCreatePlotPanelWithPlot(handle, kGraphPlotType), 0);
        plotId = PlotManagerGetNthGraphPlotId(handle, 0);
        ASSERT_GE(plotId, 0);
        // Experiment files: the model's plot with another title, and one of
        // a model whose plot of that id is a Bode plot.
        SetTitle(L"Imported");
        model->Experiment().SetDirty();
        imported = platform::Utf8ToWide(dir.file("imported.vmx"));
        ASSERT_EQ(1, ExperimentFile(*model).WriteExperiment(MyString(imported.c_str()), 4.0));
        {
            host::HostModel other{L"other"};
            ModelHolder bode = GetModelFromIndex(other.Index());
            ASSERT_GE(PlotManagerCreatePlotPanelWithPlot(bode->GetPlotManagerIndex(), kBodePlotType), 0);
            ASSERT_EQ(kBodePlotType, PlotManagerGetPlotTypeCode(bode->GetPlotManagerIndex(), plotId));
            bode->Experiment().SetDirty();
            otherKind = platform::Utf8ToWide(dir.file("bode.vmx"));
            ASSERT_EQ(1, ExperimentFile(*bode).WriteExperiment(MyString(otherKind.c_str()), 4.0));
        }
        SetTitle(L"Before");
        sheet.SetPlot(Current(), host.Index());
        sheet.SetModel(model.get());
        ASSERT_TRUE(sheet.Create(nullptr));
        sheet.ShowWindow(SW_SHOW);
        hwnd = sheet.GetSafeHwnd();
    }
    void TearDown() override {
        if (sheet.GetSafeHwnd()) sheet.DestroyWindow();
    }
    GraphPlot* Current() const { return PlotManagerGetGraphPlot(handle, plotId); }
    void SetTitle(const wchar_t* title) { Current()->SetTitle(MyString(title)); }
    std::wstring Title() const {
        MyString title;
        Current()->GetTitle(title);
        return title.GetString() ? title.GetString() : L"";
    }
    // The Import command with the file dialog answered by the path.
    void Import(const std::wstring& path) {
        platform::ScriptedUiDriver driver;
        driver.File(path);
        {
            platform::UiDriverScope scope(&driver);
            sheet.SendMessage(WM_COMMAND, CPlotPropertiesSheet::kImportCommand, 0);
        }
        EXPECT_TRUE(driver.Finished());
        for (const std::wstring& problem : driver.Problems())
            ADD_FAILURE() << std::string(problem.begin(), problem.end());
    }

    testing_support::TempDir dir;
    host::HostModel host{L"import"};
    ModelHolder model;
    int handle = -1, plotId = -1;
    std::wstring imported, otherKind;
    CPlotPropertiesSheet sheet{L"Plot Properties Under Test"};
    HWND hwnd = nullptr;
};

}  // namespace

TEST_F(PlotPropertiesImport, TheReadPlotSpecificationsReachThePagesOfThePlotOfTheSameId) {
    Plot* before = sheet.GetPlot();
    ASSERT_TRUE(user::SelectTab(hwnd, AFX_IDC_TAB_CONTROL, 0));
    EXPECT_EQ(L"Before", user::Text(hwnd, CGraphPlotPage::kTitleEdit));
    Import(imported);
    ASSERT_TRUE(Current());
    EXPECT_NE(before, Current()) << "the reading made the plot anew";
    EXPECT_EQ(sheet.GetPlot(), Current()) << "the sheet holds the plot the file gave";
    EXPECT_EQ(L"Imported", Title());
    EXPECT_STREQ(L"Imported", sheet.m_graphPage.m_title.GetString());
    // The graph page shows the values when it becomes active again.
    ASSERT_TRUE(user::SelectTab(hwnd, AFX_IDC_TAB_CONTROL, 1));
    ASSERT_TRUE(user::SelectTab(hwnd, AFX_IDC_TAB_CONTROL, 0));
    EXPECT_EQ(L"Imported", user::Text(hwnd, CGraphPlotPage::kTitleEdit));
    EXPECT_TRUE(::IsWindowVisible(hwnd));
    // OK applies the pages to that plot.
    ASSERT_TRUE(user::SetText(hwnd, CGraphPlotPage::kTitleEdit, L"After"));
    ASSERT_TRUE(user::Click(hwnd, IDOK));
    EXPECT_EQ(L"After", Title());
}

TEST_F(PlotPropertiesImport, APlotOfAnotherKindUnderThatIdLeavesTheSheetHiddenWithoutAPlot) {
    Import(otherKind);
    ASSERT_EQ(kBodePlotType, PlotManagerGetPlotTypeCode(handle, plotId));
    EXPECT_EQ(nullptr, sheet.GetPlot());
    EXPECT_FALSE(::IsWindowVisible(hwnd));
    // OK on the hidden sheet touches no plot and keeps it hidden.
    sheet.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(::IsWindowVisible(hwnd));
}
