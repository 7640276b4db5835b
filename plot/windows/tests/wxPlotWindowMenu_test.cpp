// The plot window's plot menu: a right click on a plot pops up the menu of
// its kind (recorded by the UI driver: ids, texts, ticks, submenus, item
// images), and the chosen command reaches the owner's callback.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/menu.h"
#include "platform/winapi.h"
#include "plot/BodePlot.h"
#include "plot/GraphPlot.h"
#include "plot/PlotKinds.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"
#include "plot/SimulatorPlotPanel.h"
#include "plot/SimulatorPlotPanelCallback.h"
#include "plot/VariableData.h"
#include "plot/wxPlotWindow.h"
#include "plot/wxXmlResource.h"
#include "testing/MenuLines.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/plot/TestPlotKind.h"

namespace {

// Right-clicks plots in a plot window and compares, as text lines, the menu that pops up and the
// callback calls a chosen command ends in. The fixture builds a plot manager with one panel and
// three variables, an owner window holding the callback, and the plot window inside it. A test
// puts a plot in the panel and calls Click, which lays the panel out, scripts the menu's answer,
// sends the press and release and returns the menu's lines. The calls gather in the callback's log
// across clicks, so tests that read it clear it first.
class MenuCallback : public SimulatorPlotPanelCallback {
public:
    // A null array is logged as plain "changed"; otherwise the first id stands for all, so the
    // array must hold at least one.
    void PlotWindowChanged(SimulatorPlotPanel*, MyArray<int>* ids) override {
        Note("changed" + std::string(ids ? " " + std::to_string((*ids)[0]) : ""));
    }
    // Draw requests leave no line, so the redraws in Show do not mix into the logged commands.
    void DrawPlotPanel(int) override {}
    void OpenPlotSpecsDialog(int plot, int curve, int mode) override { Note("specs", {plot, curve, mode}); }
    void ShowNumericalValues(int plot) override { Note("values", {plot}); }
    void CopyPlotToClipboard(int plot, int dpi) override { Note("copy", {plot, dpi}); }
    void CopyPlotWindowToClipboard(int panel, int dpi) override { Note("copyWindow", {panel, dpi}); }
    void CreatePNGFromGLPlot(int plot, int dpi) override { Note("png", {plot, dpi}); }
    void CreateBitmapFromPlotWindow(int panel, int dpi) override { Note("bitmapWindow", {panel, dpi}); }
    void WritePlotPointsToFile(int id, int scope) override { Note("points", {id, scope}); }
    void PrintPlot(int plot) override { Note("print", {plot}); }
    void RequestStartSimulation() override { Note("start"); }
    void ClearRuns() override { Note("clear"); }
    void ZoomIn(int plot) override { Note("zoomIn", {plot}); }
    void CreateMovieFrom3DPlot(int plot) override { Note("movie", {plot}); }
    void RaytracePlot(int plot) override { Note("raytrace", {plot}); }
    void ReplayPlayButton() override { Note("play"); }
    void RedrawGLPlots(int plot) override { Note("nextCamera", {plot}); }
    void FastFourierAnalysis(int plot) override { Note("fft", {plot}); }
    void SetPlotPanelFullScreen(int panel, int mode) override { Note("fullscreen", {panel, mode}); }
    bool GetUnwrapPhase() override { return unwrap; }
    void SetUnwrapPhase(bool value) override { unwrap = value; }
    bool GetUseDecibels() override { return decibels; }
    bool GetCalculatePhaseGainMargin() override { return margins; }

    // Joins the name and the values with single spaces: "copy" with {7, 150} becomes "copy 7 150",
    // and a call without values is logged as its bare name.
    void Note(const std::string& name, std::initializer_list<int> values = {}) {
        std::string line = name;
        for (int v : values) line += " " + std::to_string(v);
        log.push_back(line);
    }
    std::vector<std::string> log;
    // Starting values for the getters above; with them the Bode menu is expected with ticks on
    // 2290 (margins) and 2340 (unwrap) and none on 2260 (decibels).
    bool unwrap = true, decibels = false, margins = true;
};

using testing_support::AppendMenuLines;

class PlotWindowMenu : public ::testing::Test {
protected:
    void SetUp() override {
        InitXmlResource();
        RegisterPlotKind(kGLPlotType, [](PlotManager* m) -> Plot* { return new TestGLPlot(m); });
        handle = CreatePlotManager();
        manager = GetPlotManager(handle);
        panelId = manager->CreatePlotPanel();
        for (const wchar_t* name : {L"t", L"a", L"b"}) {
            VariableData* v = manager->RegisterVariable(name, nullptr, 1.0);
            v->StartNewRun();
            for (int i = 0; i < 20; ++i) v->AddValue(i * 0.5);
        }
        owner.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
        callback = new MenuCallback;
        owner.SetCallback(callback, true);
        window = new wxPlotWindow(&owner, wxPlotWindow::kWindowId, RECT{0, 0, 400, 300}, WS_VISIBLE);
        window->SetOwner(&owner);
        window->SetPlotManager(handle);
    }
    // The plot window goes first, while its parent and the plot manager still exist. The callback
    // is not deleted here, since the owner holds it. The null factory at the end keeps the test
    // plot kind from reaching into later tests.
    void TearDown() override {
        delete window;
        owner.DestroyWindow();
        ClearPlotManager(handle);
        RegisterPlotKind(kGLPlotType, nullptr);
    }
    GraphPlot* Time(int curves) {
        GraphPlot* plot = manager->CreateGraphPlot(panelId);
        for (int i = 0; i < curves; ++i) {
            const int id = plot->AddCurve();
            plot->SetYVariable(id, i == 0 ? L"a" : L"b", nullptr, 1.0);
            plot->SetXVariable(id, L"t", nullptr, 1.0);
        }
        return plot;
    }
    // For plots made without this panel's id: Click shows this panel, so a plot must be in it to
    // have a place to be clicked.
    Plot* InPanel(Plot* plot) {
        manager->AddPlot(plot, manager->GetPlotPanelById(panelId));
        return plot;
    }
    // The panel is chosen first, then the size message gives it 400 x 300, and the axis ranges are
    // computed before the drawing. Click reads a plot's rectangle right after this.
    void Show() {
        window->SetPlotPanelId(panelId);
        window->SendMessage(WM_SIZE, 0, MAKELPARAM(400, 300));
        manager->RecalculateAxisRanges();
        window->Redraw();
    }
    // Right-clicks the middle of the plot and answers the menu with the
    // command (0: dismissed); the menu's lines, empty when none popped up.
    std::vector<std::string> Click(const Plot* plot, UINT command = 0) {
        Show();
        const MyRect& r = plot->GetRect();
        const int x = static_cast<int>((r.left + r.right) / 2), y = static_cast<int>((r.top + r.bottom) / 2);
        platform::ScriptedUiDriver driver;
        // The answer is scripted beforehand, since the menu opens and returns while SendMessage is
        // still running.
        driver.Menu(command);
        std::vector<std::string> lines;
        {
            platform::UiDriverScope scope(&driver);
            // Press and release at the same point with no motion between them; a right drag would
            // pan and show no menu.
            window->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
            window->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(x, y));
        }
        for (const platform::UiEvent& event : driver.Events())
            if (event.kind == platform::UiEvent::Kind::Menu) AppendMenuLines(event.menu, "", lines);
        // EXPECT rather than ASSERT, as a fatal assertion can stand only in a function that
        // returns void.
        EXPECT_EQ(window->GetActivePlot(), nullptr) << "the menu clears the active plot";
        return lines;
    }
    // Compares whole lines: the two leading spaces of a submenu's entry and the trailing "image"
    // or "tick" are part of the text, so "2060 Only this window" without the spaces is not found.
    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    int handle = -1;
    PlotManager* manager = nullptr;
    int panelId = -1;
    SimulatorPlotPanel owner;
    MenuCallback* callback = nullptr;  // owned by the owner
    wxPlotWindow* window = nullptr;
};

// The full list is compared, so order, separators and absent entries count as well. With one plot
// of one curve there is no reorder entry, and the copies offer no choice between this plot and all
// plots.
TEST_F(PlotWindowMenu, ATimePlotAloneInItsWindow) {
    GraphPlot* plot = Time(1);
    const std::vector<std::string> expected = {
        "2010 Plot Properties image", "2020 Numerical Values image", "2360 FFT Analysis", "-",
        "> Copy To Clipboard image",  "  2031 Screen Resolution image", "  2032 150 dpi image", "  2033 300 dpi image",
        "> Save As Bitmap",           "  2041 Screen Resolution",       "  2042 150 dpi",      "  2043 300 dpi",
        "> Save Data To File",        "  2050 Only_for_this_plot",      "  2070 For all Plots", "2080 Print image",
        "-",                          "2090 Run Simulation image",      "2100 Stop Simulation image",
        "2110 Clear All Runs image",  "-",                              "2130 Resample Curves", "-",
        "2160 Zoom In image",         "2170 Zoom Out",                  "2180 Zoom Normal",    "-",
        "2350 Toggle Full Screen"};
    EXPECT_EQ(Click(plot), expected);
}

TEST_F(PlotWindowMenu, TwoPlotsOfferThisAndAllAndTheOrder) {
    GraphPlot* plot = Time(2);
    Time(1);
    const std::vector<std::string> lines = Click(plot);
    for (const char* line : {"> Copy this plot to Clipboard image", "> Copy all plots to Clipboard image",
                             "> Save this plot as Bitmap", "> Save all plots as Bitmap", "  2060 Only this window",
                             "2150 Reorder Plots", "2140 Reorder Curves", "  2371 Screen Resolution image"})
        EXPECT_TRUE(Has(lines, line)) << line;
    // A hidden second plot still counts for the order, not for the copies.
    manager->GetPlotPanelById(panelId)->GetNthPlotOfType(1, kAnyPlotType, 0)->SetVisible(0);
    // With one visible plot the copy submenu goes back to the wording for a lone plot, while 2150
    // and 2060 stay.
    const std::vector<std::string> hidden = Click(plot);
    EXPECT_TRUE(Has(hidden, "> Copy To Clipboard image"));
    EXPECT_FALSE(Has(hidden, "> Copy all plots to Clipboard image"));
    EXPECT_TRUE(Has(hidden, "2150 Reorder Plots"));
    EXPECT_TRUE(Has(hidden, "  2060 Only this window"));
}

TEST_F(PlotWindowMenu, AnalysisPlotsShowTheirOptions) {
    auto block = [&](Plot* plot) {
        const std::vector<std::string> lines = Click(InPanel(plot));
        // Plus 2 steps over the print line and the separator after it; the end is exclusive, so
        // the block keeps its own closing "-". Both marks must be in the menu. The time plot's
        // run, stop and clear entries would fall in this stretch, so the expected blocks also show
        // that analysis plots lack them.
        auto from = std::find(lines.begin(), lines.end(), "2080 Print image") + 2;
        auto to = std::find(lines.begin(), lines.end(), "2160 Zoom In image");
        // Deleted before the next kind is tried, so each plot is alone in the panel when clicked
        // and gets no entries for several plots.
        manager->DeletePlot(plot);
        return std::vector<std::string>(from, to);
    };
    EXPECT_EQ(block(manager->CreateNyquistPlot()),
              (std::vector<std::string>{"2290 Phase/Gain Margin tick", "2300 Modulus Margin", "-"}));
    auto* bode = static_cast<BodePlot*>(manager->CreateBodePlot(-1));
    bode->SetLinearSystemPlot(1);
    EXPECT_EQ(block(bode), (std::vector<std::string>{"2260 Magnitude {dB}", "2270 Phase {deg}", "2280 Frequency {rad/sec}",
                                                     "-", "2290 Phase/Gain Margin tick", "2340 Unwrap Phase tick",
                                                     "2300 Modulus Margin", "2310 Peak Response", "-"}));
    EXPECT_EQ(block(manager->CreateStepResponsePlot()), (std::vector<std::string>{"2320 Step Characteristics", "-"}));
    EXPECT_EQ(block(manager->CreatePoleZeroPlot()), (std::vector<std::string>{"2330 Root Locus", "-"}));
}

TEST_F(PlotWindowMenu, CommandsReachTheCallback) {
    GraphPlot* plot = Time(1);
    const std::string p = std::to_string(plot->GetPlotId()), w = std::to_string(panelId);
    // The submenu ids carry the resolution: 2032 copies at 150 dpi and 2043 saves at 300. 2050
    // names the clicked plot with scope 0, while 2070 passes -1 in place of a plot, with scope 2.
    // 2350 names the panel, not the plot.
    const std::pair<UINT, std::string> cases[] = {
        {2010, "specs " + p + " -1 0"}, {2020, "values " + p},       {2032, "copy " + p + " 150"},
        {2043, "png " + p + " 300"},    {2050, "points " + p + " 0"}, {2070, "points -1 2"},
        {2080, "print " + p},           {2090, "start"},              {2110, "clear"},
        {2160, "zoomIn " + p},          {2360, "fft " + p},           {2350, "fullscreen " + w + " 0"},
    };
    for (const auto& [command, call] : cases) {
        // The comparison below is with a one-element list, so a leftover line, or a second call
        // made by the same command, would fail the case.
        callback->log.clear();
        Click(plot, command);
        EXPECT_EQ(callback->log, std::vector<std::string>{call}) << command;
    }
    // No menu where there is no plot (a window showing an empty panel).
    window->SetPlotPanelId(manager->CreatePlotPanel());
    window->Redraw();
    platform::ScriptedUiDriver driver;
    {
        platform::UiDriverScope scope(&driver);
        // Sent by hand, because Click aims at a plot's rectangle and this panel has no plot.
        window->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(1, 1));
        window->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(1, 1));
    }
    EXPECT_TRUE(driver.Events().empty());
}

// Each command flips the stored value: true to false, then back to true. The log must hold one
// "changed" line with the plot's id per click.
TEST_F(PlotWindowMenu, UnwrapPhaseTwiceRestoresTheSettingAndNotifiesTwice) {
    auto* bode = static_cast<BodePlot*>(manager->CreateBodePlot(-1));
    bode->SetLinearSystemPlot(1);
    InPanel(bode);
    const std::string changed = "changed " + std::to_string(bode->GetPlotId());
    callback->log.clear();
    Click(bode, 2340);
    EXPECT_FALSE(callback->unwrap);
    Click(bode, 2340);
    EXPECT_TRUE(callback->unwrap);
    EXPECT_EQ(callback->log, (std::vector<std::string>{changed, changed}));
}

TEST_F(PlotWindowMenu, ThreeDimensionalPlotsHaveTheirShortMenu) {
    Plot* scene = manager->CreateGLPlot(panelId);
    const std::vector<std::string> expected = {
        "2010 Plot Properties", "-", "2190 Create Movie", "2200 Raytrace", "> Save As Bitmap",
        "  2041 Screen Resolution", "  2042 150 dpi", "  2043 300 dpi", "-", "> Copy To Clipboard image",
        "  2031 Screen Resolution image", "  2032 150 dpi image", "  2033 300 dpi image", "2080 Print image", "-",
        "2210 Begin image", "2220 Step Back image", "2230 Play image", "2240 Step image", "-",
        "2250 Next Camera image", "2350 Toggle Full Screen"};
    EXPECT_EQ(Click(scene), expected);
    const std::string s = std::to_string(scene->GetPlotId());
    // The next-camera command arrives as RedrawGLPlots, which the callback logs as "nextCamera";
    // play is logged without a plot id.
    const std::pair<UINT, std::string> cases[] = {
        {2190, "movie " + s}, {2200, "raytrace " + s}, {2230, "play"}, {2250, "nextCamera " + s}};
    for (const auto& [command, call] : cases) {
        callback->log.clear();
        Click(scene, command);
        EXPECT_EQ(callback->log, std::vector<std::string>{call}) << command;
    }
}

}  // namespace
