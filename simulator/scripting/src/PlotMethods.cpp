// The scripting methods of plot windows, plots and curves.

#include "scripting/PlotMethods.h"

#include <memory>
#include <string>

#include "foundation/MyArray.h"
#include "model/HostCalls.h"
#include "model/Model.h"
#include "model/ModelWindows.h"
#include "model/SimulationLock.h"
#include "platform/text.h"
#include "plot/Curve.h"
#include "plot/CurveData.h"
#include "plot/Axis.h"
#include "plot/GraphPlot.h"
#include "plot/Plot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"
#include "plot/SimulatorPlotPanel.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlStruct.h"

namespace {

// Lets scripting clients create, change, hide, list and save the plot windows, plots and curves of
// the active model. Each method builds a PlotCall, which enters the model's frame, reads the
// arguments and holds the simulation lock together with the plot manager. Windows, plots and
// curves are found by id, and the pointers to them are used only while that lock is held. Calls to
// the host and the writing of pictures run with the lock released. A method that changes something
// ends by releasing the lock, refreshing the windows and answering true or the new id, while a
// listing method fills the response's array under the lock.
const wchar_t* const kNoPlotManager = L"Internal Error: could not open plotmanager.";
const wchar_t* const kNoWindow = L"Internal Error: The plot window does not exist.";
const wchar_t* const kNoPlotInWindow = L"Internal Error: The plot does not exist in the specified window.";
// Serves as the missing window fault when curves are added or listed; removing or hiding a curve
// reports a missing window with kNoPlotHandle instead.
const wchar_t* const kNoPanelHandle = L"Internal Error: The plot panel handle cannot be obtained.";
const wchar_t* const kNoPlotHandle = L"Internal Error: The plot handle cannot be obtained.";
const wchar_t* const kNotGraphPlot = L"Internal Error: Could not convert plot to graphPlot.";
const wchar_t* const kNoArray = L"Cannot get array from method response";

// One plot method's call: the frame, the model, the parameter struct and
// the plot manager, which is read under the simulation lock.
class PlotCall {
public:
    // Only stores the pointers. The steps that can fail wait for Begin, which can report a failure
    // through its result.
    PlotCall(xrlMethodCall* call, xrlMethodResponse* response) : call(call), response(response) {}

    // The frame and the model; with a structure fault, the call's struct.
    bool Begin(const wchar_t* structureFault) {
        // The frame comes first, as in the other model methods, and the parameters are read only
        // once a model is there.
        if (!EnterActiveModelFrame(response)) return false;
        model = ActiveModelObject();
        if (!model) return FailMethod(response, L"Internal error: model not initialized");
        // A null fault text marks a method without arguments. The parameters then stay null, so
        // none of the argument readers may be called.
        if (!structureFault) return true;
        parameters = call ? call->GetStructPtr() : nullptr;
        return parameters ? true : FailMethod(response, structureFault);
    }

    // Needs a Begin that was given a fault text, since it uses the parameters without a null
    // check. On false the fault is already set and the caller only returns.
    bool Int(const wchar_t* name, int* value, const wchar_t* fault) {
        return parameters->GetInteger(wxString(name), value) ? true : FailMethod(response, fault);
    }
    // The flag chooses only between two wordings of the same fault; the argument is read alike.
    // Hidden does the same.
    bool Window(int* value, bool argumentFirst = false) {
        return Int(L"windowID", value,
                   argumentFirst ? L"Internal Error: retrieving argument 'windowID'."
                                 : L"Internal Error: retrieving 'windowID' argument");
    }
    bool PlotId(int* value) { return Int(L"plotID", value, L"Internal Error: retrieving 'plotID' argument"); }
    bool CurveId(int* value) { return Int(L"curveID", value, L"Internal Error: retrieving 'curveID' argument"); }
    bool Hidden(bool* value, bool argumentFirst = false) {
        return parameters->GetBoolean(wxString(L"isHidden"), value)
                   ? true
                   : FailMethod(response, argumentFirst ? L"Internal Error: retrieving argument 'isHidden'."
                                                        : L"Internal Error: retrieving 'isHidden' argument");
    }
    // The member's text; null after the fault "retrieving '<name>' argument".
    const wchar_t* Text(const wchar_t* name) {
        const wchar_t* text = parameters->GetStringPtr(wxString(name));
        if (!text) {
            // For "plotName" the fault reads "Internal Error: retrieving 'plotName' argument".
            FailMethod(response, (std::wstring(L"Internal Error: retrieving '") + name + L"' argument").c_str());
        }
        return text;
    }

    // The plot manager, held with the simulation lock until Release.
    PlotManager* Open(const wchar_t* fault = kNoPlotManager) {
        // The lock is taken before the manager is looked up and waits no longer than the given
        // timeout. A null result means the fault is set and nothing is held.
        if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) {
            FailMethod(response, L"Internal error: Cannot obtain model lock");
            return nullptr;
        }
        manager = LockPlotManager(model->GetPlotManagerIndex());
        if (!manager) {
            // The lock is given back here, because callers simply return when they get null.
            Release();
            FailMethod(response, fault);
        }
        // The plain pointer is good only until Release, as the member reference is what holds the
        // manager.
        return manager.get();
    }
    // Drops the manager before the lock that protects it. It may be called again when nothing is
    // held, which Fail and both forms of Refresh rely on, since some methods release early.
    void Release() {
        manager.reset();
        if (lock.IsLocked()) lock.Unlock();
    }
    // The graph plot of a window, with the faults of the curve methods.
    GraphPlot* Graph(int windowId, int plotId, const wchar_t* noWindow) {
        // Needs a successful Open, because the manager is used without a check. Every failure here
        // has already released the lock and set the fault, so the caller only returns.
        PlotPanel* panel = manager->GetPlotPanelById(windowId);
        // The comma runs Fail for its effect and then returns the null pointer.
        if (!panel) return Fail(noWindow), nullptr;
        Plot* plot = panel->GetPlotById(plotId);
        if (!plot) return Fail(kNoPlotHandle), nullptr;
        // Curves belong to plain graph plots only, not to the kinds built on
        // them (Bode, step response, ...).
        Plot* graph = plot->GetTypeCode() == kGraphPlotType ? plot->AsGraphPlot() : nullptr;
        if (!graph) return Fail(kNotGraphPlot), nullptr;
        return static_cast<GraphPlot*>(graph);
    }
    // The way out after a successful Open: it frees the lock, then sets the fault. Its false
    // result lets a method end with "return plots.Fail(...)".
    bool Fail(const wchar_t* text) {
        Release();
        return FailMethod(response, text);
    }
    // The window methods end with the windows refreshed, their plots not
    // drawn again; the lock goes first, as the refresh takes it.
    void Refresh() {
        Release();
        model->Windows().RefreshPlotWindows(-1);
    }
    // A change of a plot or of one curve (curveId -1 for a plot's): the
    // windows' trees follow it in place where they can and the windows draw
    // their plots when they next paint, so that a script's many changes
    // cost no more each than the first; windows that cannot draw so have
    // every plot drawn again.
    void Refresh(int plotId, int curveId, PlotTreeChange change) {
        Release();
        // The full redraw is the fallback, used only when the windows report that they cannot
        // follow the single change.
        if (!model->Windows().RefreshPlotWindowsAfter(plotId, curveId, change)) model->StoredRuns().RedrawAllPlots();
    }
    bool AnswerTrue() {
        if (!response->SetBoolean(true)) {
            // A response that cannot take the value is turned into a fault with code 0 and no
            // text.
            response->SetFaultCode(0);
            return false;
        }
        return true;
    }
    bool AnswerInt(int value) {
        if (!response->SetInteger(value)) {
            response->SetFaultCode(0);
            return false;
        }
        return true;
    }

    // Holds the model for the whole call, also while the lock is released between two steps.
    std::shared_ptr<Model> model;
    // Null until Begin succeeds with a fault text.
    xrlStruct* parameters = nullptr;

private:
    xrlMethodCall* call;
    xrlMethodResponse* response;
    // Declared before the manager, because members are destroyed in reverse order: the manager
    // goes first and the lock after it. The listing methods depend on this, as they return without
    // calling Release.
    SimulationLock lock;
    PlotManagerRef manager;
};

// Looks only at what follows the last full stop, with case folded. "run.1.PNG" is accepted; "run",
// "run." and "run.jpeg" are refused.
bool SupportedPicture(const std::wstring& name) {
    const size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos) return false;
    const std::wstring extension = platform::FoldCase(name.substr(dot + 1));
    return extension == L"png" || extension == L"bmp" || extension == L"jpg" || extension == L"gif";
}

// Turns null text into an empty string.
std::wstring Name(const MyString& text) { return text.GetString() ? text.GetString() : L""; }

}  // namespace

// Writes one plot, or a whole window, to a picture file in the scripting output folder. The file
// format is checked before the lock is asked for, so a wrong extension costs no waiting.
bool qormPlotSavePlotAsBitmap::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    PlotCall plots(call, response);
    if (!plots.Begin(L"Internal Error: retrieving qormSimulatorSavePlotAsBitmap structure")) return false;
    const wchar_t* fileName = plots.Text(L"fileName");
    if (!fileName) return false;
    if (!SupportedPicture(fileName)) {
        return FailMethod(response, L"Internal Error: Entered a file format that is not supported. Please use .png, "
                                    L".bmp, .jpg or .gif");
    }
    int windowId = 0, plotId = 0;
    if (!plots.Window(&windowId) || !plots.PlotId(&plotId)) return false;
    int height = -1, width = -1, dpi = -1;
    // An absent, zero or negative size is passed on as -1. A height of 0 with a width of 800, for
    // example, goes on as -1 and 800.
    if (!plots.parameters->GetInteger(wxString(L"height"), &height) || height <= 0) height = -1;
    if (!plots.parameters->GetInteger(wxString(L"width"), &width) || width <= 0) width = -1;
    // Only an absent value becomes -1 here; a given one is passed on unchanged, whatever its size.
    if (!plots.parameters->GetInteger(wxString(L"dpi"), &dpi)) dpi = -1;
    // Opened only to find out that the lock and the plot manager can be had. Both are given back
    // at once, before the picture is made.
    if (!plots.Open(L"Internal Error: could not retrieve the plot manager")) return false;
    plots.Release();
    // A client writes only inside the scripting output folder.
    std::wstring path;
    if (!ResolveInOutputFolder(fileName, &path, response)) return false;
    const MyString target(path.c_str());
    // Plot id -1 asks for the whole window. With any other id the plot alone decides and the
    // window id is not used.
    const int written = plotId == -1 ? plots.model->Plots().CreateBitmapFromPlotWindow(windowId, target, width, height, dpi)
                                     : plots.model->Plots().CreateBitmapFromPlot(plotId, target, width, height, dpi);
    // A picture that could not be written is answered with false, not with a fault.
    if (!response->SetBoolean(written == 1)) {
        response->SetFaultCode(0);
        return false;
    }
    return true;
}

// The host creates the window and gives its id; the plot manager is then opened to find the new
// panel by that id and name it.
bool qormPlotAddPlotWindow::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    PlotCall plots(call, response);
    if (!plots.Begin(L"Internal Error: retrieving qormAddPlotWindow structure")) return false;
    const wchar_t* windowName = plots.Text(L"windowName");
    if (!windowName) return false;
    // Called before Open, so the host makes its window while this call does not hold the lock.
    const int windowId = HostNewSimulationPlotWindow(ActiveModelId().load());
    if (windowId == -1) return FailMethod(response, L"Internal Error: could not create new plot window");
    PlotManager* manager = plots.Open();
    if (!manager) return false;
    PlotPanel* panel = manager->GetPlotPanelById(windowId);
    if (!panel) return plots.Fail(L"Internal Error: could not open plot window.");
    panel->SetName(windowName);
    plots.Refresh();
    return plots.AnswerInt(windowId);
}

// Checks under the lock that the window exists, then lets the host delete it with the lock
// released.
bool qormPlotRemovePlotWindow::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    PlotCall plots(call, response);
    if (!plots.Begin(L"Internal Error: retrieving qormRemovePlotWindow structure")) return false;
    int windowId = 0;
    if (!plots.Window(&windowId, true)) return false;
    PlotManager* manager = plots.Open();
    if (!manager) return false;
    // An unknown id is reported here, before the host is asked to delete anything.
    if (!manager->GetPlotPanelById(windowId)) return plots.Fail(kNoWindow);
    plots.Release();
    // Window 1 is never deleted.
    std::wstring reason;
    if (windowId != 1 && !HostDeletePlotPanel(ActiveModelId().load(), windowId, &reason)) {
        return FailMethod(response, WithHostReason(L"Internal Error: failed to delete plot window.", reason).c_str());
    }
    // Also reached for window 1, where nothing was deleted: that request is still answered with
    // true.
    plots.Refresh();
    return plots.AnswerTrue();
}

// Takes the lock twice: once to check the window, and again to give the new plot its title. The
// plot itself is made in between, with the lock released.
bool qormPlotAddPlotToWindow::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    PlotCall plots(call, response);
    if (!plots.Begin(L"Internal Error: retrieving qormAddPlotToWindow structure")) return false;
    int windowId = 0;
    if (!plots.Window(&windowId)) return false;
    const wchar_t* plotName = plots.Text(L"plotName");
    if (!plotName) return false;
    PlotManager* manager = plots.Open();
    if (!manager) return false;
    const bool present = manager->GetPlotPanelById(windowId) != nullptr;
    plots.Release();
    // The lock is already released at this point, so the fault is set directly and not through
    // Fail.
    if (!present) return FailMethod(response, kNoWindow);
    const int plotId = plots.model->Plots().PlotInterestingVariables(windowId);
    manager = plots.Open();
    if (!manager) return false;
    // The panel is looked up again, because the window may have gone while the lock was released.
    // A missing panel and a plot id of -1 both end in the same fault below.
    PlotPanel* panel = manager->GetPlotPanelById(windowId);
    Plot* plot = panel && plotId != -1 ? panel->GetPlotById(plotId) : nullptr;
    if (!plot) return plots.Fail(kNoPlotHandle);
    plot->SetTitle(MyString(plotName));
    // The title is set before the refresh, so the windows' trees take up the new plot with its
    // final name.
    plots.Refresh(plotId, -1, PlotTreeChange::kPlotAdded);
    return plots.AnswerInt(plotId);
}

// Removes a plot from a window. Asked to remove a window's only plot, it keeps the plot and still
// answers true.
bool qormPlotRemovePlotFromWindow::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    PlotCall plots(call, response);
    if (!plots.Begin(L"Internal Error: retrieving qormRemovePlotFromWindow structure")) return false;
    int windowId = 0, plotId = 0;
    if (!plots.Window(&windowId) || !plots.PlotId(&plotId)) return false;
    PlotManager* manager = plots.Open();
    if (!manager) return false;
    PlotPanel* panel = manager->GetPlotPanelById(windowId);
    if (!panel) return plots.Fail(kNoWindow);
    // Checked before the count, so an unknown plot is a fault even in a window that holds a single
    // plot.
    if (!panel->GetPlotById(plotId)) return plots.Fail(kNoPlotInWindow);
    // A window keeps its only plot.
    if (panel->GetNrOfPlots() >= 2 && !panel->RemovePlotById(plotId)) {
        return plots.Fail(L"Internal Error: Plot cannot be removed.");
    }
    plots.Refresh(plotId, -1, PlotTreeChange::kPlotChanged);
    return plots.AnswerTrue();
}

// Adds a curve to a plain graph plot, binds its X and Y variables by path and answers the curve's
// id.
bool qormPlotAddCurveToPlot::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    PlotCall plots(call, response);
    if (!plots.Begin(L"Internal Error: retrieving qormAddCurveToPlot structure")) return false;
    int windowId = 0, plotId = 0;
    if (!plots.Window(&windowId) || !plots.PlotId(&plotId)) return false;
    const wchar_t* x = plots.Text(L"xVariablePath");
    if (!x) return false;
    const wchar_t* y = plots.Text(L"yVariablePath");
    if (!y) return false;
    // The Z path must be given, but its value is not used; qormPlotGetCurvesFromPlot reports Z as
    // "Not supported".
    if (!plots.Text(L"zVariablePath")) return false;
    if (!plots.Open()) return false;
    GraphPlot* graph = plots.Graph(windowId, plotId, kNoPanelHandle);
    if (!graph) return false;
    const int curveId = graph->AddCurve();
    // The new X variable replaces the plot's X axis; the axis keeps its
    // scaling (a time axis stays clipped to the run).
    const Axis* before = graph->GetXAxisOfCurve(curveId, 0);
    // The mode is copied out now, since the axis behind this pointer is replaced by the next call.
    // The value -1 stands for a curve that has no X axis yet.
    const int scaling = before ? before->GetScalingMode() : -1;
    graph->SetXVariable(curveId, x, nullptr, 1.0);
    graph->SetYVariable(curveId, y, nullptr, 1.0);
    // The axis is fetched anew, because the earlier pointer belongs to the replaced one. Without a
    // remembered mode, the new axis keeps the scaling it came with.
    if (Axis* after = scaling >= 0 ? graph->GetXAxisOfCurve(curveId, 0) : nullptr) after->SetScalingMode(scaling);
    // A curve added after a run shows the run's values, fitted.
    graph->RecalculateAxisRanges();
    // Comes after the variables and the ranges are set, so the windows take up a finished curve.
    plots.Refresh(plotId, curveId, PlotTreeChange::kCurveAdded);
    return plots.AnswerInt(curveId);
}

// Removes a curve from a graph plot. The answer is true also when the plot has no curve with that
// id, so a repeated request does no harm.
bool qormPlotRemoveCurveFromPlot::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    PlotCall plots(call, response);
    if (!plots.Begin(L"Internal Error: retrieving qormRemoveCurveFromPlot structure")) return false;
    int windowId = 0, plotId = 0, curveId = 0;
    if (!plots.Window(&windowId) || !plots.PlotId(&plotId) || !plots.CurveId(&curveId)) return false;
    if (!plots.Open()) return false;
    GraphPlot* graph = plots.Graph(windowId, plotId, kNoPlotHandle);
    if (!graph) return false;
    // A curve the plot does not have deletes nothing.
    graph->DeleteCurve(graph->GetCurveById(curveId));
    plots.Refresh(plotId, curveId, PlotTreeChange::kCurveRemoved);
    return plots.AnswerTrue();
}

// Lists a graph plot's curves with id, hidden state and variable paths, all read under the lock. A
// curve that lacks data ends the call with a fault, not a shortened list.
bool qormPlotGetCurvesFromPlot::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    PlotCall plots(call, response);
    if (!plots.Begin(L"Internal Error: retrieving qormPlotGetCurvesFromPlot structure")) return false;
    int windowId = 0, plotId = 0;
    if (!plots.Window(&windowId) || !plots.PlotId(&plotId)) return false;
    if (!plots.Open()) return false;
    GraphPlot* graph = plots.Graph(windowId, plotId, kNoPanelHandle);
    if (!graph) return false;
    MyArray<Curve*>& curves = graph->GetCurves();
    xrlArray* list = response->GetArrayPtr();
    if (!list) return plots.Fail(kNoArray);
    // A fresh graph plot holds one curve without Y data, which the plot's
    // first added curve fills: the plot has no curves yet.
    const bool fresh = curves.GetCount() == 1 && curves[0] && !curves[0]->GetYData();
    // The flag is part of the loop's condition, so a fresh plot gives an empty list. Without it,
    // the curve that has no Y data would end the call with a fault.
    for (int i = 0; i < curves.GetCount() && !fresh; ++i) {
        Curve* curve = curves[i];
        if (!curve) return plots.Fail(L"Internal Error: The given curve does not exist.");
        if (!curve->GetXData()) return plots.Fail(L"Internal Error: Cannot get x-data from curve.");
        if (!curve->GetYData()) return plots.Fail(L"Internal Error: Cannot get y-data from curve.");
        MyString xPath, yPath;
        curve->GetXData()->GetName(xPath);
        curve->GetYData()->GetName(yPath);
        xrlStruct* entry = list->AddStruct();
        if (!entry) return plots.Fail(L"Internal Error: Cannot add struct to output array.");
        if (!entry->SetInteger(wxString(L"curveID"), curve->GetId())) {
            return plots.Fail(L"Internal Error: Could not add variable 'curveID'.");
        }
        // The answer says whether the curve is hidden, so the drawn state is turned round.
        if (!entry->SetBoolean(wxString(L"isHidden"), !curve->IsDrawn())) {
            return plots.Fail(L"Internal Error: Could not add variable 'isHidden'.");
        }
        if (!entry->SetString(wxString(L"xPath"), Name(xPath).c_str())) {
            return plots.Fail(L"Internal Error: Could not add variable 'xPath'.");
        }
        if (!entry->SetString(wxString(L"yPath"), Name(yPath).c_str())) {
            return plots.Fail(L"Internal Error: Could not add variable 'yPath'.");
        }
        // A fixed text, so each entry has the same members as the paths qormPlotAddCurveToPlot
        // asks for.
        if (!entry->SetString(wxString(L"zPath"), L"Not supported")) {
            return plots.Fail(L"Internal Error: Could not add variable 'zPath'.");
        }
    }
    return true;
}

// Hides or shows a window through the host, and asks the host only when the window is not yet in
// the wanted state.
bool qormPlotHidePlotWindow::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    PlotCall plots(call, response);
    if (!plots.Begin(L"Internal Error: retrieving qormHidePlotWindow structure")) return false;
    int windowId = 0;
    bool hidden = false;
    if (!plots.Window(&windowId, true) || !plots.Hidden(&hidden, true)) return false;
    PlotManager* manager = plots.Open();
    if (!manager) return false;
    PlotPanel* panel = manager->GetPlotPanelById(windowId);
    if (!panel) return plots.Fail(kNoWindow);
    // The state is copied while the lock is held; after Release the panel pointer is not used
    // again.
    const bool visible = panel->IsVisible() != 0;
    plots.Release();
    const int hostId = ActiveModelId().load();
    // A visible window that is to be hidden goes to the host here, a hidden one that is to be
    // shown goes below. If wanted and present state agree, neither call is made and the answer is
    // still true.
    if (hidden && visible && !HostHidePlotPanel(hostId, windowId)) {
        return FailMethod(response, L"Internal Error: Hiding the plot window failed.");
    }
    if (!hidden && !visible && !HostShowPlotPanel(hostId, windowId)) {
        return FailMethod(response, L"Internal Error: Showing the plot window failed.");
    }
    plots.Refresh();
    return plots.AnswerTrue();
}

// Hides or shows one plot within its window. This is done on the plot itself under the lock,
// without the host.
bool qormPlotHidePlot::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    PlotCall plots(call, response);
    if (!plots.Begin(L"Internal Error: retrieving qormHidePlot structure")) return false;
    int windowId = 0, plotId = 0;
    bool hidden = false;
    if (!plots.Window(&windowId) || !plots.PlotId(&plotId) || !plots.Hidden(&hidden)) return false;
    PlotManager* manager = plots.Open();
    if (!manager) return false;
    PlotPanel* panel = manager->GetPlotPanelById(windowId);
    if (!panel) return plots.Fail(kNoWindow);
    Plot* plot = panel->GetPlotById(plotId);
    if (!plot) return plots.Fail(kNoPlotInWindow);
    // Equal values mean the plot must change: hidden wanted (true) and visible now (true) sets
    // visible to 0. If the plot is already hidden, the values differ and it is left alone.
    if (hidden == (plot->IsVisible() != 0)) plot->SetVisible(hidden ? 0 : 1);
    // The tiling value stays the same. It is set again after the visibility, so the order of these
    // two steps matters.
    panel->SetTiling(panel->GetTiling(), 1);
    plots.Refresh(plotId, -1, PlotTreeChange::kPlotChanged);
    return plots.AnswerTrue();
}

// Hides or shows one curve of a graph plot, found through window, plot and curve id.
bool qormPlotHideCurve::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    PlotCall plots(call, response);
    if (!plots.Begin(L"Internal Error: retrieving qormHidePlotCurve structure")) return false;
    int windowId = 0, plotId = 0, curveId = 0;
    bool hidden = false;
    if (!plots.Window(&windowId) || !plots.PlotId(&plotId) || !plots.CurveId(&curveId) || !plots.Hidden(&hidden)) {
        return false;
    }
    if (!plots.Open()) return false;
    GraphPlot* graph = plots.Graph(windowId, plotId, kNoPlotHandle);
    if (!graph) return false;
    Curve* curve = graph->GetCurveById(curveId);
    if (!curve) return plots.Fail(L"Internal Error: Could not obtain the specified curve.");
    // The same test as for plots: the curve is switched only when wanted and present state differ.
    if (hidden == (curve->IsDrawn() != 0)) curve->SetVisible(hidden ? 0 : 1);
    // The refresh also runs when the curve was already in the wanted state.
    plots.Refresh(plotId, curveId, PlotTreeChange::kCurveShown);
    return plots.AnswerTrue();
}

// Lists every window the plot manager can still find, with its name, id and hidden state.
bool qormPlotGetPlotWindows::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    PlotCall plots(call, response);
    if (!plots.Begin(nullptr)) return false;
    // The array is fetched before the lock is taken, so a failure here has nothing to release.
    xrlArray* list = response->GetArrayPtr();
    if (!list) return FailMethod(response, kNoArray);
    PlotManager* manager = plots.Open();
    if (!manager) return false;
    MyArray<int> ids;
    manager->GetPlotPanelIds(ids);
    for (int i = 0; i < ids.GetCount(); ++i) {
        // A negative id, or one without a panel, is left out of the list and is no fault.
        PlotPanel* panel = ids[i] >= 0 ? manager->GetPlotPanelById(ids[i]) : nullptr;
        if (!panel) continue;
        MyString name;
        panel->GetName(name);
        xrlStruct* entry = list->AddStruct();
        // A null entry is caught here together with a name that cannot be set; the later members
        // can then use the entry freely.
        if (!entry || !entry->SetString(wxString(L"windowName"), Name(name).c_str())) {
            return plots.Fail(L"Internal Error: Could not add variable 'windowName'.");
        }
        if (!entry->SetInteger(wxString(L"windowID"), ids[i])) {
            return plots.Fail(L"Internal Error: Could not add variable 'windowID'.");
        }
        if (!entry->SetBoolean(wxString(L"isHidden"), panel->IsVisible() == 0)) {
            return plots.Fail(L"Internal Error: Could not add variable 'isHidden'.");
        }
    }
    return true;
}

// Lists the plots of one window with title, id and hidden state. A window without plots gives an
// empty array.
bool qormPlotGetPlotsFromWindow::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    PlotCall plots(call, response);
    if (!plots.Begin(L"Internal Error: retrieving qormGetPlotsFromWindow structure")) return false;
    int windowId = 0;
    if (!plots.Window(&windowId)) return false;
    xrlArray* list = response->GetArrayPtr();
    if (!list) return FailMethod(response, kNoArray);
    PlotManager* manager = plots.Open();
    if (!manager) return false;
    PlotPanel* panel = manager->GetPlotPanelById(windowId);
    if (!panel) return plots.Fail(kNoPlotHandle);
    MyArray<int> ids;
    panel->GetPlotIds(ids, 0);
    for (int i = 0; i < ids.GetCount(); ++i) {
        xrlStruct* entry = list->AddStruct();
        Plot* plot = panel->GetPlotById(ids[i]);
        // Unlike the window list, which passes over an id it cannot find, an id without a plot
        // ends this call with a fault.
        if (!plot) return plots.Fail(L"Internal Error: Could not find plot.");
        MyString title;
        plot->GetTitle(title);
        // The null check for the entry added above is made here, before its first use.
        if (!entry || !entry->SetString(wxString(L"plotName"), Name(title).c_str())) {
            return plots.Fail(L"Internal Error: Could not add variable 'plotName'.");
        }
        if (!entry->SetInteger(wxString(L"plotID"), ids[i])) {
            return plots.Fail(L"Internal Error: Could not add variable 'plotID'.");
        }
        // Visible is turned round, since the client asks whether the plot is hidden.
        if (!entry->SetBoolean(wxString(L"isHidden"), plot->IsVisible() == 0)) {
            return plots.Fail(L"Internal Error: Could not add variable 'isHidden'.");
        }
    }
    return true;
}
