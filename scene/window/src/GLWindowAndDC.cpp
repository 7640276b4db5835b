/*
 * Keeps the ordered list of viewports of one GL window and draws them, either to the window or
 * through an off-screen frame into an image. The list and the rectangle are guarded by layoutLock,
 * which is not re-entrant, so methods copy what they need under it and call viewports, scenes and
 * GL after letting it go. GL work sits between MakeCurrent and ReleaseCurrent. The first
 * viewport's scene stands for the window where textures are loaded or released. Position in the
 * list matters: XML reading, camera assignment and the split layout all go by it.
 */
#include "scene/GLWindowAndDC.h"

#include <GL/glew.h>

#include <vector>

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/image.h"
#include "scene/GLCamera.h"
#include "scene/GLColorValue.h"
#include "scene/GLManager.h"
#include "scene/GLScene.h"
#include "scene/GLViewPort.h"

GLWindowAndDC::GLWindowAndDC(GLManager* manager) : manager(manager) {
    if (manager) manager->AddWindow(this);
}

GLWindowAndDC::~GLWindowAndDC() { DeleteViewPorts(); }

// The list is emptied under the lock but the viewports are deleted outside it, last one first. A
// viewport that asked the window for its rectangle while being deleted would otherwise block on
// the mutex its own thread holds.
void GLWindowAndDC::DeleteViewPorts() {
    std::vector<GLViewPort*> doomed;
    {
        std::lock_guard<std::mutex> lock(layoutLock);
        doomed.swap(viewPorts);
    }
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        delete *it;
}

// The copy keeps a loop valid while the list changes, but the pointers still belong to the window:
// they dangle once DeleteViewPorts or ReadViewPorts has deleted the viewports.
std::vector<GLViewPort*> GLWindowAndDC::GetViewPorts() const {
    std::lock_guard<std::mutex> lock(layoutLock);
    return viewPorts;
}

int GLWindowAndDC::GetViewPortCount() const {
    std::lock_guard<std::mutex> lock(layoutLock);
    return static_cast<int>(viewPorts.size());
}

void GLWindowAndDC::AppendViewPort(GLViewPort* viewPort) {
    std::lock_guard<std::mutex> lock(layoutLock);
    viewPorts.push_back(viewPort);
}

MyRect GLWindowAndDC::GetRect() const {
    std::lock_guard<std::mutex> lock(layoutLock);
    return rect;
}

void GLWindowAndDC::SetRect(const MyRect* r) {
    std::lock_guard<std::mutex> lock(layoutLock);
    rect = *r;
}

// The textures go first because the scene is reached through the first viewport. The window must
// have been made with new, and the caller must not touch it afterwards.
void GLWindowAndDC::Destroy() {
    if (GLScene* scene = FirstScene()) scene->ReleaseTextureObjects();
    DeleteViewPorts();
    if (manager) manager->RemoveWindow(this);
    delete this;
}

GLScene* GLWindowAndDC::FirstScene() const {
    GLViewPort* first = nullptr;
    {
        std::lock_guard<std::mutex> lock(layoutLock);
        if (!viewPorts.empty()) first = viewPorts.front();
    }
    return first ? first->GetScene() : nullptr;
}

int GLWindowAndDC::Initialize() {
    // The pixel format has to be set before SetupViewPorts, whose MakeCurrent needs a context made
    // for that format.
    if (!SetupDefaultPixelFormat()) return 0;
    const int result = SetupViewPorts();
    if (!extensionsLoaded) {
        // The loader needs the context current.
        if (MakeCurrent()) {
            glewInit();
            ReleaseCurrent();
        }
        extensionsLoaded = 1;
    }
    return result;
}

GLFont* GLWindowAndDC::CreateGLFont(const wchar_t*, int, int, int, int) { return nullptr; }

GLFont* GLWindowAndDC::CreateDefaultFont(bool) { return nullptr; }

GLFont* GLWindowAndDC::CreateFont(bool) { return nullptr; }

int GLWindowAndDC::LoadTexture(const MyString& fileName, int useTransparentColour, unsigned int colour, int wrapS,
                               int wrapT) {
    GLScene* scene = FirstScene();
    if (!scene) return -1;
    GLColorValue key;
    // The lowest byte is red, then green, then blue: 0x0000FF80 gives red 128/255 (about 0.5),
    // green 1.0 and blue 0.0. The fourth byte is ignored and alpha is fixed at 1.
    key.SetValues((colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, ((colour >> 16) & 0xFF) / 255.0, 1.0);
    return scene->LoadTexture(fileName.GetString(), useTransparentColour, &key, static_cast<float>(wrapS),
                              static_cast<float>(wrapT), TextureOwnerPoster());
}

void GLWindowAndDC::ReleaseTexture(int index, unsigned char glNameOnly) {
    if (GLScene* scene = FirstScene()) scene->ReleaseTexture(index, glNameOnly != 0);
}

void GLWindowAndDC::CollectVariableValues(GLScene* scene, GLValueList& values, GLObjectList& objects) {
    if (scene) scene->CollectVariableValues(values, objects);
}

int GLWindowAndDC::UpdateScene(GLScene* scene, int flag) { return scene ? scene->UpdateFromVariables(flag) : 0; }

// Makes sure the window has at least one viewport. The outcome of clearing the background counts
// only when there is exactly one; with several, nothing is cleared here and the result is 1.
int GLWindowAndDC::SetupViewPorts() {
    if (!MakeCurrent()) return 0;
    if (GetViewPortCount() == 0) AppendViewPort(new GLViewPort(this, nextViewPortId++));
    const std::vector<GLViewPort*> ports = GetViewPorts();
    int result = 1;
    if (ports.size() == 1) result = ports[0]->ClearBackground() ? 1 : 0;
    ReleaseCurrent();
    return result;
}

int GLWindowAndDC::UpdateViewPorts() {
    if (!MakeCurrent()) return 0;
    int result = 1;
    for (GLViewPort* viewPort : GetViewPorts()) {
        // A viewport that fails turns the result to 0 but does not keep the others from being set
        // up.
        if (!viewPort->BeginDraw(1, 1)) result = 0;
    }
    ReleaseCurrent();
    return result;
}

// Needs the context that owns the names to be current. Zeroing the names and the size makes a
// second call do nothing and makes BindOffscreenFrame build a new frame.
void GLWindowAndDC::ReleaseOffscreenFrame() {
    if (frameBuffer) glDeleteFramebuffersEXT(1, &frameBuffer);
    if (renderBuffer) glDeleteRenderbuffersEXT(1, &renderBuffer);
    if (offscreenTexture) glDeleteTextures(1, &offscreenTexture);
    frameBuffer = renderBuffer = offscreenTexture = 0;
    offscreenWidth = offscreenHeight = 0;
    offscreenPixels.clear();
    offscreenPixels.shrink_to_fit();
}

bool GLWindowAndDC::BindOffscreenFrame(int width, int height) {
    // The frame is kept between renders and rebuilt only when the size changes, so a run of
    // pictures of one size allocates once.
    if (frameBuffer && width == offscreenWidth && height == offscreenHeight) {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, frameBuffer);
        return true;
    }
    ReleaseOffscreenFrame();
    if (!glewIsSupported("GL_EXT_framebuffer_object")) return false;
    glGenTextures(1, &offscreenTexture);
    glBindTexture(GL_TEXTURE_2D, offscreenTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Read back at level 0 only: no mipmaps are made.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffersEXT(1, &renderBuffer);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, renderBuffer);
    glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT, width, height);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
    glGenFramebuffersEXT(1, &frameBuffer);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, frameBuffer);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, offscreenTexture, 0);
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, renderBuffer);
    glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
    offscreenWidth = width;
    offscreenHeight = height;
    // One element per pixel. The cast comes before the product so that it is not computed in int:
    // 50000 x 50000 is 2.5 billion, beyond a 32-bit int.
    offscreenPixels.assign(static_cast<size_t>(width) * height, 0);
    return true;
}

// Returns 1 also when there is nothing to draw, because the window is hidden or no viewport shows
// the scene; 0 means that the context could not be made current. A null scene skips the test for a
// viewport showing it.
int GLWindowAndDC::Render(GLScene* scene, platform::Image* image) {
    if (!visible) return 1;
    // Cleared before the drawing, so a request that arrives while the viewports draw stays
    // pending.
    redrawPending = 0;
    const std::vector<GLViewPort*> ports = GetViewPorts();
    if (scene) {
        bool shown = false;
        for (size_t i = 0; i < ports.size() && !shown; ++i)
            shown = ports[i]->GetScene() == scene;
        if (!shown) return 1;
    }
    if (!MakeCurrent()) return 0;
    if (!extensionsLoaded) {
        glewInit();
        extensionsLoaded = 1;
    }
    int width = 0, height = 0;
    bool framed = false;
    if (image) {
        // An image without a size takes the window's; one that has a size keeps it, whatever the
        // window measures.
        if (image->Width() <= 0 || image->Height() <= 0) {
            const MyRect area = GetRect();
            image->Create(static_cast<int>(area.Width()), static_cast<int>(area.Height()));
        }
        width = image->Width();
        height = image->Height();
        if (width > 0 && height > 0 && BindOffscreenFrame(width, height)) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            framed = true;
        }
    }
    for (GLViewPort* viewPort : ports) {
        if (viewPort->DrawScene(scene) && dragLineShown) viewPort->DrawRubberBandLine(dragLineStart, dragLineEnd);
    }
    if (!image) {
        SwapBuffers();
    } else if (framed) {
        // The whole frame in one read, in the image's word order; GL rows
        // run bottom-up, the image's top-down.
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, frameBuffer);
        // A row is width x 4 bytes, so this alignment adds no padding and the rows fill
        // offscreenPixels exactly. Each pixel arrives as a word 0xAARRGGBB, opaque red being
        // 0xFFFF0000.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, offscreenPixels.data());
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        image->SetOpaqueRowsBottomUp(offscreenPixels.data());
    }
    // The scissor test also limits glClear; left on, it would confine the next frame's clear to
    // one rectangle.
    glDisable(GL_SCISSOR_TEST);
    ReleaseCurrent();
    return 1;
}

// Matches elements to viewports by position: existing ones are read in place and keep their ids,
// missing ones are created, surplus ones deleted. With four viewports and two elements, the last
// two go. A section without a "ViewPorts" list leaves p at 0, which removes them all.
int GLWindowAndDC::ReadViewPorts(GLReadContext context, const XMLSection* section, GLScene* scene, int overwrite) {
    (void)context;
    if (!section || !scene) return 0;
    const XMLSection* list = section->FindSection(L"ViewPorts");
    const std::vector<GLViewPort*> ports = GetViewPorts();
    size_t p = 0;
    if (list) {
        // p counts the "ViewPort" elements (text between them does not count).
        for (int position = 0; const XMLSection* child = list->GetNextSection(position); ++position) {
            GLViewPort* viewPort = p < ports.size() ? ports[p] : nullptr;
            if (!viewPort) {
                viewPort = new GLViewPort(this, nextViewPortId++);
                AppendViewPort(viewPort);
            }
            viewPort->ReadXML(child, scene, overwrite);
            ++p;
        }
    }
    std::vector<GLViewPort*> doomed;
    {
        std::lock_guard<std::mutex> lock(layoutLock);
        // New viewports were appended to the member list, not to the copy in ports, so the surplus
        // is cut from the member list. As above, deletion waits until the lock is released.
        if (viewPorts.size() > p) {
            doomed.assign(viewPorts.begin() + static_cast<std::ptrdiff_t>(p), viewPorts.end());
            viewPorts.resize(p);
        }
    }
    for (GLViewPort* viewPort : doomed)
        delete viewPort;
    UpdateViewPorts();
    return 1;
}

// With fewer cameras than viewports nothing is changed; surplus cameras are ignored. The active
// camera then replaces that of the fourth viewport of four, or of the only one; with other counts
// it is not used.
int GLWindowAndDC::AssignCameras(const MyArray<GLCamera*>* cameras, GLCamera* active) {
    if (!cameras) return 0;
    const std::vector<GLViewPort*> ports = GetViewPorts();
    const int n = static_cast<int>(ports.size()), m = cameras->GetCount();
    if (n > m) return 0;
    for (int i = 0; i < n; ++i)
        ports[static_cast<size_t>(i)]->SetCamera((*cameras)[i]);
    if (active) {
        if (n == 4) ports[3]->SetCamera(active);
        if (n == 1) ports[0]->SetCamera(active);
    }
    return 1;
}

void GLWindowAndDC::RequestRedraw(GLScene* scene) {
    if (autoRedraw && manager)
        manager->RedrawSceneInAllWindows(scene);
    else
        redrawPending = 1;
}

// With no viewport given and several in the window, every one is asked to select, and the camera
// returned is the last one's answer.
GLCamera* GLWindowAndDC::SelectNextCamera(GLScene* scene, GLViewPort* viewport) {
    const std::vector<GLViewPort*> ports = GetViewPorts();
    if (!viewport && ports.size() == 1) viewport = ports[0];
    GLCamera* result = nullptr;
    if (viewport) {
        result = viewport->SelectCamera(scene);
    } else {
        for (GLViewPort* each : ports)
            result = each->SelectCamera(scene);
    }
    if (result) RequestRedraw(scene);
    return result;
}

// A null viewport is accepted only when the window has exactly one, as the choice would otherwise
// be ambiguous. No redraw is requested here.
int GLWindowAndDC::SetCameraOfOnlyViewPort(GLScene*, GLCamera* camera, GLViewPort* viewport) {
    if (!viewport) {
        const std::vector<GLViewPort*> ports = GetViewPorts();
        if (ports.size() != 1 || !ports[0]) return 0;
        viewport = ports[0];
    }
    viewport->SetCamera(camera);
    return 1;
}

GLCamera* GLWindowAndDC::GetCameraOfOnlyViewPort(GLScene*, GLViewPort* viewport) {
    if (!viewport) {
        const std::vector<GLViewPort*> ports = GetViewPorts();
        if (ports.size() != 1 || !ports[0]) return nullptr;
        viewport = ports[0];
    }
    return viewport->GetCamera();
}

void GLWindowAndDC::ForgetCamera(GLCamera* camera) {
    for (GLViewPort* viewPort : GetViewPorts())
        viewPort->ForgetCamera(camera);
}

// Compares the point as a fraction of the window: (400, 150) in 800 x 600 becomes (0.5, 0.25). A
// maximized viewport is returned before any rectangle is tested. Edges are inclusive on both
// sides, so a point on a shared edge goes to the viewport earlier in the list.
GLViewPort* GLWindowAndDC::GetViewPortAt(const MyPoint& point, int converted) {
    MyPoint p = point;
    if (!converted) ToWindowCoordinates(&p);
    const MyRect area = GetRect();
    const double width = area.Width(), height = area.Height();
    if (width == 0.0 || height == 0.0) return nullptr;
    const double x = p.x / width, y = p.y / height;
    const std::vector<GLViewPort*> ports = GetViewPorts();
    for (GLViewPort* viewPort : ports) {
        if (viewPort->IsMaximized()) return viewPort;
    }
    for (GLViewPort* viewPort : ports) {
        if (!viewPort->IsEnabled()) continue;
        MyRect r;
        viewPort->GetRelativeRect(r);
        if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) return viewPort;
    }
    return nullptr;
}

GLViewPort* GLWindowAndDC::FindViewPortById(int id) const {
    for (GLViewPort* viewPort : GetViewPorts()) {
        if (viewPort->GetId() == id) return viewPort;
    }
    return nullptr;
}

int GLWindowAndDC::GetFirstViewPortId() const {
    const std::vector<GLViewPort*> ports = GetViewPorts();
    return ports.empty() ? -1 : ports[0]->GetId();
}

void GLWindowAndDC::StartDragLine(const MyPoint& point) {
    dragLineShown = 1;
    // The line has no length until MouseMove moves its end; while it is shown, MouseMove treats
    // moves as hovering even with the button down.
    dragLineStart = dragLineEnd = point;
}

// The point is written even when no line is shown; only the return value tells whether it counts.
int GLWindowAndDC::GetDragLineStart(MyPoint& out) const {
    out = dragLineStart;
    return dragLineShown ? 1 : 0;
}

int GLWindowAndDC::AddViewPort(const MyRect& relative) {
    auto* viewPort = new GLViewPort(this, nextViewPortId++);
    // Placed before it is appended, so another thread that copies the list never meets it without
    // its rectangle.
    viewPort->SetRelativeRect(relative);
    AppendViewPort(viewPort);
    return viewPort->GetId();
}

// Lays the first four viewports around the split point, in fractions of the window. With split
// (0.3, 0.6) the first covers x 0 to 0.3 and y 0 to 0.6, the fourth x 0.3 to 1 and y 0.6 to 1.
// Fewer than four are left as they are, and so are any after the fourth.
void GLWindowAndDC::ApplySplitLayout() {
    const std::vector<GLViewPort*> ports = GetViewPorts();
    if (ports.size() < 4) return;
    for (size_t i = 0; i < 4; ++i) {
        if (!ports[i]) return;
    }
    ports[0]->SetRelativeRect(MyRect(0, 0, split.x, split.y));
    ports[1]->SetRelativeRect(MyRect(split.x, 0, 1, split.y));
    ports[2]->SetRelativeRect(MyRect(0, split.y, split.x, 1));
    ports[3]->SetRelativeRect(MyRect(split.x, split.y, 1, 1));
}

// Writes the viewports in list order, the order by which ReadViewPorts matches them again.
void GLWindowAndDC::WriteViewPorts(MyString& out, int& depth) {
    AppendXmlStartTag(out, L"ViewPorts", depth);
    for (GLViewPort* viewPort : GetViewPorts()) {
        if (!viewPort) continue;
        AppendXmlStartTag(out, L"ViewPort", depth);
        viewPort->WriteXML(out, depth);
        AppendXmlEndTag(out, L"ViewPort", depth);
    }
    AppendXmlEndTag(out, L"ViewPorts", depth);
}
