// Times the frames and the ray tracing of scenes.
//
// Frames: N = 10, 100 and 1000 cubes and spheres (default accuracy) in a
// tree of frames, lit by the four lights of the default scenery and seen by
// its camera, rendered into 640 x 480 images through the GL plot (its GL
// manager, the window's render thread and render lock, the viewport, the
// scene's passes). Against it, on the same render thread and in the same
// context, a plain loop draws the same vertex arrays with the same matrices,
// materials and lights with glDrawArrays into a frame buffer of the same
// size and reads the picture back. Both pictures must agree.
//
// Ray tracing: the mirror scene of the ray tracer's tests at 640 x 480 with
// anti-aliasing and depth 4, with the meshes' trees against a trace without
// trees (every ray tests every triangle), both on one thread and both on
// the default threads (best of 3 runs each). The scene has few triangles:
// the trace without trees covers the whole picture (no sample of rows to
// scale), and the pictures must be equal byte for byte.
//
// Printed, one line per figure:
//   render N=<n> scene_ms=<t> minimal_ms=<t> ratio=<r> fps=<f>
//   raytrace threads=<k> scene_s=<t> brute_s=<t> ratio=<r> picture=<equal|DIFFERENT>
// (one line for one thread, one for the default threads)
//   cores=<c>
//
// Runs under the platform's private X display with Mesa's software
// rasteriser, as the scene's tests do; by hand, not a test.
//
//   veltra-bench-scene [frame-scale [render|raytrace|trees]]
// (frame-scale multiplies the frames timed per N; the last argument runs one
// part alone, for a profiler: "trees" the trace with trees alone, on the
// default threads, 20 x frame-scale times).

#include <GL/glew.h>

#include <omp.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "testing/scene/RayTraceTestScene.h"
#include "platform/dlgres.h"
#include "platform/image.h"
#include "platform/wgl.h"
#include "platform/winapi.h"
#include "plot/PlotManager.h"
#include "scene/GLBasicObject.h"
#include "scene/GLManager.h"
#include "scene/GLMesh.h"
#include "scene/GLPlot.h"
#include "scene/GLSceneWithPlotManager.h"
#include "scene/GLViewPort.h"
#include "scene/GLWindowAndDCWindows.h"
#include "scene/RayTracer.h"

namespace {

using BenchClock = std::chrono::steady_clock;

double BenchSeconds(BenchClock::time_point from) {
    return std::chrono::duration<double>(BenchClock::now() - from).count();
}

constexpr int kBenchWidth = 640;
constexpr int kBenchHeight = 480;

// ---- Frames ---------------------------------------------------------------

// What the plain loop draws of one mesh: its matrix from its frame to the
// eye (mesh scale included), its colour and material, and its surfaces'
// vertex arrays.
struct PlainMesh {
    double modelView[16];
    double rgba[4];
    GLfloat specular[4];
    GLfloat emission[4];
    GLfloat shininess;
    struct Arrays {
        const double* vertices;
        const double* normals;
        int triangles;
    };
    std::vector<Arrays> arrays;
};

void MultiplyColumnMajor(const double a[16], const double b[16], double out[16]) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += a[4 * k + r] * b[4 * c + k];
            out[4 * c + r] = s;
        }
}

// The plain loop's own frame buffer: colour and depth render buffers.
struct PlainTarget {
    GLuint frame = 0, colour = 0, depth = 0;
    bool Make(int width, int height) {
        glGenRenderbuffersEXT(1, &colour);
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, colour);
        glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_RGBA8, width, height);
        glGenRenderbuffersEXT(1, &depth);
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, depth);
        glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT, width, height);
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
        glGenFramebuffersEXT(1, &frame);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, frame);
        glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT, colour);
        glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, depth);
        const bool complete = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        return complete;
    }
    ~PlainTarget() {
        if (frame) glDeleteFramebuffersEXT(1, &frame);
        if (colour) glDeleteRenderbuffersEXT(1, &colour);
        if (depth) glDeleteRenderbuffersEXT(1, &depth);
    }
};

// One frame of the plain loop: clear, every mesh with glDrawArrays, the
// picture read back (rows bottom-up, RGBA).
void PlainFrame(const std::vector<PlainMesh>& meshes, std::vector<unsigned char>& pixels) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    for (const PlainMesh& m : meshes) {
        glLoadMatrixd(m.modelView);
        glColor4dv(m.rgba);
        glMaterialfv(GL_FRONT, GL_SPECULAR, m.specular);
        glMaterialfv(GL_FRONT, GL_EMISSION, m.emission);
        glMaterialf(GL_FRONT, GL_SHININESS, m.shininess);
        for (const PlainMesh::Arrays& a : m.arrays) {
            glNormalPointer(GL_DOUBLE, 0, a.normals);
            glVertexPointer(3, GL_DOUBLE, 0, a.vertices);
            glDrawArrays(GL_TRIANGLES, 0, 3 * a.triangles);
        }
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kBenchWidth, kBenchHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

class FrameBench {
public:
    bool Open() {
        host = CreateWindowExW(0, WC_STATIC, L"", WS_POPUP | WS_VISIBLE, 0, 0, kBenchWidth, kBenchHeight, nullptr,
                               nullptr, nullptr, nullptr);
        if (!host) return false;
        plot = std::make_unique<GLPlot>(&plots);
        plot->SetWindowHandle(host);
        plot->SetRectCoordinates(0, 0, kBenchWidth, kBenchHeight, 0);
        if (plot->GetWindowIndex() < 0) return false;
        window = dynamic_cast<GLWindowAndDCWindows*>(plot->GetGLManager()->GetWindow(plot->GetWindowIndex()));
        if (!window) return false;
        // Only the objects: the grid is no part of what the plain loop draws.
        plot->GetScene()->SetShowGrid(0);
        // The shapes the scene's factory builds; cylinders stand in for a
        // kind it does not.
        GLBasicObject* root = plot->GetScene()->GetRootFrame();
        for (const wchar_t*& kind : kinds) {
            GLBasicObject* probe = root->CreateChildByOldKindName(kind);
            if (probe && probe->AsMesh()) {
                delete probe;
                continue;
            }
            delete probe;
            std::fprintf(stderr, "note: no %ls objects in this build; cylinders stand in for them\n", kind);
            kind = L"Cylinder";
        }
        return true;
    }

    ~FrameBench() {
        plot.reset();
        if (host) DestroyWindow(host);
    }

    const wchar_t* Kind(int i) const { return kinds[i]; }

    // Replaces the objects by n shapes (cubes and spheres in turn) on a
    // lattice around the origin, ten to a frame.
    bool Populate(int n) {
        GLSceneWithPlotManager* scene = plot->GetScene();
        if (!scene->LockRenderThreads()) return false;
        GLBasicObject* root = scene->GetRootFrame();
        if (objects) root->DeleteChildObject(objects);
        meshes.clear();
        objects = root->CreateChildByOldKindName(L"Frame");
        const int side = static_cast<int>(std::ceil(std::cbrt(static_cast<double>(n)) - 1e-9));
        const double spacing = 5.0 / side;
        GLBasicObject* group = nullptr;
        for (int i = 0; i < n && objects; ++i) {
            if (i % 10 == 0) group = objects->CreateChildByOldKindName(L"Frame");
            if (!group) break;
            GLBasicObject* shape = group->CreateChildByOldKindName(kinds[i % 2]);
            GLMesh* mesh = shape ? shape->AsMesh() : nullptr;
            if (!mesh) break;
            const int x = i % side, y = (i / side) % side, z = i / (side * side);
            shape->GetPosition().Set(-2.5 + (x + 0.5) * spacing, -2.5 + (y + 0.5) * spacing,
                                     -2.5 + (z + 0.5) * spacing);
            const double s = 0.6 * spacing;
            mesh->GetMeshScale().Set(s, s, s);
            mesh->GetColorValue().SetValues(0.3 + 0.7 * x / side, 0.3 + 0.7 * y / side, 0.3 + 0.7 * z / side, 1.0);
            meshes.push_back(mesh);
        }
        // No axes on the frames: the plain loop draws only the shapes.
        root->SetShowReferenceFrame(0, true);
        scene->UnlockRenderThreads();
        return static_cast<int>(meshes.size()) == n;
    }

    // Mean milliseconds of a frame rendered through the plot into an image.
    double SceneFrames(int frames, platform::Image& image) {
        image.Create(kBenchWidth, kBenchHeight);
        plot->RenderToImage(image);
        BenchClock::time_point start = BenchClock::now();
        for (int f = 0; f < frames; ++f) plot->RenderToImage(image);
        return 1000.0 * BenchSeconds(start) / frames;
    }

    // Mean milliseconds of a frame of the plain loop, on the render thread
    // in the window's context, right after a frame of the scene (whose view
    // matrix, projection, lights and viewport it keeps); the picture in
    // pixels. Negative when the loop could not run.
    double PlainFrames(int frames, std::vector<unsigned char>& pixels) {
        pixels.assign(static_cast<size_t>(kBenchWidth) * kBenchHeight * 4, 0);
        double ms = -1.0;
        GLWindowAndDCWindows* w = window;
        const std::vector<GLMesh*>& shapes = meshes;
        window->RunOnRenderThread(
            [&, w] {
                if (!w->MakeCurrent() || w->GetViewPortCount() != 1) return int64_t{0};
                PlainTarget target;
                if (!target.Make(kBenchWidth, kBenchHeight)) return int64_t{0};
                glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, target.frame);
                // The viewport's own set-up: viewport, projection and the
                // camera's view matrix (the lights keep what the scene's
                // frame set).
                if (!w->GetViewPorts()[0]->BeginDraw(1, 1)) return int64_t{0};
                // Lighting as the scene's frame turns it on.
                glEnable(GL_LIGHTING);
                glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
                double view[16];
                glMatrixMode(GL_MODELVIEW);
                glGetDoublev(GL_MODELVIEW_MATRIX, view);
                std::vector<PlainMesh> plain;
                for (GLMesh* mesh : shapes) {
                    PlainMesh p;
                    GLMATRIX world;
                    mesh->GetMatrixRelativeTo(nullptr, &world, false);
                    double scaled[16];
                    std::copy(world.m, world.m + 16, scaled);
                    const double s[3] = {mesh->GetMeshScale().GetX(), mesh->GetMeshScale().GetY(),
                                         mesh->GetMeshScale().GetZ()};
                    for (int c = 0; c < 3; ++c)
                        for (int r = 0; r < 4; ++r) scaled[4 * c + r] *= s[c];
                    MultiplyColumnMajor(view, scaled, p.modelView);
                    mesh->GetMaterialColor(p.rgba);
                    GLVector& sp = mesh->GetSpecularColor();
                    GLVector& em = mesh->GetEmissiveColor();
                    const GLfloat specular[4] = {(GLfloat)sp.GetX(), (GLfloat)sp.GetY(), (GLfloat)sp.GetZ(), 1.0f};
                    const GLfloat emission[4] = {(GLfloat)em.GetX(), (GLfloat)em.GetY(), (GLfloat)em.GetZ(), 1.0f};
                    std::copy(specular, specular + 4, p.specular);
                    std::copy(emission, emission + 4, p.emission);
                    p.shininess = (GLfloat)mesh->GetShininessPower()->GetValue();
                    for (int k = 0; k < mesh->GetSurfaceCount(); ++k) {
                        const GLSurface* surface = mesh->GetSurface(k);
                        if (surface->VertexArray)
                            p.arrays.push_back({surface->VertexArray, surface->NormalArray,
                                                surface->ArrayTriangleCount});
                    }
                    plain.push_back(std::move(p));
                }
                PlainFrame(plain, pixels);
                BenchClock::time_point start = BenchClock::now();
                for (int f = 0; f < frames; ++f) PlainFrame(plain, pixels);
                ms = 1000.0 * BenchSeconds(start) / frames;
                glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
                return int64_t{1};
            },
            0, false, 600000);
        return ms;
    }

private:
    PlotManager plots;
    std::unique_ptr<GLPlot> plot;
    HWND host = nullptr;
    GLWindowAndDCWindows* window = nullptr;
    GLBasicObject* objects = nullptr;
    std::vector<GLMesh*> meshes;
    const wchar_t* kinds[2] = {L"Cube", L"Sphere"};
};

// Pixels whose colour differs by more than the tolerance in a channel
// between the image (rows top-down) and the read-back picture (bottom-up).
int DifferingBenchPixels(const platform::Image& image, const std::vector<unsigned char>& pixels, int tolerance) {
    int differing = 0;
    for (int y = 0; y < kBenchHeight; ++y)
        for (int x = 0; x < kBenchWidth; ++x) {
            const COLORREF c = image.GetPixel(x, kBenchHeight - 1 - y);
            const unsigned char* p = &pixels[(static_cast<size_t>(y) * kBenchWidth + x) * 4];
            if (std::abs(int(GetRValue(c)) - p[0]) > tolerance || std::abs(int(GetGValue(c)) - p[1]) > tolerance ||
                std::abs(int(GetBValue(c)) - p[2]) > tolerance)
                ++differing;
        }
    return differing;
}

// The two pictures as PPM files in the folder, for a look when they differ.
void DumpBenchPictures(const std::string& folder, int n, const platform::Image& image,
                       const std::vector<unsigned char>& pixels) {
    for (int which = 0; which < 2; ++which) {
        const std::string path = folder + "/" + (which ? "plain" : "scene") + std::to_string(n) + ".ppm";
        FILE* out = std::fopen(path.c_str(), "wb");
        if (!out) continue;
        std::fprintf(out, "P6\n%d %d\n255\n", kBenchWidth, kBenchHeight);
        for (int y = 0; y < kBenchHeight; ++y)
            for (int x = 0; x < kBenchWidth; ++x) {
                unsigned char rgb[3];
                if (which) {
                    const unsigned char* p = &pixels[(static_cast<size_t>(kBenchHeight - 1 - y) * kBenchWidth + x) * 4];
                    std::copy(p, p + 3, rgb);
                } else {
                    const COLORREF c = image.GetPixel(x, y);
                    rgb[0] = GetRValue(c);
                    rgb[1] = GetGValue(c);
                    rgb[2] = GetBValue(c);
                }
                std::fwrite(rgb, 1, 3, out);
            }
        std::fclose(out);
    }
}

bool RunFrames(double frameScale) {
    FrameBench bench;
    if (!bench.Open()) {
        std::fprintf(stderr, "the GL plot's window could not be made\n");
        return false;
    }
    std::printf("shapes %ls %ls\n", bench.Kind(0), bench.Kind(1));
    const struct {
        int n, frames;
    } sizes[] = {{10, 60}, {100, 30}, {1000, 10}};
    bool agreed = true;
    for (const auto& size : sizes) {
        const int frames = std::max(1, static_cast<int>(size.frames * frameScale));
        if (!bench.Populate(size.n)) {
            std::fprintf(stderr, "could not make %d objects\n", size.n);
            return false;
        }
        platform::Image image;
        const double sceneMs = bench.SceneFrames(frames, image);
        std::vector<unsigned char> pixels;
        const double plainMs = bench.PlainFrames(frames, pixels);
        if (plainMs < 0) {
            std::fprintf(stderr, "the plain loop could not run\n");
            return false;
        }
        std::printf("render N=%d scene_ms=%.3f minimal_ms=%.3f ratio=%.3f fps=%.1f\n", size.n, sceneMs, plainMs,
                    sceneMs / plainMs, 1000.0 / sceneMs);
        std::fflush(stdout);
        if (const char* dump = std::getenv("VELTRA_BENCH_SCENE_DUMP")) DumpBenchPictures(dump, size.n, image, pixels);
        const int differing = DifferingBenchPixels(image, pixels, 8);
        if (differing > kBenchWidth * kBenchHeight / 100) {
            std::fprintf(stderr, "N=%d: the plain loop's picture differs from the scene's in %d pixels\n", size.n,
                         differing);
            agreed = false;
        }
    }
    return agreed;
}

// ---- Ray tracing ------------------------------------------------------------

void SetRayTrees(raytrace_test::TestScene& scene, bool on) {
    for (auto& mesh : scene.meshes) {
        delete mesh->data.RayTree;
        mesh->data.RayTree = nullptr;
        if (on) mesh->Build();
    }
}

// The whole 640 x 480 picture with anti-aliasing.
RayTraceRows TraceBenchPicture(raytrace_test::TestScene& scene) {
    int w = 0, h = 0;
    return RayTracePicture(scene.scene, {0, 0, double(kBenchWidth), double(kBenchHeight)}, 1, &w, &h);
}

// The best of `runs` traces of the whole picture, in seconds; the picture
// of the last one in *picture.
double BestTraceSeconds(raytrace_test::TestScene& scene, int runs, RayTraceRows* picture) {
    double best = 0.0;
    for (int k = 0; k < runs; ++k) {
        BenchClock::time_point start = BenchClock::now();
        *picture = TraceBenchPicture(scene);
        const double seconds = BenchSeconds(start);
        best = k == 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

// The trace with trees alone, on the default threads, `runs` times: a
// steady load for a profiler.
bool RunRayTraceWithTrees(raytrace_test::TestScene& scene, int runs) {
    SetRayTrees(scene, true);
    RayTraceRows traced;
    const double seconds = BestTraceSeconds(scene, runs, &traced);
    std::printf("raytrace threads=%d scene_s=%.3f runs=%d\n", omp_get_max_threads(), seconds, runs);
    return true;
}

bool RunRayTrace(int treeRuns) {
    raytrace_test::TestScene scene;
    const std::string file = std::string(VELTRA_BENCH_SCENE_DATA) + "/mirror.scene";
    if (!raytrace_test::ReadScene(file, &scene)) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return false;
    }
    scene.scene.traceDepth = 4;
    if (treeRuns > 0) return RunRayTraceWithTrees(scene, treeRuns);
    const int threads = omp_get_max_threads();

    // Each figure is the best of several runs, so that it shows the code
    // rather than whatever else the machine ran meanwhile. The scene's few
    // triangles make the whole picture quick enough without trees: every row
    // is traced, nothing is scaled.
    bool equal = true;
    for (int k : {1, threads}) {
        omp_set_num_threads(k);
        SetRayTrees(scene, true);
        RayTraceRows traced;
        const double treeSeconds = BestTraceSeconds(scene, 3, &traced);
        SetRayTrees(scene, false);
        RayTraceRows brute;
        const double bruteSeconds = BestTraceSeconds(scene, 3, &brute);
        const bool same = traced == brute;
        equal = equal && same;
        std::printf("raytrace threads=%d scene_s=%.3f brute_s=%.3f ratio=%.4f picture=%s\n", k, treeSeconds,
                    bruteSeconds, treeSeconds / bruteSeconds, same ? "equal" : "DIFFERENT");
        std::fflush(stdout);
    }
    omp_set_num_threads(threads);
    return equal;
}

}  // namespace

int main(int argc, char** argv) {
    const double frameScale = argc > 1 ? std::max(0.01, std::atof(argv[1])) : 1.0;
    // Mesa reads these when the first context is made.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    std::string error;
    if (platform::GlDisplayName(&error).empty()) {
        std::fprintf(stderr, "no X display with GLX: %s\n", error.c_str());
        return 1;
    }
    // A second argument ("render" or "raytrace") runs that part alone;
    // "trees" runs only the trace with trees, 20 times the frame scale.
    const std::string only = argc > 2 ? argv[2] : "";
    const bool tracing = only == "raytrace" || only == "trees";
    const int treeRuns = only == "trees" ? std::max(1, static_cast<int>(20 * frameScale)) : 0;
    const bool framesOk = tracing || RunFrames(frameScale);
    const bool traceOk = only == "render" || RunRayTrace(treeRuns);
    std::printf("cores=%u\n", std::thread::hardware_concurrency());
    return framesOk && traceOk ? 0 : 1;
}
