// What an object of the older scene kind asks of the scene it belongs to:
// the plot manager its values bind with, the format version, the render
// quality a new mesh takes, the active camera and the camera list, the
// selection, forgetting an object that ends, the shortening of stored file
// names and the shared geometry records. D3DScene implements it; the objects
// know nothing else of their scene.
#pragma once

#include "foundation/MyString.h"

class D3DBasicObject;
class D3DCamera;
class D3DGeometryFile;
class PlotManager;

class D3DObjectScene {
public:
    // Folders that stored file names are shortened against.
    enum SearchFolder { kTextureFolder = 0, kBitmapFolder = 1, kGeometryFolder = 2 };

    virtual PlotManager* GetManager() const = 0;
    // The format version of the owning plot manager.
    virtual double GetVersion() const = 0;
    virtual unsigned int GetRenderQuality() const = 0;

    virtual void SetSelectedObject(D3DBasicObject* object) = 0;
    virtual void SetActiveCamera(D3DBasicObject* object) = 0;
    // The active camera while it is a camera, else null.
    virtual D3DBasicObject* GetActiveCamera() const = 0;
    // Appends; RemoveCamera removes the first occurrence (nothing when
    // absent).
    virtual void AddCamera(D3DCamera* camera) = 0;
    virtual void RemoveCamera(D3DCamera* camera) = 0;
    // Called by an object that ends: the scene forgets it wherever it points
    // at it.
    virtual void ForgetObject(D3DBasicObject* object) = 0;

    // Replaces a path by its bare file name when that file exists in the
    // model file's folder or the installation's folder of the kind.
    virtual void ShortenPath(MyString& path, int folder) const = 0;
    // The shared geometry record of a file, made on first use; each call is
    // one use more.
    virtual D3DGeometryFile* UseGeometryFile(const MyString& name) = 0;
    // With release set, one use fewer of a record of this scene.
    virtual void ReleaseGeometryFile(D3DGeometryFile* file, int release) = 0;

protected:
    ~D3DObjectScene() = default;
};
