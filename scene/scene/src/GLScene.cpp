/*
 * Keeps the state of one scene: the object tree under rootFrame, and flat lists of cameras, lights
 * and selected objects that point at objects without owning them. ForgetObject strikes an object
 * from those lists and from the current, active and root pointers, so it has to run before the
 * object's memory goes. Fonts and render-thread locks are obtained through manager, which may be
 * null. Lights take their GL numbers from their place in the list, so a change to the list
 * renumbers them.
 */
#include "scene/GLScene.h"

#include <GL/gl.h>

#include <initializer_list>
#include <string>

#include "platform/app.h"
#include "platform/log.h"
#include "platform/timing.h"
#include "platform/wgl.h"
#include "scene/GLBasicObject.h"
#include "scene/GLCamera.h"
#include "scene/GLFont.h"
#include "scene/GLFrame.h"
#include "scene/GLLight.h"

namespace {

// The index of the object in a list of one kind of object, compared as
// objects of the tree; -1 when absent.
template <typename T>
int IndexOf(const MyArray<T*>& list, const GLBasicObject* object) {
    for (int i = 0; i < list.GetCount(); ++i) {
        // The cast brings both pointers to the same base type, so the addresses match even for a
        // class whose base part does not sit at its start.
        if (static_cast<const GLBasicObject*>(list[i]) == object) return i;
    }
    return -1;
}

// Takes out the first match only; an absent object leaves the list as it was.
template <typename T>
void RemoveFrom(MyArray<T*>& list, const GLBasicObject* object) {
    int index = IndexOf(list, object);
    if (index >= 0) list.RemoveAt(index);
}

}  // namespace

GLScene::GLScene(GLSceneHost* manager, int threeDimensional)
    : manager(manager), threeDimensional(threeDimensional) {
    LARGE_INTEGER value;
    if (QueryPerformanceFrequency(&value)) counterFrequency = value.QuadPart;
    if (QueryPerformanceCounter(&value)) startCount = value.QuadPart;
    counterAvailable = counterFrequency > 0 ? 1 : 0;
    if (manager) {
        // Each of these may come back null while no font can be made; GetFont and GetTextFont ask
        // again for the ones they hand out.
        largeLabelFont = manager->CreateDefaultFont(1);
        smallLabelFont = manager->CreateDefaultFont(0);
        largeOutlineFont = manager->CreateFont(1);
        smallOutlineFont = manager->CreateFont(0);
    }
    LoadSettings();
}

GLScene::~GLScene() {
    // The tree goes first because its objects give their textures back as they are destroyed, and
    // need the texture store for that.
    DeleteTree();
    DeleteTextures();
    DeleteFonts();
}

void GLScene::DeleteTree() {
    // The objects leave no camera or light list behind them: the lists go
    // first.
    cameras.RemoveAll();
    lights.RemoveAll();
    activeCamera = nullptr;
    GLBasicObject* root = rootFrame;
    // The root is detached before the delete, so a ForgetObject call made while the objects die
    // finds no root and does not walk a half-destroyed tree.
    rootFrame = nullptr;
    delete root;
}

double GLScene::SecondsSinceStart() const {
    if (!counterAvailable) return 0.0;
    int64_t now = 0;
    if (!ReadCounter(now)) return 0.0;
    // With a frequency of 10,000,000, a difference of 25,000,000 counts becomes 2,500,000
    // microseconds and so 2.5 seconds.
    return static_cast<double>(CountsToMicroseconds(now - startCount, counterFrequency)) * 1e-6;
}

bool GLScene::ReadCounter(int64_t& now) const {
    LARGE_INTEGER count;
    if (!QueryPerformanceCounter(&count)) return false;
    now = count.QuadPart;
    return true;
}

void GLScene::LoadSettings() {
    CWinApp* app = AfxGetApp();
    if (!app) return;
    // The present value serves as the default when nothing is stored; a stored value other than 1
    // reads as 0.
    invertMouseMovement = app->GetProfileInt(L"GLPlot", L"InvertMouseMovement", invertMouseMovement) == 1 ? 1 : 0;
}

void GLScene::SaveSettings() {
    if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(L"GLPlot", L"InvertMouseMovement", invertMouseMovement);
}

void GLScene::SetError(int code, const wchar_t* text) {
    errorCode = code;
    // A null text changes the code only and leaves the previous text standing.
    if (text) errorText.AssignWide(text);
}

int GLScene::GetError(MyString* out) const {
    if (out) out->AssignWide(errorText.GetString());
    return errorCode;
}

// Swaps the pointer without deleting the old root, unlike SetRootFrame; the old tree is then the
// caller's to keep or delete.
void GLScene::ReplaceRootFrame(GLBasicObject* root) { rootFrame = root; }

void GLScene::Clear() {
    // The selection and the current object are dropped before the tree is deleted, so they never
    // point at freed objects.
    for (GLObjectList& list : selection)
        list.RemoveAll();
    currentObject = nullptr;
    SetRootFrame(nullptr);
    // The objects gave their textures back with the tree; what is left goes.
    DeleteTextures();
    refFramesSize = 1.0;
    refFramesThickness = 1.0;
    gridSize = 1.0;
    showGrid = 1;
    gridNrSquares = 16;
    showAllFrames = 0;
    auto* root = new GLFrame(this, nullptr);
    root->SetShowGrid(0);
    if (threeDimensional) root->SetShowGrid(1);
    root->SetShowReferenceFrame(1, false);
    root->SetGridRect(MyRect(-100, -100, 2000, 1500));
    // The old root was deleted by SetRootFrame above, so plain assignment loses nothing.
    rootFrame = root;
    backgroundImageName.AssignWide(L"Gradients\\BlueWhite.png");
    useBackgroundImage = 1;
}

void GLScene::SetFogRange(double start, double end) {
    fogEnd = end;
    // The start never lies beyond the end: a call with 50 and 20 stores 20 for both.
    fogStart = start < end ? start : end;
}

void GLScene::ShowMessage(const MyString& text) {
    messageText.AssignWide(text.GetString());
    messageCountdown = 4;
}

void GLScene::ShowInfo(const MyString& text) {
    infoText.AssignWide(text.GetString());
    infoCountdown = 4;
}

int GLScene::SetNote(const wchar_t* text) {
    // Null clears the note, but the overlay is still asked for.
    noteText.AssignWide(text ? text : L"");
    overlayWanted = 1;
    return noteText.GetLength();
}

GLFont* GLScene::GetFont(bool large) {
    // A reference to the member, so a font made late is kept for the next call.
    GLFont*& font = large ? largeLabelFont : smallLabelFont;
    if (!font && manager) font = manager->CreateDefaultFont(large ? 1 : 0);
    // Slots 0 and 1 are the large and small label fonts and slot 2 is the large outline font. They
    // must stay distinct, as slot and share group together form the key in groupFonts.
    return FontHere(large ? 0 : 1, font, large, false);
}

GLFont* GLScene::GetTextFont() {
    if (!largeOutlineFont && manager) largeOutlineFont = manager->CreateFont(true);
    return FontHere(2, largeOutlineFont, true, true);
}

GLFont* GLScene::FontHere(int slot, GLFont* font, bool large, bool outline) {
    if (!font || font->shareGroup == 0 || !manager) return font;
    const uint64_t group = platform::GlShareGroup(wglGetCurrentContext());
    // The scene's own font serves when its share group is the current one, or when no group can be
    // told. Otherwise a font made for the current group is looked up or created.
    if (group == 0 || group == font->shareGroup) return font;
    for (const GroupFont& made : groupFonts) {
        // The stored font may be null, meaning an earlier attempt failed for this group; that
        // answer holds until DeleteGroupFonts empties the list.
        if (made.slot == slot && made.group == group) return made.font;
    }
    // Made by the window drawing now, in its own context; a font of another
    // context is no use here, and is not asked for again.
    GLFont* made = outline ? manager->CreateFont(large) : manager->CreateDefaultFont(large);
    if (made && made->shareGroup != group) {
        manager->DeleteFont(made);
        made = nullptr;
    }
    groupFonts.push_back(GroupFont{slot, group, made});
    return made;
}

void GLScene::DeleteGroupFonts() {
    std::vector<GroupFont> doomed;
    // The list is emptied before the first DeleteFont, so a call coming back in finds no font to
    // delete twice.
    doomed.swap(groupFonts);
    if (!manager) return;
    for (const GroupFont& made : doomed) {
        if (made.font) manager->DeleteFont(made.font);
    }
}

void GLScene::DeleteFonts() {
    DeleteGroupFonts();
    if (!manager) return;
    for (GLFont** font : {&largeLabelFont, &smallLabelFont, &largeOutlineFont, &smallOutlineFont}) {
        if (*font) manager->DeleteFont(*font);
        *font = nullptr;
    }
}

void GLScene::RecreateFonts() {
    fontsChanged = 1;
    // The fonts of other share groups are made again where they are used.
    DeleteGroupFonts();
    if (!manager) return;
    // Only fonts that exist are remade; a null one stays null here.
    if (largeLabelFont) {
        manager->DeleteFont(largeLabelFont);
        largeLabelFont = manager->CreateDefaultFont(1);
    }
    if (smallLabelFont) {
        manager->DeleteFont(smallLabelFont);
        smallLabelFont = manager->CreateDefaultFont(0);
    }
    if (largeOutlineFont) {
        manager->DeleteFont(largeOutlineFont);
        largeOutlineFont = manager->CreateFont(1);
    }
    if (smallOutlineFont) {
        manager->DeleteFont(smallOutlineFont);
        smallOutlineFont = manager->CreateFont(0);
    }
}

void GLScene::SetRootFrame(GLBasicObject* root) {
    // Setting the present root again must return early, or the tree to be kept would be deleted.
    if (root == rootFrame) return;
    GLBasicObject* previous = rootFrame;
    rootFrame = nullptr;
    delete previous;
    // The new root is set only after the old tree is gone, so nothing the dying objects do through
    // rootFrame reaches the new tree.
    rootFrame = root;
}

void GLScene::ForgetObject(GLBasicObject* object) {
    if (!object) return;
    // Cameras and lights leave their lists whether or not a tree is left.
    if (rootFrame && rootFrame != object && HasObjectHolders()) rootFrame->ForgetObject(object);
    // While deferredForgetting is above zero the object is only noted, and the selection lists
    // still hold its pointer; it must not be followed after the object is gone.
    if (deferredForgetting > 0)
        forgottenSelected.insert(object);
    else
        for (GLObjectList& list : selection)
            RemoveFrom(list, object);
    RemoveFrom(cameras, object);
    RemoveFrom(lights, object);
    if (currentObject == object) currentObject = nullptr;
    if (activeCamera == object) activeCamera = nullptr;
    if (rootFrame == object) rootFrame = nullptr;
}

void GLScene::AddCamera(GLCamera* camera) {
    if (camera && !cameras.Contains(camera)) cameras.Add(camera);
}

void GLScene::RemoveCamera(GLCamera* camera) {
    if (!camera) return;
    if (activeCamera == camera) activeCamera = nullptr;
    // The camera is still listed while the viewports move on, so GetNextCamera can step from its
    // place to its neighbour. Taken out earlier, it would not be found and the answer would be the
    // first camera.
    if (manager) manager->ForgetCamera(camera);
    RemoveFrom(cameras, camera);
}

GLCamera* GLScene::GetNextCamera(GLCamera* camera) const {
    const int count = cameras.GetCount();
    if (count == 0) return nullptr;
    if (!camera) return cameras[0];
    // A sole camera has no successor, so asking for the one after it gives null.
    if (count == 1) return cameras[0] == camera ? nullptr : cameras[0];
    const int index = cameras.Find(camera);
    // Wraps round: with three cameras, index 2 leads to (2 + 1) % 3 = 0. An unlisted camera leads
    // to the first.
    return index < 0 ? cameras[0] : cameras[(index + 1) % count];
}

GLCamera* GLScene::FindCamera(const wchar_t* id) const {
    const std::wstring text = id ? id : L"";
    for (int i = 0; i < cameras.GetCount(); ++i) {
        const wchar_t* own = cameras[i]->GetIDText().GetString();
        // An empty or null id matches the first camera without an ID, whereas FindCameraByName
        // refuses an empty name.
        if (text == (own ? own : L"")) return cameras[i];
    }
    return nullptr;
}

GLCamera* GLScene::FindCameraByName(const wchar_t* name) const {
    const std::wstring text = name ? name : L"";
    if (text.empty()) return nullptr;
    for (int i = 0; i < cameras.GetCount(); ++i) {
        const wchar_t* own = cameras[i]->GetNameText().GetString();
        if (text == (own ? own : L"")) return cameras[i];
    }
    return nullptr;
}

GLCamera* GLScene::NewCamera(GLBasicObject* parent) {
    if (!parent) parent = rootFrame;
    return parent ? new GLCamera(this, parent) : nullptr;
}

int GLScene::GetGridTypeForCamera(GLCamera* camera) const {
    // Null stands for the active camera; without one either, the scene's own gridType applies, as
    // it does for camera types other than 1 to 3.
    if (!camera) camera = activeCamera;
    if (!camera) return gridType;
    switch (camera->GetCameraType()) {
        case 1:
            return 2;
        case 2:
            return 1;
        case 3:
            return 0;
        default:
            return gridType;
    }
}

void GLScene::RenumberLights() {
    lightNumbers.RemoveAll();
    for (int i = 0; i < lights.GetCount(); ++i) {
        // With maxLights 8 and ten lights, indexes 0 to 7 get GL_LIGHT0 to GL_LIGHT0 + 7; the last
        // two get -1 and stay out of lightNumbers.
        int number = i < maxLights ? GL_LIGHT0 + i : -1;
        lights[i]->SetLightNumber(number);
        if (number >= 0) lightNumbers.Add(number);
    }
}

int GLScene::AddLight(GLLight* light) {
    if (!light) return -1;
    // Adding a light twice changes nothing and returns the number it has, which is -1 if it is
    // unlit.
    if (lights.Contains(light)) return light->GetLightNumber();
    if (lights.Add(light) < 0) return -1;
    RenumberLights();
    int number = light->GetLightNumber();
    if (number < 0) {
        // GL ignores a light number past its own limit: the light stays in
        // the tree and in the list, unlit until another light goes.
        if (!unlitLightReported) {
            unlitLightReported = true;
            platform::Log(platform::LogLevel::Warning,
                          L"3D scene: more lights than OpenGL can show; the extra lights stay unlit");
        }
        return -1;
    }
    // GL calls need a current context; without one the number is still assigned and returned, but
    // nothing is enabled.
    if (wglGetCurrentContext()) glEnable(static_cast<GLenum>(number));
    return number;
}

void GLScene::RemoveLight(GLLight* light) {
    int index = lights.Find(light);
    if (index < 0) return;
    lights.RemoveAt(index);
    light->SetLightNumber(-1);
    // The removed light's number and the number the last light leaves when
    // the others move down both go dark; a number left on would keep
    // lighting the scene with a light that is gone.
    MyArray<int> previous;
    // Copied before RenumberLights rebuilds the list. With three lights on numbers 0, 1 and 2
    // above GL_LIGHT0, removing the first moves the others to 0 and 1, and only 2 is disabled. If
    // an unlit light was waiting, it takes the freed number and nothing is disabled.
    for (int i = 0; i < lightNumbers.GetCount(); ++i)
        previous.Add(lightNumbers[i]);
    RenumberLights();
    if (wglGetCurrentContext()) {
        for (int i = 0; i < previous.GetCount(); ++i) {
            if (!lightNumbers.Contains(previous[i])) glDisable(static_cast<GLenum>(previous[i]));
        }
    }
}

int GLScene::GetLightNumber(const GLLight* light) const {
    // The list is searched before the light is used, so an unlisted pointer is compared but never
    // followed.
    return lights.Contains(const_cast<GLLight*>(light)) ? light->GetLightNumber() : -1;
}

void GLScene::SetMaxLights(int count) {
    if (count <= 0 || count == maxLights) return;
    maxLights = count;
    RenumberLights();
}

void GLScene::SetRefFramesSize(double size, int rescaleCameras) {
    // Written this way round the test also refuses NaN, and it keeps zero out of refFramesSize,
    // which is a divisor below.
    if (!(size > 0.0)) return;
    if (rescaleCameras) {
        for (int i = 0; i < cameras.GetCount(); ++i)
            cameras[i]->ScaleCamera(size / refFramesSize);
    }
    // Stored after the loop, because the factor needs the old size: going from 2.0 to 5.0 scales
    // each camera by 2.5.
    refFramesSize = size;
}

void GLScene::SetRefFramesThickness(double thickness) {
    // Zero is accepted here, unlike for the sizes, as no ratio is formed from the thickness.
    if (thickness < 0.0) return;
    refFramesThickness = thickness;
}

void GLScene::SetGridSize(double size, int rescaleCameras) {
    if (!(size > 0.0)) return;
    if (rescaleCameras) {
        // As in SetRefFramesSize, the factor is new size over old, so gridSize may change only
        // afterwards.
        for (int i = 0; i < cameras.GetCount(); ++i)
            cameras[i]->ScaleCamera(size / gridSize);
    }
    gridSize = size;
}

int GLScene::LockRenderThreads() {
    // Without a manager there is nothing to lock, and 1 is returned.
    return manager ? manager->LockAllRenderThreads() : 1;
}

int GLScene::LockRenderThreadsIfNeeded() {
    return manager ? manager->LockAllRenderThreadsIfNeeded() : 1;
}

void GLScene::UnlockRenderThreads() {
    if (manager) manager->UnlockAllRenderThreads();
}

void GLScene::AssignIDs(const wchar_t* prefix, int& counter) {
    if (rootFrame) rootFrame->AssignIDs(prefix, counter);
}

void GLScene::ClearIDs() {
    if (rootFrame) rootFrame->ClearIDs();
}

void GLScene::SelectObjectsWithID(int handleKind, bool makeCurrent) {
    if (rootFrame) rootFrame->SelectObjectsWithID(handleKind, makeCurrent);
}

void GLScene::UpdateWorldMatrices() {
    if (rootFrame) rootFrame->UpdateWorldMatrices(false);
}

void GLScene::CollectVariableNames(MyArray<MyString*>& names) {
    if (rootFrame) rootFrame->CollectVariableNames(names);
}

void GLScene::CollectFileNames(MyArray<MyString*>& names) {
    if (HasBackgroundImage()) {
        auto* name = new MyString(backgroundImageName);
        // The list receives a heap copy that whoever owns the list must delete; if Add fails, the
        // copy is deleted here.
        if (names.Add(name) < 0) delete name;
    }
    if (rootFrame) rootFrame->CollectFileNames(names);
}

void GLScene::CollectVariableValues(GLValueList& values, GLObjectList& objects) {
    // The root is added after its own call returns, so it follows whatever that call put into
    // objects.
    if (rootFrame && rootFrame->CollectVariableValues(values, objects)) objects.Add(rootFrame);
}
