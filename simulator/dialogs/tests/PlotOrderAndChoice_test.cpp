// The plot-order dialog moving a panel's plots (each move reaching the
// panel at once), and the plot chooser offering the model's graph plots and
// then its FFT plots, sized to its titles.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/OrderPlotsDialog.h"
#include "dialogs/PlotChooseDialog.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManagerTable.h"
#include "views/ModelViews.h"
#include "views/SimulatorPlotPanelCallbackModel.h"
#include "testing/DialogLayoutCheck.h"
#include "testing/ScriptedUiDriver.h"

namespace {

namespace user = platform::user;

std::vector<std::wstring> ListTexts(HWND d, int id) {
    std::vector<std::wstring> out;
    HWND list = GetDlgItem(d, id);
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] = {};
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        out.emplace_back(text);
    }
    return out;
}

std::wstring Title(Plot* plot) {
    MyString title;
    plot->GetTitle(title);
    return title.Text();
}

class PlotDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        handle = model->GetPlotManagerIndex();
        ASSERT_GE(handle, 0);
    }
    // A panel of graph plots with these titles, made through the model.
    int PanelOf(std::initializer_list<const wchar_t*> titles) {
        const int panelId = PlotManagerCreatePlotPanelWithPlot(handle, kGraphPlotType);
        SimulatorPlotPanelCallbackModel callback(model.get());
        bool first = true;
        for (const wchar_t* title : titles) {
            const int id = first ? model->Plots().GetNthPlotFromPlotPanel(panelId, 0) : callback.CreatePlot(kGraphPlotType, panelId);
            first = false;
            SetPlotTitleWithPlotManager(handle, id, title);
        }
        return panelId;
    }
    // The panel's plots by title, in its order.
    std::vector<std::wstring> PanelOrder(int panelId) {
        std::vector<std::wstring> out;
        for (int n = 0;; ++n) {
            const int id = model->Plots().GetNthPlotFromPlotPanel(panelId, n);
            if (id < 0) return out;
            out.push_back(Title(PlotManagerGetGraphPlot(handle, id)));
        }
    }

    host::HostModel host{L"plots"};
    ModelHolder model;
    int handle = -1;
};

TEST_F(PlotDialogs, EveryMoveReachesThePanelAtOnce) {
    const int panelId = PanelOf({L"A", L"", L"C"});
    platform::ScriptedUiDriver driver;
    std::vector<std::vector<std::wstring>> seen;
    auto select = [](int row) { return [row](HWND d) { EXPECT_TRUE(user::SelectListBoxItem(d, COrderPlotsDialog::kPlotList, row)); }; };
    auto click = [](int id) { return [id](HWND d) { EXPECT_TRUE(user::Click(d, id)); }; };
    driver.Dialog(L"Order Plots",
                  {[&](HWND d) { seen.push_back(ListTexts(d, COrderPlotsDialog::kPlotList)); },
                   click(COrderPlotsDialog::kUpButton),  // the first item: nothing
                   [&](HWND) { seen.push_back(PanelOrder(panelId)); },
                   select(2), click(COrderPlotsDialog::kUpButton),
                   [&](HWND) { seen.push_back(PanelOrder(panelId)); },
                   click(COrderPlotsDialog::kUpButton),
                   [&](HWND) { seen.push_back(PanelOrder(panelId)); },
                   select(1), click(COrderPlotsDialog::kDownButton),
                   [&](HWND d) {
                       seen.push_back(PanelOrder(panelId));
                       seen.push_back(ListTexts(d, COrderPlotsDialog::kPlotList));
                   },
                   click(COrderPlotsDialog::kDownButton),  // the last item: nothing
                   [&](HWND d) {
                       MINMAXINFO info{};
                       SendMessageW(d, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
                       EXPECT_EQ(info.ptMinTrackSize.x, 300);
                       EXPECT_EQ(info.ptMinTrackSize.y, 200);
                   },
                   click(IDOK)});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(ViewsOf(*model)->ReorderPlotsDialog(panelId), 1);
    EXPECT_EQ(model->Experiment().GetChanged(), 1);
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
    using L = std::vector<std::wstring>;
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0], (L{L"A", L"Unknown Plot", L"C"})) << "an empty title";
    EXPECT_EQ(seen[1], (L{L"A", L"", L"C"}));
    EXPECT_EQ(seen[2], (L{L"A", L"C", L""}));
    EXPECT_EQ(seen[3], (L{L"C", L"A", L""}));
    EXPECT_EQ(seen[4], (L{L"C", L"", L"A"})) << "three moves end as the list shows";
    EXPECT_EQ(seen[5], (L{L"C", L"Unknown Plot", L"A"}));
}

TEST_F(PlotDialogs, WithoutAPanelTheListIsEmptyAndTheButtonsDoNothing) {
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Order Plots", {[](HWND d) {
                                       EXPECT_TRUE(ListTexts(d, COrderPlotsDialog::kPlotList).empty());
                                       EXPECT_TRUE(user::Click(d, COrderPlotsDialog::kUpButton));
                                       EXPECT_TRUE(user::Click(d, COrderPlotsDialog::kDownButton));
                                   },
                                   [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }});
    platform::UiDriverScope scope(&driver);
    COrderPlotsDialog dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(PlotDialogs, TheChooserOffersGraphPlotsThenFFTPlotsSizedToItsTitles) {
    auto graph = [&](const wchar_t* title) {
        const int id = PlotManagerCreateGraphPlot(handle);
        SetPlotTitleWithPlotManager(handle, id, title);
        return static_cast<Plot*>(PlotManagerGetGraphPlot(handle, id));
    };
    Plot* first = graph(L"first");
    SetPlotTitleWithPlotManager(handle, PlotManagerCreateFFTPlot(handle), L"spectrum");
    Plot* second = graph(L"second");
    struct Case {
        std::vector<platform::ScriptedUiDriver::Step> steps;
        Plot* chosen;
    };
    std::vector<std::wstring> listed;
    RECT rect{};
    auto pick = [](int row) { return [row](HWND d) { EXPECT_TRUE(user::SelectListBoxItem(d, CPlotChooseDialog::kPlotList, row)); }; };
    std::vector<Case> cases;
    cases.push_back({{[&](HWND d) {
                          listed = ListTexts(d, CPlotChooseDialog::kPlotList);
                          GetWindowRect(d, &rect);
                          EXPECT_EQ(SendMessageW(GetDlgItem(d, CPlotChooseDialog::kPlotList), LB_GETCURSEL, 0, 0), LB_ERR);
                      },
                      pick(1), [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }},
                     second});
    cases.push_back({{[](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }}, nullptr});
    cases.push_back({{pick(0), [](HWND d) { EXPECT_TRUE(user::Click(d, IDCANCEL)); }}, nullptr});
    cases.push_back({{[](HWND d) {
                          HWND list = GetDlgItem(d, CPlotChooseDialog::kPlotList);
                          EXPECT_TRUE(user::SelectListBoxItem(d, CPlotChooseDialog::kPlotList, 0));
                          SendMessageW(d, WM_COMMAND, MAKEWPARAM(CPlotChooseDialog::kPlotList, LBN_DBLCLK),
                                       reinterpret_cast<LPARAM>(list));
                      }},
                     first});
    for (Case& c : cases) {
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"Choose Plot", std::move(c.steps));
        platform::UiDriverScope scope(&driver);
        CPlotChooseDialog dialog;
        dialog.SetModel(model.get());
        dialog.DoModal();
        EXPECT_EQ(dialog.GetChosenPlot(), c.chosen);
        EXPECT_TRUE(driver.Finished());
    }
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"first", L"second", L"spectrum"}));
    // 96 pixels per inch: (6 x 50 + 10) x 1.2 wide, (14 x 3 + 100) x 1.2 high,
    // centred on the screen.
    EXPECT_EQ(rect.right - rect.left, 372);
    EXPECT_EQ(rect.bottom - rect.top, 170);
    EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - 372) / 2);
}

TEST_F(PlotDialogs, ALongTitleWidensTheChooserUpToTheScreen) {
    auto graph = [&](const std::wstring& title) { SetPlotTitleWithPlotManager(handle, PlotManagerCreateGraphPlot(handle), title.c_str()); };
    graph(std::wstring(2000, L'x'));
    graph(L"short");
    RECT rect{};
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Choose Plot", {[&](HWND d) {
                                       GetWindowRect(d, &rect);
                                       EXPECT_TRUE(user::Click(d, IDCANCEL));
                                   }});
    platform::UiDriverScope scope(&driver);
    CPlotChooseDialog dialog;
    dialog.SetModel(model.get());
    dialog.DoModal();
    EXPECT_EQ(rect.right - rect.left, GetSystemMetrics(SM_CXSCREEN) - 100);
    // Ten plots: (14 x 10 + 100) x 1.2 high.
    for (int i = 0; i < 8; ++i) graph(L"more");
    platform::ScriptedUiDriver second;
    second.Dialog(L"Choose Plot", {[&](HWND d) {
                                       GetWindowRect(d, &rect);
                                       EXPECT_TRUE(user::Click(d, IDCANCEL));
                                   }});
    platform::UiDriverScope again(&second);
    CPlotChooseDialog more;
    more.SetModel(model.get());
    more.DoModal();
    EXPECT_EQ(rect.bottom - rect.top, 288);
}

}  // namespace

namespace {

// Both dialogs, dragged down to their minimum size and between, keep every
// control whole inside and apart; a table of the dialogs with the plots
// they show.
TEST_F(PlotDialogs, EveryControlStaysWholeAndApartDownToTheMinimumSize) {
    const int panelId = PanelOf({L"A", L"B", L"C"});
    SetPlotTitleWithPlotManager(handle, PlotManagerCreateGraphPlot(handle), L"a rather longer title of a plot");
    struct Case {
        const wchar_t* title;
        int closeButton;
        std::function<void()> run;
    };
    const Case cases[] = {
        {L"Order Plots", IDOK, [&] { ViewsOf(*model)->ReorderPlotsDialog(panelId); }},
        {L"Choose Plot", IDCANCEL, [&] {
             CPlotChooseDialog dialog;
             dialog.SetModel(model.get());
             dialog.DoModal();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.title));
        std::vector<std::string> atDesignedSize{"not shown"}, whileResized;
        platform::ScriptedUiDriver driver;
        driver.Dialog(c.title, {[&](HWND d) {
                          atDesignedSize = testing_support::LayoutFaults(d);
                          whileResized = testing_support::LayoutFaultsWhileResized(d, testing_support::WindowSize(d));
                          EXPECT_TRUE(user::Click(d, c.closeButton));
                      }});
        platform::UiDriverScope scope(&driver);
        c.run();
        EXPECT_EQ(atDesignedSize, std::vector<std::string>{});
        EXPECT_EQ(whileResized, std::vector<std::string>{});
    }
}

}  // namespace
