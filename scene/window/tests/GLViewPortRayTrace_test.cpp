// Ray tracing a viewport: the rectangle traced, the picture and the preview
// drawn over the window, and what the trace leaves in the viewport.
#include <GL/glew.h>

#include "scene/GLViewPort.h"

#include <gtest/gtest.h>

#include <omp.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "testing/scene/RayTraceTestScene.h"
#include "testing/scene/SceneTestWindow.h"
#include "platform/image.h"
#include "scene/GLCamera.h"
#include "scene/GLCylinder.h"
#include "scene/GLLight.h"
#include "scene/GLLine.h"
#include "scene/GLManager.h"
#include "scene/GLMesh.h"
#include "scene/GLScene.h"
#include "scene/GLVectorArrow.h"
#include "scene/GLWindowAndDCWindows.h"
#include "testing/ImageCompare.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

using GLViewPortRayTraceTest = scene_test::GlContextTest;

struct RectCase {
    const char* what;
    MyRect relative;
    int wholeWindow;
    int width, height;
    double left, top, right, bottom;
};

}  // namespace

TEST(GLViewPortRayTraceRect, PictureSizeOrTheViewportsArea) {
    scene_test::TestGLWindow window(nullptr, 400, 300);
    RectCase cases[] = {
        {"no size given", MyRect(0.5, 0.5, 1, 1), 0, 0, 0, 200, 150, 400, 300},
        {"the window's own size", MyRect(0.5, 0.5, 1, 1), 0, 400, 300, 200, 150, 400, 300},
        {"the whole window", MyRect(0.5, 0.5, 1, 1), 1, 400, 300, 0, 0, 400, 300},
        {"another size", MyRect(0.5, 0.5, 1, 1), 0, 64, 48, 0, 0, 64, 48},
        {"only a width", MyRect(0, 0, 0.5, 1), 0, 64, 0, 0, 0, 200, 300},
    };
    for (const RectCase& c : cases) {
        GLViewPort viewport(&window, 0);
        viewport.SetRelativeRect(c.relative);
        viewport.SetWholeWindow(c.wholeWindow);
        RayTraceRect r = viewport.GetRayTraceRect(c.width, c.height);
        EXPECT_EQ(c.left, r.left) << c.what;
        EXPECT_EQ(c.top, r.top) << c.what;
        EXPECT_EQ(c.right, r.right) << c.what;
        EXPECT_EQ(c.bottom, r.bottom) << c.what;
    }
}

TEST_F(GLViewPortRayTraceTest, PictureAndPreview) {
    raytrace_test::TestScene t;
    ASSERT_TRUE(raytrace_test::ReadScene(
        testing_support::TestDataFile(__FILE__, "../../../raytrace/tests/data/analytic.scene"), &t));
    const int w = t.width, h = t.height;
    // The same trace without a viewport, for comparison.
    RayTraceScene reference = t.scene;
    reference.traceDepth = 3;
    int rw = 0, rh = 0;
    RayTraceRows rows = RayTracePicture(reference, {0, 0, double(w), double(h)}, 1, &rw, &rh);

    // A frame buffer of the window's size to draw the preview into.
    ASSERT_EQ(glewInit(), static_cast<GLenum>(GLEW_OK));
    ASSERT_TRUE(GLEW_EXT_framebuffer_object);
    GLuint fbo = 0, colour = 0;
    glGenFramebuffersEXT(1, &fbo);
    glGenRenderbuffersEXT(1, &colour);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, colour);
    glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_RGBA8, w, h);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, fbo);
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT, colour);
    ASSERT_EQ(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_EXT));
    glViewport(0, 0, w, h);

    scene_test::TestGLWindow window(nullptr, w, h);
    // The preview lands on the window's pixels whichever projection the
    // viewport's pixel set-up makes.
    for (int wholeWindow : {0, 1}) {
        GLViewPort viewport(&window, 0);
        viewport.SetWholeWindow(wholeWindow);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        platform::Image image;
        ASSERT_EQ(1, viewport.RayTraceInput(t.scene, 1, 3, &image, 0, 0));
        EXPECT_EQ(3, viewport.GetTraceDepth());
        EXPECT_EQ(0.2, viewport.GetRayTraceAmbient().red);
        ASSERT_EQ(w, image.Width());
        ASSERT_EQ(h, image.Height());
        std::vector<unsigned char> rgb(3 * w * h);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        int pictureDiffers = 0, previewDiffers = 0;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const unsigned char* p = &rows[j][3 * i];
                pictureDiffers += image.GetPixel(i, j) != RGB(p[0], p[1], p[2]);
                // The window's rows run bottom-up: picture row j is window row h - 1 - j.
                const unsigned char* q = &rgb[3 * ((h - 1 - j) * w + i)];
                previewDiffers += q[0] != p[0] || q[1] != p[1] || q[2] != p[2];
            }
        EXPECT_EQ(0, pictureDiffers) << wholeWindow;
        EXPECT_EQ(0, previewDiffers) << wholeWindow;
    }
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glDeleteFramebuffersEXT(1, &fbo);
    glDeleteRenderbuffersEXT(1, &colour);
}

namespace {

// A mesh of fixed triangles, closed or a sheet.
class FixedMesh : public GLMesh {
public:
    FixedMesh(GLScene* scene, GLBasicObject* parent, int isClosed) : GLMesh(kCube, scene, parent), closed(isClosed) {}
    int DrawShape() override { return 1; }
    int IsClosedSurface() const override { return closed; }
    int closed;
};

void SetDirection(GLOrientation& orientation, const GLVECTOR& z, const GLVECTOR& y) {
    orientation.SetOrientationType(0);
    orientation.GetDirection().Set(z.x, z.y, z.z);
    orientation.GetUp().Set(y.x, y.y, y.z);
    orientation.UpdateMatrix(1);
}

// A scene file of the reference script made into scene objects: its meshes
// as meshes of a root frame (at the origin, so the world triangles are the
// file's), its lights as lights and its camera as a camera.
struct ObjectScene {
    raytrace_test::TestScene file;
    // Owned unless handed to a manager.
    GLScene* scene = new GLScene;
    bool ownsScene = true;
    GLBasicObject* root = nullptr;
    GLCamera* camera = nullptr;
    std::vector<FixedMesh*> meshes;

    ObjectScene() = default;
    ObjectScene(const ObjectScene&) = delete;
    ObjectScene& operator=(const ObjectScene&) = delete;
    ~ObjectScene() {
        if (ownsScene) delete scene;
    }

    bool Load(const std::string& name) {
        if (!raytrace_test::ReadScene(
                testing_support::TestDataFile(__FILE__, "../../../raytrace/tests/data/" + name), &file))
            return false;
        root = new GLBasicObject(GLBasicObject::kFrame, scene, nullptr);
        scene->SetRootFrame(root);
        const GLCOLOR& b = file.scene.background;
        scene->SetBackgroundColor(b.red, b.green, b.blue, 1);
        for (const auto& m : file.meshes) {
            auto* mesh = new FixedMesh(scene, root, m->closed);
            mesh->MeshEnvironmentMap = m->environmentMap;
            mesh->GetColorValue().SetValues(m->colour.red, m->colour.green, m->colour.blue, m->colour.alpha);
            mesh->GetSpecularColor().Set(m->specular.red, m->specular.green, m->specular.blue);
            mesh->GetShininessPower()->SetValue(m->shininess);
            auto* surface = new GLSurface(16);
            for (int k = 0; k < m->data.RayTriangles.GetSize(); ++k) {
                const RayTriangle& t = *m->data.RayTriangles[k];
                const double p0[3] = {t.p0.x, t.p0.y, t.p0.z}, p1[3] = {t.p1.x, t.p1.y, t.p1.z},
                             p2[3] = {t.p2.x, t.p2.y, t.p2.z}, n[3] = {t.n0.x, t.n0.y, t.n0.z};
                surface->Add(MakeFlatTriangle(p0, p1, p2, n));
            }
            mesh->AddSurface(surface);
            meshes.push_back(mesh);
        }
        for (const RayTraceLight& l : file.scene.lights) {
            auto* light = new GLLight(scene, root);
            light->GetPosition().Set(l.position.x, l.position.y, l.position.z);
            // Any y axis across the light's z axis.
            GLVECTOR y{0, l.zAxis.z, -l.zAxis.y};
            if (y.y == 0 && y.z == 0) y = {l.zAxis.z, 0, -l.zAxis.x};
            SetDirection(light->GetOrientation(), l.zAxis, y);
            light->Parallel = l.parallel;
            light->DiffuseOn = l.diffuseOn;
            light->SpecularOn = l.specularOn;
            light->GetAmbientColor().SetValues(l.ambient.red, l.ambient.green, l.ambient.blue, 1);
            light->GetDiffuseColor().SetValues(l.diffuse.red, l.diffuse.green, l.diffuse.blue, 1);
            light->GetSpecularColor().SetValues(l.specular.red, l.specular.green, l.specular.blue, 1);
        }
        const RayTraceCamera& c = file.scene.camera;
        camera = new GLCamera(scene, root);
        camera->GetPosition().Set(c.world.m[12], c.world.m[13], c.world.m[14]);
        SetDirection(camera->GetOrientation(), {c.world.m[8], c.world.m[9], c.world.m[10]},
                     {c.world.m[4], c.world.m[5], c.world.m[6]});
        camera->Perspective = c.perspective;
        camera->AutoFrontBack = 0;
        camera->Front = c.front;
        camera->Fieldy = c.fieldy;
        camera->RightPlane = c.rightPlane;
        return true;
    }

    // The scene file of what the objects give the tracer: the camera and
    // the lights as they report themselves, the meshes as in the file.
    std::string ReferenceFile(int depth) {
        std::string out;
        char line[512];
        auto add = [&](const char* format, auto... values) {
            std::snprintf(line, sizeof line, format, values...);
            out += line;
        };
        add("size %d %d\n", file.width, file.height);
        RayTraceCamera c;
        camera->GetRayTraceCamera(&c);
        add("camera %d %.17g %.17g %.17g", c.perspective, c.front, c.fieldy, c.rightPlane);
        for (int col = 0; col < 4; ++col)
            for (int r = 0; r < 3; ++r) add(" %.17g", c.world.m[4 * col + r]);
        const GLCOLOR& b = file.scene.background;
        add("\nbackground %.17g %.17g %.17g\ndepth %d\n", b.red, b.green, b.blue, depth);
        const MyArray<GLLight*>& lights = scene->GetLights();
        for (int i = 0; i < lights.GetCount(); ++i) {
            RayTraceLight l;
            lights[i]->GetRayTraceLight(&l);
            add("light %d %.17g %.17g %.17g %.17g %.17g %.17g %d %d", l.parallel, l.position.x, l.position.y,
                l.position.z, l.zAxis.x, l.zAxis.y, l.zAxis.z, l.diffuseOn, l.specularOn);
            for (const GLCOLOR* k : {&l.ambient, &l.diffuse, &l.specular})
                add(" %.17g %.17g %.17g", k->red, k->green, k->blue);
            out += "\n";
        }
        for (const auto& m : file.meshes) {
            add("mesh %d %d %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g\n", m->closed, m->environmentMap,
                m->colour.red, m->colour.green, m->colour.blue, m->colour.alpha, m->specular.red, m->specular.green,
                m->specular.blue, m->shininess);
            for (int k = 0; k < m->data.RayTriangles.GetSize(); ++k) {
                const RayTriangle& t = *m->data.RayTriangles[k];
                out += "tri";
                for (const GLVECTOR* v : {&t.p0, &t.p1, &t.p2, &t.n0}) add(" %.17g %.17g %.17g", v->x, v->y, v->z);
                out += "\n";
            }
        }
        return out;
    }

    // Every mesh has freed its ray data.
    bool RayDataFreed() const {
        for (const FixedMesh* m : meshes)
            if (m->RayData.RayTriangles.GetSize() != 0 || m->RayData.RayTree) return false;
        return true;
    }
};

// The reference script's picture of a scene file: the PPM's pixel bytes,
// empty when the system's Python with numpy is missing.
std::string ReferencePixels(const std::string& sceneText, int antialias, const testing_support::TempDir& dir,
                            int width, int height) {
    if (std::system("/usr/bin/python3 -c 'import numpy' 2>/dev/null") != 0) return {};
    const std::string sceneFile = dir.write("objects.scene", sceneText);
    const std::string out = dir.file("objects.ppm");
    const std::string command = "/usr/bin/python3 " +
                                testing_support::TestDataFile(__FILE__, "../../../raytrace/tests/data/raytrace_reference.py") +
                                " " + sceneFile + " " + std::to_string(antialias) + " " + out;
    if (std::system(command.c_str()) != 0) return "failed: " + command;
    const std::string ppm = testing_support::ReadFileBytes(out);
    const std::string header = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    if (ppm.compare(0, header.size(), header) != 0) return "bad picture: " + ppm.substr(0, 40);
    return ppm.substr(header.size());
}

// Pixels of the image that differ from the bytes (red, green, blue, rows
// top first); -1 when the sizes differ.
int DifferingPixels(const platform::Image& image, const std::string& rgb, int width, int height) {
    if (image.Width() != width || image.Height() != height || rgb.size() != size_t(3 * width * height)) return -1;
    int differing = 0;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            const unsigned char* p = reinterpret_cast<const unsigned char*>(rgb.data()) + 3 * (j * width + i);
            differing += image.GetPixel(i, j) != RGB(p[0], p[1], p[2]);
        }
    return differing;
}

int AbortAtOnce(int, double) { return 0; }

// The threads a trace reported its progress on.
std::mutex g_progressMutex;  // guards g_progressThreads
std::vector<std::thread::id> g_progressThreads;
int RecordProgressThread(int context, double) {
    std::lock_guard<std::mutex> lock(g_progressMutex);
    if (context == 11) g_progressThreads.push_back(std::this_thread::get_id());
    return 1;
}

// The picture of the analytic scene at 40 x 30 through a viewport of a
// window without context (the reference for the window traces).
platform::Image ViewPortPicture(ObjectScene& objects, int antialias) {
    scene_test::TestGLWindow window(nullptr, 40, 30);
    GLViewPort viewport(&window, 0);
    viewport.SetCamera(objects.camera);
    platform::Image image;
    EXPECT_EQ(1, viewport.RayTrace(objects.scene, antialias, objects.file.scene.traceDepth, &image, 0, 0));
    return image;
}

bool SamePictures(const platform::Image& a, const platform::Image& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.Width() <= 0) return false;
    for (int j = 0; j < a.Height(); ++j)
        for (int i = 0; i < a.Width(); ++i)
            if (a.GetPixel(i, j) != b.GetPixel(i, j)) return false;
    return true;
}

}  // namespace

// Meshes, lights and the camera of a scene traced through a viewport give
// the reference script's picture of the same scene, byte for byte; the ray
// data of every mesh is gone afterwards.
TEST_F(GLViewPortRayTraceTest, SceneObjectsTraceToTheReferencePicture) {
    testing_support::TempDir dir;
    const struct Case {
        const char* file;
        int antialias;
    } cases[] = {{"analytic.scene", 0}, {"mirror.scene", 1}};
    for (const Case& c : cases) {
        ObjectScene objects;
        ASSERT_TRUE(objects.Load(c.file)) << c.file;
        const int w = objects.file.width, h = objects.file.height, depth = objects.file.scene.traceDepth;
        const std::string expected = ReferencePixels(objects.ReferenceFile(depth), c.antialias, dir, w, h);
        if (expected.empty()) GTEST_SKIP() << "no Python with numpy";
        ASSERT_EQ(size_t(3 * w * h), expected.size()) << expected.substr(0, 200);

        scene_test::TestGLWindow window(nullptr, 64, 48);
        GLViewPort viewport(&window, 0);
        viewport.SetCamera(objects.camera);
        platform::Image image;
        ASSERT_EQ(1, viewport.RayTrace(objects.scene, c.antialias, depth, &image, w, h)) << c.file;
        EXPECT_EQ(0, DifferingPixels(image, expected, w, h)) << c.file << " antialias " << c.antialias;
        EXPECT_TRUE(objects.RayDataFreed()) << c.file;
    }
}

TEST_F(GLViewPortRayTraceTest, WhatIsNotTracedAndAnAbortedTrace) {
    ObjectScene objects;
    ASSERT_TRUE(objects.Load("analytic.scene"));
    scene_test::TestGLWindow window(nullptr, 20, 10);
    GLViewPort viewport(&window, 0);
    platform::Image image;
    EXPECT_EQ(0, viewport.RayTrace(objects.scene, 0, 1, &image, 0, 0)) << "no camera";
    viewport.SetCamera(objects.camera);
    EXPECT_EQ(0, viewport.RayTrace(nullptr, 0, 1, &image, 0, 0)) << "no scene";
    viewport.SetEnabled(0);
    EXPECT_EQ(0, viewport.RayTrace(objects.scene, 0, 1, &image, 0, 0)) << "disabled";
    viewport.SetEnabled(1);
    GLScene other;
    EXPECT_EQ(1, viewport.RayTrace(&other, 0, 1, &image, 0, 0)) << "another scene's camera";
    EXPECT_EQ(0, image.Width());

    // A scene without root frame.
    GLScene bare;
    GLCamera* loose = new GLCamera(&bare, nullptr);
    viewport.SetCamera(loose);
    EXPECT_EQ(0, viewport.RayTrace(&bare, 0, 1, &image, 0, 0)) << "no root frame";
    EXPECT_EQ(0, image.Width());
    delete loose;
    viewport.SetCamera(objects.camera);

    // Stopped at the first row (one thread, so that no other row starts
    // first): the picture is background and the meshes have freed their
    // ray data, a line its stand-in cylinders too (which lie outside the
    // view, so the picture stays background).
    auto* line = new GLLine(objects.scene, objects.root);
    line->GetPosition().Set(50, 50, 0);
    line->GetEndPosition().Set(50, 51, 0);
    const int threads = omp_get_max_threads();
    omp_set_num_threads(1);
    SetRayTraceProgressCallback(7, AbortAtOnce);
    EXPECT_EQ(1, viewport.RayTrace(objects.scene, 1, 1, &image, 0, 0));
    SetRayTraceProgressCallback(-1, nullptr);
    omp_set_num_threads(threads);
    EXPECT_TRUE(objects.RayDataFreed());
    EXPECT_EQ(0, line->rayCylinders.GetCount());
    EXPECT_EQ(0, line->GetChildCount());
    ASSERT_EQ(20, image.Width());
    ASSERT_EQ(10, image.Height());
    const COLORREF background = RGB(RayTraceByte(0.1), RayTraceByte(0.2), RayTraceByte(0.3));
    int others = 0;
    for (int j = 0; j < 10; ++j)
        for (int i = 0; i < 20; ++i) others += image.GetPixel(i, j) != background;
    EXPECT_EQ(0, others);
}

// The manager finds the window and the scene; the window traces its
// viewports with its context current and swaps.
TEST_F(GLViewPortRayTraceTest, ManagerTracesAWindowsViewports) {
    ObjectScene objects;
    ASSERT_TRUE(objects.Load("analytic.scene"));
    const platform::Image expected = ViewPortPicture(objects, 0);

    GLManager manager;
    auto* window = new scene_test::TestGLWindow(&manager, 40, 30, true);
    ASSERT_EQ(0, manager.AddWindow(window));
    ASSERT_EQ(1, window->SetupDefaultPixelFormat());
    window->AddViewPort(MyRect(0, 0, 1, 1));
    window->GetViewPorts()[0]->SetCamera(objects.camera);
    objects.ownsScene = false;
    ASSERT_EQ(0, manager.AddScene(objects.scene));
    GLScene* unseen = new GLScene;
    ASSERT_EQ(1, manager.AddScene(unseen));

    platform::Image image;
    EXPECT_EQ(0, manager.RayTraceWindow(3, 0, 0, 1, &image, 0, 0)) << "no such window";
    EXPECT_EQ(0, manager.RayTraceWindow(0, 7, 0, 1, &image, 0, 0)) << "no such scene";
    EXPECT_EQ(0, manager.RayTraceWindow(0, 1, 0, 1, &image, 0, 0)) << "a scene no viewport shows";
    EXPECT_EQ(0, window->madeCurrent);
    EXPECT_EQ(1, manager.RayTraceWindow(0, -1, 0, 1, &image, 0, 0)) << "no scene: only the swap";
    EXPECT_EQ(1, window->swaps);
    EXPECT_EQ(0, image.Width());

    EXPECT_EQ(1, manager.RayTraceWindow(0, 0, 0, 1, &image, 0, 0));
    EXPECT_EQ(2, window->swaps);
    EXPECT_TRUE(SamePictures(expected, image));
    EXPECT_TRUE(objects.RayDataFreed());
}

// A window with a render thread traces there, reporting to what the
// calling thread registered, and hands the picture back.
TEST_F(GLViewPortRayTraceTest, WindowWithARenderThreadTracesForItsCaller) {
    ObjectScene objects;
    ASSERT_TRUE(objects.Load("analytic.scene"));
    const platform::Image expected = ViewPortPicture(objects, 1);

    HWND host = CreateWindowExW(0, WC_STATIC, L"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr, nullptr,
                                nullptr);
    {
        GLWindowAndDCWindows window(nullptr, host);
        MyRect r(0, 0, 40, 30);
        window.SetRect(&r);
        ASSERT_EQ(1, window.Initialize());
        window.GetViewPorts()[0]->SetCamera(objects.camera);

        g_progressThreads.clear();
        SetRayTraceProgressCallback(11, RecordProgressThread);
        platform::Image image;
        EXPECT_EQ(1, window.RayTrace(objects.scene, 1, objects.file.scene.traceDepth, &image, 0, 0));
        EXPECT_TRUE(SamePictures(expected, image));
        EXPECT_TRUE(objects.RayDataFreed());
        {
            std::lock_guard<std::mutex> lock(g_progressMutex);
            ASSERT_FALSE(g_progressThreads.empty());
            for (const std::thread::id& id : g_progressThreads) EXPECT_NE(std::this_thread::get_id(), id);
        }
        // The caller keeps its registration; the render thread has none again.
        int context = 0;
        RayTraceProgressCallback callback = nullptr;
        GetRayTraceProgressCallback(&context, &callback);
        EXPECT_EQ(11, context);
        EXPECT_EQ(-1, window.RunOnRenderThread(
                          [] {
                              int c = 0;
                              RayTraceProgressCallback f = nullptr;
                              GetRayTraceProgressCallback(&c, &f);
                              return int64_t{f ? c : -1};
                          },
                          0));

        // Stopped by the caller's callback: the meshes still free their data.
        SetRayTraceProgressCallback(12, AbortAtOnce);
        EXPECT_EQ(1, window.RayTrace(objects.scene, 0, 1, &image, 0, 0));
        EXPECT_TRUE(objects.RayDataFreed());
        SetRayTraceProgressCallback(-1, nullptr);
    }
    DestroyWindow(host);
}

namespace {

// A lit scene seen from the side, for the stand-in shapes.
struct SideScene {
    GLScene scene;
    GLBasicObject* root;
    GLCamera* camera;
    SideScene() {
        root = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
        scene.SetRootFrame(root);
        scene.SetBackgroundColor(0.1, 0.2, 0.3, 1);
        auto* light = new GLLight(&scene, root);
        light->GetPosition().Set(3, -6, 4);
        camera = new GLCamera(&scene, root);
        camera->GetPosition().Set(0.5, -8, 1);
        // The view is the orientation set here, not one aimed at a point.
        camera->UseLookAt = 0;
        SetDirection(camera->GetOrientation(), {0, 1, 0}, {0, 0, 1});
        camera->AutoFrontBack = 0;
        camera->Front = 0.1;
        camera->Fieldy = 30;
    }
    // A cylinder as the line and the arrow place theirs: base at the
    // position, along the direction.
    GLCylinder* AddCylinder(const GLVECTOR& at, const GLVECTOR& direction, const GLVECTOR& up, double lower,
                            double upper, double height, const GLVECTOR& scale, int accuracy) {
        auto* c = new GLCylinder(&scene, root);
        c->GetPosition().Set(at.x, at.y, at.z);
        SetDirection(c->GetOrientation(), direction, up);
        c->LowerRadius = lower;
        c->UpperRadius = upper;
        c->Height = height;
        c->CenterInOrigin = 0;
        c->Accuracy = accuracy;
        c->GetMeshScale().Set(scale.x, scale.y, scale.z);
        return c;
    }
    platform::Image Trace() {
        scene_test::TestGLWindow window(nullptr, 48, 36);
        GLViewPort viewport(&window, 0);
        viewport.SetCamera(camera);
        platform::Image image;
        EXPECT_EQ(1, viewport.RayTrace(&scene, 0, 2, &image, 0, 0));
        return image;
    }
};

// Pixels of the columns [from, to) that differ from the colour.
int PixelsOtherThan(const platform::Image& image, COLORREF colour, int from, int to) {
    int n = 0;
    for (int j = 0; j < image.Height(); ++j)
        for (int i = from; i < to && i < image.Width(); ++i) n += image.GetPixel(i, j) != colour;
    return n;
}

}  // namespace

// A line drawn as a cylinder and an arrow trace as the cylinders they stand
// for, placed by hand.
TEST_F(GLViewPortRayTraceTest, LinesAndArrowsTraceAsTheirCylinders) {
    SideScene objects;
    auto* line = new GLLine(&objects.scene, objects.root);
    line->SetUseCylinder(1);
    line->cylinderThickness = 0.3;
    line->circleElements = 12;
    line->GetPosition().Set(-1, 0, -1);
    line->GetEndPosition().Set(-1, 0, 2);
    auto* arrow = new GLVectorArrow(&objects.scene, objects.root);
    arrow->GetPosition().Set(1.5, 0, -1);
    arrow->GetVectorValue()->SetValue(1.5);
    arrow->UpdateOrientation(true);
    const platform::Image traced = objects.Trace();
    EXPECT_EQ(0, line->rayCylinders.GetCount());

    SideScene byHand;
    byHand.AddCylinder({-1, 0, -1}, {0, 0, 1}, {0, 1, 0}, 0.5, 0.5, 1.0, {0.3, 0.3, 3}, 12);
    byHand.AddCylinder({1.5, 0, -1}, {0, 0, 1}, {0, 1, 0}, 0.15, 0.15, 1.0, {1, 1, 1.5}, 16);
    byHand.AddCylinder({1.5, 0, 0.5}, {0, 0, 1}, {0, 1, 0}, 0.25, 0.0, 0.5, {1, 1, 1}, 16);
    const platform::Image expected = byHand.Trace();

    const COLORREF background = RGB(RayTraceByte(0.1), RayTraceByte(0.2), RayTraceByte(0.3));
    // Both shapes show, one in each half.
    EXPECT_GT(PixelsOtherThan(expected, background, 0, 24), 20);
    EXPECT_GT(PixelsOtherThan(expected, background, 24, 48), 20);
    EXPECT_TRUE(SamePictures(expected, traced));
}

// A line drawn as a GL line traces as a closed cylinder of 15 segments along
// it: radius the pixel width in hundredths of the reference frames' size,
// scaled across by the cylinder thickness as the cylinder form is. The line
// keeps its own frame. A thick slanted line, against the reference picture
// and a cylinder placed by hand.
TEST_F(GLViewPortRayTraceTest, ALineDrawnAsAGLLineTracesAsItsCylinder) {
    SideScene objects;
    auto* line = new GLLine(&objects.scene, objects.root);
    line->lineThickness = 40;
    line->cylinderThickness = 0.5;
    line->GetPosition().Set(-1, 0, -1);
    line->GetEndPosition().Set(1, 0, 2);
    const platform::Image traced = objects.Trace();
    EXPECT_EQ(0, line->useCylinder);
    EXPECT_EQ(1.0, line->GetMeshScale().GetX());
    EXPECT_EQ(1.0, line->GetMeshScale().GetZ());
    EXPECT_EQ(0, line->rayCylinders.GetCount());

    SideScene byHand;
    const double length = static_cast<double>(static_cast<float>(std::sqrt(13.0)));
    auto* cylinder = byHand.AddCylinder({-1, 0, -1}, {2, 0, 3}, {0, 1, 0}, 0.4, 0.4, 1.0, {0.5, 0.5, length}, 15);
    cylinder->LowerClosed = cylinder->UpperClosed = 1;
    const platform::Image expected = byHand.Trace();
    const COLORREF background = RGB(RayTraceByte(0.1), RayTraceByte(0.2), RayTraceByte(0.3));
    // Wide enough to show as more than a hairline across the picture.
    EXPECT_GT(PixelsOtherThan(traced, background, 0, 48), 60);
    EXPECT_TRUE(SamePictures(expected, traced));
    CBitmap picture;
    ASSERT_TRUE(traced.ToBitmap(&picture));
    EXPECT_TRUE(image_compare::MatchesReference(
        picture, testing_support::TestDataFile(__FILE__, "line_traced_as_gl_line.png"), 0, 0));
}

// A camera kept aimed at its look-at point traces the view it is aimed at,
// whether or not its window has drawn since the point moved: a cylinder at
// the point, outside the view of the orientation last set, shows in the
// middle of the picture.
TEST_F(GLViewPortRayTraceTest, ACameraKeptAimedTracesTheViewOfItsLookAtPoint) {
    const GLVECTOR at{4, 0, 1};
    auto place = [&](SideScene& s) {
        s.AddCylinder({at.x, at.y, at.z - 0.5}, {0, 0, 1}, {0, 1, 0}, 0.5, 0.5, 1.0, {1, 1, 1}, 16);
        s.camera->GetLookAtPosition().Set(at.x, at.y, at.z);
    };
    const COLORREF background = RGB(RayTraceByte(0.1), RayTraceByte(0.2), RayTraceByte(0.3));

    SideScene stale;
    place(stale);
    const platform::Image unaimed = stale.Trace();
    EXPECT_EQ(0, PixelsOtherThan(unaimed, background, 0, 48))
        << "the point lies outside the view set by hand";

    SideScene kept;
    place(kept);
    kept.camera->UseLookAt = 1;
    const platform::Image traced = kept.Trace();
    EXPECT_NE(background, traced.GetPixel(24, 18));

    // The same camera aimed as a drawing window aims it, then held there.
    SideScene aimed;
    place(aimed);
    aimed.camera->UseLookAt = 1;
    aimed.camera->AimAtLookAt();
    aimed.camera->UseLookAt = 0;
    EXPECT_TRUE(SamePictures(aimed.Trace(), traced));
}
