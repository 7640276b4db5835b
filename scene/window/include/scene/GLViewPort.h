// A rectangular area of a GL window that shows a scene through one camera.
//
// The area is a rectangle relative to the window (fractions of its width and
// height, top-down), so it follows every resize; the aspect ratio is taken
// from it and the window's rectangle (10000 for a height of 0). A viewport
// sets up OpenGL for drawing into its area (viewport and scissor rectangle,
// clearing, projection and model view through its camera, or defaults
// without one), draws its scene with the scene's overlay, draws a dashed
// rubber band, turns a mouse position into a point of a coordinate plane and
// keeps its camera valid when cameras come and go.
//
// Drawing runs with the window's context current. The camera is not owned;
// whether the scene is 3D is always read from the camera's scene.
//
// XML: "CameraID" holding the name of the camera.
#pragma once

#include "foundation/Geometry.h"
#include "foundation/MyString.h"
#include "scene/GLColor.h"
#include "scene/GLSceneHost.h"
#include "scene/GLValue.h"
#include "scene/GLVectorMath.h"

class GLBasicObject;
class GLCamera;
struct RayTraceRect;
struct RayTraceScene;
namespace platform {
class Image;
}
class GLScene;
class GLWindowAndDC;
class XMLSection;
struct GLMouseEvent;

class GLViewPort : public GLSceneViewport {
public:
    // Relative rectangle (0, 0, 1, 1).
    GLViewPort(GLWindowAndDC* window, int id);
    virtual ~GLViewPort() = default;
    GLViewPort(const GLViewPort&) = delete;
    GLViewPort& operator=(const GLViewPort&) = delete;

    // Projection and model view: through the camera when its scene is 3D,
    // else in window pixels.
    virtual int SetupProjection();
    virtual int SetupModelView();
    virtual int SetupBackground2D();
    virtual int SetupBackground3D();
    // Window pixels, y downward, integer coordinates on pixel centres.
    virtual int SetupOrthoProjection();
    // The camera's projection, or a 40-degree frustum without a camera.
    virtual int SetupPerspectiveProjection();
    virtual int SetupModelView2D();
    // The camera's view, or a fixed view without a camera.
    virtual int SetupModelView3D();
    virtual int SetupBackground();
    int Setup() override;
    // Lets the scene update, then viewport, scissor, clearing and matrices;
    // 0 for a disabled or empty viewport or a failed background.
    virtual int BeginDraw(int applyBackground, int clear);
    // Hands the movement to the camera when the camera's scene is a 3D scene.
    void HandleMouse(GLMouseEvent* event, const MyPoint& position, double dx, double dy, int ctrl,
                     int shift) override;
    // The scene's next camera (the first without one); the present one when
    // it is the only one. Null without camera and scene.
    virtual GLCamera* SelectCamera(GLScene* scene);

    // Stores the rectangle and computes the aspect ratio; true.
    bool SetRelativeRect(const MyRect& relative);
    void GetRelativeRect(MyRect& out) const { out = relativeRect; }
    double GetAspectRatio() const override { return aspectRatio; }
    // The area in window pixels (top-down); false without a window.
    bool GetPixelRect(MyRect& out) const override;
    // The area of the viewport (the whole window while maximised) in the
    // window's client rectangle, for the scene's picking.
    bool GetPickArea(const MyPoint& point, int converted, int area[4], double& clientHeight,
                     MyPoint& windowPoint) override;
    // Clears the area with the scene's background: the background set-up
    // and a clear of colour and depth; its result.
    int ClearBackground();

    // The viewport's picture: 0 without a camera, 1 without drawing when the
    // given scene is another one's; else the scene's render (with the
    // background picture of the given scene under it and the overlay over
    // it).
    int DrawScene(GLScene* scene);
    // A dashed dark red line between two window points over the area.
    void DrawRubberBandLine(const MyPoint& p1, const MyPoint& p2);
    // When the camera goes, the next camera of its scene (none when it was
    // the only one).
    void ForgetCamera(GLCamera* gone);
    // "CameraID": the scene's camera of that name (none for an empty text
    // or an unknown name); without overwrite a present camera stays. 1.
    int ReadXML(const XMLSection* section, GLScene* scene, int overwrite);
    void WriteXML(MyString& out, int& depth);

    // Ray traces the scene through the viewport's camera into the image
    // (width x height when both are at least 1 and differ from the window's
    // size, else the viewport's area) and draws the rows over the window as
    // a preview: the world matrices are brought up to date, every mesh
    // collects its ray primitives in world coordinates and builds its tree,
    // the lights and the camera give their numbers, and afterwards every
    // mesh frees its ray data again, also after an abort. 0 for a disabled
    // viewport, one without camera, a null scene or a scene without root
    // frame; 1 without tracing when the camera belongs to another scene; 1
    // after a trace. The scene must not change meanwhile.
    int RayTrace(GLScene* scene, int antialias, int depth, platform::Image* image, int width, int height);
    // Ray tracing of the viewport (the trace of the collected meshes,
    // lights and camera numbers). The pixel rectangle traced: the picture's
    // own size when both are at least 1 and differ from the window's, else
    // the viewport's area of the window.
    RayTraceRect GetRayTraceRect(int width, int height) const;
    // Traces the input over that rectangle (a second pass half a pixel
    // further when antialias is set) at the depth, draws the rows over the
    // window as a preview and makes the image the picture; the scene's
    // ambient light stays in RayTraceAmbient. 1.
    int RayTraceInput(RayTraceScene& input, int antialias, int depth, platform::Image* image, int width,
                      int height);
    int GetTraceDepth() const { return traceDepth; }
    const GLColor& GetRayTraceAmbient() const { return rayTraceAmbient; }

    int GetId() const { return id; }
    GLCamera* GetCamera() const override { return camera; }
    void SetCamera(GLCamera* value) { camera = value; }
    // The scene of the camera; null without one.
    GLScene* GetScene() const;
    int IsEnabled() const override { return enabled; }
    void SetEnabled(int value) { enabled = value; }
    void SetWholeWindow(int value) { wholeWindow = value; }
    int IsMaximized() const { return maximized; }
    void SetMaximized(int value) { maximized = value; }
    GLWindowAndDC* GetWindow() const { return window; }

protected:
    // The aspect ratio of the rectangle's share of the window.
    double ComputeAspectRatio(double relativeWidth, double relativeHeight) const;
    bool SceneIs3D() const;
    // A whole-window or maximised viewport draws over the whole window.
    bool CoversWindow() const { return wholeWindow || maximized; }
    // 2D drawing over the area in window pixels (the overlay, the rubber
    // band).
    void SetupWindowPixels();

    int id;
    int enabled = 1;
    int wholeWindow = 0;
    GLCamera* camera = nullptr;
    double clearDepth = 1.0;
    GLWindowAndDC* window;
    MyRect relativeRect{0, 0, 1, 1};
    double aspectRatio = 1.0;
    unsigned int shadeModel;
    int maximized = 0;
    // The largest ray depth of the last trace.
    int traceDepth = 4;
    // The summed ambient light of the last trace's lights.
    GLColor rayTraceAmbient;
};
