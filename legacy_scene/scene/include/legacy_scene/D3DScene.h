// The scene of a plot of the older kind: the format version its objects are
// written and read with, the selected object and the active camera, and the
// shortening of stored file names.
//
// Threads: the scene carries no lock; its callers hold the model's
// simulation lock.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

class D3DBasicObject;
class D3DGeometryFile;
class PlotManager;

class D3DScene {
public:
    // Folders that stored file names are shortened against.
    enum SearchFolder { kTextureFolder = 0, kBitmapFolder = 1, kGeometryFolder = 2 };

    explicit D3DScene(PlotManager* manager = nullptr);
    D3DScene(const D3DScene&) = delete;
    D3DScene& operator=(const D3DScene&) = delete;
    ~D3DScene();

    PlotManager* GetManager() const { return Manager; }
    // The format version of the owning plot manager (3.2 by default).
    double GetVersion() const { return Version; }
    void SetVersion(double version) { Version = version; }
    unsigned int GetRenderQuality() const { return RenderQuality; }

    void SetSelectedObject(D3DBasicObject* object) { SelectedObject = object; }
    void ClearSelectedObject() { SelectedObject = nullptr; }
    D3DBasicObject* GetSelectedObject() const { return SelectedObject; }
    // The selected object when it is a camera, else null.
    D3DBasicObject* GetSelectedCamera() const;
    void SetActiveCamera(D3DBasicObject* object) { ActiveCamera = object; }
    void ClearActiveCamera() { ActiveCamera = nullptr; }
    // The active camera while it is a camera, else null.
    D3DBasicObject* GetActiveCamera() const;
    // Called by an object that ends: the scene forgets it wherever it points
    // at it.
    void ForgetObject(D3DBasicObject* object);

    // Replaces a stored path by its bare file name when the file is found
    // again without the path.
    void ShortenPath(MyString& path, int folder) const;

    // The shared geometry record of a file (names compared exactly), made on
    // first use; each call is one use more.
    D3DGeometryFile* UseGeometryFile(const MyString& name);
    // With release set, one use fewer of a record of this scene; the record
    // ends with its last use. Nothing for a record the scene does not hold.
    void ReleaseGeometryFile(D3DGeometryFile* file, int release);
    int GetGeometryFileCount() const { return GeometryFiles.GetCount(); }

private:
    PlotManager* Manager;  // not owned
    double Version = 3.2;
    unsigned int RenderQuality = 137;
    D3DBasicObject* SelectedObject = nullptr;  // not owned
    D3DBasicObject* ActiveCamera = nullptr;    // not owned
    MyArray<D3DGeometryFile*> GeometryFiles;   // owned
};
