// The operations behind a plot manager handle: each looks the manager (and
// the plot or panel it names) up, forwards, and turns a bad handle, id or
// kind into the operation's failure value. Nothing thrown below leaves
// these functions.

#include <string>

#include "PlotManagerTableImpl.h"
#include "foundation/InstalledLock.h"
#include "platform/log.h"
#include "plot/Axis.h"
#include "plot/Curve.h"
#include "plot/CurveData.h"
#include "plot/GraphPlot.h"
#include "plot/NumValuesWindow.h"
#include "plot/PlotFault.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"
#include "plot/VariableData.h"

namespace {

// A fault of an operation is logged, with the caption of the operation
// when it has one; the caller gets the failure value.
void ReportFault(const wchar_t* caption) {
    // Called from the catch block of Get, while the exception is still being handled. The caption
    // "Drawing Error (10001)" gives a log text that starts with "Drawing Error (10001): ".
    std::wstring text = caption ? std::wstring(caption) + L": " : std::wstring(L"Plot operation failed: ");
    platform::Log(platform::LogLevel::Error, text + CurrentFaultText());
}

// The lock installed for the manager's users on other threads
// (SetPlotDataLock): a model's thread changes its manager's plots, panels
// and data under it, and hosts call these operations from threads of their
// own, so every operation holds it (it is recursive: the model's thread
// already holds it when it calls them).
InstalledLock& DataLock() {
    // Built on first use and shared by Get and SetPlotDataLock, so a lock installed later guards
    // the same operations.
    static InstalledLock lock;
    return lock;
}

// An operation on the manager of a handle, under the data lock; the failure
// value when the handle names no manager, the lock is not had in time or
// the operation throws.
template <class R, class F>
R Get(int handle, R failure, F&& operation, const wchar_t* caption = nullptr) {
    // The lock is taken before the handle is looked up and is given back only after the operation
    // has returned and its result is formed. Do, GetPlot, DoPlot, DoGraphPlot and CreatedId all
    // end up here, so none of them locks for itself.
    InstalledLock::Hold hold(DataLock());
    if (!hold.held) return failure;
    return PlotManagers().WithHeld(handle, failure, [&](PlotManager& manager) -> R {
        // The catch sits inside the callback, so a fault of the operation is logged and turned
        // into the failure value while the manager is still held, and never unwinds through
        // WithHeld.
        try {
            return operation(manager);
        } catch (...) {
            ReportFault(caption);
            return failure;
        }
    });
}

// For operations without a result. The 0 only satisfies Get and is dropped, so the caller can't
// tell a bad handle or a logged fault from success.
template <class F>
void Do(int handle, F&& operation, const wchar_t* caption = nullptr) {
    Get(handle, 0, [&](PlotManager& manager) {
        operation(manager);
        return 0;
    }, caption);
}

// The plot of an id; null for an unknown id.
template <class R, class F>
R GetPlot(int handle, int plotId, R failure, F&& operation) {
    // The plot is looked up and used under one hold of the data lock, so a thread that takes the
    // same lock can't delete it in between. An unknown plot id and a bad handle give the same
    // failure value.
    return Get(handle, failure, [&](PlotManager& manager) {
        Plot* plot = manager.GetPlotById(plotId);
        return plot ? operation(manager, *plot) : failure;
    });
}

// GetPlot for operations without a result; an unknown plot id is passed over silently.
template <class F>
void DoPlot(int handle, int plotId, F&& operation) {
    GetPlot(handle, plotId, 0, [&](PlotManager& manager, Plot& plot) {
        operation(manager, plot);
        return 0;
    });
}

// Runs the operation on graph plots alone and does nothing for other kinds. The cast relies on
// AsGraphPlot giving null for each plot that is not a GraphPlot.
template <class F>
void DoGraphPlot(int handle, int plotId, F&& operation) {
    DoPlot(handle, plotId, [&](PlotManager& manager, Plot& plot) {
        if (Plot* graph = plot.AsGraphPlot()) operation(manager, *static_cast<GraphPlot*>(graph));
    });
}

// Turns a creator of the manager into an id. A bad handle, a creator that returns null and one
// that throws all give -1.
template <class Create>
int CreatedId(int handle, Create&& create) {
    return Get(handle, -1, [&](PlotManager& manager) {
        Plot* plot = create(manager);
        return plot ? plot->GetPlotId() : -1;
    });
}

// Lets the look-ups by position return -1 when the manager has no plot to give.
int IdOf(const Plot* plot) { return plot ? plot->GetPlotId() : -1; }

// A null text from the host becomes an empty string, so setters never see a null pointer.
MyString TextOf(const wchar_t* text) { return MyString(text ? text : L""); }

}  // namespace

// Plot creation.

int PlotManagerCreateGraphPlot(int handle) {
    return CreatedId(handle, [](PlotManager& m) -> Plot* { return m.CreateGraphPlot(-1); });
}
int PlotManagerCreateStepResponsePlot(int handle) {
    return CreatedId(handle, [](PlotManager& m) { return m.CreateStepResponsePlot(); });
}
int PlotManagerCreateBodePlot(int handle) {
    return CreatedId(handle, [](PlotManager& m) { return m.CreateBodePlot(-1); });
}
int PlotManagerCreateFFTPlot(int handle) {
    return CreatedId(handle, [](PlotManager& m) { return m.CreateFFTPlot(-1); });
}
int PlotManagerCreateBodeGainPlot(int handle) {
    return CreatedId(handle, [](PlotManager& m) { return m.CreateBodeGainPlot(); });
}
int PlotManagerCreateBodePhasePlot(int handle) {
    return CreatedId(handle, [](PlotManager& m) { return m.CreateBodePhasePlot(); });
}
int PlotManagerCreatePoleZeroPlot(int handle) {
    return CreatedId(handle, [](PlotManager& m) { return m.CreatePoleZeroPlot(); });
}
int PlotManagerCreateNyquistPlot(int handle) {
    return CreatedId(handle, [](PlotManager& m) { return m.CreateNyquistPlot(); });
}
int PlotManagerCreateNicholsPlot(int handle) {
    return CreatedId(handle, [](PlotManager& m) { return m.CreateNicholsPlot(); });
}
int PlotManagerCreateHistogram(int handle) {
    return CreatedId(handle, [](PlotManager& m) { return m.CreateHistogram(); });
}
int PlotManagerCreateGLPlot(int handle) {
    return CreatedId(handle, [](PlotManager& m) { return m.CreateGLPlot(-1); });
}
int PlotManagerCreateD3DPlot(int handle) {
    return CreatedId(handle, [](PlotManager& m) { return m.CreateD3DPlot(-1); });
}

int PlotManagerCreatePlotPanelWithPlot(int handle, int typeCode) {
    // The manager's result is handed on as it is, while the creators above read the id from the
    // plot they get.
    return Get(handle, -1, [&](PlotManager& m) { return m.CreatePlotPanelWithPlot(typeCode); });
}

// Deletion.

int PlotManagerClearPlotPanel(int handle, int panelId) {
    // 1 tells that the manager was reached and nothing was thrown; it does not tell whether a
    // panel with this id was there.
    return Get(handle, 0, [&](PlotManager& m) {
        m.DeletePlotPanel(panelId);
        return 1;
    });
}

void PlotManagerClearGraphPlot(int handle, int plotId) {
    DoGraphPlot(handle, plotId, [](PlotManager& m, GraphPlot& plot) {
        // The values window refers to the plot it shows, so it is closed before that plot is
        // deleted. A window that shows another plot stays open.
        NumValuesWindow* window = GetNumValuesWindow();
        if (window && window->GetGraphPlot() == &plot) CloseNumValuesWindow(1);
        m.DeletePlot(&plot);
    });
}

void PlotManagerClearGLPlot(int handle, int plotId) {
    // The plot is deleted by id alone, without a look at its kind, which is why the D3D function
    // below can share this one.
    Do(handle, [&](PlotManager& m) { m.DeletePlotById(plotId); });
}

void PlotManagerClearD3DPlot(int handle, int plotId) { PlotManagerClearGLPlot(handle, plotId); }

// The windows of 3D plots.

void PlotRegisterGLWindowHandle(int handle, int plotId, HWND window) {
    // The kind of the plot is not checked, so the D3D function can forward here and any plot id of
    // the manager is accepted.
    DoPlot(handle, plotId, [&](PlotManager&, Plot& plot) { plot.SetWindowHandle(window); });
}
void PlotRegisterD3DWindowHandle(int handle, int plotId, HWND window) {
    PlotRegisterGLWindowHandle(handle, plotId, window);
}

void PlotGLPlotSetBounds(int handle, int plotId, int left, int top, int right, int bottom) {
    DoPlot(handle, plotId, [&](PlotManager&, Plot& plot) {
        plot.SetRectCoordinates(left, top, right, bottom, 0);
    });
}
void PlotD3DPlotSetBounds(int handle, int plotId, int left, int top, int right, int bottom) {
    PlotGLPlotSetBounds(handle, plotId, left, top, right, bottom);
}

void PlotDrawGLPlot(int handle, int plotId) {
    DoPlot(handle, plotId, [](PlotManager&, Plot& plot) { plot.DrawGuarded([&] { plot.DrawToWindow(1); }); });
}
void PlotDrawD3DPlot(int handle, int plotId) { PlotDrawGLPlot(handle, plotId); }

void PlotGLPlotNextCamera(int handle, int plotId) {
    // A GL plot is drawn to its window, a D3D plot through Draw without device contexts; for other
    // kinds the call has no effect. The GL test comes first and returns, so a plot is drawn at
    // most once.
    DoPlot(handle, plotId, [](PlotManager&, Plot& plot) {
        if (plot.AsGLPlot()) {
            plot.DrawToWindow(1);
            return;
        }
        if (plot.AsD3DPlot()) plot.Draw(nullptr, nullptr, 1);
    });
}

void PlotD3DPlotNextCamera(int handle, int plotId) {
    // Takes D3D plots alone, while PlotGLPlotNextCamera accepts both 3D kinds.
    DoPlot(handle, plotId, [](PlotManager&, Plot& plot) {
        // The scene of this plot kind has a single camera.
        if (plot.AsD3DPlot()) plot.Draw(nullptr, nullptr, 1);
    });
}

// What a host reads of a plot.

int PlotManagerIsPlotVisible(int handle, int plotId) {
    // 0 stands for a hidden plot and also for an unknown handle or plot id; the kind queries below
    // mix the two in the same way.
    return GetPlot(handle, plotId, 0, [](PlotManager&, Plot& plot) { return plot.IsVisible() ? 1 : 0; });
}
int PlotManagerIsGraphPlot(int handle, int plotId) {
    return GetPlot(handle, plotId, 0, [](PlotManager&, Plot& plot) { return plot.AsGraphPlot() ? 1 : 0; });
}
int PlotManagerIsPureGraphPlot(int handle, int plotId) {
    // Both tests must hold: a graph plot for which IsPureGraphPlot is false gives 0 here but 1
    // from PlotManagerIsGraphPlot.
    return GetPlot(handle, plotId, 0,
                   [](PlotManager&, Plot& plot) { return plot.AsGraphPlot() && plot.IsPureGraphPlot() ? 1 : 0; });
}
int PlotManagerIsGLPlot(int handle, int plotId) {
    return GetPlot(handle, plotId, 0, [](PlotManager&, Plot& plot) { return plot.AsGLPlot() ? 1 : 0; });
}
int PlotManagerGetPlotTypeCode(int handle, int plotId) {
    // Failure is -1 here, not 0 as in the yes or no queries above.
    return GetPlot(handle, plotId, -1, [](PlotManager&, Plot& plot) { return plot.GetTypeCode(); });
}

void SetPlotTitleWithPlotManager(int handle, int plotId, const wchar_t* title) {
    // A null title sets an empty one through TextOf. Plots that are not graph plots keep their
    // title.
    DoGraphPlot(handle, plotId, [&](PlotManager&, GraphPlot& plot) { plot.SetTitle(TextOf(title)); });
}

// Plot look-ups.

GraphPlot* PlotManagerGetGraphPlot(int handle, int plotId) {
    // Null for an unknown id and for a plot of another kind. The data lock is given back before
    // the caller gets the pointer, so the caller has to make sure the plot isn't deleted while it
    // is used; the same goes for the two look-ups below.
    return GetPlot(handle, plotId, static_cast<GraphPlot*>(nullptr),
                   [](PlotManager&, Plot& plot) { return static_cast<GraphPlot*>(plot.AsGraphPlot()); });
}
Plot* PlotManagerGetGLPlot(int handle, int plotId) {
    return GetPlot(handle, plotId, static_cast<Plot*>(nullptr), [](PlotManager&, Plot& plot) { return plot.AsGLPlot(); });
}
Plot* PlotManagerGetD3DPlot(int handle, int plotId) {
    return GetPlot(handle, plotId, static_cast<Plot*>(nullptr), [](PlotManager&, Plot& plot) { return plot.AsD3DPlot(); });
}

int PlotManagerGetPlotIdOfPlot(int handle, Plot* plot) {
    // The id is read from the plot itself and the manager is not asked, so a non-null plot must
    // still exist. The handle has to be valid all the same, or the result is -1.
    return Get(handle, -1, [&](PlotManager&) { return IdOf(plot); });
}

int PlotManagerGetNthGraphPlotId(int handle, int n) {
    // The position n counts graph plots and is no plot id. When the manager returns null for it,
    // IdOf makes that -1.
    return Get(handle, -1, [&](PlotManager& m) { return IdOf(m.GetNthGraphPlot(n, 0)); });
}
int PlotManagerGetNthGLPlotId(int handle, int n) {
    return Get(handle, -1, [&](PlotManager& m) { return IdOf(m.GetNthGLPlot(n)); });
}
int PlotManagerGetNthD3DPlotId(int handle, int n) {
    return Get(handle, -1, [&](PlotManager& m) { return IdOf(m.GetNthD3DPlot(n)); });
}
int PlotManagerGetNthPlotPanelId(int handle, int n, int visibleOnly) {
    // With visibleOnly the position may belong to another panel than without it, so a position
    // found with one setting must not be used with the other.
    return Get(handle, -1, [&](PlotManager& m) {
        PlotPanel* panel = m.GetNthPlotPanel(n, visibleOnly);
        return panel ? m.GetPlotPanelIdOf(panel) : -1;
    });
}

int PlotManagerGetPlotIdsOfPanel(int handle, int panelId, MyArray<int>& out) {
    return Get(handle, 0, [&](PlotManager& m) {
        PlotPanel* panel = m.GetPlotPanelById(panelId);
        // An unknown panel returns before GetPlotIds is called, so out keeps what it held.
        if (!panel) return 0;
        panel->GetPlotIds(out, 0);
        return 1;
    });
}

int PlotManagerArrangePlotPanel(int handle, int panelId) {
    // The plots are arranged before the panel draws, so the drawing shows the new places. 0 means
    // an unknown handle or panel, or a fault that was logged.
    return Get(handle, 0, [&](PlotManager& m) {
        PlotPanel* panel = m.GetPlotPanelById(panelId);
        if (!panel) return 0;
        panel->ArrangePlots();
        panel->Draw();
        return 1;
    });
}

// Logged variables.

int PlotManagerHasLoopingPlots(int handle) {
    // 1 as soon as the manager has one D3D or GL plot. The array is there because GetPlotsOfType
    // needs one to fill; just the counts are used, and the GL search is skipped when a D3D plot
    // was found.
    return Get(handle, 0, [](PlotManager& m) {
        MyArray<Plot*> found;
        return m.GetPlotsOfType(found, kD3DPlotType) > 0 || m.GetPlotsOfType(found, kGLPlotType) > 0 ? 1 : 0;
    });
}

int PlotManagerHasPlotData(int handle) {
    return Get(handle, 0, [](PlotManager& m) { return m.HasPlotData() ? 1 : 0; });
}

MyArray<VariableData*>* PlotManagerGetVariableDataArray(int handle) {
    // Gives the address of the array the manager hands out, not a copy. It is good only as long as
    // the manager exists, and the data lock no longer protects it once this returns.
    return Get(handle, static_cast<MyArray<VariableData*>*>(nullptr),
               [](PlotManager& m) { return &m.GetVariableDataArray(); });
}

VariableData* PlotManagerRegisterVariable(int handle, const wchar_t* name, double* valuePointer, double factor) {
    // The plain factor is wrapped into a UnitConversion, so both overloads register the variable
    // by the same path.
    return PlotManagerRegisterVariable(handle, name, valuePointer, UnitConversion(factor));
}

VariableData* PlotManagerRegisterVariable(int handle, const wchar_t* name, double* valuePointer,
                                          const UnitConversion& conversion) {
    // A null name is turned away before the lock is taken; the other operations on variable names
    // do the same.
    if (!name) return nullptr;
    return Get(handle, static_cast<VariableData*>(nullptr),
               [&](PlotManager& m) { return m.RegisterVariable(name, valuePointer, conversion); });
}

void PlotManagerAddRefVariableData(int handle, const wchar_t* name) {
    // A null name is ignored. The void result also hides a bad handle, so a caller that counts its
    // references gets no sign that one was not added.
    if (name) Do(handle, [&](PlotManager& m) { m.AddRefVariableData(name); });
}

void PlotManagerReleaseVariableData(int handle, const wchar_t* name) {
    if (name) Do(handle, [&](PlotManager& m) { m.ReleaseVariableData(name); });
}

int PlotManagerRemoveVariableData(int handle, const wchar_t* name) {
    if (!name) return 0;
    return Get(handle, 0, [&](PlotManager& m) { return m.RemoveVariableData(name); });
}

void PlotManagerTransferDataArray(int handle, const wchar_t* name, MyArray<double>& values) {
    if (name) Do(handle, [&](PlotManager& m) { m.TransferDataArray(name, values); });
}

double* PlotManagerGetVariableDataPointer(int handle, const wchar_t* name) {
    if (!name) return nullptr;
    // Null may mean a bad handle, an unknown variable or a variable whose own value pointer is
    // null.
    return Get(handle, static_cast<double*>(nullptr), [&](PlotManager& m) {
        VariableData* data = m.FindVariableData(name);
        return data ? data->GetValuePointer() : nullptr;
    });
}

int PlotManagerGetVariableDataRunCount(int handle, const wchar_t* name) {
    if (!name) return -1;
    // -1 marks an unknown variable, which keeps it apart from a known one with a run count of 0.
    return Get(handle, -1, [&](PlotManager& m) {
        VariableData* data = m.FindVariableData(name);
        return data ? data->GetRunCount() : -1;
    });
}

// Copies the values of one run and returns how many the run has, not how many were copied. With
// 500 values and a size of 100, out gets the first 100 and the result is 500. A null out copies
// nothing, so it can be used to ask for the size first; the run may have grown by the next call,
// since the lock is free in between. -1 means a null name, or an unknown handle, variable or run.
int PlotManagerGetVariableDataRunValues(int handle, const wchar_t* name, int run, double* out, int size) {
    if (!name) return -1;
    return Get(handle, -1, [&](PlotManager& m) {
        VariableData* data = m.FindVariableData(name);
        const Run* values = data ? data->GetRun(run) : nullptr;
        if (!values) return -1;
        const int count = values->GetCount();
        for (int i = 0; out && i < count && i < size; ++i) out[i] = (*values)[i];
        return count;
    });
}

// Curves.

int PlotManagerAddCurve(int handle, int plotId) {
    // DoGraphPlot has no result, so the index comes out through this variable. It stays -1 for a
    // bad handle, an unknown plot, another kind of plot or a fault.
    int added = -1;
    DoGraphPlot(handle, plotId, [&](PlotManager&, GraphPlot& plot) { added = plot.AddCurve(); });
    return added;
}

void PlotManagerSetXVariable(int handle, int plotId, int curve, const wchar_t* name, double* valuePointer,
                             double factor) {
    // Wraps the factor as the registration of variables does, and leaves the check of the name to
    // the other overload.
    PlotManagerSetXVariable(handle, plotId, curve, name, valuePointer, UnitConversion(factor));
}

void PlotManagerSetXVariable(int handle, int plotId, int curve, const wchar_t* name, double* valuePointer,
                             const UnitConversion& conversion) {
    if (!name) return;
    DoGraphPlot(handle, plotId,
                [&](PlotManager&, GraphPlot& plot) { plot.SetXVariable(curve, name, valuePointer, conversion); });
}

void PlotManagerSetXAxisScaling(int handle, int plotId, int curveId, int mode) {
    // Modes 0 to 3 reach the axis; a value outside that range is ignored before any lock is taken.
    if (mode < 0 || mode > 3) return;
    DoGraphPlot(handle, plotId, [&](PlotManager&, GraphPlot& plot) {
        // A curve for which the plot gives no X axis is passed over silently.
        if (Axis* axis = plot.GetXAxisOfCurve(curveId, 0)) axis->SetScalingMode(mode);
    });
}

int PlotManagerCollectExportColumns(int handle, int plotId, MyArray<MyString*>& names, MyArray<UnitConversion>& conversions,
                                    MyArray<const double*>& buffers, int& length) {
    // Stays 0 unless the graph plot is found and its collection returns. A fault partway also
    // gives 0, and the output arrays may then be partly filled.
    int result = 0;
    DoGraphPlot(handle, plotId, [&](PlotManager&, GraphPlot& plot) {
        result = plot.CollectExportColumns(names, conversions, buffers, length);
    });
    return result;
}

int PlotManagerGetGraphPlotCurveCount(int handle, int n) {
    // As in PlotManagerGetNthGraphPlotId, n is a position among the graph plots. -1 means no such
    // plot, so a plot without curves can be told apart by its 0.
    return Get(handle, -1, [&](PlotManager& m) {
        Plot* plot = m.GetNthGraphPlot(n, 0);
        return plot ? static_cast<GraphPlot*>(plot)->GetNrOfCurves() : -1;
    });
}

int PlotManagerGetCurveVariableName(int handle, int n, int curve, int role, wchar_t* out, int size) {
    // The buffer needs room for the terminator at least. It is emptied before the look-up, so
    // every later failure leaves a valid empty string in it.
    if (!out || size < 1) return 0;
    out[0] = L'\0';
    return Get(handle, 0, [&](PlotManager& m) {
        Plot* plot = m.GetNthGraphPlot(n, 0);
        Curve* found = plot ? static_cast<GraphPlot*>(plot)->GetCurve(curve) : nullptr;
        if (!found) return 0;
        // Role 0 takes the X data, 1 the Y data and 2 the Z data; another role gives no data and
        // so the result 0.
        CurveData* data = role == 0   ? found->GetXData()
                          : role == 1 ? found->GetYData()
                          : role == 2 ? found->GetZData()
                                      : nullptr;
        MyString name;
        if (!data || !data->GetName(name) || !name.GetString()) return 0;
        const wchar_t* text = name.GetString();
        int i = 0;
        // One place is kept for the terminator. With a size of 4 the name "speed" arrives as
        // "spe", and the result is still 1, so a cut name is not reported.
        for (; text[i] && i < size - 1; ++i) out[i] = text[i];
        out[i] = L'\0';
        return 1;
    });
}

// Zooming.

void PlotManagerZoomInArea(int handle, int plotId, int left, int top, int right, int bottom) {
    DoGraphPlot(handle, plotId, [&](PlotManager&, GraphPlot& plot) {
        MyRect area(left, top, right, bottom);
        // A plot in a panel is zoomed through the panel, which is told which plot the area belongs
        // to. A plot without a panel is zoomed by itself and has to be drawn here.
        if (PlotPanel* panel = plot.GetPlotPanel()) {
            panel->ZoomInArea(area, &plot);
        } else {
            plot.ZoomToRectangle(&area, 0);
            plot.DrawToWindow(1);
        }
    });
}

void PlotManagerZoomOut(int handle, int plotId) {
    DoGraphPlot(handle, plotId, [&](PlotManager&, GraphPlot& plot) {
        // The same split as in PlotManagerZoomInArea: the panel acts when there is one, else the
        // plot is changed and drawn directly.
        if (PlotPanel* panel = plot.GetPlotPanel()) {
            panel->ZoomOut(&plot);
        } else {
            plot.ZoomOut(0);
            plot.DrawToWindow(1);
        }
    });
}

void PlotManagerZoomNormal(int handle, int plotId) {
    DoGraphPlot(handle, plotId, [&](PlotManager&, GraphPlot& plot) {
        // Goes through the panel when there is one, else resets the plot alone and draws it.
        if (PlotPanel* panel = plot.GetPlotPanel()) {
            panel->ZoomNormal(&plot);
        } else {
            plot.ZoomNormal(0);
            plot.DrawToWindow(1);
        }
    });
}

// Settings, text and XML forms.

void PlotManagerReadDefaultSettings(int handle) {
    // Handle -1 stands for all managers. The count is read once, so a manager that gets a higher
    // handle during the loop is left out. Each handle is locked on its own, and one without a
    // manager does nothing.
    if (handle == -1) {
        int count = GetPlotManagerTableCount();
        for (int i = 0; i < count; ++i) PlotManagerReadDefaultSettings(i);
        return;
    }
    Do(handle, [](PlotManager& m) {
        // Walks the plots by position until the manager returns null, so no count is needed.
        for (int n = 0;; ++n) {
            Plot* plot = m.GetNthPlot(n, 0);
            if (!plot) break;
            plot->ReadDefaultSettings();
        }
    });
}

int PlotManagerWriteSettingsText(int handle, std::ostream& out, double version, const MyString& extra) {
    return Get(handle, 0, [&](PlotManager& m) { return m.WriteSettingsText(out, version, extra); });
}

int PlotManagerWriteText(int handle, std::ostream& out, double version) {
    return Get(handle, 0, [&](PlotManager& m) { return m.WriteText(out, version); });
}

int PlotManagerReadSettingsText(int handle, std::istream& in, int, MyArray<Plot*>& readPlots, double version) {
    // The manager's answer is reduced to 1 or 0 here, while PlotManagerReadText hands its result
    // on unchanged. The unnamed int argument is ignored.
    return Get(handle, 0, [&](PlotManager& m) { return m.ReadSettingsText(in, readPlots, version) ? 1 : 0; });
}

int PlotManagerReadText(int handle, std::istream& in, MyArray<Plot*>& readPlots, double version) {
    return Get(handle, 0, [&](PlotManager& m) { return m.ReadText(in, readPlots, version); });
}

int PlotManagerWriteXML(MyString& out, int handle, const MyString& extra, int& depth) {
    return Get(handle, 0, [&](PlotManager& m) { return m.WriteXML(out, extra, depth); });
}

int PlotManagerReadXML(XMLSection* section, int handle, int, MyArray<Plot*>& readPlots, const wchar_t* buildText) {
    // Gives 1 or 0 like PlotManagerReadSettingsText. The unnamed int argument has no effect here
    // either.
    return Get(handle, 0, [&](PlotManager& m) { return m.ReadXML(section, readPlots, buildText) ? 1 : 0; });
}

void PlotManagerWriteSpecifications(int handle, MyArray<MyString*>& lines) {
    Do(handle, [&](PlotManager& m) { m.WriteSpecifications(lines); });
}

void PlotManagerModelFileRenamed(int handle, const MyString& newFile, const MyString& oldFile) {
    Do(handle, [&](PlotManager& m) { m.ModelFileRenamed(newFile, oldFile); });
}

// Runs and output points.

void PlotManagerCreateNewRun(int handle) {
    Do(handle, [](PlotManager& m) { m.CreateNewRun(); });
}
void PlotManagerClearLastRun(int handle) {
    Do(handle, [](PlotManager& m) { m.ClearLastRun(); });
}
void PlotManagerClearPreviousRuns(int handle) {
    Do(handle, [](PlotManager& m) { m.ClearPreviousRuns(); });
}
void PlotManagerClearAllRuns(int handle) {
    Do(handle, [](PlotManager& m) { m.ClearAllRuns(); });
}
void PlotManagerKeepLastPoint(int handle) {
    Do(handle, [](PlotManager& m) { m.KeepLastPointOfNewestRun(); });
}
void PlotManagerRecalculateAxisRanges(int handle) {
    Do(handle, [](PlotManager& m) { m.RecalculateAxisRanges(); });
}
void PlotManagerToggleCurveDistribution(int handle) {
    Do(handle, [](PlotManager& m) { m.ToggleCurveDistribution(); });
}
void PlotManagerAddCurrentValues(int handle) {
    Do(handle, [](PlotManager& m) { m.AddCurrentValues(); });
}
// Another name for PlotManagerAddCurrentValues: calling both for one output point adds the values
// twice.
void PlotManagerStoreOutputPoint(int handle) { PlotManagerAddCurrentValues(handle); }
void PlotManagerRecalculatePlotData(int handle) {
    Do(handle, [](PlotManager& m) { m.RecalculatePlotData(); });
}

void PlotManagerClearNewestRun(int handle) {
    // The whole loop runs under one hold of the data lock, so threads that take that lock can't
    // add or remove variables between two steps. The count is read again on each pass and null
    // entries are skipped.
    Do(handle, [](PlotManager& m) {
        for (int i = 0; i < m.GetVariableCount(); ++i) {
            if (VariableData* data = m.GetVariableData(i)) data->ClearNewestRun();
        }
    });
}

void PlotManagerApplyVariableValue(int handle, const wchar_t* name, double value) {
    // A null name is ignored before the MyString is built from it.
    if (name) Do(handle, [&](PlotManager& m) { m.ApplyVariableValue(MyString(name), value); });
}

// Drawing.

void PlotManagerDrawPlot(int handle, int plotId) {
    DoPlot(handle, plotId, [](PlotManager&, Plot& plot) { plot.DrawGuarded([&] { plot.DrawToWindow(1); }); });
}

void PlotManagerDrawAddedPlot(int handle, int plotId) {
    DoPlot(handle, plotId, [](PlotManager&, Plot& plot) {
        // A shown panel that is no strip chart lays each plot out by itself,
        // so the added graph plot is laid out alone; the others (their
        // rectangles changed with the addition) are laid out when the panel
        // paints them again.
        PlotPanel* panel = plot.GetPlotPanel();
        // All four conditions are needed for the own layout. A plot without a panel, or one in a
        // hidden panel or a strip chart, is drawn with 1, just as PlotManagerDrawPlot does.
        const bool alone = plot.IsPureGraphPlot() && panel && panel->IsVisible() && !panel->IsStripChartMode();
        plot.DrawGuarded([&] { plot.DrawToWindow(alone ? GraphPlot::kOwnLayout : 1); });
    });
}

void PlotManagerDrawAll(int handle) {
    // The caption goes into the log in front of the fault text. The caller gets no sign of a
    // failed drawing, so the number in the caption is what tells these drawing operations apart.
    Do(handle, [](PlotManager& m) { m.Draw(); }, L"Drawing Error (10001)");
}

void PlotManagerDrawNon3DPlots(int handle) {
    Do(handle, [](PlotManager& m) { m.DrawNon3DPlots(); }, L"Drawing Error (10003)");
}

int PlotManagerSetPlaybackPosition(int handle, int position, int count) {
    // 0 may come from the manager itself, from a bad handle or from a fault; only the last of
    // these also leaves an entry with the caption in the log.
    return Get(handle, 0, [&](PlotManager& m) { return m.SetPlaybackPosition(position, count) ? 1 : 0; },
               L"Drawing Error (10005)");
}

int PlotManagerSetPlaybackPositionAndTime(int handle, int position, int count, double time) {
    return Get(handle, 0,
               [&](PlotManager& m) { return m.SetPlaybackPositionAndTime(position, count, time) ? 1 : 0; },
               L"Drawing Error (10007)");
}

void PlotManagerDrawLastPoints(int handle, int count) {
    Do(handle, [&](PlotManager& m) { m.DrawLastPoints(count); }, L"Drawing Error (10011)");
}

void SetPlotDataLock(PlotDataLockAcquire acquire, PlotDataLockRelease release) {
    // Does not go through Get, since it concerns the one lock shared by all handles and not a
    // manager.
    DataLock().Install(acquire, release);
}
