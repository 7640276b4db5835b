// What a model asks of its windows: the dialogs, plot windows and progress
// indicator that live in the areas above the model (views). The areas above
// make one object of this interface per model and give it to the model as
// it starts (Model::SetWindows); a model without one is served by this
// class itself, whose operations do nothing (its choosers choose nothing).
// The areas between the model and its views (the property, parameter and
// analysis dialogs, the multiple run's pages, the 3D dialogs) open the
// model's choosers and read its node images through the same interface.
#pragma once

#include <string>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/types.h"

class CAnimationPlaybackDialog;
class CD3DPlotDialog;
class CGLPlotDialog;
class CImageList;
class Plot;
struct MSG;
enum class PlotTreeChange : int;  // plot/SimulatorPlotPanel.h
struct SelectedVariable;

// The model's modeless dialogs.
enum ModelessDialogKind {
    kParameterEditorDialog,
    kVariablesDialog,
    kPlotPropertiesSheet,
    kModelessDialogCount
};

class ModelWindows {
public:
    virtual ~ModelWindows() = default;

    // The plot panel windows show their plots afresh (tree, tools, X axes
    // and replay controls): those of one plot id (-1: every plot), or those
    // with the plot ids of a panel.
    virtual void RefreshPlotWindows(int plotId) { (void)plotId; }
    virtual void RefreshPlotWindowsOfPanel(int panelId) { (void)panelId; }
    // After a plot or one curve of a graph plot changed (curveId -1 for a
    // plot's change): the plot panel windows show it as after
    // RefreshPlotWindows(-1), their trees following the change in place where
    // they can, and their plots are drawn when the windows next paint; true
    // when the windows draw them so, false when the caller is to draw the
    // plots (RedrawAllPlots).
    virtual bool RefreshPlotWindowsAfter(int plotId, int curveId, PlotTreeChange change) {
        (void)plotId, (void)curveId, (void)change;
        RefreshPlotWindows(-1);
        return false;
    }
    // The window of a panel that goes gives its host window back; as the
    // model is cleared, every panel window goes (on the thread that owns
    // the windows).
    virtual void RemovePlotWindow(int panelId) { (void)panelId; }
    virtual void DeletePlotWindows() {}

    // One frame of the run progress indicator in the model's status window,
    // on the thread that owns the window (the progress timer's).
    virtual void DrawProgress() {}

    // On the model's thread (its handlers): a movie of a GL plot made by the
    // movie recorder, with the GL plot dialog hidden meanwhile; and a GL
    // plot ray-traced at the size and depth its settings dialog asks, with
    // progress dialog 0 reporting, saved where the person chooses (in the
    // chosen filter's format, to a temporary name then renamed): the saved
    // file's path, empty when nothing was saved (cancelled or failed).
    virtual void RecordMovie(int plotId) { (void)plotId; }
    virtual std::wstring RayTracePlot(int plotId) {
        (void)plotId;
        return {};
    }

    // ---- Choosers ----
    // Modal, on the calling thread, while the model is idle (1000 ms); the
    // simulation lock is held through the modal loop, so no run starts
    // while one is up; refused, they log "IDS_SIMULATION_RUNNING_STOP_FIRST"
    // as an error and show nothing (0).
    // The variable chooser over a new tree of all variable lists (parameters,
    // initial values and constants with `withParameters`), opened at the
    // start name; on OK one record per pick is appended (the caller owns
    // them). 1 on OK, else 0.
    virtual int ChooseVariables(const MyString& start, MyArray<SelectedVariable*>& picks, int withParameters,
                                int singleSelection) {
        (void)start, (void)picks, (void)withParameters, (void)singleSelection;
        return 0;
    }
    // Exactly one pick: its name, the address of its value and the rows and
    // columns of a whole matrix picked (0, 0 for a scalar or an element); 1,
    // else 0 with the outs left alone.
    virtual int PopupVariablesDialog(const MyString& start, MyString& name, double** value, int* rows, int* columns,
                                     int withParameters) {
        (void)start, (void)name, (void)value, (void)rows, (void)columns, (void)withParameters;
        return 0;
    }
    // The submodel chooser over all lists, opened at the start path with
    // the explanation shown: 1 with the chosen path on OK, else 0.
    virtual int ChooseModelName(const MyString& start, MyString& chosen, const MyString& explanation) {
        (void)start, (void)chosen, (void)explanation;
        return 0;
    }
    // The parameter editor in choose mode on a name: 1 with the chosen name
    // and its selection numbers (0, then the rows and columns of the
    // choice); 0 while a run holds the model or when nothing was chosen.
    virtual int ChooseParsInitsOnName(const MyString& start, MyString& chosen, int* a, int* b, int* c) {
        (void)start, (void)chosen, (void)a, (void)b, (void)c;
        return 0;
    }
    // The plot chooser over the model's graph and FFT plots (no lock): the
    // chosen one, null when cancelled.
    virtual Plot* ChoosePlot(const MyArray<Plot*>& plots) {
        (void)plots;
        return nullptr;
    }

    // ---- Node images ----
    // The images the host supplied for the nodes of the variable trees, by
    // node name in the order given: their count, the name at a position
    // (empty outside), and a new image list holding them in order, which
    // the caller owns (null without images). They go as the model is
    // cleared.
    virtual int GetNodeImageCount() const { return 0; }
    virtual MyString GetNodeImageName(int position) const {
        (void)position;
        return MyString();
    }
    virtual CImageList* CreateNodeImageList() const { return nullptr; }
    virtual void ClearNodeImages() {}

    // ---- Modeless dialogs ----
    // The parameter editor, the variables dialog and the plot properties
    // sheet (ModelessDialogKind) belong to the model's thread, whose
    // handlers of their open and close messages call these two: an open,
    // visible dialog comes forward (the sheet whatever plot it shows, with
    // the curve's tab selected and, with the flag, the choice of its
    // variable started), else the dialog is made anew over a new tree (the
    // sheet over the plot, while the model's plot manager holds it) and
    // shown; a close destroys it. Both act only while the model is idle,
    // unless it is being cleared.
    virtual void OpenModelessDialog(int kind, Plot* plot, int curve, int chooseVariable) {
        (void)kind, (void)plot, (void)curve, (void)chooseVariable;
    }
    virtual void CloseModelessDialog(int kind) { (void)kind; }
    // Whether a dialog of a kind is open (made and not yet destroyed).
    virtual bool HasModelessDialog(int kind) const {
        (void)kind;
        return false;
    }
    bool AnyModelessDialog() const {
        for (int kind = 0; kind < kModelessDialogCount; ++kind) {
            if (HasModelessDialog(kind)) return true;
        }
        return false;
    }
    // Destroys what is open of them on the calling thread (the model's, or
    // any once it has ended).
    virtual void DiscardModelessDialogs() {}
    // The window of an open modeless dialog; null when none is open.
    virtual HWND GetModelessDialogWindow(int kind) const {
        (void)kind;
        return nullptr;
    }
    // Refreshes the open, visible parameter editor and variables dialog: by
    // sending them "UpdateDialog" (their thread refreshes them) or, on the
    // model's thread, directly.
    virtual void UpdateOpenDialogs(bool send) { (void)send; }

    // ---- The 3D plot dialogs and the playback dialog ----
    // The legacy 3D plot dialog, the GL plot dialog with the hidden
    // scene-move handler, and the animation playback dialog. The windows
    // keep which are open; they belong to the model's thread, whose
    // handlers open and close them through these; what other threads ask
    // or post is guarded. The stand-in has none.
    // The open ones (null when none) and their windows.
    virtual CD3DPlotDialog* GetD3DPlotDialog() const { return nullptr; }
    virtual CGLPlotDialog* GetGLPlotDialog() const { return nullptr; }
    virtual HWND GetGLPlotDialogWindow() const { return nullptr; }
    virtual CGLPlotDialog* GetSceneMoveHandler() const { return nullptr; }
    virtual CAnimationPlaybackDialog* GetPlaybackDialog() const { return nullptr; }
    virtual HWND GetPlaybackDialogWindow() const { return nullptr; }
    // Whether the legacy 3D plot dialog of the plot is open.
    virtual bool D3DPlotDialogShows(Plot* plot) const {
        (void)plot;
        return false;
    }
    // Whether any of them is open.
    bool AnySceneDialog() const {
        return GetD3DPlotDialog() || GetGLPlotDialog() || GetSceneMoveHandler() || GetPlaybackDialog();
    }
    // On the model's thread, while the model is idle (the handlers of the
    // open messages, the caller holding the simulation lock): the visible
    // dialog of the same plot comes forward, else the dialog is made anew
    // for the plot with the desktop as parent and shown, and the experiment
    // is flagged as changed.
    virtual void OpenD3DPlotDialog(Plot* plot) { (void)plot; }
    virtual void OpenGLPlotDialog(Plot* plot) { (void)plot; }
    // An open, visible playback dialog stays and the legacy 3D plot dialog,
    // else the GL plot dialog, comes forward; otherwise a new playback
    // dialog is made and shown.
    virtual void OpenPlaybackDialog() {}
    // Each destroys its dialog with its window (nothing when none is open):
    // on the model's thread, or on any once it has ended.
    virtual void DiscardD3DPlotDialog() {}
    virtual void DiscardGLPlotDialog() {}
    virtual void DiscardSceneMoveHandler() {}
    virtual void DiscardPlaybackDialog() {}
    void DiscardSceneDialogs() {
        DiscardD3DPlotDialog();
        DiscardGLPlotDialog();
        DiscardSceneMoveHandler();
        DiscardPlaybackDialog();
    }
    // The scene-move handler, a hidden GL plot dialog that takes 3D mouse
    // input for plots whose dialog is not open: called on the model's
    // thread, this makes it (with its window) when there is none; on
    // another thread it only answers the existing one. Null when none.
    virtual CGLPlotDialog* MakeSceneMoveHandler() { return nullptr; }
    // From any thread, the caller holding the simulation lock: a pick goes
    // to the open legacy dialog, else the open GL plot dialog; a scene move
    // likewise, else to the scene-move handler, bound to the GL plot of the
    // id (dropped while there is no handler).
    virtual void PostScenePick(WPARAM wParam, LPARAM lParam) { (void)wParam, (void)lParam; }
    virtual void PostSceneMove(int plotId, int a, int b, int c, int d) {
        (void)plotId, (void)a, (void)b, (void)c, (void)d;
    }
    // On the model's thread, the caller holding the simulation lock: the GL
    // plot dialog that takes the mouse for a plot, the open one when it
    // shows the plot, else the scene-move handler, bound to the plot. The
    // mouse's move of that dialog's selection (false when neither takes it),
    // and which takes it with its move setting (0: the camera).
    enum class SceneMouseTarget { kNone, kSceneMoveHandler, kOpenDialog };
    virtual bool MoveSceneSelection(Plot* plot, int dx, int dy) {
        (void)plot, (void)dx, (void)dy;
        return false;
    }
    virtual SceneMouseTarget SceneMouseDialog(Plot* plot, int* moveSetting) {
        (void)plot, (void)moveSetting;
        return SceneMouseTarget::kNone;
    }
    // Refreshes the controls of the open GL plot dialog.
    virtual void RefreshGLPlotDialog() {}
    // During a replay on the model's thread: the playback dialog's waiting
    // messages are handled; false when a quit message came.
    virtual bool DispatchPlaybackDialogMessages() { return true; }
};
