// Times the scene ray tracer on a tessellated sphere of about 20000
// triangles over a floor, lit by one point light, traced at 320 x 240 with
// anti-aliasing and depth 4:
//   (a) with the meshes' bounding-sphere trees, on the OpenMP run time's
//       default number of threads;
//   (b) the same on one thread;
//   (c) without trees (every ray tests every triangle), over the first 8
//       of the 240 rows, on one thread and on the default threads.
// Printed: the times, "ratio threads" (a/b, below 1 when the rows overlap)
// and "ratio tree" on one thread and on the default threads: the trace with
// trees against the one without, both on the same number of threads (the
// rows without trees scaled to the whole picture; far below 1), and whether
// the pictures agree byte for byte: each trace on both thread counts, and a
// 64 x 48 picture with and without trees.
//
//   veltra-bench-raytrace [sphere bands]

#include <omp.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "scene/MeshRayTriangles.h"
#include "scene/RayTracer.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// A mesh of one colour; with or without its tree.
class Mesh : public RayTraceMesh {
public:
    Mesh(GLCOLOR c, double shininess) : colour(c), power(shininess) {}
    void Add(GLVECTOR a, GLVECTOR b, GLVECTOR c, GLVECTOR na, GLVECTOR nb, GLVECTOR nc) {
        auto* t = new RayTriangle;
        GLCOLOR opaque{colour.red, colour.green, colour.blue, 1.0};
        GLCOLOR specular{0.5, 0.5, 0.5, 1.0};
        t->Set(a, b, c, na, nb, nc, &opaque, &colour, &specular, power);
        data.RayTriangles.Add(t);
    }
    double IntersectRay(RayTraceRay* ray, RayHitCell* cell) const override { return data.IntersectRay(ray, cell); }
    bool HitsRay(RayTraceRay* ray) const override { return data.HitsRay(ray); }
    bool GetRayBounds(double low[3], double high[3]) const override { return data.GetRayBounds(low, high); }
    void GetRayHit(const RayTraceRay* ray, RayHitRecord* hit, const RayHitCell* cell) const override {
        data.GetRayHit(ray, hit, cell, nullptr, power);
    }
    double GetRayColorAlpha() const override { return colour.alpha; }
    double GetRayShininessPower() const override { return power; }

    MeshRayTriangles data;
    GLCOLOR colour;
    double power;
};

GLVECTOR OnSphere(double theta, double phi) {
    return {std::cos(theta) * std::sin(phi), std::sin(theta) * std::sin(phi), std::cos(phi)};
}

std::unique_ptr<Mesh> Sphere(int bands) {
    auto mesh = std::make_unique<Mesh>(GLCOLOR{0.8, 0.3, 0.2, 1.0}, 40.0);
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < bands; ++i)
        for (int k = 0; k < 2 * bands; ++k) {
            double p0 = pi * i / bands, p1 = pi * (i + 1) / bands;
            double t0 = pi * k / bands, t1 = pi * (k + 1) / bands;
            GLVECTOR a = OnSphere(t0, p0), b = OnSphere(t0, p1), c = OnSphere(t1, p1), d = OnSphere(t1, p0);
            auto up = [](GLVECTOR v) { return GLVECTOR{v.x, v.y, v.z + 1.0}; };
            mesh->Add(up(a), up(b), up(c), a, b, c);
            mesh->Add(up(a), up(c), up(d), a, c, d);
        }
    return mesh;
}

struct Scene {
    explicit Scene(int bands) : sphere(Sphere(bands)), floor(std::make_unique<Mesh>(GLCOLOR{0.7, 0.7, 0.7, 1}, 20)) {
        GLVECTOR n{0, 0, 1};
        floor->Add({-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, n, n, n);
        floor->Add({-10, -10, 0}, {10, 10, 0}, {-10, 10, 0}, n, n, n);
        input.meshes = {floor.get(), sphere.get()};
        RayTraceLight light;
        light.position = {3, -2, 6};
        light.ambient = {0.2, 0.2, 0.2, 1};
        input.lights.push_back(light);
        input.background = {0.1, 0.2, 0.3, 1};
        input.camera.fieldy = 40;
        double s = std::sqrt(61.0);
        input.camera.world = {{-1, 0, 0, 0, 0, 5 / s, 6 / s, 0, 0, 6 / s, -5 / s, 0, 0, -6, 5, 1}};
    }
    void Trees(bool on) {
        for (Mesh* m : {sphere.get(), floor.get()}) {
            if (on)
                m->data.BuildRayTree();
            else {
                delete m->data.RayTree;
                m->data.RayTree = nullptr;
            }
        }
    }
    // The time of the first `rows` rows; their picture in *picture.
    double Time(int rows, RayTraceRows* picture) {
        Clock::time_point start = Clock::now();
        int w = 0, h = 0;
        *picture = RayTracePicture(input, {0, 0, 320, double(rows)}, 1, &w, &h);
        return Seconds(start);
    }
    std::unique_ptr<Mesh> sphere;
    std::unique_ptr<Mesh> floor;
    RayTraceScene input;
};

}  // namespace

int main(int argc, char** argv) {
    int bands = argc > 1 ? std::atoi(argv[1]) : 100;
    if (bands < 4) bands = 4;
    Scene scene(bands);
    std::printf("triangles %d\n", scene.sphere->data.RayTriangles.GetSize() + 2);
    scene.Trees(true);
    RayTraceRows traced, tracedSingle, plain, plainSingle;
    double threads = scene.Time(240, &traced);
    int defaultThreads = omp_get_max_threads();
    omp_set_num_threads(1);
    double single = scene.Time(240, &tracedSingle);
    scene.Trees(false);
    double bruteSingle = scene.Time(8, &plainSingle);
    omp_set_num_threads(defaultThreads);
    double brute = scene.Time(8, &plain);
    // The same small whole picture with and without trees, byte for byte
    // (the 8-row band has another aspect than the whole picture, so it shows
    // other rays).
    RayTraceRows smallPlain, smallTraced;
    const RayTraceRect small{0, 0, 64, 48};
    int w = 0, h = 0;
    smallPlain = RayTracePicture(scene.input, small, 1, &w, &h);
    scene.Trees(true);
    smallTraced = RayTracePicture(scene.input, small, 1, &w, &h);
    const bool same = traced == tracedSingle && plain == plainSingle && smallPlain == smallTraced;
    std::printf("tree, %d threads: %.3f s\n", defaultThreads, threads);
    std::printf("tree, 1 thread: %.3f s\n", single);
    std::printf("no tree, 1 thread, 8 rows: %.3f s\n", bruteSingle);
    std::printf("no tree, %d threads, 8 rows: %.3f s\n", defaultThreads, brute);
    std::printf("ratio threads %.3f\n", threads / single);
    std::printf("ratio tree, 1 thread %.4f\n", single / (bruteSingle * 30.0));
    std::printf("ratio tree, %d threads %.4f\n", defaultThreads, threads / (brute * 30.0));
    std::printf("pictures (64 x 48 with and without trees; each on both thread counts) %s\n",
                same ? "equal" : "DIFFERENT");
    return same ? 0 : 1;
}
