/*
 * Maps one part of a window to OpenGL: it turns a rectangle given in fractions of the window into
 * pixels, sets up projection, model view and background, and has the scene drawn there. The scene
 * is reached only through the camera, so a viewport without one has no scene and takes the 2D
 * branches. DrawScene runs the whole path, with BeginDraw setting scissor, viewport and matrices
 * before the scene renders. The drawing methods need the window's GL context to be current and
 * change its state without restoring all of it.
 */
#include "scene/GLViewPort.h"

#include <GL/gl.h>

#include <cmath>

#include "foundation/NumberHelpers.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "scene/GLBasicObject.h"
#include "scene/GLCamera.h"
#include "scene/GLDrawingRoutines.h"
#include "scene/GLScene.h"
#include "scene/GLWindowAndDC.h"
#include "scene/TextureData.h"

GLViewPort::GLViewPort(GLWindowAndDC* window, int id) : id(id), window(window), shadeModel(GL_SMOOTH) {
    SetRelativeRect(MyRect(0, 0, 1, 1));
}

// For example, a viewport half as wide and just as high as an 800 by 600 window gives 400 / 600,
// about 0.67. A missing window or a zero height gives 10000 instead of a division by zero.
double GLViewPort::ComputeAspectRatio(double relativeWidth, double relativeHeight) const {
    const double windowWidth = window ? window->GetRect().Width() : 0.0;
    const double windowHeight = window ? window->GetRect().Height() : 0.0;
    const double height = relativeHeight * windowHeight;
    return height == 0.0 ? 10000.0 : relativeWidth * windowWidth / height;
}

bool GLViewPort::SetRelativeRect(const MyRect& relative) {
    relativeRect = relative;
    aspectRatio = ComputeAspectRatio(relativeRect.Width(), relativeRect.Height());
    return true;
}

// The fractions are scaled by the window's size and moved by its origin. In an 800 by 600 window
// at 0,0 the relative rectangle 0.5, 0, 1, 0.5 becomes 400, 0, 800, 300. Without a window, out is
// left untouched.
bool GLViewPort::GetPixelRect(MyRect& out) const {
    if (!window) return false;
    const MyRect& r = window->GetRect();
    if (CoversWindow()) {
        out = r;
        return true;
    }
    const double w = r.Width(), h = r.Height();
    out = MyRect(relativeRect.left * w + r.left, relativeRect.top * h + r.top, relativeRect.right * w + r.left,
                 relativeRect.bottom * h + r.top);
    return true;
}

GLScene* GLViewPort::GetScene() const { return camera ? GLScene::Of(camera->GetScene()) : nullptr; }

bool GLViewPort::SceneIs3D() const {
    GLScene* scene = GetScene();
    return scene && scene->Is3D();
}

int GLViewPort::SetupProjection() { return SceneIs3D() ? SetupPerspectiveProjection() : SetupOrthoProjection(); }

int GLViewPort::SetupModelView() { return SceneIs3D() ? SetupModelView3D() : SetupModelView2D(); }

int GLViewPort::SetupBackground() { return SceneIs3D() ? SetupBackground3D() : SetupBackground2D(); }

// The answer is that of the model view alone; a projection that reports an error does not stop the
// drawing.
int GLViewPort::Setup() {
    SetupProjection();
    return SetupModelView();
}

namespace {

void ClearColourOf(const GLScene* scene) {
    if (scene) {
        const GLColor& c = scene->GetBackgroundColor();
        glClearColor(static_cast<GLfloat>(c.red), static_cast<GLfloat>(c.green), static_cast<GLfloat>(c.blue), 0.0f);
    } else {
        // White is the background where no scene gives a colour.
        glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    }
}

}  // namespace

int GLViewPort::SetupBackground2D() {
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ClearColourOf(GetScene());
    // Resets whichever matrix is current, so the caller's matrix mode decides what is lost here.
    glLoadIdentity();
    return 1;
}

int GLViewPort::SetupBackground3D() {
    glEnable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    ClearColourOf(GetScene());
    glShadeModel(static_cast<GLenum>(shadeModel));
    glClearDepth(clearDepth);
    // Less-or-equal lets something drawn later at the same depth replace what is already there.
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glLoadIdentity();
    // From here on glColor calls set the ambient and diffuse material, so objects can be coloured
    // without material calls; specular and shininess stay fixed at the values below.
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    const GLfloat specular[4] = {0.6f, 0.6f, 0.6f, 1.0f};
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 15.0f);
    // Normals are brought back to unit length after the model view matrix, so scaled objects are
    // still lit correctly.
    glEnable(GL_NORMALIZE);
    return 1;
}

// Multiplies onto the current projection, so callers load the identity first. Bottom and top are
// passed so that y grows downwards, as in window coordinates.
int GLViewPort::SetupOrthoProjection() {
    glMatrixMode(GL_PROJECTION);
    const MyRect r = window ? window->GetRect() : MyRect(0, 0, 1, 1);
    if (CoversWindow()) {
        glOrtho(r.left, r.right, r.bottom, r.top, 0, 100);
    } else {
        const int w = static_cast<int>(r.Width()), h = static_cast<int>(r.Height());
        // A partial viewport is shifted by half a pixel: the right half of an 800 pixel wide
        // window at 0 spans -0.5 + 400 = 399.5 to 799.5.
        glOrtho(r.left - 0.5 + relativeRect.left * w, r.left - 0.5 + relativeRect.right * w,
                r.top - 0.5 + relativeRect.bottom * h, r.top - 0.5 + relativeRect.top * h, 0, 100);
    }
    // glGetError reports an error still pending from earlier GL calls too, so 0 need not come from
    // this projection.
    return glGetError() == GL_NO_ERROR ? 1 : 0;
}

int GLViewPort::SetupPerspectiveProjection() {
    if (camera) return camera->SetupProjection(this);
    glMatrixMode(GL_PROJECTION);
    SetPerspectiveProjection(40.0, aspectRatio, static_cast<double>(0.1f), 20.0);
    return glGetError() == GL_NO_ERROR ? 1 : 0;
}

int GLViewPort::SetupModelView2D() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    return 1;
}

int GLViewPort::SetupModelView3D() {
    if (camera) return camera->SetupModelView(this);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(-2.0, 0.0, -8.0);
    glRotated(25.0, 1.0, 0.0, 0.0);
    glRotated(-25.0, 0.0, 1.0, 0.0);
    return 1;
}

int GLViewPort::ClearBackground() {
    if (!SetupBackground()) return 0;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return 1;
}

int GLViewPort::BeginDraw(int applyBackground, int clear) {
    // Done before the checks below, so a scene takes over its variables even when its viewport is
    // disabled or has no area.
    if (GLScene* scene = GetScene()) scene->UpdateFromVariables(0);
    if (!enabled || relativeRect.Width() == 0.0 || relativeRect.Height() == 0.0) return 0;
    if (applyBackground && !SetupBackground()) return 0;
    // Worked out anew for each frame, since the window may have changed size since
    // SetRelativeRect; a viewport covering the window uses the full size instead of its stored
    // fractions.
    aspectRatio = CoversWindow() ? ComputeAspectRatio(1.0, 1.0)
                              : ComputeAspectRatio(relativeRect.Width(), relativeRect.Height());
    MyRect p;
    GetPixelRect(p);
    MyRect client(0, 0, 0, 0);
    if (window) window->GetClientRect(&client);
    // OpenGL's window coordinates run bottom-up from the client's bottom.
    MyRect gl(p.left, client.bottom - p.top, p.right, client.bottom - p.bottom);
    gl.RoundEdges();
    const int x = static_cast<int>(gl.left), y = static_cast<int>(gl.bottom);
    const int w = static_cast<int>(std::fabs(gl.right - gl.left)), h = static_cast<int>(std::fabs(gl.top - gl.bottom));
    // glClear ignores the viewport but obeys the scissor box, so this must be set before clearing
    // or the neighbouring viewports would be wiped as well.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    if (clear) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(x, y, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    Setup();
    return 1;
}

void GLViewPort::HandleMouse(GLMouseEvent* event, const MyPoint& position, double dx, double dy, int ctrl,
                             int shift) {
    // A 3D scene is only ever found through the camera, so camera is not null past this test.
    if (SceneIs3D()) camera->HandleMouse(this, event, position, dx, dy, ctrl, shift);
}

// The scene passed in counts only while there is no camera. After that the viewport steps through
// the cameras of its own scene, and keeps the present one if there is no next.
GLCamera* GLViewPort::SelectCamera(GLScene* scene) {
    if (!camera) {
        if (!scene) return nullptr;
        camera = scene->GetNextCamera(nullptr);
        return camera;
    }
    GLScene* own = GLScene::Of(camera->GetScene());
    GLCamera* next = own ? own->GetNextCamera(camera) : nullptr;
    if (next) camera = next;
    return camera;
}

// To be called while the camera still exists, since it is asked for its scene to find a successor.
void GLViewPort::ForgetCamera(GLCamera* gone) {
    if (!gone || gone != camera) return;
    GLScene* scene = GLScene::Of(camera->GetScene());
    camera = scene ? scene->GetNextCamera(camera) : nullptr;
}

int GLViewPort::DrawScene(GLScene* scene) {
    if (!camera) return 0;
    GLScene* own = GetScene();
    // A request for another scene counts as done, not failed: this viewport has nothing to draw
    // for it.
    if (scene && scene != own) return 1;
    if (!BeginDraw(1, 1)) return 0;
    // Textures made while the scene is drawn belong to this window's render
    // thread (also a record made anew after another window drew it).
    TextureData::Poster owner = window ? window->TextureOwnerPoster() : TextureData::Poster();
    if (own) own->SetDrawingTextureOwner(owner);
    // The scene's background picture (only when one scene is drawn), from
    // the window's left/top corner to the viewport's right/bottom edge and
    // clipped to the viewport.
    if (scene && scene->HasBackgroundImage()) {
        TextureData* texture = scene->GetTexture(scene->GetBackgroundTextureHere(owner));
        if (texture && texture->IsLoaded()) {
            MyRect p;
            GetPixelRect(p);
            glPushMatrix();
            // With the depth test off nothing is written to the depth buffer either, so the
            // picture cannot hide any part of the scene.
            glDisable(GL_DEPTH_TEST);
            SetupWindowPixels();
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, texture->GetGLNameHere());
            glColor3d(1.0, 1.0, 1.0);
            glBegin(GL_QUADS);
            glTexCoord2d(0.0, 0.0);
            glVertex2d(0.0, 0.0);
            glTexCoord2d(0.0, 1.0);
            glVertex2d(0.0, p.bottom);
            glTexCoord2d(1.0, 1.0);
            glVertex2d(p.right, p.bottom);
            glTexCoord2d(1.0, 0.0);
            glVertex2d(p.right, 0.0);
            glEnd();
            glEnable(GL_DEPTH_TEST);
            glDisable(GL_TEXTURE_2D);
            glPopMatrix();
            // The picture replaced the projection and background state, so both are set up again;
            // clear is 0 to keep the picture just drawn.
            if (!BeginDraw(1, 0)) {
                if (own) own->SetDrawingTextureOwner({});
                return 0;
            }
        }
    }
    if (!own) return 0;
    // Set before each Render, because several viewports may show the same scene through different
    // cameras.
    own->SetActiveCamera(camera);
    const int result = own->Render();
    own->SetDrawingTextureOwner({});
    // Drawn after the scene, in window pixels, so that it lands on top of the finished picture.
    if (own->WantsOverlay()) {
        SetupWindowPixels();
        MyRect p;
        GetPixelRect(p);
        own->DrawOverlay(p);
    }
    return result;
}

// Switches to 2D drawing in window coordinates. The model view is selected first because
// SetupBackground2D resets the current matrix. The former projection is lost, so 3D drawing needs
// BeginDraw again.
void GLViewPort::SetupWindowPixels() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    SetupBackground2D();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    SetupOrthoProjection();
    SetupModelView2D();
}

void GLViewPort::DrawRubberBandLine(const MyPoint& p1, const MyPoint& p2) {
    SetupWindowPixels();
    glDisable(GL_DEPTH_TEST);
    glColor4d(0.5, 0.0, 0.0, 1.0);
    glLineWidth(1.0f);
    glEnable(GL_LINE_STIPPLE);
    // The pattern alternates single bits and each is stretched by 3, giving dashes of 3 pixels
    // with gaps of 3.
    glLineStipple(3, 0x5555);
    glBegin(GL_LINES);
    glVertex3d(p1.x, p1.y, 0.0);
    glVertex3d(p2.x, p2.y, 0.0);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
    glLineWidth(1.0f);
    glEnable(GL_DEPTH_TEST);
}

// Fills area with x, y, width and height, with y counted upwards from the client's bottom as
// glViewport does. A nonzero converted means the point is already in window coordinates.
bool GLViewPort::GetPickArea(const MyPoint& point, int converted, int area[4], double& clientHeight,
                             MyPoint& windowPoint) {
    if (!window) return false;
    MyRect client;
    window->GetClientRect(&client);
    windowPoint = point;
    if (!converted) window->ToWindowCoordinates(&windowPoint);
    const double width = client.Width(), height = client.Height();
    clientHeight = height;
    if (IsMaximized()) {
        area[0] = static_cast<int>(client.left);
        area[1] = static_cast<int>(client.bottom - height);
        area[2] = static_cast<int>(width);
        area[3] = static_cast<int>(height);
    } else {
        const MyRect& r = relativeRect;
        area[0] = static_cast<int>(r.left * width + client.left);
        // For a client rectangle from 0 to 600 and a relative bottom of 0.5 this gives 600 - 600 +
        // 0.5 * 600 = 300.
        area[1] = static_cast<int>(client.bottom - height + (1.0 - r.bottom) * height);
        area[2] = static_cast<int>(width * std::fabs(r.right - r.left));
        area[3] = static_cast<int>(height * std::fabs(r.bottom - r.top));
    }
    return true;
}

int GLViewPort::ReadXML(const XMLSection* section, GLScene* scene, int overwrite) {
    MyString name;
    GetXmlChildString(section, L"CameraID", name);
    // Without overwrite an existing camera stays. Otherwise the camera is replaced by whatever the
    // lookup gives, which without a scene is null.
    if (!overwrite && camera) return 1;
    camera = scene ? scene->FindCameraByName(name.GetString()) : nullptr;
    return 1;
}

void GLViewPort::WriteXML(MyString& out, int& depth) {
    if (!camera) return;
    AppendXmlElement(out, L"CameraID", camera->GetNameText().GetString(), depth, 0, 1);
}
