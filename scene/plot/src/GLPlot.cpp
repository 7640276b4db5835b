// The GL plot: construction, its window, the frame-rate limit, drawing and
// replay, and the bindings of its scene's values.
#include "scene/GLPlot.h"

#include <algorithm>

#include "platform/timing.h"
#include "plot/PlotKinds.h"
#include "plot/PlotManager.h"
#include "scene/GLBasicObject.h"
#include "scene/GLManager.h"
#include "scene/GLSceneWithPlotManager.h"
#include "scene/GLVariable.h"
#include "scene/GLWindowAndDCWindows.h"

// Wires a GL manager, its scene and at most one window into a plot, and decides when a frame is
// drawn. The two indices, windowIndex and sceneIndex, name the window and the scene in calls to
// the manager; windowIndex is -1 while there is no window. Live drawing passes through
// LimitedFrame, which may drop a frame, while replay writes the wanted sample and goes straight to
// DrawFrame; both end in RenderScene. Rebinding, a new window or a new rectangle sets no frame in
// motion by itself: forceRedraw lets the next limited frame through.
GLPlot::GLPlot(PlotManager* owner) : Plot(owner) {
    typeCode = kGLPlotType;
    LARGE_INTEGER frequency{};
    // When the frequency cannot be read, counterFrequency keeps its initial 1, so the later
    // conversion never divides by zero.
    if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0) counterFrequency = frequency.QuadPart;
    int64_t now = 0;
    // Inside the constructor this virtual call reaches GLPlot's own ReadCounter, even when a
    // derived class overrides it.
    if (ReadCounter(now)) lastDrawTime = now;
    glManager = new GLManager();
    scene = new GLSceneWithPlotManager(owner, glManager);
    // The grid labels show no unit text.
    scene->SetShowScaleUnit(0);
    sceneIndex = glManager->AddScene(scene);
    title.AssignWide(L"3D Animation");
    // The qualified name runs the base class's reading only, not this class's override.
    Plot::ReadDefaultSettings();
    scene->LoadSettings();
}

GLPlot::~GLPlot() {
    // The manager deletes the scene and the window (which stops its render
    // thread).
    delete glManager;
    glManager = nullptr;
    scene = nullptr;
    // The reader keeps a plain pointer to the scene, which is already deleted here; removing the
    // reader does not use that pointer.
    RemoveValueReader();
}

void RegisterGLPlotKind() {
    RegisterPlotKind(kGLPlotType, [](PlotManager* manager) -> Plot* { return new GLPlot(manager); });
}

// ---- Window -----------------------------------------------------------------

void GLPlot::SetVisible(int value) {
    visible = value;
    if (windowIndex >= 0) glManager->ShowWindow(windowIndex, value);
}

int GLPlot::SetRectCoordinates(double left, double top, double right, double bottom, int flag) {
    return SetRect(MyRect(left, top, right, bottom), flag);
}

int GLPlot::SetRect(const MyRect& value, int flag) {
    const int result = Plot::SetRect(value, flag);
    // The window gets the member rect, not the argument, so the base call has to come first.
    if (glManager) glManager->SetWindowRect(windowIndex, &rect);
    forceRedraw = true;
    return result;
}

void GLPlot::SetWindowHandle(HWND window) {
    // The old window goes first, even when the same handle is given again; a null handle therefore
    // just removes it.
    if (windowIndex >= 0) glManager->DeleteWindow(windowIndex);
    windowIndex = -1;
    forceRedraw = true;
    if (window && glManager) {
        // The window registers with the manager, makes its GL child window
        // and starts its render thread.
        auto* gl = new GLWindowAndDCWindows(glManager, window);
        // Only the index is kept. The manager owns the window, and later calls look it up by this
        // number.
        windowIndex = glManager->FindWindow(gl);
        glManager->InitializeWindow(windowIndex);
        glManager->AssignSceneCamerasToWindow(sceneIndex, windowIndex);
    }
    windowHandle = window;
}

HWND GLPlot::GetWindowHandle() const {
    if (!scene || !glManager) return nullptr;
    auto* window = dynamic_cast<GLWindowAndDCWindows*>(glManager->GetWindow(windowIndex));
    return window ? window->GetWindowHandle(1) : nullptr;
}

int GLPlot::RenderScene(platform::Image* image) {
    return glManager ? glManager->RenderWindow(windowIndex, sceneIndex, image) : 0;
}

int GLPlot::RenderToImage(platform::Image& image) { return RenderScene(&image); }

int GLPlot::RayTraceToImage(int antialias, int depth, platform::Image& image, int width, int height) {
    if (!glManager) return 0;
    return glManager->RayTraceWindow(windowIndex, sceneIndex, antialias, depth, &image, width, height);
}

// ---- Frames -------------------------------------------------------------------

bool GLPlot::ReadCounter(int64_t& now) {
    LARGE_INTEGER count{};
    if (!QueryPerformanceCounter(&count)) return false;
    now = count.QuadPart;
    return true;
}

int GLPlot::DrawFrame() {
    int64_t now = 0;
    // The clock is taken before rendering, so time spent in RenderScene counts towards the next
    // wait.
    if (ReadCounter(now)) lastDrawTime = now;
    haveLastDrawTime = true;
    forceRedraw = false;
    return RenderScene(nullptr);
}

// Runs a budget in seconds: frameWait is how long after the last drawn frame the next may come. At
// maxFPS 50 the period is 0.02. With frameWait 0.015, a call after 0.010 is dropped and changes
// nothing; a call after 0.018 is drawn, 0.003 late, so the next wait is 0.017 and the average rate
// holds. A forced frame, or a limit of 0, skips the test and leaves frameWait as it is.
bool GLPlot::LimitedFrame(bool newest) {
    if (!forceRedraw && maxFPS != 0) {
        double elapsed = 0.0;
        int64_t now = 0;
        if (haveLastDrawTime && ReadCounter(now))
            elapsed =
                static_cast<double>(GLScene::CountsToMicroseconds(now - lastDrawTime, counterFrequency)) * 1e-6;
        // Too early: the frame is dropped; the next sample brings a new
        // chance.
        if (frameWait > elapsed) return false;
        // The time by which this frame came late is taken off the next wait.
        frameWait = std::max(0.0, 1.0 / maxFPS - (elapsed - frameWait));
    }
    // The writing pass comes after the limit test, so a dropped frame costs no pass over the bound
    // values.
    if (newest && scene) scene->TakeNewestValues();
    DrawFrame();
    return true;
}

void GLPlot::SetMaxFPS(unsigned int value) {
    maxFPS = value;
    if (value != 0) {
        int64_t now = 0;
        if (ReadCounter(now)) lastDrawTime = now;
        haveLastDrawTime = true;
    }
    // With no wait left over from the old limit, the next frame is drawn at once.
    frameWait = 0.0;
}

int GLPlot::DrawToWindow(int flag) {
    if (!windowHandle) return 0;
    Draw(nullptr, nullptr, flag);
    // The answer is 1 even when the limit dropped the frame; 0 means only that there is no host
    // window.
    return 1;
}

void GLPlot::Draw(CDC*, CDC*, int) { LimitedFrame(false); }

int GLPlot::DrawLastPointsToWindow(int) {
    LimitedFrame(true);
    return 1;
}

int GLPlot::DrawLastPoints(int count, CDC*) { return DrawLastPointsToWindow(count); }

int GLPlot::DrawLastPoint(CDC*) {
    LimitedFrame(true);
    return 0;
}

int GLPlot::SetSample(int run, int index) { return scene ? scene->SetSample(run, index) : 0; }

int GLPlot::SetSampleAndTime(int run, int index, double fraction) {
    return scene ? scene->SetSampleAndTime(run, index, fraction) : 0;
}

int GLPlot::SetPlaybackPosition(int run, int index) {
    const int result = SetSample(run, index);
    // Replay bypasses the limit, yet DrawFrame still restarts the clock and clears the forced
    // flag, so a live frame that follows is timed from this one. The answer is that of the sample,
    // not of the rendering.
    if (result) DrawFrame();
    return result;
}

int GLPlot::SetPlaybackPositionAndTime(int run, int index, double fraction) {
    const int result = SetSampleAndTime(run, index, fraction);
    if (result) DrawFrame();
    return result;
}

void GLPlot::RecalculateAxisRanges() {
    if (scene) scene->TakeNewestValues();
}

void GLPlot::UpdateSceneValues(int mode) {
    if (!glManager || !scene) return;
    if (windowIndex >= 0) {
        glManager->UpdateSceneInWindow(windowIndex, sceneIndex, mode);
        return;
    }
    // Without a window no other thread shows the scene.
    scene->UpdateFromVariables(mode);
}

void GLPlot::CreateDefaultScenery() {
    if (scene) scene->CreateDefaultScenery();
}

// ---- Scene errors and cameras ------------------------------------------------

void GLPlot::SetSceneError(int code, const wchar_t* text) {
    if (scene) scene->SetError(code, text);
}

int GLPlot::GetSceneError(MyString* text) { return scene ? scene->GetError(text) : 0; }

bool GLPlot::SceneHoldsError() { return GetSceneError(nullptr) != 0; }

int GLPlot::NextCamera() {
    if (!scene) return 0;
    if (SceneHoldsError()) return 1;
    return glManager->SelectNextCamera(windowIndex, sceneIndex) ? 1 : 0;
}

void GLPlot::SetActiveCamera(GLCamera* camera) {
    if (!scene) return;
    // A redraw is considered only when the manager accepted the camera.
    if (glManager->SetActiveCameraOfWindow(windowIndex, sceneIndex, camera)) RedrawIfPending();
}

void GLPlot::ShowSceneCameras() {
    if (!scene || windowIndex < 0) return;
    // The viewports change their camera while no frame reads them.
    const int locked = scene->LockRenderThreads();
    glManager->AssignSceneCamerasToWindow(sceneIndex, windowIndex);
    // The locks are given back only when they were obtained, which keeps lock and unlock paired.
    if (locked) scene->UnlockRenderThreads();
    forceRedraw = true;
}

void GLPlot::SetAutoRedraw(int value) { glManager->SetAutoRedraw(value, windowIndex); }
int GLPlot::GetAutoRedraw() { return glManager->GetAutoRedraw(windowIndex); }
int GLPlot::IsRedrawPending() { return glManager->IsRedrawPending(windowIndex); }

void GLPlot::RedrawIfPending() {
    // Goes directly to RenderScene, so neither the limit's clock nor forceRedraw changes.
    if (glManager->IsRedrawPending(windowIndex) && glManager->GetAutoRedraw(windowIndex)) RenderScene(nullptr);
}

// ---- Bindings ---------------------------------------------------------------

void GLPlot::OnNewRun() {
    forceRedraw = true;
    RebindVariables();
}

void GLPlot::ClearGLPlotBindings() {
    // When the locks are refused the lists stay as they are, because the render thread may be
    // walking them.
    if (!scene || !scene->LockRenderThreads()) return;
    scene->ClearVariableBindings();
    scene->UnlockRenderThreads();
}

void GLPlot::RebindVariables() {
    if (!scene) return;
    GLValueList values;
    GLObjectList objects;
    values.SetGrowBy(1);
    objects.SetGrowBy(1);
    // The render thread renews the scene's bindings; without a window no
    // other thread uses them.
    if (glManager->GetWindowCount() > 0) glManager->CollectVariableValues(scene, values, objects);
    else scene->CollectVariableValues(values, objects);
    // The values change their binding while no frame reads them.
    const int locked = scene->LockRenderThreads();
    for (int i = 0; i < values.GetCount(); ++i) {
        GLValue* value = values[i];
        // Kinds 1 and 2 are GLVariable and GLValuesArray; constants and other values have no
        // binding to renew.
        if (!value || (value->GetValueKind() != 1 && value->GetValueKind() != 2)) continue;
        if (auto* variable = dynamic_cast<GLVariable*>(value)) variable->Rebind(scene);
    }
    if (locked) scene->UnlockRenderThreads();
    // Order matters: this pass fills a slot through the new bindings and moves the write slot on,
    // and the update below then shows the slot just finished.
    scene->TakeNewestValues();
    UpdateSceneValues(1);
}

void GLPlot::InstallValueReader() {
    // One reader is made on first use and kept for later installs, until RemoveValueReader deletes
    // it.
    if (!valueReader) valueReader = new GLValueVeltraReader(scene);
    SetGLValueReader(valueReader);
}

void GLPlot::RemoveValueReader() {
    if (!valueReader) return;
    // Uninstalled before it is deleted, so no dangling reader stays behind; a different reader
    // installed meanwhile is left in place.
    if (GetGLValueReader() == valueReader) SetGLValueReader(nullptr);
    delete valueReader;
    valueReader = nullptr;
}
