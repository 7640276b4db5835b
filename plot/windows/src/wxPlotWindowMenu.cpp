// The plot menu of a plot window: a right click on a graph plot gives its
// properties, pictures, data, run control, order, the analysis options of
// linear-system plots, zoom and full screen; on a 3D animation plot a
// shorter menu with movie, ray tracing and replay. Built anew per click;
// every command goes to the owner's callback.
#include <memory>
#include <vector>

#include "foundation/LanguageToggle.h"
#include "platform/dc.h"
#include "platform/menu.h"
#include "plot/BodePlot.h"
#include "plot/GraphPlot.h"
#include "plot/Plot.h"
#include "plot/PlotPanel.h"
#include "plot/SimulatorPlotPanel.h"
#include "plot/SimulatorPlotPanelCallback.h"
#include "plot/wxPlotWindow.h"
#include "plot/wxXmlResource.h"

namespace {

// Ids stay above zero because TrackPopupMenu returns 0 when nothing is chosen. An id handed to
// Resolutions takes up three consecutive numbers: kSaveThisPlot covers 2041 to 2043, kCopyAllPlots
// 2371 to 2373 and kSaveAllPlots 2391 to 2393. A new id must keep out of these ranges, or two
// commands would share a number.
enum : UINT {
    kWindowPlotProperties = 2010,
    kWindowNumericalValues = 2020,
    kCopyThisPlot = 2031,  // 2031 to 2033: screen, 150 and 300 dpi
    kSaveThisPlot = 2041,
    kDataOfPlot = 2050,
    kDataOfWindow = 2060,
    kDataOfAllPlots = 2070,
    kWindowPrint = 2080,
    kRunSimulation = 2090,
    kStopSimulation = 2100,
    kClearAllRuns = 2110,
    kResampleCurves = 2130,
    kWindowReorderCurves = 2140,
    kWindowReorderPlots = 2150,
    kWindowZoomIn = 2160,
    kWindowZoomOut = 2170,
    kWindowZoomNormal = 2180,
    kCreateMovie = 2190,
    kRaytrace = 2200,
    kAnimationBegin = 2210,
    kStepBack = 2220,
    kPlay = 2230,
    kStep = 2240,
    kNextCamera = 2250,
    kMagnitude = 2260,
    kPhase = 2270,
    kFrequency = 2280,
    kPhaseGainMargin = 2290,
    kModulusMargin = 2300,
    kPeakResponse = 2310,
    kStepCharacteristics = 2320,
    kRootLocus = 2330,
    kUnwrapPhase = 2340,
    kToggleFullScreen = 2350,
    kWindowFFTAnalysis = 2360,
    kCopyAllPlots = 2371,
    kSaveAllPlots = 2391,
};

std::wstring MenuText(const wchar_t* key, const wchar_t* english) { return g_languageToggle.GetMessageOr(key, english); }

// Turns the id of a Resolutions item back into the value for the callback: with first 2031, id
// 2031 gives -1 for screen resolution, 2032 gives 150 and 2033 gives 300. Every other id gives 300
// as well, so callers pass just the three ids of the group.
int MenuResolution(UINT id, UINT first) { return id == first ? -1 : id == first + 1 ? 150 : 300; }

// A popup under construction with the images of its items, which live as
// long as the builder (and so as long as the menu is shown).
class PlotMenu {
public:
    // The popup has to exist before the first AppendMenu, so it is made here and the builder can
    // be filled at once.
    PlotMenu() { menu.CreatePopupMenu(); }
    CMenu menu;

    // Appends to the given menu, which may be a submenu still being filled. The flags in extra
    // join MF_STRING, as MF_CHECKED does for the analysis options. The image comes after the
    // append because it finds the item by its id.
    void Item(CMenu& into, UINT id, const std::wstring& text, const wchar_t* image = nullptr, UINT extra = 0) {
        into.AppendMenu(MF_STRING | extra, id, text.c_str());
        if (image) Image(into, id, MF_BYCOMMAND, image);
    }
    void Item(UINT id, const std::wstring& text, const wchar_t* image = nullptr, UINT extra = 0) {
        Item(menu, id, text, image, extra);
    }
    void Separator() { menu.AppendMenu(MF_SEPARATOR); }
    // A submenu of the three resolutions from `first`; the image goes on the
    // entry and on each item.
    void Resolutions(const std::wstring& text, UINT first, const wchar_t* image = nullptr) {
        CMenu sub;
        sub.CreatePopupMenu();
        // The order of the three ids must match MenuResolution, which tells the choice by its
        // distance from first.
        Item(sub, first, MenuText(L"IDS_PLOT_SCREEN_RESOLUTION", L"Screen Resolution"), image);
        Item(sub, first + 1, MenuText(L"IDS_PLOT_150DPI", L"150 dpi"), image);
        Item(sub, first + 2, MenuText(L"IDS_PLOT_300DPI", L"300 dpi"), image);
        Submenu(sub, text, image);
    }
    void Submenu(CMenu& sub, const std::wstring& text, const wchar_t* image = nullptr) {
        // The parent menu destroys an appended popup along with itself, so Detach takes the handle
        // away from the caller's CMenu. Otherwise that local would destroy the submenu at the end
        // of its scope, before the menu is shown.
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), text.c_str());
        // A popup entry has no command id, so its image is set by position. Just appended, it is
        // the last one: index 4 when the menu now has 5 entries, separators included.
        if (image) Image(menu, static_cast<UINT>(menu.GetMenuItemCount() - 1), MF_BYPOSITION, image);
    }

private:
    void Image(CMenu& into, UINT item, UINT flags, const wchar_t* name) {
        auto bitmap = std::make_unique<CBitmap>();
        // A picture that cannot be loaded is left out; the item already has its text and works
        // without it.
        if (!wxXmlResource::Get()->LoadBitmap(name).ToBitmap(bitmap.get())) return;
        // One bitmap serves both the unchecked and the checked state, so an item with an image
        // looks the same in either.
        into.SetMenuItemBitmaps(item, flags, bitmap.get(), bitmap.get());
        // The menu stores bare handles, and the CBitmap destructor deletes the GDI bitmap. The
        // object therefore moves into images instead of ending with this call.
        images.push_back(std::move(bitmap));
    }
    std::vector<std::unique_ptr<CBitmap>> images;
};

}  // namespace

// Fills the menu for the active plot, shows it and runs the choice before returning. The point is
// in client coordinates of this window. Without an active plot no menu appears; without a callback
// it does appear, but has no analysis options and OnMenuCommand ignores the choice.
void wxPlotWindow::PopupPlotMenu(CPoint point) {
    Plot* plot = activePlot;
    if (!plot) return;
    PlotMenu m;
    SimulatorPlotPanelCallback* callback = GetCallback();
    if (GraphPlot* graph = dynamic_cast<GraphPlot*>(plot->AsGraphPlot())) {
        PlotPanel* panel = plot->GetPlotPanel();
        // Without a panel the plot counts as one. Below 2 the texts are short, as in "Copy To
        // Clipboard"; from 2 on they say "this plot" and the entries for all plots are added.
        const int count = panel ? panel->GetVisiblePlotCount() : 1;
        // Compares the two ends of the panel's plots: the same plot at both means there is no
        // other. It is false without a panel, which is why the reorder entry below tests the panel
        // too.
        const bool single = panel && panel->GetFirstPlot(kAnyPlotType, 0) == panel->GetLastPlot(kAnyPlotType, 0);
        const bool pure = plot->IsPureGraphPlot() != 0;
        auto* bode = static_cast<BodePlot*>(plot->AsBodePlot());
        // A Bode plot counts as linear when IsLinearSystemPlot returns exactly 1; the null test
        // comes first since most plot kinds have no Bode side.
        const bool linearBode = bode && bode->IsLinearSystemPlot() == 1;
        const bool nyquist = plot->AsNyquistPlot() != nullptr, nichols = plot->AsNicholsPlot() != nullptr;
        m.Item(kWindowPlotProperties, MenuText(L"IDS_PLOT_PROPS_STRING", L"Plot Properties"), L"Plot properties.png");
        m.Item(kWindowNumericalValues, MenuText(L"IDS_NUMERICAL_VALUES", L"Numerical Values"), L"Numerical values.png");
        if (pure) m.Item(kWindowFFTAnalysis, MenuText(L"IDS_FFT_ANALYSIS", L"FFT Analysis"));
        m.Separator();
        m.Resolutions(count < 2 ? MenuText(L"IDS_COPY_TO_CLIPBOARD", L"Copy To Clipboard")
                                : MenuText(L"IDS_COPY_THIS_PLOT_TO_CLIPBOARD", L"Copy this plot to Clipboard"),
                      kCopyThisPlot, L"Copy.png");
        if (count > 1)
            m.Resolutions(MenuText(L"IDS_COPY_ALL_PLOTS_TO_CLIPBOARD", L"Copy all plots to Clipboard"), kCopyAllPlots,
                          L"Copy.png");
        m.Resolutions(count < 2 ? MenuText(L"IDS_SAVE_AS_BITMAP", L"Save As Bitmap")
                                : MenuText(L"IDS_SAVE_THIS_PLOT_AS_BITMAP", L"Save this plot as Bitmap"),
                      kSaveThisPlot);
        if (count > 1) m.Resolutions(MenuText(L"IDS_SAVE_ALL_PLOTS_AS_BITMAP", L"Save all plots as Bitmap"), kSaveAllPlots);
        {
            // Filled first and attached by Submenu at the end of this block, which leaves the
            // local CMenu empty.
            CMenu data;
            data.CreatePopupMenu();
            // The words of "Only for this plot" are joined by non-breaking spaces.
            m.Item(data, kDataOfPlot, MenuText(L"IDS_ONLY_FOR_THIS_PLOT", L"Only\u00a0for\u00a0this\u00a0plot"));
            if (!single) m.Item(data, kDataOfWindow, MenuText(L"IDS_ONLY_THIS_WINDOW", L"Only this window"));
            m.Item(data, kDataOfAllPlots, MenuText(L"IDS_FOR_ALL_PLOTS", L"For all Plots"));
            m.Submenu(data, MenuText(L"IDS_PLOT_SAVE_DATA_TO_FILE", L"Save Data To File"));
        }
        m.Item(kWindowPrint, MenuText(L"IDS_PLOT_PRINT", L"Print"), L"Print.png");
        m.Separator();
        // Pure graph plots get run control and ordering, the others the analysis options. Those
        // options show the current settings, so without a callback to ask they are left out.
        if (pure) {
            m.Item(kRunSimulation, MenuText(L"IDS_RUN_SIMULATION", L"Run Simulation"), L"Simulation-play.png");
            m.Item(kStopSimulation, MenuText(L"IDS_STOP_SIMULATION", L"Stop Simulation"), L"Simulation-stop.png");
            m.Item(kClearAllRuns, MenuText(L"IDS_CLEAR_ALL_RUNS", L"Clear All Runs"), L"Simulation-to begin.png");
            m.Separator();
            if (panel && !single) m.Item(kWindowReorderPlots, MenuText(L"IDS_PLOT_REORDER", L"Reorder Plots"));
            // With fewer than two curves there is no order to change.
            if (graph->GetNrOfCurves() > 1) m.Item(kWindowReorderCurves, MenuText(L"IDS_CURVES_REORDER", L"Reorder Curves"));
            m.Item(kResampleCurves, MenuText(L"IDS_CURVES_RESAMPLE", L"Resample Curves"));
            m.Separator();
        } else if (callback) {
            // The analysis options: fixed English texts, the first three
            // naming the unit they switch to.
            bool added = false;
            auto check = [&](UINT id, const wchar_t* text, bool on) {
                // No image is passed, so the standard check mark can show the state; a bitmap set
                // for the checked state would take its place.
                m.Item(id, text, nullptr, on ? MF_CHECKED : 0);
                added = true;
            };
            if (linearBode || nichols) {
                // The text depends on the setting in force, and the command flips it: with degrees
                // in use the next item reads "Phase {rad}", and choosing it calls
                // SetUseDegrees(false).
                m.Item(kMagnitude, callback->GetUseDecibels() ? L"Magnitude {-}" : L"Magnitude {dB}");
                m.Item(kPhase, callback->GetUseDegrees() ? L"Phase {rad}" : L"Phase {deg}");
                added = true;
            }
            if (linearBode) {
                m.Item(kFrequency, callback->GetUseRadPerSec() ? L"Frequency {Hz}" : L"Frequency {rad/sec}");
                m.Separator();
            }
            // A Nyquist plot gets just the two margin options; a Nichols plot also gets magnitude,
            // phase and phase unwrapping.
            if (linearBode || nyquist || nichols)
                check(kPhaseGainMargin, L"Phase/Gain Margin", callback->GetCalculatePhaseGainMargin());
            if (linearBode || nichols) check(kUnwrapPhase, L"Unwrap Phase", callback->GetUnwrapPhase());
            if (linearBode || nyquist || nichols)
                check(kModulusMargin, L"Modulus Margin", callback->GetCalculateStabilityMargin());
            if (linearBode) check(kPeakResponse, L"Peak Response", callback->GetCalculatePeakResponse());
            if (plot->AsStepResponsePlot())
                check(kStepCharacteristics, L"Step Characteristics", callback->GetCalculateStepResponseValues());
            if (plot->AsPoleZeroPlot()) check(kRootLocus, L"Root Locus", callback->GetCalculateRootLocus());
            // A plot with no matching option adds nothing, and the separator above would then be
            // followed directly by a second one.
            if (added) m.Separator();
        }
        m.Item(kWindowZoomIn, MenuText(L"IDS_PLOT_ZOOM_IN", L"Zoom In"), L"Zoom.png");
        m.Item(kWindowZoomOut, MenuText(L"IDS_PLOT_ZOOM_OUT", L"Zoom Out"));
        m.Item(kWindowZoomNormal, MenuText(L"IDS_PLOT_ZOOM_NORMAL", L"Zoom Normal"));
        m.Separator();
        m.Item(kToggleFullScreen, MenuText(L"IDS_PLOT_TOGGLE_FULL_SCREEN", L"Toggle Full Screen"));
    } else {
        m.Item(kWindowPlotProperties, MenuText(L"IDS_PLOT_PROPS_STRING", L"Plot Properties"));
        m.Separator();
        m.Item(kCreateMovie, MenuText(L"IDS_CREATE_MOVIE", L"Create Movie"));
        m.Item(kRaytrace, L"Raytrace");
        // These entries reuse the ids of the graph menu, so one case in OnMenuCommand serves both
        // menus.
        m.Resolutions(MenuText(L"IDS_SAVE_AS_BITMAP", L"Save As Bitmap"), kSaveThisPlot);
        m.Separator();
        m.Resolutions(MenuText(L"IDS_COPY_TO_CLIPBOARD", L"Copy To Clipboard"), kCopyThisPlot, L"Copy.png");
        m.Item(kWindowPrint, MenuText(L"IDS_PLOT_PRINT", L"Print"), L"Print.png");
        m.Separator();
        m.Item(kAnimationBegin, MenuText(L"IDS_ANIMATION_BEGIN", L"Begin"), L"Video-to begin16.png");
        m.Item(kStepBack, MenuText(L"IDS_STEP_BACK", L"Step Back"), L"Video-step-back16.png");
        m.Item(kPlay, MenuText(L"IDS_ANIMATION_PLAY", L"Play"), L"Video-play16.png");
        m.Item(kStep, MenuText(L"IDS_STEP", L"Step"), L"Video-step-forward16.png");
        m.Separator();
        m.Item(kNextCamera, MenuText(L"IDS_NEXT_CAMERA", L"Next Camera"), L"Camera16.png");
        m.Item(kToggleFullScreen, MenuText(L"IDS_PLOT_TOGGLE_FULL_SCREEN", L"Toggle Full Screen"));
    }
    // TrackPopupMenu expects screen coordinates.
    CPoint screen = point;
    ClientToScreen(&screen);
    // TPM_RETURNCMD makes the call wait and return the chosen id instead of sending WM_COMMAND.
    // Closing the menu without a choice gives 0. The builder m outlives the call, so the bitmaps
    // are there while the menu is open.
    const UINT id = static_cast<UINT>(m.menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, this));
    if (id) OnMenuCommand(id);
}

// Dispatches in two steps: settings, full screen and saving all plots return from the first
// switch, and the rest needs an active plot. That plot is read from activePlot again, not handed
// over by the menu.
void wxPlotWindow::OnMenuCommand(UINT id) {
    const int plotId = activePlot ? activePlot->GetPlotId() : -1;
    SimulatorPlotPanelCallback* callback = GetCallback();
    if (!callback) return;
    const int panelId = plotPanelId;
    // Commands that need no plot.
    auto toggle = [&](bool (SimulatorPlotPanelCallback::*get)(), void (SimulatorPlotPanelCallback::*set)(bool)) {
        (callback->*set)(!(callback->*get)());
        // After flipping a setting, the owner's callback is told which plot is concerned through a
        // list of one id. With no active plot it gets a null pointer instead of a list holding -1.
        // The list is a local and ends with this call.
        MyArray<int> ids;
        ids.Add(plotId);
        callback->PlotWindowChanged(owner, plotId >= 0 ? &ids : nullptr);
    };
    using C = SimulatorPlotPanelCallback;
    switch (id) {
        case kMagnitude: toggle(&C::GetUseDecibels, &C::SetUseDecibels); return;
        case kPhase: toggle(&C::GetUseDegrees, &C::SetUseDegrees); return;
        case kFrequency: toggle(&C::GetUseRadPerSec, &C::SetUseRadPerSec); return;
        case kPhaseGainMargin: toggle(&C::GetCalculatePhaseGainMargin, &C::SetCalculatePhaseGainMargin); return;
        case kModulusMargin: toggle(&C::GetCalculateStabilityMargin, &C::SetCalculateStabilityMargin); return;
        case kPeakResponse: toggle(&C::GetCalculatePeakResponse, &C::SetCalculatePeakResponse); return;
        case kStepCharacteristics:
            toggle(&C::GetCalculateStepResponseValues, &C::SetCalculateStepResponseValues);
            return;
        case kRootLocus: toggle(&C::GetCalculateRootLocus, &C::SetCalculateRootLocus); return;
        case kUnwrapPhase: toggle(&C::GetUnwrapPhase, &C::SetUnwrapPhase); return;
        case kToggleFullScreen: callback->SetPlotPanelFullScreen(panelId, 0); return;
        case kSaveAllPlots:
        case kSaveAllPlots + 1:
        case kSaveAllPlots + 2:
            // Saving all plots goes by the panel id, so a negative one is dropped here; the
            // resolution comes from the id, 2392 giving 150.
            if (panelId >= 0) callback->CreateBitmapFromPlotWindow(panelId, MenuResolution(id, kSaveAllPlots));
            return;
        default: break;
    }
    // Everything below stops here without an active plot, even commands such as run and stop that
    // do not pass its id.
    if (plotId < 0) return;
    switch (id) {
        case kWindowPlotProperties: callback->OpenPlotSpecsDialog(plotId, -1, 0); break;
        case kWindowNumericalValues: callback->ShowNumericalValues(plotId); break;
        case kCopyThisPlot:
        case kCopyThisPlot + 1:
        case kCopyThisPlot + 2: callback->CopyPlotToClipboard(plotId, MenuResolution(id, kCopyThisPlot)); break;
        case kSaveThisPlot:
        case kSaveThisPlot + 1:
        case kSaveThisPlot + 2: callback->CreatePNGFromGLPlot(plotId, MenuResolution(id, kSaveThisPlot)); break;
        // The second argument sets the scope and with it the meaning of the first: 0 takes a plot
        // id, 1 a panel id, and 2 stands for all plots with -1 as a filler.
        case kDataOfPlot: callback->WritePlotPointsToFile(plotId, 0); break;
        case kDataOfWindow: callback->WritePlotPointsToFile(panelId, 1); break;
        case kDataOfAllPlots: callback->WritePlotPointsToFile(-1, 2); break;
        case kWindowPrint: callback->PrintPlot(plotId); break;
        case kRunSimulation: callback->RequestStartSimulation(); break;
        case kStopSimulation: callback->RequestStopSimulation(); break;
        case kClearAllRuns: callback->ClearRuns(); break;
        case kResampleCurves: callback->ResamplePlot(plotId); break;
        case kWindowReorderCurves: callback->ReOrderCurves(plotId); break;
        case kWindowReorderPlots:
            // Reordering plots goes to the owning panel, not to the callback, and is skipped when
            // there is no owner.
            if (owner) owner->OrderPlots(panelId);
            break;
        case kWindowZoomIn: callback->ZoomIn(plotId); break;
        case kWindowZoomOut: callback->ZoomOut(plotId); break;
        case kWindowZoomNormal: callback->ZoomNormal(plotId); break;
        case kCreateMovie: callback->CreateMovieFrom3DPlot(plotId); break;
        case kRaytrace: callback->RaytracePlot(plotId); break;
        case kAnimationBegin: callback->ReplayLeftButton(); break;
        case kStepBack: callback->ReplayStepBackwardButton(); break;
        case kPlay: callback->ReplayPlayButton(); break;
        case kStep: callback->ReplayStepForwardButton(); break;
        case kNextCamera: callback->RedrawGLPlots(plotId); break;
        case kWindowFFTAnalysis: callback->FastFourierAnalysis(plotId); break;
        case kCopyAllPlots:
        case kCopyAllPlots + 1:
        case kCopyAllPlots + 2: callback->CopyPlotWindowToClipboard(panelId, MenuResolution(id, kCopyAllPlots)); break;
        default: break;
    }
}
