// The scene of a plot of the older kind: the root frame "World" and its
// object tree, the scene-wide settings (render and texture quality,
// background colour and image, fog, frame scale, camera transition time,
// object movement), the camera list and the active camera, the selected
// object, the shared geometry records of geometry-file objects, the default
// scenery of a new scene, and the shortening of stored file names.
//
// Text form: the settings block ("SceneBackgroundColor", "SceneRenderQuality",
// "SceneBackgroundImage", the fog lines, "FrameScale" from 3.5), then the
// root frame's block ("D3DFrame" ...). XML form, inside the plot's section:
// "BackgroundColor", "RenderQuality", "SceneBackgroundImage", "Fogging",
// "FrameScale", "CameraTransitionTime", "MainFrame" holding the root's
// element. A reader builds the new tree apart and puts it in place only when
// it was read whole: a read that fails keeps the old tree (the settings read
// before the failure stay).
//
// Defaults: the application profile's section "D3DPlot" (LoadDefaults,
// SaveDefaults); without an application object the built-in defaults hold.
//
// Installation folders: "textures", "bitmaps" and "3Dfiles" beside the folder
// of the module that holds this code, or beside that folder's parent when it
// is named "bin" (or "BIN").
//
// Threads: the scene carries no lock; its callers hold the model's
// simulation lock.
#pragma once

#include <functional>
#include <string>

#include "foundation/SettingsTable.h"

#include "foundation/Geometry.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "legacy_scene/D3DBasicObject.h"
#include "legacy_scene/D3DObjectScene.h"
#include "platform/types.h"

class D3DCamera;
class D3DFrame;
class D3DGeometryFile;
class LegacyTextReader;
class LegacyTextWriter;
class PlotManager;
class XMLSection;

class D3DScene : public D3DObjectScene {
public:
    // How the editor moves objects.
    enum ObjectMovementKind { kMoveAbsolute = 0, kMoveRelativeToParent = 1, kMoveRelativeToCamera = 2 };

    // The built-in defaults, then LoadDefaults; no root yet.
    explicit D3DScene(PlotManager* manager = nullptr);
    D3DScene(const D3DScene&) = delete;
    D3DScene& operator=(const D3DScene&) = delete;
    // Empties the camera list, deletes the tree, then the geometry records.
    virtual ~D3DScene();

    // Builds under the root (made when there is none) the frames "Default
    // Lights and Cameras" and "Scenery", two lights and four cameras (five
    // from version 3.2). 1.
    virtual int CreateDefaultScenery();
    // The settings block and the root's block: the root's result, 0 without
    // a root.
    virtual int WriteText(LegacyTextWriter& out, double version);
    // 0 when no "D3DFrame" line comes before the text ends, or the root's
    // block fails; the old tree then stays.
    virtual int ReadText(LegacyTextReader& in, double version);
    // 1 without a root, else the tree writer's result.
    virtual int WriteXML(MyString& out, int& depth);
    // An element without "Frame" gives an empty "World" and 1.
    virtual int ReadXML(const XMLSection* section);

    // Profile section "D3DPlot", when the application object exists.
    void LoadDefaults();
    void SaveDefaults();

    PlotManager* GetManager() const override { return Manager; }
    // The format version of the owning plot manager (3.2 by default).
    double GetVersion() const override { return Version; }
    void SetVersion(double version) { Version = version; }
    D3DBasicObject* GetRoot() const { return Root; }
    const MyString& GetModelFileName() const { return ModelFileName; }
    void SetModelFileName(const MyString& name) { ModelFileName = name; }
    // The module whose folder gives the installation folders; the module
    // holding this code unless set.
    const MyString& GetModuleFileName() const { return ModuleFileName; }
    void SetModuleFileName(const MyString& name) { ModuleFileName = name; }
    HWND GetWindowHandle() const { return WindowHandle; }
    void SetWindowHandle(HWND window) { WindowHandle = window; }
    const MyRect& GetWindowRect() const { return WindowRect; }
    // Copies and normalises the rectangle.
    void SetWindowRect(const MyRect& rect);

    // Settings; the setters return 1.
    unsigned int GetRenderQuality() const override { return RenderQuality; }
    int SetRenderQuality(unsigned int quality);
    int GetTextureQuality() const { return TextureQuality; }
    int SetTextureQuality(int quality);
    unsigned int GetBackgroundColor() const { return BackgroundColor; }
    int SetBackgroundColor(unsigned int color);
    int GetEnableFogging() const { return EnableFogging; }
    int SetEnableFogging(int enable);
    unsigned int GetFoggingColor() const { return FoggingColor; }
    int SetFoggingColor(unsigned int color);
    void GetFogParams(float& start, float& end) const;
    int SetFogParams(float start, float end);
    float GetFrameScale() const { return FrameScale; }
    int SetFrameScale(float scale);
    float GetCameraTransitionTime() const { return CameraTransitionTime; }
    // A time below 0 or above 10 seconds is ignored.
    int SetCameraTransitionTime(float seconds);
    int GetApplyBackgroundImage() const { return ApplyBackgroundImage; }
    // Sets the flag; when it is set, the stored image name is resolved again
    // (as SetBackgroundImageFile resolves it).
    int SetApplyBackgroundImage(int apply);
    const MyString& GetBackgroundImageName() const { return BackgroundImageName; }
    // Stores the name as it is.
    int SetBackgroundImageName(const MyString& name);
    // Stores the name and finds its file by the rule of every file a scene
    // names (ResolveFilePath, scene/SceneFilePaths.h): as given, in the
    // model file's folder, in the installation's "textures" folder; then
    // beside the previous image, and in the installation's "bitmaps" folder,
    // against which the writers shorten it. A name found nowhere stays as
    // given. 1.
    int SetBackgroundImageFile(const MyString& name);
    int GetObjectMovement() const { return ObjectMovement; }
    int SetObjectMovement(int movement);

    // The root, when its collection gives 1, goes to objects.
    void CollectVariables(D3DValueList& values, D3DObjectList& objects);
    // The background image's name (applied and not empty), then the tree's
    // names; the caller owns the new copies.
    void CollectFileNames(D3DFileNameList& names);
    void RenameVariables(const MyString& from, const MyString& to);
    // The object's navigation (nothing for null).
    void MoveObjectWithMouse(D3DBasicObject* object, int dx, int dy, int modeA, int modeB);
    // Switching cameras has no effect on this scene kind.
    void NextCamera() {}

    void SetSelectedObject(D3DBasicObject* object) override { SelectedObject = object; }
    void ClearSelectedObject() { SelectedObject = nullptr; }
    D3DBasicObject* GetSelectedObject() const { return SelectedObject; }
    // The selected object when it is a camera, else null.
    D3DBasicObject* GetSelectedCamera() const;
    void SetActiveCamera(D3DBasicObject* object) override { ActiveCamera = object; }
    void ClearActiveCamera() { ActiveCamera = nullptr; }
    // The active camera while it is a camera, else null.
    D3DBasicObject* GetActiveCamera() const override;
    // Appends; RemoveCamera removes the first occurrence (nothing when
    // absent).
    void AddCamera(D3DCamera* camera) override;
    void RemoveCamera(D3DCamera* camera) override;
    int GetCameraCount() const { return Cameras.GetCount(); }
    D3DCamera* GetCamera(int index) const;
    // Called by an object that ends: the scene forgets it wherever it points
    // at it.
    void ForgetObject(D3DBasicObject* object) override;

    // Replaces a path ('/' or '\' separated) by its bare file name when that
    // file exists in the model file's folder, or else in the installation's
    // folder of the kind (textures, bitmaps, geometry files); other paths
    // and names without a folder stay.
    void ShortenPath(MyString& path, int folder) const override;

    // The shared geometry record of a file (names compared exactly), made on
    // first use; each call is one use more.
    D3DGeometryFile* UseGeometryFile(const MyString& name) override;
    // With release set, one use fewer of a record of this scene; the record
    // ends with its last use. Nothing for a record the scene does not hold.
    void ReleaseGeometryFile(D3DGeometryFile* file, int release) override;
    int GetGeometryFileCount() const { return GeometryFiles.GetCount(); }

private:
    // The settings parser of the text form (LegacyKeyResult): kLegacyKeyStop
    // for a line that is no setting.
    int ReadSetting(const std::string& line);
    // The scene's plain settings in both forms (D3DScenePersistence.cpp):
    // colour and quality first; the fog's, written while fog is on; the frame
    // scale and the camera transition time last.
    static const SettingsTable<D3DScene>& Settings();
    static const SettingsTable<D3DScene>& FogSettings();
    static const SettingsTable<D3DScene>& LastSettings();
    // The folder that holds the installation's "textures", "bitmaps" and
    // "3Dfiles" (with its separator); empty when the module has no folder.
    std::wstring InstallationFolder() const;
    // Finds the background image's file (SetBackgroundImageFile), also
    // beside the previous image when one is given.
    void ResolveBackgroundImage(const MyString& previous);
    // Puts a tree that was read whole in place of the old one.
    void ReplaceRoot(D3DBasicObject* root);
    // Reads a new "World" apart with `read` and puts it in place when it was
    // read whole (1); otherwise the old tree and its active camera stay (0).
    int ReadNewWorld(const std::function<int(D3DFrame& world)>& read);
    void DeleteGeometryFiles();

    PlotManager* Manager;  // not owned
    HWND WindowHandle = nullptr;
    MyRect WindowRect{0.0, 0.0, 100.0, 100.0};
    int ObjectMovement = kMoveRelativeToCamera;
    MyArray<D3DGeometryFile*> GeometryFiles;  // owned
    MyString ModelFileName;
    MyString ModuleFileName;
    double Version = 3.2;
    float CameraTransitionTime = 1.5f;
    D3DBasicObject* Root = nullptr;            // owned
    D3DBasicObject* ActiveCamera = nullptr;    // not owned
    D3DBasicObject* SelectedObject = nullptr;  // not owned
    MyArray<D3DCamera*> Cameras;               // not owned: cameras of the tree
    int ApplyBackgroundImage = 0;
    MyString BackgroundImageName;
    int EnableFogging = 0;
    unsigned int FoggingColor = 0xFFFFFFFFu;
    float FogParamStart = 1.0f;
    float FogParamEnd = 100.0f;
    float FrameScale = 1.0f;
    unsigned int RenderQuality = 137;
    int TextureQuality = 1;
    unsigned int BackgroundColor = 0xFF000032u;
};
