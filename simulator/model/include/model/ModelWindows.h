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
    // Which of them are open is the model's (ModelAnimations), which makes,
    // shows and destroys them on its thread through these; the stand-in
    // makes none.
    // The legacy 3D plot dialog for a legacy plot, its window created
    // hidden with the desktop as parent (null when none could be made); its
    // window and its plot; destroyed with its window; a pick and a 3D-view
    // mouse move posted to it (from any thread, the caller holding the
    // simulation lock).
    virtual CD3DPlotDialog* CreateD3DPlotDialog(Plot* plot) {
        (void)plot;
        return nullptr;
    }
    virtual HWND D3DPlotDialogWindow(CD3DPlotDialog* dialog) const {
        (void)dialog;
        return nullptr;
    }
    virtual Plot* D3DPlotDialogPlot(CD3DPlotDialog* dialog) const {
        (void)dialog;
        return nullptr;
    }
    virtual void DestroyD3DPlotDialog(CD3DPlotDialog* dialog) { (void)dialog; }
    virtual void PostD3DPlotDialogPick(CD3DPlotDialog* dialog, WPARAM wParam, LPARAM lParam) {
        (void)dialog, (void)wParam, (void)lParam;
    }
    virtual void PostD3DPlotDialogMove(CD3DPlotDialog* dialog, int plotId, int dx, int dy, int ctrl, int alt) {
        (void)dialog, (void)plotId, (void)dx, (void)dy, (void)ctrl, (void)alt;
    }
    // The GL plot dialog: for a plot, the dialog of that plot with the
    // desktop as parent; without one, the hidden scene-move handler (null
    // when its window could not be made). Its window and its plot; the plot
    // it works on set anew; destroyed with its window; a pick and a scene
    // move posted to it (the caller holding the simulation lock); the
    // mouse's move of the selection, its move setting (0: the camera) and a
    // refresh of its controls.
    virtual CGLPlotDialog* CreateGLPlotDialog(Plot* plot) {
        (void)plot;
        return nullptr;
    }
    virtual HWND GLPlotDialogWindow(CGLPlotDialog* dialog) const {
        (void)dialog;
        return nullptr;
    }
    virtual Plot* GLPlotDialogPlot(CGLPlotDialog* dialog) const {
        (void)dialog;
        return nullptr;
    }
    virtual void SetGLPlotDialogPlot(CGLPlotDialog* dialog, Plot* plot) { (void)dialog, (void)plot; }
    virtual void DestroyGLPlotDialog(CGLPlotDialog* dialog) { (void)dialog; }
    virtual void PostGLPlotDialogPick(CGLPlotDialog* dialog, WPARAM wParam, LPARAM lParam) {
        (void)dialog, (void)wParam, (void)lParam;
    }
    virtual void PostGLPlotDialogMove(CGLPlotDialog* dialog, int plotId, int a, int b, int c, int d) {
        (void)dialog, (void)plotId, (void)a, (void)b, (void)c, (void)d;
    }
    virtual void MoveGLPlotDialogSelection(CGLPlotDialog* dialog, int dx, int dy) { (void)dialog, (void)dx, (void)dy; }
    virtual int GLPlotDialogMoveSetting(CGLPlotDialog* dialog) const {
        (void)dialog;
        return 0;
    }
    virtual void RefreshGLPlotDialog(CGLPlotDialog* dialog) { (void)dialog; }
    // The playback dialog, made modeless with the desktop as parent, not
    // yet shown (null when its window could not be made); its window; its
    // window destroyed, and the dialog deleted once its window is gone; the
    // messages of its window that wait handled (false when a quit message
    // came).
    virtual CAnimationPlaybackDialog* CreatePlaybackDialog() { return nullptr; }
    virtual HWND PlaybackDialogWindow(CAnimationPlaybackDialog* dialog) const {
        (void)dialog;
        return nullptr;
    }
    virtual void DestroyPlaybackDialogWindow(CAnimationPlaybackDialog* dialog) { (void)dialog; }
    virtual void DeletePlaybackDialog(CAnimationPlaybackDialog* dialog) { (void)dialog; }
    virtual bool DispatchPlaybackDialogMessages(CAnimationPlaybackDialog* dialog) {
        (void)dialog;
        return true;
    }
};
