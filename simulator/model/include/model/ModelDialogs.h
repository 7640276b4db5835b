// The model's side of its dialogs: the modeless parameter editor, variables
// dialog and plot properties sheet it makes and destroys on its own thread,
// the graph plot a variable goes to, and what the dialogs' changes ask of
// the model afterwards. The model holds one (Model::Dialogs); the dialogs'
// thread messages reach it through the model's message map. Its choosers
// and the node images of the variable trees are its views'
// (ModelWindows).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/export.h"
#include "platform/types.h"

class CWnd;
class GraphPlot;
class Model;
class Plot;
class TModel;
struct MSG;

// The model's modeless dialogs.
enum ModelessDialogKind {
    kParameterEditorDialog,
    kVariablesDialog,
    kPlotPropertiesSheet,
    kModelessDialogCount
};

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

    // ---- Modeless dialogs (ModelDialogHandling.cpp) ----
    // The parameter editor and the variables dialog are made, brought
    // forward and destroyed on the model's thread, which owns their windows.
    // A request (any thread; refused with the running error while a run
    // holds the model) keeps the start path and posts the dialog's message;
    // 1 when posted. Its handler brings an open, visible dialog forward and
    // makes one anew otherwise; the close messages destroy it (dropped while
    // a run holds the model, unless the model is being cleared).
    int RequestParameterEditor(const MyString& start);
    int RequestVariablesDialog(const MyString& start);
    void OnOpenParameterEditorDialog(WPARAM wParam, LPARAM lParam);
    void OnVariablesDialog(WPARAM wParam, LPARAM lParam);
    void OnCloseParameterEditorDialog(WPARAM wParam, LPARAM lParam);
    void OnCloseVariablesDialog(WPARAM wParam, LPARAM lParam);
    // The plot properties sheet of a graph plot (wParam; lParam the curve
    // whose tab to select, -1 none): refused with the running error while a
    // run holds the model; an open sheet comes forward whatever plot it
    // shows. A set choose-variable flag starts the choice of the curve's
    // variable.
    void OnPlotSpecsDialog(WPARAM wParam, LPARAM lParam);
    void OnClosePlotSpecsDialog(WPARAM wParam, LPARAM lParam);
    // Posts the sheet's close message when it is open and shows the graph
    // plot of the id (any plot for -1); 1 when posted.
    int ClosePlotPropertiesFor(int plotId);
    // The window of an open modeless dialog (ModelessDialogKind); null when
    // none is open.
    HWND GetModelessDialogWindow(int kind) const;
    // Refreshes the open, visible modeless dialogs: by sending them
    // "UpdateDialog" (their thread refreshes them) or, on the model's
    // thread, directly.
    void UpdateOpenDialogs(bool send);
    // Offers a message to the open, visible modeless dialogs as a dialog
    // message; 1 when one took it.
    int IsOpenDialogMessage(MSG* msg);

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

    // Whether a modeless dialog is open.
    bool AnyModelessDialog() const;
    // Closes the open modeless and 3D dialogs (Model::CloseDialogs).
    void CloseAll();

    // ---- For the model's clearing and its other dialogs ----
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
    // The modeless dialogs, by kind: made and destroyed on the model's
    // thread; the windows and trees go with them.
    int RequestModelessDialog(int kind, const MyString* start);
    void OpenModelessDialog(int kind, Plot* plot = nullptr, int curve = -1, int chooseVariable = 0);
    void CloseModelessDialog(int kind);
    // Destroys and deletes a dialog of a kind with its tree; nothing when
    // none is open.
    void DiscardModelessDialog(int kind);
    mutable std::mutex dialogMutex;  // guards the five members below
    CWnd* modelessDialogs[kModelessDialogCount] = {};
    HWND modelessWindows[kModelessDialogCount] = {};
    TModel* dialogTrees[kModelessDialogCount] = {};
    Plot* dialogPlots[kModelessDialogCount] = {};
    MyString dialogStartPath;
    // Set while CloseDialogs waits: the close messages then skip the busy
    // test.
    std::atomic<int> closingDialogs{0};
    Model& model;
};
