// A model's 3D animation plots and their windows' side in the model: the GL
// and legacy plots it makes and closes (keeping a closed plot's state for a
// later one), the scenery they load, the 3D mouse input for the model's
// thread, the handlers that open and close the GL and legacy 3D plot dialogs
// and the playback dialog (its windows keep which are open and make, post to
// and destroy them: ModelWindows), the movies and ray traces of GL plots and
// the image requests of the plot panels. The model holds one
// (Model::Animations); the model's thread messages of this group reach it
// through the model's message map.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "foundation/MyString.h"
#include "model/PlotWindowList.h"
#include "platform/export.h"
#include "platform/types.h"

class D3DBasicObject;
class GLBasicObject;
class Model;
class Plot;
class SimulationLock;

class VELTRA_EXPORT ModelAnimations {
public:
    explicit ModelAnimations(Model& model) : model(model) {}
    ModelAnimations(const ModelAnimations&) = delete;
    ModelAnimations& operator=(const ModelAnimations&) = delete;

    // ---- Drawing, 3D mouse input and image requests ----
    void RedrawGLPlots(int plotId);
    // Set while a 3D drag waits for the model thread.
    std::atomic<int>& PendingMouse() { return pendingMouse; }
    void D3DPlotLeftMouseDownMove(int plotId, int x, int y, int flag1, int flag2);
    // Asks the model thread to close the GL plot dialog (any plot for -1).
    int CloseGLPlotDialogFor(int plotId);
    // What the GL plot's image request ("CreatePNGFromGLPlot") asks for.
    void SetPendingImageRequest(const PendingImageRequest& request);
    PendingImageRequest GetPendingImageRequest() const;

    // ---- 3D animation plots (ModelAnimationPlots.cpp) ----
    // A GL plot in a new panel (id < 0) or in that panel (1000 ms, idle); a
    // plot closed with its state kept comes back when the user says Yes.
    // Its id or -1.
    int CreateGLPlot(int panelId);
    // Close a 3D plot (1000 ms, idle), keeping its state for a later
    // CreateGLPlot when asked; a GL plot goes on the model thread.
    void CloseD3DPlot(int plotId, int keep);
    void CloseGLPlot(int plotId, int keep);
    // Whether a closed plot's state is kept.
    int HasClosedAnimation() const;
    // The scenery file waiting to be loaded into the GL plots (empty when
    // none); cleared once a plot took it.
    void SetPendingScenery(const MyString& file);
    MyString GetPendingScenery() const;
    // Loads the scenery into every GL plot (reload), or into the first when
    // none took it (load); without GL plots, makes one with the default
    // scenery, loads it there and asks the host to show its panel. 1 when a
    // plot took the file. No lock of its own.
    int UpdateGLPlotFromNewScenery(const MyString& file);
    // One GL plot takes the scenery with its value reader installed (the
    // open GL plot dialog asked to close first) and binds its values again;
    // 1 when the scene took the file.
    int LoadSceneryIntoGLPlot(Plot* plot, const MyString& file, int reload);
    // The settings text of a plot; empty when it writes none.
    static MyString WritePlotSettingsToString(Plot* plot);
    void DrawD3DPlot(int plotId);
    // Redraws a plot after a 3D property dialog applied its changes: its id
    // under one lock, the drawing under a second (500 ms each).
    void DrawPlotObject(Plot* plot);
    // The objects selected in the 3D dialogs (not owned; null when none).
    void SetSelectedD3DObject(D3DBasicObject* object);
    D3DBasicObject* GetSelectedD3DObject() const;
    void SetSelectedGLObject(GLBasicObject* object);
    GLBasicObject* GetSelectedGLObject() const;
    // A 3D mouse move for the model thread; dropped while one is pending.
    void D3DPlotLeftMouseMove(int plotId, int dx, int dy);
    void D3DPlotMoveScene(int plotId, int a, int b, int c, int d);
    void D3DPlotPick(int unused, int x, int y);
    void D3DPlotNextCamera(int plotId);
    void ActivateD3DPlot(int a, int b);
    // The GL plots take the pending scenery; without a GL plot one is made
    // with its default scenery first. The two numbers are not used.
    void Update3DPlotWithXMLScenery(int a, int b);
    // The model thread's plot and 3D messages.
    void OnDrawPoint(WPARAM wParam, LPARAM lParam);
    void OnCreatePNGFromGLPlot(WPARAM wParam, LPARAM lParam);
    void OnGLClearPlot(WPARAM wParam, LPARAM lParam);
    void OnGLLeftMouseMove(WPARAM wParam, LPARAM lParam);
    void OnGLLeftMouseDownMove(WPARAM wParam, LPARAM lParam);
    void OnRegisterGLWindowHandle(WPARAM wParam, LPARAM lParam);

    // ---- Movies and ray tracing of GL plots (ModelMovieAndRayTrace.cpp) ----
    // Requests from any thread (no lock): post "CreateAnimationVideo" or
    // "RayTraceScenery" with the plot id; 1 when posted.
    int CreateMovieFrom3DPlot(int plotId);
    void RaytracePlot(int plotId);
    // The handlers on the model's thread: the model's windows record the
    // movie, or trace the picture and save it (ModelWindows.h); a saved
    // picture is kept as the last and opened with the desktop's handler.
    void OnCreateAnimationVideo(WPARAM wParam, LPARAM lParam);
    void OnRayTraceScenery(WPARAM wParam, LPARAM lParam);
    // The path of the picture the last ray trace saved (empty when none).
    MyString GetLastRayTracePicture() const;

    // ---- The 3D plot dialogs and the playback dialog (ModelGLPlotDialogs.cpp) ----
    // The handlers of the model's thread, which act only while the model is
    // idle (a close while the model is cleared, whatever the run state) and
    // call its windows (ModelWindows). "D3DPlotSpecsDialog" and
    // "GLPlotSpecsDialog" (wParam the plot, used only while the model's
    // plot manager holds it; the GL one makes the scene-move handler first)
    // open the 3D plot dialog of that plot; "CloseD3DPlotSpecsDialog" and
    // "CloseGLPlotSpecsDialog" destroy it (lParam
    // kCloseWithSceneMoveHandler: also the scene-move handler).
    // "AnimationPlaybackDialog" and "CloseAnimationPlaybackDialog" open and
    // destroy the playback dialog.
    static constexpr LPARAM kCloseWithSceneMoveHandler = 1;
    void OnD3DPlotSpecsDialog(WPARAM wParam, LPARAM lParam);
    void OnCloseD3DPlotSpecsDialog(WPARAM wParam, LPARAM lParam);
    void OnGLPlotSpecsDialog(WPARAM wParam, LPARAM lParam);
    void OnCloseGLPlotSpecsDialog(WPARAM wParam, LPARAM lParam);
    void OnAnimationPlaybackDialog(WPARAM wParam, LPARAM lParam);
    void OnCloseAnimationPlaybackDialog(WPARAM wParam, LPARAM lParam);
    // Destroys the playback dialog: at once on the model thread; from
    // another thread the model thread is asked to and waited for (while
    // this thread handles what is sent to its windows). A held `lock` is let
    // go meanwhile and taken again when the model is idle; false when it
    // could not be.
    bool CloseAnimationPlaybackDialog(SimulationLock* lock = nullptr);

    // The states that closes of 3D plots kept (see CloseD3DPlot), by slot:
    // a copy, and one forgotten.
    MyString GetClosedAnimation(int slot) const;
    void ForgetClosedAnimation(int slot);

private:
    std::atomic<int> pendingMouse{0};
    // The 3D plots' state kept by a close (settings text of a D3D plot, a
    // second D3D text, a second GL text, the XML of a GL plot), the plots
    // whose close keeps nothing, and the mouse request for the model thread.
    struct MouseRequest {
        int plotId = -1;
        int a = 0, b = 0, c = 0, d = 0;
    };
    // guards closedAnimation, plotsNotKept, mouseRequest, lastRayTracePicture,
    // pendingScenery
    mutable std::mutex animationMutex;
    MyString closedAnimation[4];
    std::vector<int> plotsNotKept;
    MouseRequest mouseRequest;
    MyString lastRayTracePicture;  // guarded by animationMutex
    MyString pendingScenery;       // guarded by animationMutex
    std::atomic<D3DBasicObject*> selectedD3DObject{nullptr};
    std::atomic<GLBasicObject*> selectedGLObject{nullptr};
    // Asks the open legacy (or GL) 3D plot dialog to close and waits while
    // it is open: at most 20 times the lock is let go, 10 ms pass, one
    // message of this thread is handled and the lock is taken again (1000
    // ms, idle). False when the lock was lost or the quit message came.
    bool WaitForPlotDialogToClose(bool legacy, int plotId, SimulationLock& lock);
    std::atomic<int> drawPointBusy{0};
    mutable std::mutex imageRequestMutex;  // guards imageRequest
    PendingImageRequest imageRequest;
    Model& model;
};
