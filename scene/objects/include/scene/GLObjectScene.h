// What an object of the 3D scene asks of the scene it belongs to: the
// display settings it draws with, the tree's root, the selection lists, the
// camera and light registries, the overlay's messages and the error state,
// the scene's file and version, its textures and the render-thread locks of
// the windows that show it. GLObjectScene implements it (GLObjectScene.h says what each
// call does) and is its only implementation, so the layers above find an
// object's GLScene through GLScene::Of; the objects know nothing else of
// their scene.
#pragma once

#include <atomic>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/format.h"
#include "scene/GLShapeLimits.h"
#include "scene/TextureData.h"

class GLBasicObject;
class GLCamera;
class GLLight;
class GLValueReader;
class GLVector;
struct GLFont;

// The work the generated shapes (primitives and springs) of one scene may
// hold together, counted as their triangles plus their points (the measures
// of GLShapeWork); each shape is also bounded by GLShapeLimits.h.
constexpr long long kMaxSceneShapeWork = kMaxShapeTriangles;

// What a shape of that work holds of its scene's budget.
inline long long SceneWorkOf(const GLShapeWork& work) {
    return (work.triangles > 0 ? work.triangles : 0) + (work.points > 0 ? work.points : 0);
}

class GLObjectScene {
public:
    // The scene's budget of shape work. A shape charges the work it is about
    // to build or prepare for (`wanted`) in place of what it holds (`held`,
    // the shape's own account, set to `wanted` when the charge is taken): 0,
    // nothing changed, when the scene's shapes would then hold more than the
    // limit (kMaxSceneShapeWork); a charge that does not grow always
    // succeeds, and a charge of 0 gives back what the shape held. Safe from
    // any thread.
    int ChargeShapeWork(long long& held, long long wanted) {
        long long total = shapeWork.load(std::memory_order_relaxed);
        for (;;) {
            const long long next = total - held + wanted;
            if (wanted > held && next > GetShapeWorkLimit()) return 0;
            if (shapeWork.compare_exchange_weak(total, next, std::memory_order_relaxed)) break;
        }
        held = wanted;
        return 1;
    }
    // 1 when that charge would be taken now.
    int HasRoomForShapeWork(long long held, long long wanted) const {
        return wanted <= held || shapeWork.load(std::memory_order_relaxed) - held + wanted <= GetShapeWorkLimit();
    }
    // The bound of the budget: kMaxSceneShapeWork unless set lower (tests).
    long long GetShapeWorkLimit() const { return shapeWorkLimit.load(std::memory_order_relaxed); }
    void SetShapeWorkLimit(long long limit) {
        shapeWorkLimit.store(limit < kMaxSceneShapeWork ? limit : kMaxSceneShapeWork, std::memory_order_relaxed);
    }
    long long GetSceneShapeWork() const { return shapeWork.load(std::memory_order_relaxed); }
    // The error text of a refused charge ("The scene's shapes would have N
    // triangles and points; at most 10000000 can be built.").
    MyString SceneWorkError(long long held, long long wanted) const {
        MyString error;
        error.AssignWide(platform::FormatW(L"The scene's shapes would have %lld triangles and points; at most %lld "
                                           L"can be built.",
                                           GetSceneShapeWork() - held + wanted, GetShapeWorkLimit())
                             .c_str());
        return error;
    }

    // Display settings.
    virtual int Is3D() const = 0;
    virtual double GetRefFramesSize() const = 0;
    virtual double GetRefFramesThickness() const = 0;
    virtual int GetShowAllFrames() const = 0;
    virtual void SetShowAllFrames(int value) = 0;
    virtual int GetShowGrid() const = 0;
    virtual int GetGridNrSquares() const = 0;
    virtual double GetGridSize() const = 0;
    virtual int GetGridTypeForCamera(GLCamera* camera) const = 0;
    virtual int GetAngleUnit() const = 0;
    virtual int GetRenderQuality() const = 0;
    virtual unsigned char GetInvertMouseMovement() const = 0;
    virtual void SetInvertMouseMovement(unsigned char value) = 0;
    // Stores the settings the scene keeps in the application profile.
    virtual void SaveSettings() = 0;
    // 1 while the scene renders for picking.
    virtual int IsSelecting() const = 0;
    // The outline font that letters reference frames; null without one.
    virtual GLFont* GetTextFont() = 0;

    // The tree.
    virtual GLBasicObject* GetRootFrame() = 0;
    virtual void ReplaceRootFrame(GLBasicObject* root) = 0;
    // Called by a dying object.
    virtual void ForgetObject(GLBasicObject* object) = 0;
    // The objects of the scene that keep pointers to other objects and drop
    // them in their ForgetObject (the vector arrows, to their parts) count
    // themselves here while they live: the tree is walked for a dying
    // object only while one does, since a walk per deletion made deleting
    // n objects cost n walks.
    void CountObjectHolder(int change) { objectHolders.fetch_add(change, std::memory_order_relaxed); }
    bool HasObjectHolders() const { return objectHolders.load(std::memory_order_relaxed) > 0; }
    virtual void ClearVariableBindings() = 0;

    // The selection lists 0..2.
    virtual int AddToSelection(GLBasicObject* object, bool keepOthers, int list, int style, bool notify) = 0;
    virtual void RemoveFromSelection(GLBasicObject* object, int list) = 0;
    virtual int IsSelected(const GLBasicObject* object, int list = 0) const = 0;

    // Cameras and lights register when they are made and leave when they go.
    virtual void AddCamera(GLCamera* camera) = 0;
    virtual void RemoveCamera(GLCamera* camera) = 0;
    virtual const MyArray<GLCamera*>& GetCameras() const = 0;
    virtual GLCamera* GetActiveCamera() const = 0;
    virtual void SetActiveCamera(GLCamera* camera) = 0;
    virtual GLCamera* NewCamera(GLBasicObject* parent) = 0;
    virtual int AddLight(GLLight* light) = 0;
    virtual void RemoveLight(GLLight* light) = 0;

    // The overlay's texts and the error state.
    virtual void ShowMessage(const MyString& text) = 0;
    virtual void ShowInfo(const MyString& text) = 0;
    virtual void SetError(int code, const wchar_t* text) = 0;
    virtual int GetError(MyString* out = nullptr) const = 0;

    // The scene's file: its path, the version read from it, the shortening
    // of stored file names and the reader of the values of loaded files.
    virtual const MyString& GetFilePath() const = 0;
    virtual bool GetVersion(int& major, int& minor, int& release, int& build) const = 0;
    virtual void MakeRelativeFileName(MyString& fileName, int kind) const = 0;
    virtual GLValueReader* GetValueReader() = 0;

    // Textures, shared by name.
    virtual GLTextureList& GetTextureList() = 0;
    virtual int AddTexture(const MyString& fileName, int useTransparentColour, const GLVector* colour, float wrapS,
                           float wrapT) = 0;
    virtual TextureData* GetTexture(int index) = 0;
    virtual void DropTextureHolder(int index) = 0;

    // The render-thread locks of the windows that show the scene.
    virtual int LockRenderThreads() = 0;
    virtual int LockRenderThreadsIfNeeded() = 0;
    virtual void UnlockRenderThreads() = 0;

protected:
    ~GLObjectScene() = default;

private:
    // The triangles the shapes of the scene hold or prepared for.
    std::atomic<long long> shapeWork{0};
    std::atomic<long long> shapeWorkLimit{kMaxSceneShapeWork};
    std::atomic<int> objectHolders{0};
};

// Holds the render-thread locks of a scene while it lives; a null scene
// needs none and counts as held.
class GLRenderLocks {
public:
    explicit GLRenderLocks(GLObjectScene* scene) : scene(scene), taken(!scene || scene->LockRenderThreads()) {}
    ~GLRenderLocks() {
        if (scene && taken) scene->UnlockRenderThreads();
    }
    GLRenderLocks(const GLRenderLocks&) = delete;
    GLRenderLocks& operator=(const GLRenderLocks&) = delete;
    bool Taken() const { return taken; }

private:
    GLObjectScene* scene;
    bool taken;
};
