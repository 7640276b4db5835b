/*
 * Keeps the registry of windows and scenes and passes calls, given as an index, on to the window
 * or scene found there. A lookup or a copy of the list is made under registryLock, and the windows
 * and scenes are then called with that lock released, so they can call back into the manager. An
 * index of no entry gives a neutral answer instead of an error. Locking the render threads leaves
 * a record per calling thread, which UnlockAllRenderThreads later takes back, newest first, so
 * lock and unlock must be paired on the same thread.
 */
#include "scene/GLManager.h"

#include <GL/gl.h>

#include <algorithm>

#include "scene/Drawing.h"
#include "scene/GLFont.h"
#include "scene/GLScene.h"
#include "scene/GLViewPort.h"
#include "scene/GLWindowAndDC.h"

namespace {

// Takes the first entry left in a registry out of it under the registry's
// lock, so that it is deleted with the lock released; null when none is left.
template <class T>
T* TakeFirstEntry(MyArray<T*>& registry, std::mutex& lock) {
    std::lock_guard<std::mutex> guard(lock);
    for (int i = 0; i < registry.GetCount(); ++i) {
        if (T* entry = registry[i]) {
            // The slot is emptied, not removed, so the other indexes stay as they are until the
            // destructor clears the arrays.
            registry[i] = nullptr;
            return entry;
        }
    }
    return nullptr;
}

// A copy of the entries of a registry, taken under its lock, to be called
// without it.
template <class T>
std::vector<T*> EntriesNow(const MyArray<T*>& registry, std::mutex& lock) {
    // Only pointers are copied: the entries must outlive the caller's loop, while windows
    // registered after this moment are not in the list.
    std::lock_guard<std::mutex> guard(lock);
    std::vector<T*> list;
    for (int i = 0; i < registry.GetCount(); ++i) {
        if (registry[i]) list.push_back(registry[i]);
    }
    return list;
}

}  // namespace

GLManager::GLManager() {
    windows.SetGrowBy(1);
    scenes.SetGrowBy(1);
}

GLManager::~GLManager() {
    // Scenes first: they give their fonts back through the windows. No
    // frame is drawn meanwhile, and redraws of them that wait are dropped.
    const int locked = LockAllRenderThreads();
    for (GLWindowAndDC* window : WindowsNow()) {
        for (GLScene* scene : ScenesNow())
            window->ForgetScene(scene);
    }
    while (GLScene* scene = TakeFirstEntry(scenes, registryLock))
        delete scene;
    // Unlocking comes before the windows are deleted, because the lock record holds pointers to
    // them. When the locking failed there is no record of it to take back, so this is skipped.
    if (locked) UnlockAllRenderThreads();
    while (GLWindowAndDC* window = TakeFirstEntry(windows, registryLock))
        delete window;
    std::lock_guard<std::mutex> guard(registryLock);
    scenes.RemoveAll();
    windows.RemoveAll();
    lockRecords.clear();
}

std::vector<GLWindowAndDC*> GLManager::WindowsNow() { return EntriesNow(windows, registryLock); }

std::vector<GLScene*> GLManager::ScenesNow() { return EntriesNow(scenes, registryLock); }

// ---- Registry -------------------------------------------------------------

int GLManager::AddWindow(GLWindowAndDC* window) {
    // Null is refused because a slot emptied by TakeFirstEntry holds null too. Adding a window
    // twice gives back its first index, so no window is registered twice here.
    if (!window) return -1;
    std::lock_guard<std::mutex> guard(registryLock);
    const int index = windows.Find(window);
    return index >= 0 ? index : windows.Add(window);
}

int GLManager::FindWindow(GLWindowAndDC* window) {
    std::lock_guard<std::mutex> guard(registryLock);
    return window ? windows.Find(window) : -1;
}

// The forwarders below rely on this range check: a negative or too large index gives null, and
// they then do nothing or return their default. The lock is gone by the time the caller uses the
// window.
GLWindowAndDC* GLManager::GetWindow(int index) {
    std::lock_guard<std::mutex> guard(registryLock);
    return index >= 0 && index < windows.GetCount() ? windows[index] : nullptr;
}

int GLManager::GetWindowCount() {
    std::lock_guard<std::mutex> guard(registryLock);
    return windows.GetCount();
}

// Takes the window out of the registry without deleting it. The lock records are searched even
// when the window was not registered, so that a later unlock cannot reach it through an old
// pointer.
void GLManager::RemoveWindow(GLWindowAndDC* window) {
    if (!window) return;
    std::lock_guard<std::mutex> guard(registryLock);
    const int index = windows.Find(window);
    if (index >= 0) windows.RemoveAt(index);
    // A window that goes while locked is no longer unlocked through us.
    for (LockRecord& record : lockRecords)
        record.locked.erase(std::remove(record.locked.begin(), record.locked.end(), window), record.locked.end());
}

void GLManager::DeleteWindow(int index) {
    GLWindowAndDC* window = GetWindow(index);
    if (!window) return;
    // The window's own GL context is made current first, so that GL calls made during Destroy act
    // on that context and not on another window's.
    window->MakeCurrent();
    window->Destroy();
}

int GLManager::InitializeWindow(int index) {
    GLWindowAndDC* window = GetWindow(index);
    if (!window) return 0;
    const int result = window->Initialize();
    // The scenes make their fonts again after Initialize, whatever it answered, and all scenes do
    // so, not just those shown in this window.
    for (GLScene* scene : ScenesNow())
        scene->RecreateFonts();
    return result;
}

int GLManager::AddScene(GLScene* scene) {
    if (!scene) return -1;
    std::lock_guard<std::mutex> guard(registryLock);
    const int index = scenes.Find(scene);
    return index >= 0 ? index : scenes.Add(scene);
}

// A nonzero argument makes a GLScene, zero a Drawing. The registry then holds the scene and the
// destructor deletes it, so the caller gets only the index.
int GLManager::CreateScene(int threeDimensional) {
    GLScene* scene = threeDimensional ? new GLScene(this, 1) : new Drawing(this);
    const int index = AddScene(scene);
    if (index < 0) delete scene;
    return index;
}

GLScene* GLManager::GetScene(int index) {
    std::lock_guard<std::mutex> guard(registryLock);
    return index >= 0 && index < scenes.GetCount() ? scenes[index] : nullptr;
}

int GLManager::GetSceneCount() {
    std::lock_guard<std::mutex> guard(registryLock);
    return scenes.GetCount();
}

int GLManager::AssignSceneCamerasToWindow(int sceneIndex, int windowIndex) {
    GLScene* scene = GetScene(sceneIndex);
    GLWindowAndDC* window = GetWindow(windowIndex);
    if (!scene || !window) return 0;
    // This has to come before the cameras are passed on: the active camera is read afterwards, so
    // one set along with the default scenery is the one the window gets.
    if (scene->GetCameras().GetCount() == 0) scene->CreateDefaultScenery();
    return window->AssignCameras(&scene->GetCameras(), scene->GetActiveCamera());
}

// ---- Forwarders to one window -----------------------------------------------

void GLManager::ShowWindow(int index, int visible) {
    if (GLWindowAndDC* window = GetWindow(index)) window->SetVisible(visible);
}

void GLManager::SetWindowRect(int index, const MyRect* rect) {
    GLWindowAndDC* window = GetWindow(index);
    if (!window || !rect) return;
    // The rectangle goes in first, since viewports work out their aspect ratio and pixel rectangle
    // from the window's current rectangle.
    window->SetRect(rect);
    window->UpdateViewPorts();
}

void GLManager::MouseDown(int index, const MyPoint& point, int extend, int extend2) {
    if (GLWindowAndDC* window = GetWindow(index)) window->MouseDown(point, extend, extend2);
}

void GLManager::MouseUp(int index, int a, int b, int c) {
    if (GLWindowAndDC* window = GetWindow(index)) window->MouseUp(a, b, c);
}

int GLManager::MouseMove(int index, GLMouseEvent* event, const MyPoint& point, int a, int b, int* moved,
                         GLBasicObject** movedObject) {
    GLWindowAndDC* window = GetWindow(index);
    return window ? window->MouseMove(event, point, a, b, moved, movedObject) : 0;
}

GLBasicObject* GLManager::PickObject(int index, const MyPoint& point) {
    GLWindowAndDC* window = GetWindow(index);
    return window ? window->PickObject(point, 0) : nullptr;
}

// Resolves both indexes for the render calls. A scene index of -1 is valid and gives a null scene,
// meaning no particular one, while any other index without a scene fails. That keeps a wrong index
// from being taken for a request to draw whatever the window shows.
bool GLManager::WindowAndScene(int index, int sceneIndex, GLWindowAndDC*& window, GLScene*& scene) {
    window = GetWindow(index);
    if (!window) return false;
    scene = sceneIndex == -1 ? nullptr : GetScene(sceneIndex);
    return sceneIndex == -1 || scene != nullptr;
}

int GLManager::RenderWindow(int index, int sceneIndex, platform::Image* image) {
    GLWindowAndDC* window = nullptr;
    GLScene* scene = nullptr;
    if (!WindowAndScene(index, sceneIndex, window, scene)) return 0;
    return window->Render(scene, image);
}

int GLManager::UpdateSceneInWindow(int index, int sceneIndex, int flag) {
    GLWindowAndDC* window = nullptr;
    GLScene* scene = nullptr;
    if (!WindowAndScene(index, sceneIndex, window, scene)) return 0;
    return window->UpdateScene(scene, flag);
}

void GLManager::SetAutoRedraw(int value, int index) {
    if (index == -1) {
        for (GLWindowAndDC* window : WindowsNow())
            window->SetAutoRedraw(value);
        return;
    }
    if (GLWindowAndDC* window = GetWindow(index)) window->SetAutoRedraw(value);
}

// With -1 the answer is 1 only if every window redraws by itself; one that does not is enough for
// 0. With no windows, or an unknown index, the answer is 1.
int GLManager::GetAutoRedraw(int index) {
    if (index == -1) {
        for (GLWindowAndDC* window : WindowsNow()) {
            if (!window->GetAutoRedraw()) return 0;
        }
        return 1;
    }
    GLWindowAndDC* window = GetWindow(index);
    return window ? window->GetAutoRedraw() : 1;
}

// Here one window is enough: -1 gives 1 as soon as any window has a redraw waiting, and 0 when
// there are no windows.
int GLManager::IsRedrawPending(int index) {
    if (index == -1) {
        for (GLWindowAndDC* window : WindowsNow()) {
            if (window->IsRedrawPending()) return 1;
        }
        return 0;
    }
    GLWindowAndDC* window = GetWindow(index);
    return window ? window->IsRedrawPending() : 0;
}

// ---- What the scenes ask of their windows ------------------------------------

GLSceneViewport* GLManager::GetDefaultViewport() {
    GLWindowAndDC* window = GetFirstWindow();
    return window ? window->FindViewPortById(window->GetFirstViewPortId()) : nullptr;
}

int GLManager::LoadTextureInFirstWindow(const MyString& fileName, int useTransparentColour, unsigned int keyColour,
                                        int wrapS, int wrapT) {
    GLWindowAndDC* window = GetFirstWindow();
    return window ? window->LoadTexture(fileName, useTransparentColour, keyColour, wrapS, wrapT) : -1;
}

bool GLManager::ReleaseTextureInFirstWindow(const GLScene* scene, int index) {
    GLWindowAndDC* window = GetFirstWindow();
    // Texture indexes belong to a window, so the release goes ahead only if this scene is the
    // first window's first scene. False tells the caller that nothing was released.
    if (!window || window->GetFirstScene() != scene) return false;
    window->ReleaseTexture(index, 0);
    return true;
}

// ---- Cameras ----------------------------------------------------------------

void GLManager::ForgetCamera(GLCamera* camera) {
    // Every window is asked, because one camera can be in use by viewports of several windows.
    for (GLWindowAndDC* window : WindowsNow())
        window->ForgetCamera(camera);
}

GLCamera* GLManager::SelectNextCamera(int windowIndex, int sceneIndex) {
    GLScene* scene = GetScene(sceneIndex);
    if (!scene) return nullptr;
    GLWindowAndDC* window = GetWindow(windowIndex);
    return window ? window->SelectNextCamera(scene, nullptr) : nullptr;
}

int GLManager::SetActiveCameraOfWindow(int windowIndex, int sceneIndex, GLCamera* camera) {
    GLScene* scene = GetScene(sceneIndex);
    GLWindowAndDC* window = GetWindow(windowIndex);
    if (!scene || !window) return 0;
    return window->SetCameraOfOnlyViewPort(scene, camera, nullptr);
}

GLCamera* GLManager::GetActiveCameraOfWindow(int windowIndex, int sceneIndex) {
    GLScene* scene = GetScene(sceneIndex);
    GLWindowAndDC* window = GetWindow(windowIndex);
    if (!scene || !window) return nullptr;
    return window->GetCameraOfOnlyViewPort(scene, nullptr);
}

// ---- Every window -----------------------------------------------------------

void GLManager::RedrawSceneInAllWindows(GLScene* scene) {
    for (GLWindowAndDC* window : WindowsNow())
        window->Render(scene, nullptr);
}

void GLManager::CollectVariableValues(GLScene* scene, GLValueList& values, GLObjectList& objects) {
    for (GLWindowAndDC* window : WindowsNow())
        window->CollectVariableValues(scene, values, objects);
}

GLWindowAndDC* GLManager::FontWindow() {
    const std::vector<GLWindowAndDC*> list = WindowsNow();
    if (list.empty()) return nullptr;
    // The render thread of another window must not wait for the first
    // window's thread, which may be waiting for it to finish its frame: it
    // makes the lists itself, in its own context (which shares the first
    // window's names, unless sharing was refused).
    for (size_t i = 1; i < list.size(); ++i) {
        if (list[i]->IsRenderThread()) return list[i];
    }
    // Also the answer when the caller is the first window's own render thread, which the loop
    // leaves out, or no render thread at all.
    return list.front();
}

GLFont* GLManager::CreateFont(bool large) {
    GLWindowAndDC* window = FontWindow();
    return window ? window->CreateFont(large) : nullptr;
}

GLFont* GLManager::CreateDefaultFont(bool large) {
    GLWindowAndDC* window = FontWindow();
    return window ? window->CreateDefaultFont(large) : nullptr;
}

void GLManager::DeleteFont(GLFont* font) {
    if (!font) return;
    const std::vector<GLWindowAndDC*> list = WindowsNow();
    if (list.empty()) {
        // With no window left to ask, the 256 display lists starting at listBase are deleted
        // directly, in whatever context is current on this thread.
        glDeleteLists(font->listBase, 256);
        delete font;
        return;
    }
    // The lists go in a context that holds them: the first window's, or for
    // a font of a share group of its own, a window of that group's.
    for (GLWindowAndDC* window : list) {
        // Share group 0 matches at once, so such a font goes to the first window. Any other font
        // goes to the first window in the list with the same group number.
        if (font->shareGroup == 0 || window->GetShareGroup() == font->shareGroup) {
            window->DeleteFont(font);
            return;
        }
    }
    // Their context has gone, and the lists with it.
    delete font;
}

// ---- Render-thread locks ------------------------------------------------------

void GLManager::RememberLocked(std::vector<GLWindowAndDC*> locked) {
    // The calling thread's id is stored with the windows, so that one thread's unlock never takes
    // back a lock made by another.
    std::lock_guard<std::mutex> guard(registryLock);
    lockRecords.push_back(LockRecord{std::this_thread::get_id(), std::move(locked)});
}

// All or nothing: if one window refuses, those already locked are released in reverse order and
// the answer is 0. With no windows it still succeeds and stores an empty record, so the matching
// unlock finds its own record and not an older one.
int GLManager::LockAllRenderThreads() {
    std::vector<GLWindowAndDC*> locked;
    for (GLWindowAndDC* window : WindowsNow()) {
        if (!window->LockRenderThread()) {
            for (auto it = locked.rbegin(); it != locked.rend(); ++it)
                (*it)->UnlockRenderThread();
            return 0;
        }
        locked.push_back(window);
    }
    RememberLocked(std::move(locked));
    return 1;
}

// Each window answers 1 when it was locked now, or 2, which is accepted but leaves nothing to
// unlock; anything else is a failure. The result is the answer all windows share, 0 on failure, or
// -1 when there are no windows.
int GLManager::LockAllRenderThreadsIfNeeded() {
    int result = -1;
    std::vector<GLWindowAndDC*> locked;
    for (GLWindowAndDC* window : WindowsNow()) {
        const int answer = window->LockRenderThreadIfNeeded();
        if (answer == 1) locked.push_back(window);
        // Mixed answers fail as well. If the first window says 1 and the second 2, result is 1 and
        // differs from the answer, so the first is unlocked again and 0 returned. The starting -1
        // is not above 0, so the first answer is never a mismatch.
        const bool failed = answer != 1 && answer != 2 ? true : (answer != result && result > 0);
        if (failed) {
            for (auto it = locked.rbegin(); it != locked.rend(); ++it)
                (*it)->UnlockRenderThread();
            return 0;
        }
        result = answer;
    }
    // Only a 1 leaves a record, so callers must unlock only after a 1. After 2 or -1, an unlock
    // would take back an older record of the same thread.
    if (result == 1) RememberLocked(std::move(locked));
    return result;
}

int GLManager::UnlockAllRenderThreads() {
    std::vector<GLWindowAndDC*> locked;
    {
        std::lock_guard<std::mutex> guard(registryLock);
        const std::thread::id self = std::this_thread::get_id();
        // Searched from the newest, so nested locks of one thread come off in reverse order. The
        // record is taken out under registryLock, but the windows are unlocked after it is
        // released.
        for (auto it = lockRecords.rbegin(); it != lockRecords.rend(); ++it) {
            if (it->thread != self) continue;
            locked = std::move(it->locked);
            // A reverse iterator's base points one element further on, so it is advanced once
            // first to make erase hit the record just found.
            lockRecords.erase(std::next(it).base());
            break;
        }
    }
    // Stays 1 when this thread has no record. A window that fails to unlock turns it to 0, but the
    // remaining ones are still unlocked.
    int result = 1;
    for (auto it = locked.rbegin(); it != locked.rend(); ++it) {
        if (!(*it)->UnlockRenderThread()) result = 0;
    }
    return result;
}
