// The exports on a model's plot panels, pictures and 3D animation plots:
// their failure values for an index that names no model, the plot type
// names, the points text (in display units), picture files read back by Python, and a GL plot
// closed with its state kept and brought back.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "base/QuantitiesAndUnits.h"
#include "host/DecayModel.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/PlotWindowExports.h"
#include "model/Model.h"
#include "model/ModelWindows.h"
#include "model/Variable.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManagerTable.h"
#include "testing/MessagePump.h"
#include "testing/RunPython.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

std::wstring Wide(const std::string& text) { return platform::Utf8ToWide(text); }

TEST(PlotWindowExports, ABadIndexGivesEachExportsFailureValue) {
    const int bad = 4711;
    double value = 7.0;
    struct Case {
        const char* name;
        std::function<long long()> call;
        long long failure;
    };
    const Case cases[] = {
        {"CreatePlotPanelWithPlot", [&] { return CreatePlotPanelWithPlot(bad, L"GraphPlot"); }, -1},
        {"ClosePlotPanel", [&] { return ClosePlotPanel(bad, 1); }, 0},
        {"HidePlotPanel", [&] { return HidePlotPanel(bad, 1); }, 0},
        {"DeletePlotPanel", [&] { return DeletePlotPanel(bad, 1); }, 0},
        {"PlotPanelCanOpen", [&] { return PlotPanelCanOpen(bad, 1); }, 0},
        {"PlotPanelContains3DPlot", [&] { return PlotPanelContains3DPlot(bad, 1); }, 0},
        {"GetNthPlotFromPlotPanel", [&] { return GetNthPlotFromPlotPanel(bad, 1, 0); }, -1},
        {"GetPlotTitle", [&] { return GetPlotTitle(bad, 1, 1) != nullptr; }, 0},
        {"SetPlotPanelWindowRectangle", [&] { return SetPlotPanelWindowRectangle(bad, 1, 0, 0, 1, 1); }, 0},
        {"GetPlotPanelWindowRectangle", [&] { return GetPlotPanelWindowRectangle(bad, 1, &value, &value, &value, &value); }, 0},
        {"GetNthPlotPanelWindowRectangle",
         [&] { return GetNthPlotPanelWindowRectangle(bad, 0, &value, &value, &value, &value); }, 0},
        {"DeletePlotPanelWindowRectangle", [&] { return DeletePlotPanelWindowRectangle(bad, 1); }, 0},
        {"DeletePlotPanelWindowRectangles", [&] { return DeletePlotPanelWindowRectangles(bad); }, 0},
        {"GetPlotPanelTitle", [&] { return GetPlotPanelTitle(bad, 1) != nullptr; }, 0},
        {"CreateBitmapFromPlot", [&] { return CreateBitmapFromPlot(bad, 1, 0); }, 0},
        {"CreatePNGFromPlot", [&] { return CreatePNGFromPlot(bad, 1, L"x.png"); }, 0},
        {"CreateBitmapFromPlotWindow", [&] { return CreateBitmapFromPlotWindow(bad, 1, 0); }, 0},
        {"CreateBitmapFromAllPlotWindows", [&] { return CreateBitmapFromAllPlotWindows(bad, 0); }, 0},
        {"GraphPlotWritePointsString", [&] { return GraphPlotWritePointsString(bad, 1) != nullptr; }, 0},
        {"CreateGLPlot", [&] { return CreateGLPlot(bad); }, -1},
        {"CreateD3DPlot", [&] { return CreateD3DPlot(bad); }, -1},
        {"CreateGraphPlot", [&] { return CreateGraphPlot(0); }, -1},
        {"CreateBodePlot", [&] { return CreateBodePlot(0); }, -1},
        {"CreateHistogram", [&] { return CreateHistogram(0); }, -1},
        {"GetNthPlotWindowRectangle", [&] { return GetNthPlotWindowRectangle(0, 0, &value, &value, &value, &value); }, 0},
        {"GetNthExperimentWindowRectangle",
         [&] { return GetNthExperimentWindowRectangle(0, 0, &value, &value, &value, &value); }, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.call(), c.failure) << c.name;
    EXPECT_EQ(value, 7.0) << "no rectangle written";
    // Exports without a result do nothing for a bad index.
    RegisterWindowHandleForPlotPanel(bad, 1, nullptr);
    RegisterWindowHandle(bad, 1, nullptr);
    SetPlotPanelTitle(bad, 1, L"x");
    PlotPanelSetBounds(bad, 1, 0, 0, 10, 10);
    DrawPlotPanel(bad, 1);
    DrawPlot(bad, 1);
    ZoomInArea(bad, 1, 0, 0, 1, 1);
    ZoomOut(bad, 1);
    ZoomNormal(bad, 1);
    ZoomInPlotPanel(bad, 1);
    DistributeCurves(bad, 1);
    ClearGraphPlot(bad, 1);
    DrawMetaFileWithNamePlot(bad, 1, L"x.svg");
    CreateClipboardFromPlot(bad, 1, 0);
    WritePointsToFilePlot(bad, 1);
    ClearD3DPlot(bad, 1);
    CloseD3DPlot(bad, 1);
    D3DPlotLeftMouseMove(bad, 1, 1, 1);
    D3DPlotNextCamera(bad, 1);
    ShowLogWindow(bad);
    AddPlotWindowRectangle(bad, 0, 0, 1, 1);
}

TEST(PlotWindowExports, PlotTypeNamesAreComparedWithCase) {
    EXPECT_EQ(PlotTypeCodeOfName(L"GraphPlot"), 0);
    EXPECT_EQ(PlotTypeCodeOfName(L"GLPlot"), 2);
    EXPECT_EQ(PlotTypeCodeOfName(L"FFTPlot"), 7);
    EXPECT_EQ(PlotTypeCodeOfName(L"ScopePlot"), 12);
    EXPECT_EQ(PlotTypeCodeOfName(L"glplot"), 0);
    EXPECT_EQ(PlotTypeCodeOfName(L"D3DPlot"), 0);
    EXPECT_EQ(PlotTypeCodeOfName(nullptr), 0);

    host::HostModel host(L"types");
    ASSERT_TRUE(host.Valid());
    const int handle = GetModelFromIndex(host.Index()).get()->GetPlotManagerIndex();
    const int graph = CreatePlotPanelWithPlot(host.Index(), L"graphplot");
    ASSERT_GE(graph, 0);
    EXPECT_EQ(PlotManagerGetPlotTypeCode(handle, GetNthPlotFromPlotPanel(host.Index(), graph, 0)), 0);
    const int fft = CreatePlotPanelWithPlot(host.Index(), L"FFTPlot");
    EXPECT_EQ(PlotManagerGetPlotTypeCode(handle, GetNthPlotFromPlotPanel(host.Index(), fft, 0)), 7);
    EXPECT_STREQ(GetPlotPanelTitle(host.Index(), graph), L"Window 1");
    SetPlotPanelTitle(host.Index(), graph, L"Signals");
    EXPECT_STREQ(GetPlotPanelTitle(host.Index(), graph), L"Signals");
    double left = 0, top = 0, right = 0, bottom = 0;
    EXPECT_EQ(GetPlotPanelWindowRectangle(host.Index(), 4711, &left, &top, &right, &bottom), 0);
    EXPECT_EQ(SetPlotPanelWindowRectangle(host.Index(), graph, 0.1, 0.2, 0.3, 0.4), 1);
    EXPECT_EQ(GetPlotPanelWindowRectangle(host.Index(), graph, &left, &top, &right, &bottom), 1);
    EXPECT_EQ(bottom, 0.4);
}

// A model with a graph plot of y (logged with factor 2) over t.
struct PointsModel {
    host::HostModel host{L"points"};
    int handle = -1;
    int panelId = -1;
    int plotId = -1;
    double t = 0.0, y = 0.0;
    PointsModel() {
        Model* model = GetModelFromIndex(host.Index()).get();
        handle = model ? model->GetPlotManagerIndex() : -1;
        PlotManagerRegisterVariable(handle, L"t", &t, 1.0);
        PlotManagerRegisterVariable(handle, L"y", &y, 2.0);
        PlotManagerCreateNewRun(handle);
        for (int i = 0; i < 3; ++i) {
            t = i;
            y = 0.25 * i;
            PlotManagerStoreOutputPoint(handle);
        }
        panelId = CreatePlotPanelWithPlot(host.Index(), L"GraphPlot");
        plotId = GetNthPlotFromPlotPanel(host.Index(), panelId, 0);
        GraphPlot* plot = PlotManagerGetGraphPlot(handle, plotId);
        if (!plot) return;
        const int curve = plot->AddCurve();
        plot->SetYVariable(curve, L"y", &y, 2.0);
        plot->SetXVariable(curve, L"t", &t, 1.0);
        PlotManagerRecalculateAxisRanges(handle);
    }
};

TEST(PlotWindowExports, ThePointsTextAppliesTheFactors) {
    PointsModel m;
    ASSERT_GE(m.plotId, 0);
    const wchar_t* text = GraphPlotWritePointsString(m.host.Index(), m.plotId);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::wstring(text), L"\"t\",\"y\"\n0,0\n1,0.5\n2,1\n");
    const wchar_t* none = GraphPlotWritePointsString(m.host.Index(), 4711);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(std::wstring(none), L"");
}

// A temperature logged in kelvin and shown in degrees Celsius: the model
// hands the plot its display conversion, and the points text gives the shown
// values (300 K as 26.85, not 300 or 26.850000000000023).
TEST(PlotWindowExports, ThePointsTextGivesAVariableInItsDisplayUnitWithItsOffset) {
    double kelvin = 0.0;
    host::DecayModel decay{0.5, 1.0};
    ASSERT_TRUE(decay.ok);
    QuantitiesAndUnits& units = SharedQuantitiesAndUnits();
    units.SetComputeOnlyInSI(1);
    Model& model = decay.model();
    ASSERT_NE(model.Variables().AddVariable(MyString(L"T"), 'V', kArithmeticReal, 0, &kelvin, MyString(L""),
                                            MyString(L"")),
              nullptr);
    Variable* variable = model.Variables().FindVariable(MyString(L"T"), nullptr, nullptr, 1);
    ASSERT_NE(variable, nullptr);
    variable->SetUnit(units.FindUnitBySymbol(MyString(L"K")));
    variable->SetShowUnit(units.FindUnitBySymbol(MyString(L"degC")));
    UnitConversion conversion;
    ASSERT_EQ(model.Variables().GetMemorySpace(MyString(L"T"), &conversion), &kelvin);
    EXPECT_EQ(conversion.Apply(300.0), 26.85);

    const int handle = model.GetPlotManagerIndex();
    const int plotId = GetNthPlotFromPlotPanel(decay.host.Index(), CreatePlotPanelWithPlot(decay.host.Index(), L"GraphPlot"), 0);
    GraphPlot* plot = PlotManagerGetGraphPlot(handle, plotId);
    ASSERT_NE(plot, nullptr);
    model.Plots().AddVariableToPlot(MyString(L"T"), plot);
    model.ConnectVariables(0);
    PlotManagerCreateNewRun(handle);
    for (double value : {300.0, 273.15, 0.0, 373.15}) {
        kelvin = value;
        PlotManagerStoreOutputPoint(handle);
    }
    const wchar_t* text = GraphPlotWritePointsString(decay.host.Index(), plotId);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::wstring(text), L"\"time{s}\",\"T{degC}\"\n0,26.85\n0,0\n0,-273.15\n0,100\n");
}

TEST(PlotWindowExports, PicturesOfAPlotAreReadBackByPython) {
    PointsModel m;
    ASSERT_GE(m.plotId, 0);
    host::HostWindow window(400, 300);
    RegisterWindowHandleForPlotPanel(m.host.Index(), m.panelId, window.Handle());
    PlotPanelSetBounds(m.host.Index(), m.panelId, 0, 0, 400, 300);
    testing_support::TempDir dir;
    const std::string png = dir.file("plot.png");
    const std::string bmp = dir.file("plot.BMP");
    const std::string svg = dir.file("panel.svg");
    EXPECT_EQ(CreatePNGFromPlot(m.host.Index(), m.plotId, Wide(png).c_str()), 1);
    EXPECT_EQ(CreatePNGFromPlot(m.host.Index(), m.plotId, Wide(bmp).c_str()), 1);
    DrawMetaFileWithNamePlotWindow(m.host.Index(), m.panelId, Wide(svg).c_str());
    // The PNG's size from its header chunk, the BMP's from its info header.
    const std::string size = RunPython(
        "import struct,sys\nd=open(sys.argv[1],'rb').read()\nassert d[:8]==b'\\x89PNG\\r\\n\\x1a\\n'\n"
        "print(*struct.unpack('>II',d[16:24]))",
        png);
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(size.c_str(), "%d %d", &width, &height), 2) << size;
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    const std::string bitmap = RunPython(
        "import struct,sys\nd=open(sys.argv[1],'rb').read()\nassert d[:2]==b'BM'\nw,h=struct.unpack('<ii',d[18:26])\n"
        "print(w,abs(h))",
        bmp);
    EXPECT_EQ(bitmap, std::to_string(width) + " " + std::to_string(height) + "\n");
    EXPECT_EQ(RunPython("import sys,xml.etree.ElementTree as E\nprint(E.parse(sys.argv[1]).getroot().tag)", svg),
              "{http://www.w3.org/2000/svg}svg\n");
}

TEST(PlotWindowExports, AGLPlotClosedWithItsStateComesBackAfterYes) {
    host::HostModel host(L"animation");
    ASSERT_TRUE(host.Valid());
    Model* model = GetModelFromIndex(host.Index()).get();
    const int handle = model->GetPlotManagerIndex();
    auto gone = [&](int id) {
        for (int i = 0; i < 500 && PlotManagerGetPlotTypeCode(handle, id) >= 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return PlotManagerGetPlotTypeCode(handle, id) < 0;
    };
    auto colourOf = [&](int id) {
        Plot* plot = PlotManagerGetGLPlot(handle, id);
        return plot ? plot->GetBGColor() : COLORREF(0);
    };
    platform::ScriptedUiDriver driver;  // expects no question for the first plot
    platform::UiDriverScope scope(&driver);
    const int first = CreateGLPlot(host.Index());
    ASSERT_GE(first, 0);
    EXPECT_EQ(PlotManagerGetPlotTypeCode(handle, first), 2);
    EXPECT_TRUE(driver.Events().empty());
    PlotManagerGetGLPlot(handle, first)->SetBGColor(RGB(1, 2, 3));
    ASSERT_EQ(colourOf(first), RGB(1, 2, 3));
    ClearD3DPlot(host.Index(), first);
    ASSERT_TRUE(gone(first));
    EXPECT_EQ(model->Animations().HasClosedAnimation(), 1);

    driver.MessageBox(IDYES);
    const int second = CreateD3DPlot(host.Index());
    ASSERT_GE(second, 0);
    EXPECT_EQ(colourOf(second), RGB(1, 2, 3));
    EXPECT_EQ(model->Animations().HasClosedAnimation(), 0);

    CloseD3DPlot(host.Index(), second);
    ASSERT_TRUE(gone(second));
    driver.MessageBox(IDNO);
    const int third = CreateGLPlot(host.Index());
    ASSERT_GE(third, 0);
    EXPECT_NE(colourOf(third), RGB(1, 2, 3));
    EXPECT_EQ(model->Animations().HasClosedAnimation(), 0);
    EXPECT_TRUE(driver.Finished());
    bool asked = false;
    for (const platform::UiEvent& event : driver.Events())
        asked |= event.kind == platform::UiEvent::Kind::MessageBox && event.caption == L"Veltra Question";
    EXPECT_TRUE(asked);
}

TEST(PlotWindowExports, ASecondMouseMoveWhileOneIsPendingIsDropped) {
    host::HostModel host(L"moves");
    ASSERT_TRUE(host.Valid());
    Model* model = GetModelFromIndex(host.Index()).get();
    const int plot = CreateGLPlot(host.Index());
    ASSERT_GE(plot, 0);
    // A move the model thread takes clears the handshake.
    D3DPlotLeftMouseMove(host.Index(), plot, 3, 4);
    EXPECT_EQ(model->Replay().StepHandshake().load(), 0);
    // The poster waits only briefly: the model thread may take the move
    // later, and makes its scene-move handler once it has.
    ASSERT_TRUE(testing_support::WaitFor([&] { return model->Windows().GetSceneMoveHandler() != nullptr; }));
    // One pending: the next is dropped and leaves the flag to its owner.
    model->Replay().StepHandshake().store(1);
    D3DPlotLeftMouseMove(host.Index(), plot, 5, 6);
    EXPECT_EQ(model->Replay().StepHandshake().load(), 1);
    model->Replay().StepHandshake().store(0);
}

}  // namespace
