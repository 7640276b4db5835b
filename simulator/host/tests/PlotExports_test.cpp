// The plot exports as a host calls them: the manager table's handles, every
// plot kind, logged data and runs, drawing into a window, and the exports
// keyed by a model index with their failure values.

#include "host/PlotExports.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "platform/paint.h"
#include "platform/winapi.h"
#include "plot/GraphPlot.h"
#include "plot/NumValuesWindow.h"
#include "plot/PlotManagerTable.h"
#include "properties/NumValuesDlg.h"
#include "testing/PaintedWindow.h"

namespace {

using testing_support::PaintedWindow;

int DistinctColours(CBitmap& image, int width, int height) {
    std::vector<COLORREF> seen;
    for (int y = 0; y < height; y += 2)
        for (int x = 0; x < width; x += 2) {
            COLORREF c = image.GetPixel(x, y);
            bool known = false;
            for (COLORREF s : seen) known = known || s == c;
            if (!known) seen.push_back(c);
        }
    return static_cast<int>(seen.size());
}

TEST(PlotExports, HostOrderSequence) {
    // Handles: the first cleared is the next given out; the others stay.
    const int first = CreatePlotManager(), second = CreatePlotManager(), third = CreatePlotManager();
    ASSERT_EQ(first, 0);
    ASSERT_EQ(second, 1);
    ASSERT_EQ(third, 2);
    const int graphOfSecond = PlotManagerCreateGraphPlot(second);
    ClearPlotManager(first);
    EXPECT_EQ(PlotManagerCreateGraphPlot(first), -1);
    EXPECT_EQ(CreatePlotManager(), 0);
    EXPECT_EQ(PlotManagerIsGraphPlot(second, graphOfSecond), 1);

    // Every graph kind.
    const int h = third;
    int (*const creators[])(int) = {PlotManagerCreateGraphPlot,     PlotManagerCreateStepResponsePlot,
                                    PlotManagerCreateBodePlot,      PlotManagerCreateFFTPlot,
                                    PlotManagerCreateBodeGainPlot,  PlotManagerCreateBodePhasePlot,
                                    PlotManagerCreatePoleZeroPlot,  PlotManagerCreateNyquistPlot,
                                    PlotManagerCreateNicholsPlot,   PlotManagerCreateHistogram};
    std::vector<int> ids;
    for (auto create : creators) {
        ids.push_back(create(h));
        ASSERT_GE(ids.back(), 0);
        EXPECT_EQ(PlotManagerIsGraphPlot(h, ids.back()), 1);
        EXPECT_EQ(PlotManagerIsPlotVisible(h, ids.back()), 1);
    }
    EXPECT_EQ(PlotManagerIsPureGraphPlot(h, ids[0]), 1);
    EXPECT_EQ(PlotManagerGetNthGraphPlotId(h, 0), ids[0]);

    // Logged data and runs drawn into a window.
    double t = 0, y = 0;
    ASSERT_NE(PlotManagerRegisterVariable(h, L"time", &t, 1), nullptr);
    ASSERT_NE(PlotManagerRegisterVariable(h, L"y", &y, 1), nullptr);
    ASSERT_GE(PlotManagerAddCurve(h, ids[0]), 0);
    PlotManagerCreateNewRun(h);
    for (int i = 0; i <= 50; ++i) {
        t = i * 0.1;
        y = t * t;
        PlotManagerAddCurrentValues(h);
    }
    EXPECT_EQ(PlotManagerHasPlotData(h), 1);
    PlotManagerRecalculateAxisRanges(h);

    PaintedWindow window(320, 200);
    PlotRegisterGLWindowHandle(h, ids[0], window.handle);
    PlotGLPlotSetBounds(h, ids[0], 0, 0, 320, 200);
    PaintedWindow::Painter() = [&] { PlotManagerDrawPlot(h, ids[0]); };
    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(window.handle, &image));
    EXPECT_GT(DistinctColours(image, 320, 200), 2);

    // Bad handles, ids and kinds.
    EXPECT_EQ(PlotManagerCreateGraphPlot(-1), -1);
    EXPECT_EQ(PlotManagerIsGraphPlot(h, 4711), 0);
    EXPECT_EQ(PlotManagerGetPlotTypeCode(h, 4711), -1);
    EXPECT_EQ(PlotManagerAddCurve(99, ids[0]), -1);
    EXPECT_EQ(PlotManagerIsGLPlot(h, ids[0]), 0);

    for (int handle : {0, 1, 2}) ClearPlotManager(handle);
}

// A model with a variable declared by the host and a graph plot in its
// plot manager.
struct PlottedModel {
    host::HostModel host{L"plotted"};
    double speed = 0;
    int plot = -1;
    PlottedModel() {
        if (!host.Valid() || !host.Allocate(1)) return;
        host.Declare(L"speed", 'V', &speed);
        plot = PlotManagerCreateGraphPlot(GetModelFromIndex(host.Index())->GetPlotManagerIndex());
    }
    ~PlottedModel() { host.ClearModel(); }
};

TEST(PlotExports, ExportsKeyedByModelIndex) {
    PlottedModel m;
    ASSERT_TRUE(m.host.Valid());
    ASSERT_GE(m.plot, 0);
    const int model = m.host.Index();
    EXPECT_EQ(GetIsPlotVisible(model, m.plot), 1);
    EXPECT_EQ(GetPlotIsGraphPlot(model, m.plot), 1);
    EXPECT_EQ(GetPlotIsPureGraphPlot(model, m.plot), 1);
    EXPECT_EQ(GetPlotIsGLPlot(model, m.plot), 0);

    struct Case {
        const char* what;
        int (*call)(int, int);
        int modelIndex;
        int plotId;
    };
    const Case bad[] = {
        {"visible, bad model", GetIsPlotVisible, -1, m.plot},
        {"graph, bad model", GetPlotIsGraphPlot, 4711, m.plot},
        {"pure, bad model", GetPlotIsPureGraphPlot, -5, m.plot},
        {"GL, bad model", GetPlotIsGLPlot, 4711, m.plot},
        {"visible, bad plot", GetIsPlotVisible, model, 4711},
        {"graph, bad plot", GetPlotIsGraphPlot, model, -1},
        {"pure, bad plot", GetPlotIsPureGraphPlot, model, 4711},
    };
    for (const Case& c : bad) EXPECT_EQ(c.call(c.modelIndex, c.plotId), 0) << c.what;

    SetPlotTitle(model, m.plot, L"Decay");
    GraphPlot* graph = PlotManagerGetGraphPlot(GetModelFromIndex(model)->GetPlotManagerIndex(), m.plot);
    ASSERT_NE(graph, nullptr);
    MyString title;
    graph->GetTitle(title);
    EXPECT_STREQ(title.GetString(), L"Decay");
    SetPlotTitle(4711, m.plot, L"other");
    SetPlotTitle(model, m.plot, nullptr);

    const int curves = graph->GetNrOfCurves();
    AddVariableToPlot(L"speed", model, m.plot);
    EXPECT_EQ(graph->GetNrOfCurves(), curves + 1);
    AddVariableToPlot(L"speed", 4711, m.plot);
    AddVariableToPlot(nullptr, model, m.plot);
    EXPECT_EQ(graph->GetNrOfCurves(), curves + 1);

    // The dialog requests and bad arguments return quietly.
    GetPlotProperties(m.plot, model);
    GetPlotProperties(m.plot, 4711);
    GetGLPlotProperties(m.plot, model);
    GetD3DPlotProperties(4711, model);
    ReOrderCurves(m.plot, model);
    ReOrderCurves(m.plot, -1);
}

bool SameImage(CBitmap& a, CBitmap& b, int width, int height) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    return true;
}

TEST(PlotExports, NumericalValuesCross) {
    PlottedModel m;
    ASSERT_GE(m.plot, 0);
    const int model = m.host.Index();
    const int handle = GetModelFromIndex(model)->GetPlotManagerIndex();
    // A curve of 21 samples: the window's cross goes to the sample nearest
    // to a point.
    GraphPlot* graph = PlotManagerGetGraphPlot(handle, m.plot);
    ASSERT_NE(graph, nullptr);
    double t = 0, y = 0;
    PlotManagerRegisterVariable(handle, L"tt", &t, 1.0);
    PlotManagerRegisterVariable(handle, L"yy", &y, 1.0);
    const int curve = graph->AddCurve();
    graph->SetYVariable(curve, L"yy", &y, 1.0);
    PlotManagerSetXVariable(handle, m.plot, curve, L"tt", &t, 1.0);
    PlotManagerCreateNewRun(handle);
    for (int i = 0; i <= 20; ++i) {
        t = i;
        y = 20 - i;
        PlotManagerAddCurrentValues(handle);
    }
    PlotManagerRecalculateAxisRanges(handle);
    PaintedWindow window(320, 200);
    PlotRegisterGLWindowHandle(handle, m.plot, window.handle);
    PlotGLPlotSetBounds(handle, m.plot, 0, 0, 320, 200);
    auto render = [&](std::function<void()> after, CBitmap& image) {
        PaintedWindow::Painter() = [&] {
            PlotManagerDrawPlot(handle, m.plot);
            if (after) after();
        };
        return platform::RenderWindow(window.handle, &image);
    };
    CBitmap plain, crossed, closed;
    ASSERT_TRUE(render(nullptr, plain));
    MyPoint centre(160, 100);
    ASSERT_TRUE(graph->IsInPlotArea(&centre, 0));

    // Closing the window removes its marker.
    ASSERT_TRUE(render([&] {
        DrawNumericalValuesCross(model, 0, m.plot, 150, 90);
        DrawNumericalValuesCross(model, 0, m.plot, 160, 100);
        CloseNumericalValuesWindow();
    }, closed));
    EXPECT_TRUE(SameImage(plain, closed, 320, 200));
    EXPECT_EQ(GetNumValuesWindow(), nullptr);
    EXPECT_EQ(HasNumericalValuesDialog(), 0);
    EXPECT_EQ(ScrollNumericalValuesDialog(3), 0);

    // The export shows the window and one cross; the same plot and window
    // keep the window object.
    auto sample = [&](int index) {
        double at[2] = {0, 0};
        graph->GetPointPosition(0, graph->GetCurveIndex(curve), index, at);
        return MyPoint(at[0], at[1]);
    };
    const MyPoint five = sample(5), fifteen = sample(15);
    NumValuesWindow* first = nullptr;
    ASSERT_TRUE(render([&] {
        DrawNumericalValuesCross(model, 0, m.plot, static_cast<int>(five.x) + 1, static_cast<int>(five.y));
        first = GetNumValuesWindow();
        DrawNumericalValuesCross(model, 0, m.plot, static_cast<int>(fifteen.x), static_cast<int>(fifteen.y) - 2);
    }, crossed));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetNumValuesWindow(), first);
    EXPECT_EQ(HasNumericalValuesDialog(), 1);
    EXPECT_FALSE(SameImage(plain, crossed, 320, 200));
    // The marker's pencil lies up and right of its tip on the sample.
    auto pencilChanged = [&](const MyPoint& at) {
        int changed = 0;
        for (int dx = 0; dx < 25; ++dx)
            for (int dy = 1; dy <= 25; ++dy) {
                const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) - dy;
                if (x >= 0 && y >= 0 && x < 320 && y < 200) changed += crossed.GetPixel(x, y) != plain.GetPixel(x, y);
            }
        return changed;
    };
    EXPECT_GT(pencilChanged(fifteen), 20) << "the marker on sample 15";
    EXPECT_EQ(pencilChanged(five), 0) << "the first marker was removed";
    auto* dialog = dynamic_cast<CNumValuesDlg*>(first);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetPosition(), 15);
    EXPECT_EQ(dialog->GetRows().at(0).at(CNumValuesDlg::kYColumn), L"5");
    EXPECT_EQ(ScrollNumericalValuesDialog(3), 1);
    ShowWindow(first->GetValuesWindow(), SW_HIDE);
    EXPECT_EQ(ScrollNumericalValuesDialog(3), 0);
    CloseNumericalValuesWindow();

    // A click does nothing while the window is closed; bad arguments end
    // the call.
    ActivateFromClickedPoint(0, 160, 100, m.plot, model);
    EXPECT_EQ(GetNumValuesWindow(), nullptr);
    DrawNumericalValuesCross(4711, 0, m.plot, 160, 100);
    DrawNumericalValuesCross(model, 0, 4711, 160, 100);
    EXPECT_EQ(GetNumValuesWindow(), nullptr);
}

}  // namespace
