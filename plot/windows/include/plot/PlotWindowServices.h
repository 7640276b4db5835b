// What the plot windows call in the simulator library by model index. The
// plot library does not link the simulator, so the simulator installs one
// table of functions when it is loaded (SetPlotWindowServices); tests install
// a recording table. An entry left null does nothing and answers its failure
// value (0, null, or the state kNoModel).
#pragma once

#include "platform/export.h"

// The host's XML-RPC callback: (model index, methodCall text, reply buffer,
// reply capacity in characters); non-zero when the host handled the call.
using PlotWindowHostCallback = int (*)(int modelIndex, const wchar_t* methodCall, wchar_t* reply, int capacity);

// The state of a model's replay clock, as the replay tools need it.
enum class ReplayClockState { kNoModel, kNoClock, kIdle, kActive };

struct PlotWindowServices {
    PlotWindowHostCallback (*GetXMLRPCBlock)() = nullptr;
    // 1 when the host was asked to show the panel's window.
    int (*HostShowPlotPanel)(int modelIndex, int panelId) = nullptr;
    // The host asked to hide or delete a panel's window, or to make a new
    // plot window (its number, -1 on failure) or 3D plot window (1 when it
    // did).
    int (*HostHidePlotPanel)(int modelIndex, int panelId) = nullptr;
    int (*HostDeletePlotPanel)(int modelIndex, int panelId) = nullptr;
    int (*HostNewSimulationPlotWindow)(int modelIndex) = nullptr;
    int (*HostNew3DPlotWindow)(int modelIndex) = nullptr;
    void (*ReplayRealtimeLeftButton)(int modelIndex) = nullptr;
    void (*ReplayRealtimeStepBackwardButton)(int modelIndex) = nullptr;
    void (*ReplayRealtimePlayButton)(int modelIndex) = nullptr;
    void (*ReplayRealtimeStopButton)(int modelIndex) = nullptr;
    void (*ReplayRealtimeStepForwardButton)(int modelIndex) = nullptr;
    void (*ReplayRealtimeRightButton)(int modelIndex) = nullptr;
    int (*GetLoop3DAnimation)(int modelIndex) = nullptr;
    void (*SetLoop3DAnimation)(int modelIndex, int loop) = nullptr;
    ReplayClockState (*GetReplayClockState)(int modelIndex) = nullptr;
    // mode 0 toggles, 1 full screen, 2 back to normal; 1 when there was a model.
    int (*SetPlotPanelFullScreen)(int modelIndex, int panelId, int mode) = nullptr;
    // Opens the plot-order dialog of a panel; 1 when there was a model.
    int (*ReorderPlotsDialog)(int modelIndex, int panelId) = nullptr;
    // The plot tree's commands. The model's simulation lock while it is
    // idle (waiting at most 1000 ms): a token handed back to UnlockSimulation,
    // null when not had.
    void* (*LockSimulationWhenIdle)(int modelIndex) = nullptr;
    void (*UnlockSimulation)(void* token) = nullptr;
    // The points of a plot (scope 0) or plot window (scope 1) written to a
    // file the user chooses; 1 when written.
    int (*WritePlotPointsToFile)(int modelIndex, int id, int scope) = nullptr;
    // The resampling dialog of the model's run data; 1 when there was a model.
    int (*ResampleData)(int modelIndex) = nullptr;
    // A plot moved up or down in its panel, a curve by its position in its
    // plot.
    void (*MovePlotUp)(int modelIndex, int plotId) = nullptr;
    void (*MovePlotDown)(int modelIndex, int plotId) = nullptr;
    void (*MoveCurveUp)(int modelIndex, int plotId, int position) = nullptr;
    void (*MoveCurveDown)(int modelIndex, int plotId, int position) = nullptr;
    // The FFT of a plot's curves into a new FFT plot; 1 when made.
    int (*DoFastFourierAnalysis)(int modelIndex, int plotId) = nullptr;
    // The zoom of a 3D animation plot.
    void (*ZoomInArea)(int modelIndex, int plotId) = nullptr;
    void (*ZoomOut)(int modelIndex, int plotId) = nullptr;
    void (*ZoomNormal)(int modelIndex, int plotId) = nullptr;
    // The properties dialog of a plot by its kind (mode 1: to add a curve).
    void (*OpenPlotDialog)(int modelIndex, int plotId, int curveIndex, int mode) = nullptr;
    // The numerical values window on a plot.
    void (*DrawNumericalValuesCross)(int modelIndex, int plotId) = nullptr;
    // The curve-order dialog of a plot.
    void (*ReOrderCurves)(int modelIndex, int plotId) = nullptr;
};

// Installs the table (copied); null installs the empty table.
VELTRA_EXPORT void SetPlotWindowServices(const PlotWindowServices* services);
// The installed table (never null).
VELTRA_EXPORT const PlotWindowServices& GetPlotWindowServices();
