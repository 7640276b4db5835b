// The model's side of its dialogs: the refusal while a run holds the model,
// the graph plot a variable goes to, what the dialogs' changes ask of the
// model afterwards, and the closing of every dialog before the model is
// cleared. The model holds one (Model::Dialogs). The dialogs themselves, the
// modeless ones with their windows and trees included, are its views'
// (ModelWindows); the model's thread messages of the modeless dialogs reach
// them through the model's message map.
#pragma once

#include <atomic>
#include <functional>

#include "model/ModelWindows.h"
#include "platform/export.h"
#include "platform/types.h"

class GraphPlot;
class Model;
class Plot;

class VELTRA_EXPORT ModelDialogs {
public:
    explicit ModelDialogs(Model& model);
    ~ModelDialogs();
    ModelDialogs(const ModelDialogs&) = delete;
    ModelDialogs& operator=(const ModelDialogs&) = delete;

    // The refusal of a dialog while a run holds the model: the logged
    // error ("IDS_SIMULATION_RUNNING_STOP_FIRST"), 0. The modal dialogs take
    // the simulation lock only while the model is idle (1000 ms) and hold it
    // through their modal loop, so no run starts while one is up.
    int RefuseDialogOperation();

    // ---- Further dialog operations (ModelDialogs.cpp) ----
    // The graph plot a variable goes to (no lock): of the graph and FFT
    // plots, none gives null, one that plot, more the plot chooser's pick
    // (the views' ModelWindows::ChoosePlot; null when cancelled).
    GraphPlot* ChooseGraphPlot();

    // ---- Dialog upkeep ----
    // 0 while a run is in progress; otherwise the model becomes idle, the
    // logged variables' recordings are emptied, 1.
    int ClearLogVariableValues();
    // After the plot properties changed a plot: the experiment is flagged
    // as changed, the variables are bound again, the plot data and axis
    // ranges recomputed, the model made idle and the plot's windows and the
    // plots redrawn; 0, or -1 without a plot manager or for a plot of id -1.
    int ApplyPlotChanges(Plot* plot);
    // The plot panel of an id switches full screen (1 on, 2 off, other
    // values toggle); nothing without such a panel.
    void SetPlotPanelFullScreen(int panelId, int mode);

    // ---- Closing (ModelDialogHandling.cpp) ----
    // Closes the open modeless and 3D dialogs (Model::CloseDialogs): on the
    // model's thread at once; from another thread the model's thread is
    // asked to by their close messages and waited for.
    void CloseAll();
    // Waits while `open` holds for the model thread to destroy dialogs it
    // was asked to close, handling this thread's messages; once the thread
    // has ended `discardLeft` destroys what is left here. Bounded by
    // kLockTimeoutStop.
    void WaitForDialogsToClose(const std::function<bool()>& open, const std::function<void()>& discardLeft);
    // Whether the model's plot manager holds the plot (under the simulation
    // lock, which a clearing takes to delete plots).
    bool HoldsPlot(const Plot* plot) const;
    // Set while CloseAll waits: the close messages then skip the busy test.
    bool IsClosing() const { return closingDialogs.load() != 0; }

private:
    // Set while CloseDialogs waits: the close messages then skip the busy
    // test.
    std::atomic<int> closingDialogs{0};
    Model& model;
};
