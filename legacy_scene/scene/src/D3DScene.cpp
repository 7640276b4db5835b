// The scene of a plot of the older kind: settings, cameras, selection,
// geometry records, the default scenery and the shortening of file names.
#include "legacy_scene/D3DScene.h"

#include <string>

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "legacy_scene/D3DCamera.h"
#include "legacy_scene/D3DFrame.h"
#include "legacy_scene/D3DGeometryFile.h"
#include "legacy_scene/D3DLight.h"
#include "platform/modules.h"
#include "scene/SceneFilePaths.h"

namespace {

// The full path of the module that holds this code.
MyString ThisModuleFileName() {
    wchar_t buffer[4096] = {0};
    // The address of this very function picks the module, so code built into a library finds the
    // library's own path and not that of the program that loaded it.
    HMODULE module = platform::ModuleOfAddress(reinterpret_cast<const void*>(&ThisModuleFileName));
    DWORD length = GetModuleFileNameW(module, buffer, 4096);
    MyString name;
    // GetModuleFileNameW gives 0 on failure and the buffer size when the path was cut, so both
    // leave the name empty. InstallationFolder then returns an empty folder.
    if (length > 0 && length < 4096) name.AssignWide(buffer);
    return name;
}

// The text up to and including the last separator; empty without one.
std::wstring FolderOf(const MyString& path) {
    const wchar_t* text = path.GetString() ? path.GetString() : L"";
    int last = FindLastPathSeparator(text);
    // The separator stays on the end so that callers can append a name directly:
    // "C:\App\bin\a.dll" has its last separator at index 10 and gives the 11 characters
    // "C:\App\bin\".
    return last < 0 ? std::wstring() : std::wstring(text, last + 1);
}

bool Exists(const std::wstring& path) { return FileExists(path.c_str()) == 1; }

}  // namespace

D3DScene::D3DScene(PlotManager* manager) : Manager(manager), ModuleFileName(ThisModuleFileName()) {
    GeometryFiles.SetGrowBy(1);
    Cameras.SetGrowBy(1);
    // Runs last, when the members already hold their built-in values, so a profile value replaces
    // a built-in one and not the reverse.
    LoadDefaults();
}

D3DScene::~D3DScene() {
    // The order matters. Cameras that leave the list while the tree ends then find nothing to
    // remove, and the tree's objects can still hand back their geometry uses before the records
    // go.
    Cameras.RemoveAll();
    ReplaceRoot(nullptr);
    DeleteGeometryFiles();
}

void D3DScene::DeleteGeometryFiles() {
    // Deletes the records whatever their use count, so no object may still hold one.
    for (int i = GeometryFiles.GetCount() - 1; i >= 0; --i) delete GeometryFiles[i];
    GeometryFiles.RemoveAll();
}

void D3DScene::ReplaceRoot(D3DBasicObject* root) {
    D3DBasicObject* old = Root;
    // The new root is in place before the old tree is deleted, so code run by the ending objects
    // sees the new root, or null. The argument must not be the current root, which would be
    // deleted while still in place.
    Root = root;
    // The old tree releases its geometry and leaves the camera list as it
    // ends.
    delete old;
}

void D3DScene::SetWindowRect(const MyRect& rect) {
    WindowRect = rect;
    WindowRect.Normalize();
}

int D3DScene::SetRenderQuality(unsigned int quality) {
    RenderQuality = quality;
    return 1;
}

int D3DScene::SetTextureQuality(int quality) {
    TextureQuality = quality ? 1 : 0;
    return 1;
}

int D3DScene::SetBackgroundColor(unsigned int color) {
    BackgroundColor = color;
    return 1;
}

int D3DScene::SetEnableFogging(int enable) {
    EnableFogging = enable;
    return 1;
}

int D3DScene::SetFoggingColor(unsigned int color) {
    FoggingColor = color;
    return 1;
}

void D3DScene::GetFogParams(float& start, float& end) const {
    start = FogParamStart;
    end = FogParamEnd;
}

int D3DScene::SetFogParams(float start, float end) {
    FogParamStart = start;
    FogParamEnd = end;
    return 1;
}

int D3DScene::SetFrameScale(float scale) {
    FrameScale = scale;
    return 1;
}

int D3DScene::SetCameraTransitionTime(float seconds) {
    // Both limits are accepted. NaN fails the comparisons and is ignored like a time out of range;
    // the result is 1 in every case.
    if (seconds >= 0.0f && seconds <= 10.0f) CameraTransitionTime = seconds;
    return 1;
}

int D3DScene::SetApplyBackgroundImage(int apply) {
    ApplyBackgroundImage = apply;
    // The empty argument skips the search beside a previous image, as the name itself has not
    // changed here.
    if (apply) ResolveBackgroundImage(MyString());
    return 1;
}

int D3DScene::SetBackgroundImageName(const MyString& name) {
    BackgroundImageName = name;
    return 1;
}

int D3DScene::SetBackgroundImageFile(const MyString& name) {
    // Copied before the new name overwrites it, because the old path's folder is one of the places
    // to search.
    const MyString previous = BackgroundImageName;
    BackgroundImageName = name;
    ResolveBackgroundImage(previous);
    return 1;
}

void D3DScene::ResolveBackgroundImage(const MyString& previous) {
    if (BackgroundImageName.IsEmpty()) return;
    const MyString installation(InstallationFolder().c_str());
    const MyString none;
    // The first successful try ends the search, so the order of the three calls decides which of
    // several files with the same name is taken.
    if (ResolveFilePath(BackgroundImageName, ModelFileName, SceneFileKind::Textures, installation)) return;
    // The previous image's path serves as the folder to look beside.
    if (!previous.IsEmpty() && ResolveFilePath(BackgroundImageName, previous, SceneFileKind::Textures, none)) return;
    ResolveFilePath(BackgroundImageName, none, SceneFileKind::Bitmaps, installation);
}

int D3DScene::SetObjectMovement(int movement) {
    ObjectMovement = movement;
    return 1;
}

void D3DScene::CollectVariables(D3DValueList& values, D3DObjectList& objects) {
    if (Root && Root->CollectVariables(values, objects) == 1) objects.Add(Root);
}

void D3DScene::CollectFileNames(D3DFileNameList& names) {
    if (ApplyBackgroundImage && !BackgroundImageName.IsEmpty()) names.Add(new MyString(BackgroundImageName));
    if (Root) Root->CollectFileNames(names);
}

void D3DScene::RenameVariables(const MyString& from, const MyString& to) {
    if (Root) Root->RenameVariables(from, to);
}

void D3DScene::MoveObjectWithMouse(D3DBasicObject* object, int dx, int dy, int modeA, int modeB) {
    if (object) object->MoveWithMouse(dx, dy, modeA, modeB);
}

D3DBasicObject* D3DScene::GetSelectedCamera() const {
    return SelectedObject && SelectedObject->GetKind() == kD3DKindCamera ? SelectedObject : nullptr;
}

D3DBasicObject* D3DScene::GetActiveCamera() const {
    // SetActiveCamera stores an object of any kind, so the kind is tested at each call.
    return ActiveCamera && ActiveCamera->GetKind() == kD3DKindCamera ? ActiveCamera : nullptr;
}

void D3DScene::AddCamera(D3DCamera* camera) {
    // Duplicates are not checked: a camera added twice is listed twice and needs two removals.
    if (camera) Cameras.Add(camera);
}

void D3DScene::RemoveCamera(D3DCamera* camera) {
    int index = Cameras.Find(camera);
    if (index >= 0) Cameras.RemoveAt(index);
}

D3DCamera* D3DScene::GetCamera(int index) const {
    return index >= 0 && index < Cameras.GetCount() ? Cameras[index] : nullptr;
}

void D3DScene::ForgetObject(D3DBasicObject* object) {
    // Only pointers are compared, so an object can call this while it is being destroyed. The
    // camera list is not touched; a camera leaves it through RemoveCamera.
    if (SelectedObject == object) SelectedObject = nullptr;
    if (ActiveCamera == object) ActiveCamera = nullptr;
}

D3DGeometryFile* D3DScene::UseGeometryFile(const MyString& name) {
    for (int i = 0; i < GeometryFiles.GetCount(); ++i) {
        // Two spellings of one path, differing only in case for example, get separate records.
        if (GeometryFiles[i]->GetName().Compare(name) == 0) {
            GeometryFiles[i]->AddUse();
            return GeometryFiles[i];
        }
    }
    D3DGeometryFile* file = new D3DGeometryFile(name);
    file->AddUse();
    GeometryFiles.Add(file);
    return file;
}

void D3DScene::ReleaseGeometryFile(D3DGeometryFile* file, int release) {
    // The pointer is looked up in the list before it is used, so a record already deleted is not
    // read.
    int index = file ? GeometryFiles.Find(file) : -1;
    if (index < 0 || !release) return;
    // With two uses, the first release leaves 1 and keeps the record; the second leaves 0 and goes
    // on to delete it.
    if (file->Release() > 0) return;
    GeometryFiles.RemoveAt(index);
    delete file;
}

void D3DScene::ShortenPath(MyString& path, int folder) const {
    const wchar_t* text = path.GetString() ? path.GetString() : L"";
    int last = FindLastPathSeparator(text);
    if (last < 0) return;
    std::wstring fileName(text + last + 1);
    // A path that ends in a separator names no file and stays as it is.
    if (fileName.empty()) return;

    std::wstring modelFolder = FolderOf(ModelFileName);
    // The model file's folder is tried first, for any folder kind. Only the name is tested:
    // "D:\a\wood.bmp" becomes "wood.bmp" when a file called that lies there, without comparing
    // contents.
    if (!modelFolder.empty() && Exists(modelFolder + fileName)) {
        path.AssignWide(fileName.c_str());
        return;
    }
    // The index is the caller's folder kind: 0 textures, 1 bitmaps, 2 geometry files.
    static const wchar_t* const kFolders[3] = {L"textures/", L"bitmaps/", L"3Dfiles/"};
    if (folder < 0 || folder > 2) return;
    const std::wstring installation = InstallationFolder();
    if (installation.empty()) return;
    if (Exists(installation + kFolders[folder] + fileName)) path.AssignWide(fileName.c_str());
}

std::wstring D3DScene::InstallationFolder() const {
    std::wstring installation = FolderOf(ModuleFileName);
    if (installation.empty()) return installation;
    // A module in a folder named "bin" has its installation one level up.
    for (const wchar_t* bin : {L"bin", L"BIN"}) {
        // The tail borrows the folder's own last separator, so both slash styles match.
        // "C:\App\bin\" loses 4 of its 11 characters and gives "C:\App\".
        std::wstring tail = std::wstring(bin) + installation.back();
        // The size test keeps the index below from going under zero. The separator test demands a
        // whole folder name, so "C:\robin\" is left alone.
        if (installation.size() > tail.size() &&
            installation.compare(installation.size() - tail.size(), tail.size(), tail) == 0 &&
            IsPathSeparator(installation[installation.size() - tail.size() - 1])) {
            installation.resize(installation.size() - tail.size());
            // Only one level is removed: "C:\BIN\bin\" gives "C:\BIN\".
            break;
        }
    }
    return installation;
}

int D3DScene::CreateDefaultScenery() {
    // An existing root is kept with its children, so a second call adds a second set of frames,
    // lights and cameras.
    if (!Root) {
        D3DFrame* world = new D3DFrame(this, nullptr);
        world->Name.AssignWide(L"World");
        Root = world;
    }
    D3DFrame* lightsAndCameras = new D3DFrame(this, Root);
    lightsAndCameras->Name.AssignWide(L"Default Lights and Cameras");
    D3DFrame* scenery = new D3DFrame(this, Root);
    scenery->Name.AssignWide(L"Scenery");

    D3DLight* ambient = new D3DLight(this, lightsAndCameras);
    ambient->LightColor.SetValues(100.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f);
    D3DLight* directional = new D3DLight(this, lightsAndCameras);
    directional->SetLightType(D3DLight::kDirectional);
    directional->LightColor.SetValues(128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f);
    directional->Orientation.SetOrientationType(kOrientationAxes);
    directional->Orientation.ZAxis.SetValues(0.2f, -0.9f, -0.3f);
    directional->Orientation.YAxis.SetValues(0.2f, 0.4f, -0.8f);
    // Must follow the setting of both axes, since the matrix is computed from them.
    directional->Orientation.ComputeMatrix();

    // The version has to be set before this call; below 3.2 this camera is left out.
    if (Version >= 3.2) (new D3DCamera(this, lightsAndCameras))->Name.AssignWide(L"Camera Looking At Origin");
    D3DCamera* perspective = new D3DCamera(this, lightsAndCameras);
    perspective->Name.AssignWide(L"Perspective Camera");
    perspective->UseLookAtPosition = 0;

    // Each parallel camera stands 10 units from the origin on one axis and faces it: for the front
    // camera, (0,0,10) plus 10 times (0,0,-1) is the origin. The y vector is perpendicular to z
    // and also serves as the up vector.
    struct Parallel {
        const wchar_t* name;
        float position[3];
        float z[3];
        float y[3];
    } parallels[] = {
        {L"Front(XY)-Camera", {0, 0, 10}, {0, 0, -1}, {0, 1, 0}},
        {L"Side(YZ)-Camera", {10, 0, 0}, {-1, 0, 0}, {0, 0, 1}},
        {L"Top(XZ)-Camera", {0, 10, 0}, {0, -1, 0}, {1, 0, 0}},
    };
    for (const Parallel& p : parallels) {
        D3DCamera* camera = new D3DCamera(this, lightsAndCameras);
        camera->Name.AssignWide(p.name);
        camera->Position.SetValues(p.position[0], p.position[1], p.position[2]);
        camera->Orientation.ZAxis.SetValues(p.z[0], p.z[1], p.z[2]);
        camera->Orientation.YAxis.SetValues(p.y[0], p.y[1], p.y[2]);
        camera->Orientation.ComputeMatrix();
        camera->AlwaysLookUpVector.SetValues(p.y[0], p.y[1], p.y[2]);
        camera->SetPerspective(0);
    }
    // The new cameras join the camera list.
    Root->UpdateObject();
    return 1;
}
