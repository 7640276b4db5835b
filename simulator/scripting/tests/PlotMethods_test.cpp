// The scripting methods of plot windows, plots and curves, called in
// process and over HTTP against a scripted host and a model with two plot
// windows: the first holds a graph plot, the second a Bode plot.

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/ScriptedHostCallback.h"
#include "model/Model.h"
#include "platform/text.h"
#include "plot/Curve.h"
#include "plot/GraphPlot.h"
#include "plot/Plot.h"
#include "plot/PlotManagerTable.h"
#include "plot/SimulatorPlotPanel.h"
#include "plot/TreeItemDataHelper.h"
#include "plot/wxPlotWindow.h"
#include "scripting/XMLRPCServer.h"
#include "scripting/XRLveltraLibrary.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"
#include "views/ModelViews.h"
#include "xmlrpc/xrlServer.h"
#include "xmlrpc/xrlStruct.h"
#include "ScriptingCalls.h"
#include "testing/scripting/ServerSettings.h"

namespace {

using namespace scripting_calls;

std::wstring Int(int value) { return L"<int>" + std::to_wstring(value) + L"</int>"; }
std::wstring Bool(bool value) { return value ? L"<boolean>1</boolean>" : L"<boolean>0</boolean>"; }
std::wstring Ids(int window, int plot) { return Member(L"windowID", Int(window)) + Member(L"plotID", Int(plot)); }

class PlotMethods : public ::testing::Test {
protected:
    void SetUp() override {
        // The model first: a model without scripting settings stops the server.
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index()).get();
        handle = model->GetPlotManagerIndex();
        ASSERT_GE(handle, 0);
        PlotManagerRegisterVariable(handle, L"t", &t, 1.0);
        PlotManagerRegisterVariable(handle, L"y", &y, 1.0);
        PlotManagerCreateNewRun(handle);
        for (int i = 0; i < 5; ++i) {
            t = i * 0.5;
            y = 10.0 + i;
            PlotManagerStoreOutputPoint(handle);
        }
        for (int panel = PlotManagerGetNthPlotPanelId(handle, 0, 0); panel >= 0;
             panel = PlotManagerGetNthPlotPanelId(handle, 0, 0)) {
            PlotManagerClearPlotPanel(handle, panel);
        }
        first = PlotManagerCreatePlotPanelWithPlot(handle, kGraphPlotType);
        second = PlotManagerCreatePlotPanelWithPlot(handle, kBodePlotType);
        ASSERT_EQ(first, 1);
        ASSERT_EQ(second, 2);
        firstPlot = model->Plots().GetNthPlotFromPlotPanel(first, 0);
        bode = model->Plots().GetNthPlotFromPlotPanel(second, 0);
        ASSERT_GE(firstPlot, 0);
        ASSERT_GE(bode, 0);
        settings = ScriptingServerSettings(home, http);
        std::filesystem::create_directories(home.file("store"));
        StartXMLRPCServer(&settings);
        ASSERT_EQ(RegisterScriptingLibrary(), 1);
        ActiveModelId().store(host.Index());
        for (const wchar_t* method : {L"qorm.DeletePlotPanel", L"qorm.HidePlotPanel", L"qorm.ShowPlotPanel"})
            callback.Answer(method, 1, kHostTrue);
    }
    void TearDown() override {
        StopXMLRPCServer();
        ActiveModelId().store(-1);
    }
    // Shows the first panel in the window and paints it once; its plot
    // window goes to *plotWindow (null where it has none).
    SimulatorPlotPanel* ShowFirstPanel(host::HostWindow& window, HWND* plotWindow) {
        ViewsOf(*model)->RegisterWindowHandleForPlotPanel(first, window.Handle());
        ViewsOf(*model)->PlotPanelSetBounds(first, 0, 0, 640, 420);
        SimulatorPlotPanel* shown = ViewsOf(*model)->GetPlotPanelWindow(first);
        *plotWindow = shown && shown->GetPlotWindow() ? shown->GetPlotWindow()->GetSafeHwnd() : nullptr;
        model->Windows().RefreshPlotWindows(-1);
        if (*plotWindow) ::UpdateWindow(*plotWindow);
        return shown;
    }
    size_t Sent(const std::wstring& method) const {
        size_t count = 0;
        for (const auto& request : callback.Requests()) count += request.methodName == method ? 1 : 0;
        return count;
    }

    bool http = false;
    host::HostModel host{L"plots"};
    Model* model = nullptr;
    int handle = -1, first = -1, second = -1, firstPlot = -1, bode = -1;
    double t = 0.0, y = 0.0;
    testing_support::TempDir home;
    xrlStruct settings;
    host::ScriptedHostCallback callback;
};

class PlotMethodsOverHttp : public PlotMethods {
protected:
    void SetUp() override {
        http = true;
        PlotMethods::SetUp();
    }
};

}  // namespace

TEST_F(PlotMethods, WindowsPlotsAndCurvesAnswerByTheirTables) {
    struct Case {
        const wchar_t* method;
        std::wstring params;
        std::wstring expected;  // a part of the response
    };
    const std::wstring curve = Member(L"xVariablePath", Text(L"t")) + Member(L"yVariablePath", Text(L"y")) +
                               Member(L"zVariablePath", Text(L""));
    const int added = bode + 1;  // the smallest plot id not in use
    const Case cases[] = {
        {L"qorm.plot.getPlotWindows", {}, Member(L"windowName", Text(L"Window 2")) + Member(L"windowID", Int(2))},
        {L"qorm.plot.getPlotsFromWindow", Struct(Member(L"windowID", Int(second))),
         Member(L"plotID", Int(bode)) + Member(L"isHidden", Bool(false))},
        {L"qorm.plot.getPlotsFromWindow", Struct(Member(L"windowID", Int(9))), Fault(L"Internal Error: The plot handle cannot be obtained.")},
        // A fresh plot has no curves yet; its empty curve is the first added.
        {L"qorm.plot.getCurvesFromPlot", Struct(Ids(first, firstPlot)), L"<array><data></data></array>"},
        // Curve ids: the fresh plot's empty curve first, then a new one.
        {L"qorm.plot.addCurveToPlot", Struct(Ids(first, firstPlot) + curve), L"<value><int>0</int></value>"},
        {L"qorm.plot.addCurveToPlot", Struct(Ids(first, firstPlot) + curve), L"<value><int>1</int></value>"},
        {L"qorm.plot.getCurvesFromPlot", Struct(Ids(first, firstPlot)),
         Member(L"curveID", Int(1)) + Member(L"xPath", Text(L"t")) + Member(L"yPath", Text(L"y")) +
             Member(L"zPath", Text(L"Not supported")) + Member(L"isHidden", Bool(false))},
        {L"qorm.plot.hideCurve", Struct(Ids(first, firstPlot) + Member(L"curveID", Int(1)) + Member(L"isHidden", Bool(true))), kTrue},
        {L"qorm.plot.getCurvesFromPlot", Struct(Ids(first, firstPlot)),
         Member(L"zPath", Text(L"Not supported")) + Member(L"isHidden", Bool(true)) + L"</struct>"},
        {L"qorm.plot.hideCurve", Struct(Ids(first, firstPlot) + Member(L"curveID", Int(7)) + Member(L"isHidden", Bool(true))),
         Fault(L"Internal Error: Could not obtain the specified curve.")},
        {L"qorm.plot.removeCurveFromPlot", Struct(Ids(first, firstPlot) + Member(L"curveID", Int(7))), kTrue},
        {L"qorm.plot.removeCurveFromPlot", Struct(Ids(first, firstPlot) + Member(L"curveID", Int(0))), kTrue},
        // The Bode plot takes no curves.
        {L"qorm.plot.addCurveToPlot", Struct(Ids(second, bode) + curve), Fault(L"Internal Error: Could not convert plot to graphPlot.")},
        {L"qorm.plot.getCurvesFromPlot", Struct(Ids(second, bode)), Fault(L"Internal Error: Could not convert plot to graphPlot.")},
        {L"qorm.plot.hideCurve", Struct(Ids(second, bode) + Member(L"curveID", Int(0)) + Member(L"isHidden", Bool(true))),
         Fault(L"Internal Error: Could not convert plot to graphPlot.")},
        {L"qorm.plot.addCurveToPlot", Struct(Ids(first, bode) + curve), Fault(L"Internal Error: The plot handle cannot be obtained.")},
        {L"qorm.plot.addCurveToPlot", Struct(Ids(7, bode) + curve), Fault(L"Internal Error: The plot panel handle cannot be obtained.")},
        // A window keeps its only plot; of two, one goes.
        {L"qorm.plot.removePlotFromWindow", Struct(Ids(second, bode)), kTrue},
        {L"qorm.plot.addPlotToWindow", Struct(Member(L"windowID", Int(second)) + Member(L"plotName", Text(L"Speeds"))),
         L"<value><int>" + std::to_wstring(added) + L"</int></value>"},
        {L"qorm.plot.addPlotToWindow", Struct(Member(L"windowID", Int(8)) + Member(L"plotName", Text(L"x"))),
         Fault(L"Internal Error: The plot window does not exist.")},
        // Hidden plots are listed as hidden.
        {L"qorm.plot.hidePlot", Struct(Ids(second, bode) + Member(L"isHidden", Bool(true))), kTrue},
        {L"qorm.plot.getPlotsFromWindow", Struct(Member(L"windowID", Int(second))),
         Member(L"plotID", Int(bode)) + Member(L"isHidden", Bool(true))},
        {L"qorm.plot.hidePlot", Struct(Ids(first, bode) + Member(L"isHidden", Bool(true))),
         Fault(L"Internal Error: The plot does not exist in the specified window.")},
        {L"qorm.plot.removePlotFromWindow", Struct(Ids(second, bode)), kTrue},
        {L"qorm.plot.removePlotFromWindow", Struct(Ids(first, firstPlot)), kTrue},
        {L"qorm.plot.removePlotFromWindow", Struct(Ids(first, bode)), Fault(L"Internal Error: The plot does not exist in the specified window.")},
        // Window 1 is never removed.
        {L"qorm.plot.removePlotWindow", Struct(Member(L"windowID", Int(1))), kTrue},
        {L"qorm.plot.removePlotWindow", Struct(Member(L"windowID", Int(5))), Fault(L"Internal Error: The plot window does not exist.")},
        {L"qorm.plot.hidePlotWindow", Struct(Member(L"windowID", Int(5)) + Member(L"isHidden", Bool(true))),
         Fault(L"Internal Error: The plot window does not exist.")},
        {L"qorm.plot.savePlotAsBitmap", Struct(Member(L"fileName", Text(L"plot.tiff")) + Ids(first, firstPlot)),
         Fault(L"Internal Error: Entered a file format that is not supported. Please use .png, .bmp, .jpg or .gif")},
        {L"qorm.plot.savePlotAsBitmap", Struct(Member(L"fileName", Text(L"noextension")) + Ids(first, firstPlot)),
         Fault(L"Internal Error: Entered a file format that is not supported. Please use .png, .bmp, .jpg or .gif")},
        {L"qorm.plot.savePlotAsBitmap", Struct(Member(L"fileName", Text(L"../x.png")) + Ids(first, firstPlot)),
         Fault(L"The name lies outside the scripting output folder")},
    };
    for (const Case& c : cases) {
        const std::wstring response = Call(c.method, c.params);
        EXPECT_TRUE(Has(response, c.expected)) << std::string(c.method, c.method + wcslen(c.method)) << "\n"
                                               << std::string(response.begin(), response.end());
    }
    // The plots left where they are, the new one with its title.
    EXPECT_EQ(model->Plots().GetNthPlotFromPlotPanel(first, 0), firstPlot);
    EXPECT_EQ(model->Plots().GetNthPlotFromPlotPanel(second, 0), added);
    EXPECT_EQ(model->Plots().GetNthPlotFromPlotPanel(second, 1), -1);
    MyString title;
    model->Plots().GetPlotTitle(second, added, title);
    EXPECT_EQ(std::wstring(title.Text()), L"Speeds");
    EXPECT_EQ(Sent(L"qorm.DeletePlotPanel"), 0u);
    EXPECT_EQ(PlotManagerGetGraphPlot(handle, firstPlot)->GetNrOfCurves(), 1);
}

TEST_F(PlotMethods, HiddenWindowsAreShownAndHiddenByTheHost) {
    // A window of the host shows the second panel; the host closes it hidden.
    host::HostWindow window(320, 200);
    ViewsOf(*model)->RegisterWindowHandleForPlotPanel(second, window.Handle());
    ASSERT_EQ(ViewsOf(*model)->ClosePlotPanel(second, 1), 1);
    const std::wstring list = Call(L"qorm.plot.getPlotWindows");
    EXPECT_TRUE(Has(list, Member(L"windowID", Int(second)) + Member(L"isHidden", Bool(true)))) << std::string(list.begin(), list.end());
    // Already hidden: no host call.
    EXPECT_TRUE(Has(Call(L"qorm.plot.hidePlotWindow", Struct(Member(L"windowID", Int(second)) + Member(L"isHidden", Bool(true)))), kTrue));
    EXPECT_EQ(Sent(L"qorm.HidePlotPanel"), 0u);
    EXPECT_TRUE(Has(Call(L"qorm.plot.hidePlotWindow", Struct(Member(L"windowID", Int(second)) + Member(L"isHidden", Bool(false)))), kTrue));
    EXPECT_EQ(Sent(L"qorm.ShowPlotPanel"), 1u);
    EXPECT_TRUE(Has(Call(L"qorm.plot.hidePlotWindow", Struct(Member(L"windowID", Int(first)) + Member(L"isHidden", Bool(true)))), kTrue));
    EXPECT_EQ(Sent(L"qorm.HidePlotPanel"), 1u);
    callback.Answer(L"qorm.HidePlotPanel", -1);
    EXPECT_TRUE(Has(Call(L"qorm.plot.hidePlotWindow", Struct(Member(L"windowID", Int(first)) + Member(L"isHidden", Bool(true)))),
                    Fault(L"Internal Error: Hiding the plot window failed.")));
    EXPECT_TRUE(Has(Call(L"qorm.plot.removePlotWindow", Struct(Member(L"windowID", Int(second)))), kTrue));
    EXPECT_EQ(Sent(L"qorm.DeletePlotPanel"), 1u);
}

TEST_F(PlotMethods, APictureOfAPlotIsWrittenInTheOutputFolder) {
    host::HostWindow window(640, 420);
    ViewsOf(*model)->RegisterWindowHandleForPlotPanel(first, window.Handle());
    ViewsOf(*model)->PlotPanelSetBounds(first, 0, 0, 640, 420);
    const std::wstring written = Call(L"qorm.plot.savePlotAsBitmap",
                                      Struct(Member(L"fileName", Text(L"plot.PNG")) + Ids(first, firstPlot) +
                                             Member(L"width", Int(320)) + Member(L"height", Int(200))));
    EXPECT_TRUE(Has(written, kTrue)) << std::string(written.begin(), written.end());
    const std::string path = home.file("store/plot.PNG");
    ASSERT_TRUE(std::filesystem::exists(path));
    child_test::Child child({"/usr/bin/python3", "-c",
                             "import sys\nfrom PIL import Image\nimage = Image.open(sys.argv[1])\n"
                             "print(image.format, image.size[0], image.size[1])",
                             path});
    ASSERT_TRUE(child.started());
    const std::string output = child.ReadAll(30000);
    EXPECT_EQ(child.Wait(10000), 0) << output;
    EXPECT_EQ(output, "PNG 320 200\n");
    const std::wstring outside = platform::Utf8ToWide(home.file("outside.png"));
    EXPECT_TRUE(Has(Call(L"qorm.plot.savePlotAsBitmap", Struct(Member(L"fileName", Text(outside)) + Ids(first, firstPlot))),
                    Fault(L"The name lies outside the scripting output folder")));
    EXPECT_FALSE(std::filesystem::exists(home.file("outside.png")));
    ViewsOf(*model)->RegisterWindowHandleForPlotPanel(first, nullptr);
}


namespace {

// The curve items below a plot's item in a panel window's tree, each as
// "id position name|text [grey]".
std::vector<std::wstring> CurveItems(SimulatorPlotPanel& panel, int plotId) {
    std::vector<std::wstring> items;
    CTreeCtrl* tree = panel.GetTree();
    auto data = [&](HTREEITEM item) { return reinterpret_cast<const TreeItemDataHelper*>(tree->GetItemData(item)); };
    HTREEITEM plot = nullptr;
    auto find = [&](auto&& self, HTREEITEM parent) -> void {
        for (HTREEITEM item = tree->GetChildItem(parent); item && !plot; item = tree->GetNextSiblingItem(item)) {
            if (data(item) && data(item)->kind == TreeItemDataHelper::kPlot && data(item)->id == plotId) plot = item;
            else self(self, item);
        }
    };
    find(find, TVI_ROOT);
    for (HTREEITEM item = plot ? tree->GetChildItem(plot) : nullptr; item; item = tree->GetNextSiblingItem(item)) {
        const TreeItemDataHelper* curve = data(item);
        if (!curve) return {L"an item without data"};
        items.push_back(std::to_wstring(curve->id) + L" " + std::to_wstring(curve->position) + L" " + curve->name + L"|" +
                        std::wstring(tree->GetItemText(item).GetString()) +
                        (curve->textColour == TreeItemDataHelper::kLightGrey ? L" grey" : L""));
    }
    return items;
}

}  // namespace

// A script that adds many curves to a shown plot one by one, hides some and
// removes some reads back every curve in order with its paths and state,
// and the plot window's tree lists them as a rebuild does. No call paints
// the plot or rebuilds the tree: the tree follows each change in place and
// the plot window paints the plot once, when it next paints (each call used
// to paint the panel twice and rebuild the tree, so that n calls cost the
// square of n).
TEST_F(PlotMethods, ManyCurvesOfAShownPlotAreAddedHiddenAndRemovedWithoutRepaintingEachTime) {
    host::HostWindow window(640, 420);
    HWND plotWindow = nullptr;
    SimulatorPlotPanel* shown = ShowFirstPanel(window, &plotWindow);
    ASSERT_NE(nullptr, shown);
    ASSERT_NE(nullptr, plotWindow);
    GraphPlot* graph = PlotManagerGetGraphPlot(handle, firstPlot);
    ASSERT_NE(nullptr, graph);
    const unsigned paints = graph->GetWindowPaintCount();
    const HTREEITEM plotWindowsItem = shown->GetPlotWindowsItem();

    constexpr int kCurves = 40;
    const std::wstring paths = Member(L"xVariablePath", Text(L"t")) + Member(L"yVariablePath", Text(L"y")) +
                               Member(L"zVariablePath", Text(L""));
    for (int i = 0; i < kCurves; ++i)
        ASSERT_TRUE(Has(Call(L"qorm.plot.addCurveToPlot", Struct(Ids(first, firstPlot) + paths)),
                        L"<value>" + Int(i) + L"</value>"))
            << i;
    for (int i = 0; i < kCurves; i += 3)
        ASSERT_TRUE(Has(Call(L"qorm.plot.hideCurve", Struct(Ids(first, firstPlot) + Member(L"curveID", Int(i)) +
                                                             Member(L"isHidden", Bool(true)))),
                        kTrue));
    for (int id : {0, 17, kCurves - 1})
        ASSERT_TRUE(Has(Call(L"qorm.plot.removeCurveFromPlot", Struct(Ids(first, firstPlot) + Member(L"curveID", Int(id)))),
                        kTrue));

    // What the script reads back: the curves in order, with paths and state.
    std::wstring expected;
    std::vector<std::wstring> items;
    int position = 0;
    for (int id = 0; id < kCurves; ++id) {
        if (id == 0 || id == 17 || id == kCurves - 1) continue;
        expected += L"<value><struct>" + Member(L"curveID", Int(id)) + Member(L"xPath", Text(L"t")) +
                    Member(L"yPath", Text(L"y")) + Member(L"zPath", Text(L"Not supported")) +
                    Member(L"isHidden", Bool(id % 3 == 0)) + L"</struct></value>";
        items.push_back(std::to_wstring(id) + L" " + std::to_wstring(position++) + L" y|y" + (id % 3 == 0 ? L" grey" : L""));
    }
    const std::wstring listed = Call(L"qorm.plot.getCurvesFromPlot", Struct(Ids(first, firstPlot)));
    EXPECT_TRUE(Has(listed, L"<array><data>" + expected + L"</data></array>")) << std::string(listed.begin(), listed.end());

    // The tree followed every call in place and lists what a rebuild lists.
    EXPECT_EQ(plotWindowsItem, shown->GetPlotWindowsItem());
    EXPECT_EQ(items, CurveItems(*shown, firstPlot));

    // No call painted the plot; the window paints it once.
    EXPECT_EQ(paints, graph->GetWindowPaintCount());
    EXPECT_TRUE(::GetUpdateRect(plotWindow, nullptr, FALSE));
    ::UpdateWindow(plotWindow);
    EXPECT_EQ(paints + 1, graph->GetWindowPaintCount());

    model->Windows().RefreshPlotWindows(-1);
    EXPECT_NE(plotWindowsItem, shown->GetPlotWindowsItem());
    EXPECT_EQ(items, CurveItems(*shown, firstPlot));
    ViewsOf(*model)->RegisterWindowHandleForPlotPanel(first, nullptr);
}

// A script that adds many plots to a shown window one by one reads back
// every plot with its title, a repeated title made unique as the tree
// titles it, and the tree lists them; no call paints the window's plots
// (each call used to paint them all twice) and none rebuilds the tree. A
// removed and a hidden plot are shown by a rebuild, still painted only
// when the window paints.
TEST_F(PlotMethods, ManyPlotsAddedToAShownWindowAreListedWithoutRepaintingEachTime) {
    host::HostWindow window(640, 420);
    HWND plotWindow = nullptr;
    SimulatorPlotPanel* shown = ShowFirstPanel(window, &plotWindow);
    ASSERT_NE(nullptr, shown);
    ASSERT_NE(nullptr, plotWindow);
    GraphPlot* graph = PlotManagerGetGraphPlot(handle, firstPlot);
    ASSERT_NE(nullptr, graph);
    const unsigned paints = graph->GetWindowPaintCount();
    const HTREEITEM plotWindowsItem = shown->GetPlotWindowsItem();

    constexpr int kPlots = 12;
    std::vector<int> ids;
    for (int i = 0; i < kPlots; ++i) {
        const std::wstring name = i == kPlots - 1 ? L"plot 0" : L"plot " + std::to_wstring(i);
        const std::wstring answer = Call(L"qorm.plot.addPlotToWindow",
                                         Struct(Member(L"windowID", Int(first)) + Member(L"plotName", Text(name))));
        const size_t at = answer.find(L"<int>");
        ASSERT_NE(std::wstring::npos, at) << std::string(answer.begin(), answer.end());
        ids.push_back(std::stoi(answer.substr(at + 5)));
    }
    EXPECT_EQ(plotWindowsItem, shown->GetPlotWindowsItem());
    EXPECT_EQ(paints, graph->GetWindowPaintCount());
    const std::wstring listed = Call(L"qorm.plot.getPlotsFromWindow", Struct(Member(L"windowID", Int(first))));
    for (int i = 0; i < kPlots; ++i) {
        // The repeated title takes the suffix that the tree gives it.
        const std::wstring title = i == kPlots - 1 ? L"plot 0(1)" : L"plot " + std::to_wstring(i);
        EXPECT_TRUE(Has(listed, Member(L"plotName", Text(title)) + Member(L"plotID", Int(ids[i]))))
            << i << std::string(listed.begin(), listed.end());
        EXPECT_FALSE(CurveItems(*shown, ids[i]).empty()) << i;
    }
    EXPECT_TRUE(Has(Call(L"qorm.plot.hidePlot", Struct(Ids(first, ids[3]) + Member(L"isHidden", Bool(true)))), kTrue));
    EXPECT_TRUE(Has(Call(L"qorm.plot.removePlotFromWindow", Struct(Ids(first, ids[5]))), kTrue));
    EXPECT_EQ(paints, graph->GetWindowPaintCount());
    EXPECT_TRUE(::GetUpdateRect(plotWindow, nullptr, FALSE));
    ::UpdateWindow(plotWindow);
    EXPECT_EQ(paints + 1, graph->GetWindowPaintCount());
    ViewsOf(*model)->RegisterWindowHandleForPlotPanel(first, nullptr);
}


// Each plot a script adds to a shown window is laid out once as it is drawn;
// the plots already there are laid out once more when the window paints, not
// at every addition (each addition used to lay out every plot of the panel).
TEST_F(PlotMethods, PlotsAddedToAShownWindowAreLaidOutAloneAndTheOthersWhenItPaints) {
    host::HostWindow window(640, 420);
    HWND plotWindow = nullptr;
    SimulatorPlotPanel* shown = ShowFirstPanel(window, &plotWindow);
    ASSERT_NE(nullptr, shown);
    ASSERT_NE(nullptr, plotWindow);

    std::vector<GraphPlot*> graphs{PlotManagerGetGraphPlot(handle, firstPlot)};
    ASSERT_NE(nullptr, graphs[0]);
    std::vector<unsigned> layouts{graphs[0]->GetLayoutCount()};
    for (int i = 0; i < 10; ++i) {
        const std::wstring answer = Call(L"qorm.plot.addPlotToWindow", Struct(Member(L"windowID", Int(first)) +
                                                                           Member(L"plotName", Text(L"p" + std::to_wstring(i)))));
        const size_t at = answer.find(L"<int>");
        ASSERT_NE(std::wstring::npos, at) << std::string(answer.begin(), answer.end());
        GraphPlot* added = PlotManagerGetGraphPlot(handle, std::stoi(answer.substr(at + 5)));
        ASSERT_NE(nullptr, added);
        EXPECT_EQ(1u, added->GetLayoutCount()) << i;
        for (size_t k = 0; k < graphs.size(); ++k) EXPECT_EQ(layouts[k], graphs[k]->GetLayoutCount()) << i << " " << k;
        graphs.push_back(added);
        layouts.push_back(added->GetLayoutCount());
    }
    ASSERT_TRUE(::GetUpdateRect(plotWindow, nullptr, FALSE));
    ::UpdateWindow(plotWindow);
    for (size_t k = 0; k < graphs.size(); ++k) EXPECT_EQ(layouts[k] + 1, graphs[k]->GetLayoutCount()) << k;
    ViewsOf(*model)->RegisterWindowHandleForPlotPanel(first, nullptr);
}

TEST_F(PlotMethodsOverHttp, APythonScriptCallsTheMethods) {
    const int port = GetXMLRPCServer()->GetListeningPort(XRL_PROTOCOL_HTTP);
    ASSERT_GT(port, 0);
    child_test::Child child({"/usr/bin/python3", testing_support::TestDataFile(__FILE__, "script_methods.py"),
                             std::to_string(port), std::to_string(firstPlot), std::to_string(bode)});
    ASSERT_TRUE(child.started());
    const std::string output = child.ReadAll(120000);
    EXPECT_EQ(child.Wait(10000), 0) << output;
    EXPECT_EQ(output, "");
    EXPECT_EQ(Sent(L"qorm.UpdateUIState"), 1u);
    EXPECT_EQ(Sent(L"qorm.HidePlotPanel"), 1u);
}
