// The windows of one model: its dialogs, plot windows and progress
// indicator, above the model's areas. The host makes one for each model it
// starts and gives it to the model (Model::SetWindows), which owns it and
// calls it through its ModelWindows interface; the exports and the areas
// above reach it through ViewsOf.
//
// The views never outlive their model (the model owns them), so they hold
// it by reference.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/MyArray.h"
#include "model/ModelWindows.h"
#include "platform/export.h"
#include "platform/types.h"

class CBitmap;
class CWnd;
class GraphPlot;
class HostFrameWrapper;
class Model;
class SimulatorPlotPanel;
class SimulatorPlotPanelCallback;
class TModel;
struct MSG;

// One plot panel shown in one host window. The entry owns the wrapper, which
// owns the panel window in it; deleting the entry gives the host window back.
struct wxPlotWindowAndId {
    wxPlotWindowAndId(int panel, std::unique_ptr<HostFrameWrapper> wrapper);
    ~wxPlotWindowAndId();
    wxPlotWindowAndId(const wxPlotWindowAndId&) = delete;
    wxPlotWindowAndId& operator=(const wxPlotWindowAndId&) = delete;

    int panelId = -1;
    std::unique_ptr<HostFrameWrapper> window;
};

class VELTRA_EXPORT ModelViews : public ModelWindows {
public:
    explicit ModelViews(Model& model);
    ~ModelViews() override;
    ModelViews(const ModelViews&) = delete;
    ModelViews& operator=(const ModelViews&) = delete;

    Model& GetModel() const { return model; }

    // ---- Dialogs (ModelViewsDialogs.cpp) ----
    // The modal dialogs take the simulation lock only while the model is
    // idle (1000 ms) and hold it through their modal loop, so no run starts
    // while one is up; refused, they log "IDS_SIMULATION_RUNNING_STOP_FIRST"
    // as an error and show nothing.
    // The breakpoints dialog, after the breakpoints a reload kept were read
    // back; OK flags the experiment as changed. 1 when it ran.
    int BreakPointsDialog();
    // The code-generation dialog of a kind (0 C code, 1 MATLAB code, 2
    // documentation; another value as 0) on the submodel named (none for
    // null), while the model is idle: refused with the running error when
    // busy; the kind's generator, made when missing, reads its targets (an
    // error logged and 0 when none is read); 1 when the dialog was confirmed.
    int ShowCodeGenerationDialog(int kind, const wchar_t* submodelName);
    // The frequency-response dialog while the model is idle (1000 ms): 1,
    // else 0.
    int FrequencyResponsePlotDialog();
    // The power-spectral-density dialog likewise; a busy model logs the
    // running error.
    int PowerSpectralDensityPlotDialog();
    // A data file chosen in a file dialog is read into the stored runs.
    int ImportDataDialog();
    // The run properties of the model's simulator; OK flags the experiment
    // as changed and makes the model idle.
    int RunPropertiesDialog();
    // The multiple-run wizard (`start` preselects what it starts with), the
    // multiple run's results table, and the analysis dialog of its run type
    // (sensitivity or variation analysis; nothing for other types).
    int MultipleRunWizard(int start);
    int MultipleRunResults();
    int MultipleRunAnalysisResults();

    // ---- Plot windows (ModelViewsPlotWindows.cpp) ----
    // The plot panel windows live in host windows: each registration wraps
    // the host window (HostFrameWrapper) and puts a SimulatorPlotPanel
    // bound to the panel into it. The windows belong to the registering
    // thread, on which every operation on them runs. Structural operations
    // take the simulation lock for 1000 ms and refuse while the model is
    // busy (their failure value); drawing ones take it for 500 ms, also
    // during a run.
    // Refreshes every plot panel window but `exceptPanel` (tree, tools and
    // X axes) for one plot id (-1: all), then the replay controls of all.
    // Not re-entrant on a thread: a refresh that a refresh causes returns.
    void RefreshPlotWindows(SimulatorPlotPanel* exceptPanel, int plotId);
    void RefreshPlotWindows(int plotId) override { RefreshPlotWindows(nullptr, plotId); }
    void RefreshPlotWindowsForIds(SimulatorPlotPanel* exceptPanel, MyArray<int>* plotIds);
    // The same for all windows with the plot ids of a panel.
    void RefreshPlotWindowsOfPanel(int panelId) override;
    // The same for all windows after a plot's or one curve's change, which
    // each tree follows in place where it can
    // (SimulatorPlotPanel::UpdateTreeItems); each window's plots are drawn
    // when it next paints. True.
    bool RefreshPlotWindowsAfter(int plotId, int curveId, PlotTreeChange change) override;
    // Attaches, replaces or (hostWindow null) removes the window of a panel.
    void RegisterWindowHandleForPlotPanel(int panelId, HWND hostWindow);
    // The panel windows of the model, in registration order (null entries
    // for registrations without a window).
    std::vector<SimulatorPlotPanel*> GetPlotPanelWindows() const;
    // The panel window of a panel id; null when none.
    SimulatorPlotPanel* GetPlotPanelWindow(int panelId) const;
    // The panel's window goes, the property and GL plot dialogs of its plots
    // close, and the panel is deleted (1000 ms, idle).
    void ClosePlotWindow(int panelId);
    // Detaches the panel's window (hide 1 also hides the panel): the plot
    // manager's answer, -1 refused.
    int ClosePlotPanel(int panelId, int hide);
    void PlotPanelSetBounds(int panelId, int left, int top, int right, int bottom);
    // Draws a panel at once (direct) or has its window paint what is due.
    void DrawPlotPanel(int panelId, int direct);
    // A new callback for a panel window (the window owns it).
    virtual SimulatorPlotPanelCallback* CreatePlotPanelCallback();
    // The plot-order dialog of a panel, modally while idle (1 when it ran).
    int ReorderPlotsDialog(int panelId);
    // The curve order dialog of a graph plot, modally while idle; however
    // it is closed, the plot is drawn again, its windows refreshed and the
    // experiment flagged as changed. 1 when it ran, 0 for no plot or when
    // refused.
    int ReOrderCurves(GraphPlot* plot);
    // Moves a curve between graph plots and a plot into a panel (before
    // the target plot, -1 last), then refreshes and redraws (1000 ms, idle).
    void MoveCurve(int plotA, int curveIndex, int plotB, int newIndex);
    void MovePlotToPanel(int plotId, int panelId, int targetPlotId);
    // The replay controls of every panel window follow the replay clock
    // (not re-entrant on a thread); nothing without a clock.
    void RefreshReplayControls();
    // Removes and deletes the entry of a panel; whether there was one.
    bool RemovePlotWindowEntry(int panelId);
    void RemovePlotWindow(int panelId) override { RemovePlotWindowEntry(panelId); }
    // Deletes every plot window entry on its thread; the panel windows stop
    // reaching the model at once.
    void DeletePlotWindows() override;

    // ---- Drags, zooms and curves (ModelViewsZoom.cpp) ----
    // Under the simulation lock for drawing (500 ms, also during a run); a
    // zoom flags the experiment as changed even when nothing was zoomed.
    // Models that fill graph plots themselves refine them.
    virtual void GraphPlotDrag(int plotId, int b, int c);
    virtual void GraphPlotDragWithPoint(int plotId, int b, int c, int d, int e);
    virtual void ZoomInArea(int plotId, int left, int top, int right, int bottom);
    virtual void ZoomOut(int plotId);
    virtual void ZoomNormal(int plotId);
    void ZoomInPlotPanel(int panelId);
    void ZoomOutPlotPanel(int panelId);
    void ZoomNormalPlotPanel(int panelId);
    // Arranges a panel's curves (simulation lock, 5000 ms) and refreshes
    // its windows; logs why not when the panel cannot.
    virtual void DistributeCurves(int panelId);
    // Nothing here.
    virtual void ClearGraphPlot();

    // ---- Progress indicator (ModelViewsProgress.cpp) ----
    // One frame of the progress indicator in the status window, on the
    // thread that owns the window (the timer's): the bar, the simulated
    // time and the remaining time (or, in real time, the time spent), from
    // what the run has published. Nothing without the simulation lock
    // within 500 ms, without a run length or status window, or when the
    // window is too narrow.
    void DrawProgress() override;

    // ---- Movies and ray-traced pictures of the GL plots (ModelViewsMovies.cpp) ----
    // The recorder and the trace report through the progress dialog slots
    // (legacy_animation/ProgressDialogs.h), filled on the model's thread
    // before they report.
    void RecordMovie(int plotId) override;
    std::wstring RayTracePlot(int plotId) override;

    // ---- Choosers (ModelViewsChoosers.cpp) ----
    // As ModelWindows says: modal while the model is idle, the simulation
    // lock held through the modal loop; refused with the running error.
    int ChooseVariables(const MyString& start, MyArray<SelectedVariable*>& picks, int withParameters,
                        int singleSelection) override;
    int PopupVariablesDialog(const MyString& start, MyString& name, double** value, int* rows, int* columns,
                             int withParameters) override;
    int ChooseModelName(const MyString& start, MyString& chosen, const MyString& explanation) override;
    // A choice flags the experiment as changed.
    int ChooseParsInitsOnName(const MyString& start, MyString& chosen, int* a, int* b, int* c) override;
    // The plot chooser lists the model's graph and FFT plots itself.
    Plot* ChoosePlot(const MyArray<Plot*>& plots) override;

    // ---- Node images (ModelViewsNodeImages.cpp) ----
    // Builds a side x side image from pixels of 24 or 32 bits (blue, green,
    // red(, alpha) bytes, the top row first; a pixel with alpha 0 becomes
    // white) and appends it with the node name; 1 when added. Sides from 1 to
    // kMaxNodeImageSide and pixels are needed, else nothing is added (0).
    int AddGDIPlusImageForNode(const MyString& name, int side, int bitsPerPixel, const unsigned char* pixels);
    static constexpr int kMaxNodeImageSide = 1024;
    int GetNodeImageCount() const override;
    MyString GetNodeImageName(int position) const override;
    // 24-bit colour, the size of the first image.
    CImageList* CreateNodeImageList() const override;
    void ClearNodeImages() override;

    // ---- Modeless dialogs (ModelViewsModelessDialogs.cpp) ----
    // A request of the parameter editor or the variables dialog (any
    // thread; refused with the running error while a run holds the model)
    // keeps the start path and posts the dialog's open message to the
    // model's thread; 1 when posted. The model's handlers then call
    // OpenModelessDialog and CloseModelessDialog (as ModelWindows says).
    int RequestParameterEditor(const MyString& start);
    int RequestVariablesDialog(const MyString& start);
    void OpenModelessDialog(int kind, Plot* plot, int curve, int chooseVariable) override;
    void CloseModelessDialog(int kind) override;
    bool HasModelessDialog(int kind) const override;
    void DiscardModelessDialogs() override;
    HWND GetModelessDialogWindow(int kind) const override;
    void UpdateOpenDialogs(bool send) override;
    // Posts the sheet's close message when it is open and shows the graph
    // plot of the id (any plot for -1); 1 when posted.
    int ClosePlotPropertiesFor(int plotId);
    // Offers a message to the open, visible modeless dialogs and the
    // playback dialog as a dialog message; 1 when one took it.
    int IsOpenDialogMessage(MSG* msg);

    // ---- The 3D plot dialogs and the playback dialog (ModelViewsSceneDialogs.cpp) ----
    // As ModelWindows says: the views keep which are open (the GL plot
    // dialog, the scene-move handler and the playback dialog owned), made,
    // shown and destroyed on the model's thread.
    CD3DPlotDialog* GetD3DPlotDialog() const override;
    CGLPlotDialog* GetGLPlotDialog() const override;
    HWND GetGLPlotDialogWindow() const override;
    CGLPlotDialog* GetSceneMoveHandler() const override;
    CAnimationPlaybackDialog* GetPlaybackDialog() const override;
    HWND GetPlaybackDialogWindow() const override;
    bool D3DPlotDialogShows(Plot* plot) const override;
    void OpenD3DPlotDialog(Plot* plot) override;
    void OpenGLPlotDialog(Plot* plot) override;
    void OpenPlaybackDialog() override;
    void DiscardD3DPlotDialog() override;
    void DiscardGLPlotDialog() override;
    void DiscardSceneMoveHandler() override;
    void DiscardPlaybackDialog() override;
    CGLPlotDialog* MakeSceneMoveHandler() override;
    void PostScenePick(WPARAM wParam, LPARAM lParam) override;
    void PostSceneMove(int plotId, int a, int b, int c, int d) override;
    bool MoveSceneSelection(Plot* plot, int dx, int dy) override;
    SceneMouseTarget SceneMouseDialog(Plot* plot, int* moveSetting) override;
    void RefreshGLPlotDialog() override;
    bool DispatchPlaybackDialogMessages() override;
    // Takes a GL plot dialog (not owned; null: none) as the open one, in
    // place of what the model's thread opened.
    void SetGLPlotDialog(CGLPlotDialog* dialog);

protected:
    Model& model;

private:
    // The plot panel windows, made and deleted on the thread that
    // registered them (plotWindowThread); a clearing on another thread has
    // them deleted there through the reaper window.
    mutable std::recursive_mutex plotWindowMutex;  // guards plotWindows, plotWindowThread, plotWindowReaper
    std::vector<std::unique_ptr<wxPlotWindowAndId>> plotWindows;
    DWORD plotWindowThread = 0;
    CWnd* plotWindowReaper = nullptr;  // owned; a window of plotWindowThread
    // The refresh of every plot panel window but `exceptPanel`: its tools and
    // X axes (the plots drawn at once with `drawNow`, else when the window
    // next paints), then `tree` for its tree; then the replay controls of
    // all. Not re-entrant on a thread.
    void RefreshEachPlotWindow(SimulatorPlotPanel* exceptPanel, MyArray<int>* plotIds, bool drawNow,
                               const std::function<void(SimulatorPlotPanel&, MyArray<int>*)>& tree);
    // The indicator's text refresh: milliseconds of ticks since the texts
    // were last drawn (under the simulation lock).
    int progressTextAccumulator = 0;
    mutable std::mutex nodeImageMutex;  // guards the two node image lists
    std::vector<MyString> nodeImageNames;
    std::vector<std::unique_ptr<CBitmap>> nodeImages;
    // The modeless dialogs, by kind: made and destroyed on the model's
    // thread; the windows and trees go with them.
    int RequestModelessDialog(int kind, const MyString* start);
    // Destroys and deletes a dialog of a kind with its tree; nothing when
    // none is open.
    void DiscardModelessDialog(int kind);
    mutable std::mutex dialogMutex;  // guards the five members below
    CWnd* modelessDialogs[kModelessDialogCount] = {};
    HWND modelessWindows[kModelessDialogCount] = {};
    TModel* dialogTrees[kModelessDialogCount] = {};
    Plot* dialogPlots[kModelessDialogCount] = {};
    MyString dialogStartPath;
    // The 3D plot dialogs and the playback dialog, made and destroyed on
    // the model's thread.
    mutable std::mutex sceneDialogMutex;  // guards the four members below
    CD3DPlotDialog* d3dPlotDialog = nullptr;
    CGLPlotDialog* glPlotDialog = nullptr;
    CGLPlotDialog* sceneMoveHandler = nullptr;
    CAnimationPlaybackDialog* playbackDialog = nullptr;
    // The GL plot dialog that takes the mouse for a plot: the open one when
    // it shows the plot, else the scene-move handler bound to it; null when
    // neither. `open` tells which.
    CGLPlotDialog* MouseDialogFor(Plot* plot, bool* open);
};

// The views of a model; null for a model that has none.
VELTRA_EXPORT ModelViews* ViewsOf(const Model& model);
