// The 3D animation plot: the plot kind (type code 2) of a model's plot
// manager that shows a scene whose values follow the model's logged
// variables. It owns a GL manager and, through it, its scene (a
// GLSceneWithPlotManager) and at most one GL window, made on the host window
// the plot is given; the window draws on its own render thread.
//
// The plot itself draws nothing: it decides when a frame is due (the frame
// rate limit), makes the scene take the values of the wanted sample and asks
// the GL manager to render the scene in its window. A frame on screen is
// posted to the render thread without waiting; the values travel through the
// scene's value ring.
//
// Threads: the plot's operations run on the thread that drives it (the
// model's thread during runs and replays, or the host's thread under the
// model's lock); the plot takes no lock of its own. Everything that touches
// OpenGL runs on the window's render thread, reached through the manager.
#pragma once

#include <cstdint>

#include "foundation/Geometry.h"
#include "plot/Plot.h"

class GLCamera;
class GLManager;
class GLSceneWithPlotManager;
class GLValueReader;
class GLValueVeltraReader;
struct GLMouseEvent;

class GLPlot : public Plot {
public:
    explicit GLPlot(PlotManager* manager);
    // Deletes the GL manager (with the scene and the window), then the
    // installed value reader.
    ~GLPlot() override;

    // Plot operations.
    void SetVisible(int value) override;
    int SetRectCoordinates(double left, double top, double right, double bottom, int flag) override;
    // The window takes the rectangle and sets its viewports up again; the
    // next frame is forced.
    int SetRect(const MyRect& rect, int flag) override;
    // A GL plot takes twice the height share of a plot of weight 1.
    double GetRelativeHeight() override { return 2.0; }
    // The next frame is forced and every value is bound anew.
    void OnNewRun() override;
    // Removes the window the plot has; with a handle, makes a GL window on
    // it, gives it the scene's cameras (the default scenery first when the
    // scene has none).
    void SetWindowHandle(HWND window) override;
    // The GL child window; null without a window.
    HWND GetWindowHandle() const override;
    int DrawToWindow(int flag) override;
    // A limited frame with the newest values; 1.
    int DrawLastPointsToWindow(int count) override;
    // Replay frames: never limited or dropped.
    int SetPlaybackPosition(int run, int index) override;
    int SetPlaybackPositionAndTime(int run, int index, double fraction) override;
    int DrawLastPoints(int count, CDC* dc) override;
    // A limited frame with the values the scene holds.
    void Draw(CDC* dc, CDC* attribDC, int flag) override;
    // A limited frame with the newest values; 0.
    int DrawLastPoint(CDC* dc) override;
    // The 3D mouse: the point in window pixels; the flags go to the window
    // as they come.
    void OnLeftDown3D(int x, int y, int flags) override;
    void OnLeftUp3D(int x, int y, int flags) override;
    void OnMouseMove3D(int x, int y, int a, int b) override;
    int OnSceneCommand3D(int x, int y, int a, int b, int flag) override;
    // The scene takes the newest values; nothing is drawn.
    void RecalculateAxisRanges() override;
    void ReadDefaultSettings() override;
    void WriteDefaultSettings() override;
    // "GLPlot", then the base lines; 0.
    int WriteSettingsText(std::ostream& out, double version) override;
    int ReadSettingsText(std::istream& in, double version) override;
    // "BasePlot", "MaxFPS" (only when not 0) and the scene's plot form.
    int WriteXML(MyString& out, int& depth) override;
    // The base section, the frame-rate limit ("SkipNFrames", "MaxFPS") and
    // the scene, whose named values bind to the plot manager; 0 when the
    // scene cannot be read (it is left cleared).
    int ReadXML(XMLSection* section, double version) override;
    void ModelFileRenamed(const wchar_t* newFile, const wchar_t* oldFile) override;
    // The scene takes the build text as its version.
    void SetBuildText(const wchar_t* buildText) override;
    void GetSceneFilePath(MyString& out) const override;
    // The scene's files (background picture, the objects' 3D files).
    void CollectReferencedFiles(MyArray<MyString*>& files) override;
    void CollectVariableNames(MyArray<MyString*>& names) override;
    void RenameVariables(const wchar_t* oldFolder, const wchar_t* newFolder) override;
    // Renders the scene as the window shows it into the image.
    int RenderToImage(platform::Image& image) override;

    // The plot's own operations.
    virtual void SetSceneError(int code, const wchar_t* text);
    virtual int GetSceneError(MyString* text);
    // The window's render thread shows the newest buffered values.
    virtual void UpdateSceneValues(int mode);
    virtual int SetSampleAndTime(int run, int index, double fraction);
    virtual int SetSample(int run, int index);
    virtual unsigned int GetMaxFPS() const { return maxFPS; }
    // 0 removes the limit; a limit starts counting now.
    virtual void SetMaxFPS(unsigned int value);
    virtual void CreateDefaultScenery();

    // Ray-traces every viewport of the window that shows the scene into the
    // image; the four integers go to the ray tracer unchanged. 0 without a
    // window.
    int RayTraceToImage(int antialias, int depth, platform::Image& image, int width, int height);
    // The window's viewports move on to the scene's next camera; 1 at once
    // while the scene holds an error.
    int NextCamera();
    void SetActiveCamera(GLCamera* camera);
    // After the scene was read anew: the window's viewports look through the
    // scene's cameras (the active one in the only viewport), since the
    // cameras they looked through went with the old objects.
    void ShowSceneCameras();
    void SetAutoRedraw(int value) override;
    int GetAutoRedraw() override;
    int IsRedrawPending();
    void GetLastMousePoint(MyPoint& out) const { out = lastMousePoint; }
    // The drag's part of a mouse state from the keyboard: both drag kinds 1,
    // snapping unless Shift is down, the axis (-1; 2 with Z, 1 with Y or C,
    // 0 with X, each over the ones before), Ctrl, and fine moves with V or
    // the flag.
    static void FillDragKeys(GLMouseEvent& event, bool fineFlag);
    // A keyboard-driven drag by (dx, dy).
    void DragBy(double dx, double dy, int a, int b);

    // Bindings around an edit of the scene: cleared under the render-thread
    // locks before, and every value bound anew by its name after.
    void ClearGLPlotBindings();
    void RebindVariables();
    // The plot's value reader, installed on the calling thread for reading
    // scenery into the scene, and removed again.
    void InstallValueReader();
    void RemoveValueReader();

    GLSceneWithPlotManager* GetScene() const { return scene; }
    GLManager* GetGLManager() const { return glManager; }
    int GetWindowIndex() const { return windowIndex; }
    int GetSceneIndex() const { return sceneIndex; }
    bool IsForcedRedraw() const { return forceRedraw; }
    double GetFrameWait() const { return frameWait; }

protected:
    // The performance counter (tests give a clock of their own): false when
    // it cannot be read.
    virtual bool ReadCounter(int64_t& now);
    // Posts a frame of the scene to the window (no image) or renders it
    // into the image and waits.
    virtual int RenderScene(platform::Image* image);

    int64_t counterFrequency = 1;

private:
    // A frame under the frame-rate limit; newest: the scene takes the newest
    // values first. Whether it was drawn.
    bool LimitedFrame(bool newest);
    // Draws now: the clock and the forced flag are updated, the frame posted.
    int DrawFrame();
    void LeftButtonDown(const MyPoint& point, int a, int b);
    void LeftButtonUp(const MyPoint& point, int a, int b);
    // Hands a mouse movement to the window.
    int MoveMouse(GLMouseEvent& event, const MyPoint& point, int a, int b);
    // Redraws when the window waits for a redraw and redraws automatically.
    void RedrawIfPending();
    bool SceneHoldsError();

    int windowIndex = -1;
    int sceneIndex = -1;
    MyPoint lastMousePoint{0, 0};
    int leftButtonDown = 0;
    GLValueVeltraReader* valueReader = nullptr;
    bool forceRedraw = true;
    unsigned int maxFPS = 0;
    int64_t lastDrawTime = 0;
    bool haveLastDrawTime = true;
    double frameWait = 0.0;
    GLSceneWithPlotManager* scene = nullptr;
    GLManager* glManager = nullptr;
};

// Enters the GL plot into the plot manager's kinds table (type code 2).
void RegisterGLPlotKind();
