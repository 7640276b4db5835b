// Scenes of the ray tracer's tests: meshes of ray triangles with fixed
// colours, read from the scene files that the reference script in
// raytrace/tests/data reads as well (its header describes the format).
#pragma once

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "scene/MeshRayTriangles.h"
#include "scene/RayTracer.h"

namespace raytrace_test {

// A mesh of ray triangles with one colour.
class TriangleMesh : public RayTraceMesh {
public:
    TriangleMesh(int isClosed, int isEnvironmentMap, GLCOLOR c, GLCOLOR s, double shininessPower)
        : closed(isClosed), environmentMap(isEnvironmentMap), colour(c), specular(s), shininess(shininessPower) {}

    // The one normal goes to all three corners, so the triangle is flat. It is stored as given,
    // neither computed from the corners nor normalised here.
    void AddTriangle(GLVECTOR p0, GLVECTOR p1, GLVECTOR p2, GLVECTOR n) {
        auto* t = new RayTriangle;
        // Two versions of the mesh colour go into the triangle: this one with alpha forced to 1,
        // and `colour` with the mesh's own opacity.
        GLCOLOR opaque{colour.red, colour.green, colour.blue, 1.0};
        t->Set(p0, p1, p2, n, n, n, &opaque, &colour, &specular, shininess);
        data.RayTriangles.Add(t);
    }
    // Twelve triangles, normals outward.
    void AddBox(GLVECTOR lo, GLVECTOR hi) {
        // Corners 0 to 3 go round the lo.z face and 4 to 7 repeat them at hi.z, so corner i + 4
        // lies opposite corner i.
        GLVECTOR c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                         {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
        // Corners run counter-clockwise seen from outside, which holds only while lo is below hi
        // on every axis. Face 0, 3, 2, 1 turns towards -z, matching its normal.
        struct Face {
            int a, b, c, d;
            GLVECTOR n;
        } faces[6] = {{0, 3, 2, 1, {0, 0, -1}}, {4, 5, 6, 7, {0, 0, 1}}, {0, 1, 5, 4, {0, -1, 0}},
                      {2, 3, 7, 6, {0, 1, 0}},  {1, 2, 6, 5, {1, 0, 0}}, {3, 0, 4, 7, {-1, 0, 0}}};
        for (const Face& f : faces) {
            AddTriangle(c[f.a], c[f.b], c[f.c], f.n);
            // Both halves share the diagonal a-c and keep the winding: 0, 3, 2, 1 becomes 0, 3, 2
            // and 0, 2, 1.
            AddTriangle(c[f.a], c[f.c], c[f.d], f.n);
        }
    }
    void Build() { data.BuildRayTree(); }

    double IntersectRay(RayTraceRay* ray, RayHitCell* cell) const override { return data.IntersectRay(ray, cell); }
    bool HitsRay(RayTraceRay* ray) const override { return data.HitsRay(ray); }
    bool GetRayBounds(double low[3], double high[3]) const override { return data.GetRayBounds(low, high); }
    void GetRayHit(const RayTraceRay* ray, RayHitRecord* hit, const RayHitCell* cell) const override {
        data.GetRayHit(ray, hit, cell, nullptr, shininess);
    }
    int IsClosedSurface() const override { return closed; }
    int IsEnvironmentMap() const override { return environmentMap; }
    // Shadows then ask for the nearest hit and its alpha, as for a texture.
    int IsRayTextured() const override { return textured; }
    double GetRayColorAlpha() const override { return colour.alpha; }
    double GetRayShininessPower() const override { return shininess; }

    MeshRayTriangles data;
    int closed;
    int environmentMap;
    // Not set by the constructor or by ReadScene; a test that wants the textured path sets it on
    // the mesh AddMesh returns.
    int textured = 0;
    GLCOLOR colour;  // alpha: the opacity
    GLCOLOR specular;
    double shininess;
};

// Owns the meshes, while `scene` holds plain pointers to them. Each mesh has its own allocation,
// so those pointers stay valid when the vector grows. Add meshes through AddMesh to keep both
// lists in step.
struct TestScene {
    RayTraceScene scene;
    std::vector<std::unique_ptr<TriangleMesh>> meshes;
    int width = 0;
    int height = 0;

    TriangleMesh* AddMesh(int closed, int environmentMap, GLCOLOR colour, GLCOLOR specular, double shininess) {
        meshes.push_back(std::make_unique<TriangleMesh>(closed, environmentMap, colour, specular, shininess));
        scene.meshes.push_back(meshes.back().get());
        return meshes.back().get();
    }
    // ReadScene calls this after the last line; a scene put together by hand calls it itself once
    // its triangles are in.
    void Build() {
        for (auto& m : meshes) m->Build();
    }
};

// Takes the rest of the line. A word that is no number still counts, as 0, so "64 abc" gives two
// values, 64 and 0.
inline std::vector<double> Numbers(std::istringstream& in) {
    std::vector<double> v;
    std::string word;
    while (in >> word) v.push_back(std::strtod(word.c_str(), nullptr));
    return v;
}

// Reads a scene file; false when it cannot be read.
inline bool ReadScene(const std::string& path, TestScene* out) {
    std::ifstream file(path);
    if (!file) return false;
    std::string line;
    // The mesh that `tri` and `box` lines add to: the latest `mesh` line's. Before the first one,
    // such lines make the read fail.
    TriangleMesh* mesh = nullptr;
    while (std::getline(file, line)) {
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream in(line);
        std::string kind;
        if (!(in >> kind)) continue;
        std::vector<double> v = Numbers(in);
        // Does no range check; each branch tests the exact count of values first.
        auto at = [&](size_t k) { return GLVECTOR{v[k], v[k + 1], v[k + 2]}; };
        RayTraceScene& s = out->scene;
        if (kind == "size" && v.size() == 2) {
            out->width = static_cast<int>(v[0]);
            out->height = static_cast<int>(v[1]);
        } else if (kind == "camera" && v.size() == 16) {
            s.camera.perspective = static_cast<int>(v[0]);
            s.camera.front = v[1];
            s.camera.fieldy = v[2];
            s.camera.rightPlane = v[3];
            // The 12 values after the first four are four columns of three, stored with a stride
            // of 4. With c = 3 and r = 0, v[13] goes to m[12]. Elements 3, 7, 11 and 15 keep their
            // previous values.
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 3; ++r) s.camera.world.m[c * 4 + r] = v[4 + 3 * c + r];
        } else if (kind == "background" && v.size() == 3) {
            s.background = {v[0], v[1], v[2], 1.0};
        } else if (kind == "depth" && v.size() == 1) {
            s.traceDepth = static_cast<int>(v[0]);
        } else if (kind == "light" && v.size() == 18) {
            RayTraceLight l;
            l.parallel = static_cast<int>(v[0]);
            l.position = at(1);
            l.zAxis = at(4);
            l.diffuseOn = static_cast<int>(v[7]);
            l.specularOn = static_cast<int>(v[8]);
            l.ambient = {v[9], v[10], v[11], 1.0};
            l.diffuse = {v[12], v[13], v[14], 1.0};
            l.specular = {v[15], v[16], v[17], 1.0};
            s.lights.push_back(l);
        } else if (kind == "mesh" && v.size() == 10) {
            mesh = out->AddMesh(static_cast<int>(v[0]), static_cast<int>(v[1]), {v[2], v[3], v[4], v[5]},
                                {v[6], v[7], v[8], 1.0}, v[9]);
        } else if (kind == "tri" && v.size() == 12 && mesh) {
            mesh->AddTriangle(at(0), at(3), at(6), at(9));
        } else if (kind == "box" && v.size() == 6 && mesh) {
            mesh->AddBox(at(0), at(3));
        } else {
            // An unknown word or a wrong count of values ends the read. What earlier lines set
            // stays in `out`, and its meshes are not built.
            return false;
        }
    }
    out->Build();
    return true;
}

// The picture as binary PPM bytes.
inline std::string Ppm(const RayTraceRows& rows, int width, int height) {
    // A 4 x 2 picture gives an 11-byte header and 24 bytes of pixels. `rows` must hold at least
    // `height` rows of 3 * width bytes; row 0 becomes the top line.
    std::string out = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    for (int j = 0; j < height; ++j) out.append(reinterpret_cast<const char*>(rows[j].data()), 3 * width);
    return out;
}

}  // namespace raytrace_test
