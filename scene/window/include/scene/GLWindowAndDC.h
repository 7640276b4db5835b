// One area drawn with OpenGL: its rendering context, its rectangle in pixels,
// the viewports that divide it (each shows one camera of one scene), the
// split point of the four-viewport layout and the names of an off-screen
// frame.
//
// The class is abstract: the context operations (pixel format, context,
// making it current, swapping) belong to the concrete window, which also runs
// every operation on its render thread. Everything here is written for the
// thread that has the context; Render makes it current and releases it.
//
// The window owns its viewports and deletes them last to first. It registers
// with its manager when made; Destroy unregisters it.
//
// Threads: the owner's thread resizes the window and adds viewports while the
// render thread draws, so the rectangle and the viewport list are read and
// written under a lock of their own (layoutLock); the list is read as a copy.
// Viewports are deleted only by the thread that has the context (a viewport
// read, the window's end), so a copy stays valid on that thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "foundation/Geometry.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "scene/GLValue.h"
#include "scene/TextureData.h"

class GLBasicObject;
class GLCamera;
class GLManager;
class GLScene;
class GLViewPort;
class XMLSection;
struct GLFont;
struct GLMouseEvent;
struct PIXELFORMATDESCRIPTOR;

namespace platform {
class Image;
}

using GLObjectList = MyArray<GLBasicObject*>;

class GLWindowAndDC {
public:
    // Registers with the manager (may be null).
    explicit GLWindowAndDC(GLManager* manager);
    // Releases the first scene's texture names and deletes the viewports,
    // last first; the manager's list is left alone.
    virtual ~GLWindowAndDC();
    GLWindowAndDC(const GLWindowAndDC&) = delete;
    GLWindowAndDC& operator=(const GLWindowAndDC&) = delete;

    // Owner-window coordinates to this window's pixels: unchanged here.
    virtual void ToWindowCoordinates(MyPoint* point) { (void)point; }
    // Releases the first scene's texture names (made again on next use) and
    // the viewports, leaves the manager and deletes the window.
    virtual void Destroy();
    virtual void SetVisible(int value) { visible = value; }
    virtual int IsVisible() { return visible; }
    // Pixel format, viewports and the extension loader; 0 when the format
    // or the viewports fail.
    virtual int Initialize();
    virtual GLFont* CreateGLFont(const wchar_t* face, int height, int weight, int italic, int outline);
    virtual GLFont* CreateDefaultFont(bool large);
    virtual GLFont* CreateFont(bool large);
    virtual void DeleteFont(GLFont* font) { (void)font; }
    // Texture loading and release through the first viewport's scene, with
    // this window's context current: the index of the scene's texture (-1
    // without a viewport or scene), and one holder dropped (or only the GL
    // name with glNameOnly). The key colour is a 0x00BBGGRR word, each byte
    // taken as byte / 255.
    virtual int LoadTexture(const MyString& fileName, int useTransparentColour, unsigned int colour, int wrapS,
                            int wrapT);
    virtual void ReleaseTexture(int index, unsigned char glNameOnly);
    // Runs a task on the thread that owns this window's GL names without
    // waiting for it; empty for a window without a thread of its own (a
    // name released elsewhere is then only forgotten).
    virtual TextureData::Poster TextureOwnerPoster() { return {}; }
    virtual int SetupPixelFormat(const PIXELFORMATDESCRIPTOR* descriptor) = 0;
    virtual int SetupDefaultPixelFormat() = 0;
    virtual int CreateContext() = 0;
    virtual int MakeCurrent() = 0;
    virtual int ReleaseCurrent() = 0;
    virtual void SwapBuffers() = 0;
    // The scene is going: a redraw of it that waits is dropped. Nothing
    // waits in a window without a thread of its own.
    virtual void ForgetScene(GLScene* scene) { (void)scene; }
    // Whether the caller is the thread that runs this window's GL work; a
    // window without a thread of its own answers false.
    virtual bool IsRenderThread() const { return false; }
    // The render-thread lock: a window without a thread answers 1.
    virtual int LockRenderThreadIfNeeded() { return 1; }
    virtual int TryLockRenderThread() { return 1; }
    virtual int LockRenderThread() { return 1; }
    virtual int UnlockRenderThread() { return 1; }
    virtual void CollectVariableValues(GLScene* scene, GLValueList& values, GLObjectList& objects);
    // One frame of every viewport (of those showing the scene, when one is
    // given). On screen it swaps; with an image it draws into a frame buffer
    // object and reads it back upright (an image of width or height 0 is
    // made at the window's size first). 1 also when nothing was drawn (an
    // invisible window, a scene no viewport shows, no frame-buffer
    // extension); 0 when the context cannot be made current.
    virtual int Render(GLScene* scene, platform::Image* image);
    virtual int UpdateScene(GLScene* scene, int flag);
    // Ray traces the scene through every viewport into the image (width x
    // height, see GLViewPort::RayTrace) with the context current, then swaps
    // so that the rows drawn as a preview show. With a scene, nothing
    // happens unless a viewport's camera belongs to it; a null scene traces
    // nothing but swaps. 1 after the swap, 0 when nothing was done or the
    // context cannot be made current. The trace reports its progress to
    // what the calling thread registered.
    virtual int RayTrace(GLScene* scene, int antialias, int depth, platform::Image* image, int width, int height);
    // Makes the first viewport when there is none; 0 when the context
    // cannot be made current or the only viewport cannot clear.
    virtual int SetupViewPorts();
    // BeginDraw (1, 1) of every viewport: 0 when one failed.
    virtual int UpdateViewPorts();
    virtual void SetRect(const MyRect* r);
    virtual void GetRect(MyRect* out) { *out = GetRect(); }
    virtual void GetClientRect(MyRect* out) { *out = GetRect(); }
    virtual int CreateOutlineFontLists(const wchar_t* face, int height, unsigned int listBase) = 0;
    // The mouse, in the owner window's coordinates (each operation converts
    // a copy of the point). A press starts a gesture: near a divider of the
    // four-viewport layout (5 pixels each side) it drags the divider, else
    // it selects the objects under the point (the nearest into list 0, the
    // others into list 1; a nonzero modifier adds to the selection). A move
    // without a press highlights the object under the mouse (list 2); with
    // one it drags the dividers or navigates the camera of the viewport the
    // drag started in: 1 when a drag was handled, else 0. A double click on
    // an object answers it, elsewhere it maximises the viewport under the
    // point or restores the layout. They draw and pick with the context made
    // current, and ask for a redraw where something changed.
    virtual void MouseDown(const MyPoint& point, int extend, int extend2);
    // A press without selection: only the gesture's start.
    virtual void BeginDrag(const MyPoint& point);
    virtual void MouseUp(int a, int b, int c);
    // a and b go to the scene's drag (Ctrl and Shift of the camera); moved
    // and movedObject receive what the scene's drag moved (may be null).
    virtual int MouseMove(GLMouseEvent* event, const MyPoint& point, int a, int b, int* moved,
                          GLBasicObject** movedObject);
    virtual GLBasicObject* DoubleClick(const MyPoint& point);
    // Maximises the first viewport whose camera has the type (0 perspective,
    // 1 to 4 orthographic); with none, every viewport is shown again.
    virtual void MaximizeViewPortOfCameraType(int type);
    // The nearest object under the point in the viewport under it; null when
    // none. converted: the point is in this window's pixels already.
    virtual GLBasicObject* PickObject(const MyPoint& point, int converted);
    // Restores the viewports from the "ViewPorts" section of the section:
    // children re-read into the viewports at their positions (new ones made
    // as needed), viewports past the last child deleted; without the
    // section every viewport goes. 0 for a null context, section or scene.
    virtual int ReadViewPorts(GLReadContext context, const XMLSection* section, GLScene* scene, int overwrite);

    // Cameras of the viewports. AssignCameras: viewport i takes camera i
    // when there are at least as many cameras as viewports (then the active
    // camera goes to viewport 3 of four, or to the only viewport); 0 when
    // there are fewer cameras (nothing assigned) or no list.
    int AssignCameras(const MyArray<GLCamera*>* cameras, GLCamera* active);
    // The viewport (or the only one, or with none given every one) moves
    // on to the scene's next camera; a new camera asks for a redraw.
    GLCamera* SelectNextCamera(GLScene* scene, GLViewPort* viewport);
    int SetCameraOfOnlyViewPort(GLScene* scene, GLCamera* camera, GLViewPort* viewport);
    GLCamera* GetCameraOfOnlyViewPort(GLScene* scene, GLViewPort* viewport);
    void ForgetCamera(GLCamera* camera);
    // The viewport under a point (owner coordinates unless converted): a
    // maximised viewport wherever the point is, else the first enabled one
    // containing it.
    GLViewPort* GetViewPortAt(const MyPoint& point, int converted);
    // The identifier of the first viewport, -1 without one.
    int GetFirstViewPortId() const;
    // The first viewport with that identifier, null when there is none.
    GLViewPort* FindViewPortById(int id) const;
    void SetAutoRedraw(int value) { autoRedraw = value; }
    int GetAutoRedraw() const { return autoRedraw; }
    int IsRedrawPending() const { return redrawPending; }
    // Asks the manager to redraw the scene everywhere, or records that a
    // redraw is due.
    void RequestRedraw(GLScene* scene);

    // The drag line drawn over every viewport.
    void StartDragLine(const MyPoint& point);
    int GetDragLineStart(MyPoint& out) const;
    void SetDragLineEnd(const MyPoint& point) { dragLineEnd = point; }
    void EndDragLine() { dragLineShown = 0; }
    // A new viewport with the next identifier and the relative rectangle;
    // its identifier.
    int AddViewPort(const MyRect& relative);
    // The four-viewport layout from the split point, when the first four
    // viewports exist.
    void ApplySplitLayout();
    void SetSplit(const MyPoint& point) { split = point; }
    const MyPoint& GetSplit() const { return split; }
    // The gesture's flags.
    int IsMouseDown() const { return mouseDown; }
    int IsDraggingHorizontalDivider() const { return dragHorizontalDivider; }
    int IsDraggingVerticalDivider() const { return dragVerticalDivider; }
    int HasDividerMoved() const { return dividerMoved; }
    int HasMouseMoved() const { return mouseMoved; }
    int HasCameraMoved() const { return cameraMoved; }
    const MyPoint& GetLastMousePoint() const { return lastMousePoint; }
    // "ViewPorts" with one "ViewPort" per viewport.
    void WriteViewPorts(MyString& out, int& depth);

    // The viewports now, in order (a copy of the list).
    std::vector<GLViewPort*> GetViewPorts() const;
    int GetViewPortCount() const;
    MyRect GetRect() const;
    GLManager* GetManager() const { return manager; }
    int GetNextViewPortId() const { return nextViewPortId.load(); }
    // The rendering context for other windows' contexts to share with, and
    // its share group; null and 0 while there is none. Read on any thread.
    void* GetContextToShare() const { return contextToShare.load(); }
    uint64_t GetShareGroup() const { return shareGroup.load(); }
    // The scene of the first viewport; null without one.
    GLScene* GetFirstScene() const { return FirstScene(); }

protected:
    // The viewports, last first.
    void DeleteViewPorts();
    // The scene of the first viewport; null without one.
    GLScene* FirstScene() const;
    // Binds the off-screen frame of the size, made anew when the size
    // differs; false when frame buffers are not supported.
    bool BindOffscreenFrame(int width, int height);
    // Deletes the off-screen frame; the context must be current.
    void ReleaseOffscreenFrame();

    // Adds a viewport at the end of the list.
    void AppendViewPort(GLViewPort* viewPort);

    std::atomic<int> nextViewPortId{0};
    int extensionsLoaded = 0;
    // The off-screen frame that frames rendered into images draw into, kept
    // between frames of one size: its colour texture, depth buffer and frame
    // buffer (0: none), their size and the rows read back. Touched only with
    // the context current.
    unsigned int offscreenTexture = 0;
    unsigned int frameBuffer = 0;
    unsigned int renderBuffer = 0;
    int offscreenWidth = 0;
    int offscreenHeight = 0;
    std::vector<uint32_t> offscreenPixels;
    GLManager* manager;
    void* renderingContext = nullptr;
    // What GetContextToShare and GetShareGroup answer; set on the render
    // thread when the context is made and cleared before it goes.
    std::atomic<void*> contextToShare{nullptr};
    std::atomic<uint64_t> shareGroup{0};
    // Guards rect and the viewport list; a leaf lock (nothing is called
    // while it is held).
    mutable std::mutex layoutLock;
    MyRect rect{-1, -1, -1, -1};
    std::vector<GLViewPort*> viewPorts;
    int mouseDown = 0;
    int dragHorizontalDivider = 0;
    int dragVerticalDivider = 0;
    int dividerMoved = 0;
    int mouseMoved = 0;
    int cameraMoved = 0;
    MyPoint lastMousePoint;
    MyPoint split{0.5, 0.5};
    int dragLineShown = 0;
    MyPoint dragLineStart;
    MyPoint dragLineEnd;
    // Read by the manager from other threads.
    std::atomic<int> autoRedraw{0};
    std::atomic<int> redrawPending{0};
    // Set by the owner's thread, read by the render thread.
    std::atomic<int> visible{1};

private:
    // The gesture's start: mouseDown set, the other five flags cleared.
    void StartGesture();
};
