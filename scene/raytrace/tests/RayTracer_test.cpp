#include "scene/RayTracer.h"

#include <omp.h>

#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "testing/scene/RayTraceTestScene.h"
#include "platform/image.h"
#include "scene/GLCamera.h"
#include "scene/GLLight.h"
#include "scene/GLScene.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

using raytrace_test::TestScene;

namespace {

RayTraceRows Trace(TestScene& t, int antialias) {
    int w = 0, h = 0;
    RayTraceRows rows = RayTracePicture(t.scene, {0, 0, double(t.width), double(t.height)}, antialias, &w, &h);
    EXPECT_EQ(t.width, w);
    EXPECT_EQ(t.height, h);
    return rows;
}

// The picture the reference script computes for a scene file; empty when
// the system's Python with numpy is missing.
std::string Reference(const std::string& scene, int antialias, const testing_support::TempDir& dir) {
    if (std::system("/usr/bin/python3 -c 'import numpy' 2>/dev/null") != 0) return {};
    std::string out = dir.file("reference.ppm");
    std::string command = "/usr/bin/python3 " + testing_support::TestDataFile(__FILE__, "raytrace_reference.py") +
                          " " + testing_support::TestDataFile(__FILE__, scene) + " " + std::to_string(antialias) +
                          " " + out;
    if (std::system(command.c_str()) != 0) return "failed: " + command;
    return testing_support::ReadFileBytes(out);
}

TestScene Load(const std::string& name) {
    TestScene t;
    EXPECT_TRUE(raytrace_test::ReadScene(testing_support::TestDataFile(__FILE__, name), &t)) << name;
    return t;
}

// An orthographic camera at height 10 looking down, 2 units wide.
void LookDown(RayTraceScene& s) {
    s.camera.perspective = 0;
    s.camera.rightPlane = 1.0;
    s.camera.world = {{-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 10, 1}};
}

// The colour of the one pixel whose centre looks at the origin.
std::vector<int> CentrePixel(RayTraceScene& s) {
    RayTraceRows rows;
    RayTraceSceneParallel(s, {0.5, 0.5, 1.5, 1.5}, rows);
    EXPECT_EQ(1u, rows.size());
    if (rows.empty()) return {};
    return {rows[0][0], rows[0][1], rows[0][2]};
}

const GLCOLOR kNoSpecular{0, 0, 0, 1};

// A floor at z = 0 and a point light; only the light's diffuse part.
TestScene LitFloor(double lightHeight) {
    TestScene t;
    LookDown(t.scene);
    t.scene.background = {0, 0, 0, 1};
    auto* floor = t.AddMesh(0, 0, {0.5, 0.5, 0.5, 1}, kNoSpecular, 0);
    floor->AddTriangle({-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {0, 0, 1});
    floor->AddTriangle({-5, -5, 0}, {5, 5, 0}, {-5, 5, 0}, {0, 0, 1});
    RayTraceLight light;
    light.position = {0, 0, lightHeight};
    light.specularOn = 0;
    t.scene.lights.push_back(light);
    return t;
}

}  // namespace

TEST(RayTracer, PicturesMatchTheReferenceScript) {
    testing_support::TempDir dir;
    struct Case {
        const char* scene;
        int antialias;
    } cases[] = {{"analytic.scene", 0}, {"analytic.scene", 1}, {"mirror.scene", 0}, {"mirror.scene", 1}};
    for (const Case& c : cases) {
        std::string expected = Reference(c.scene, c.antialias, dir);
        if (expected.empty()) GTEST_SKIP() << "no Python with numpy";
        TestScene t = Load(c.scene);
        std::string actual = raytrace_test::Ppm(Trace(t, c.antialias), t.width, t.height);
        ASSERT_EQ(expected.size(), actual.size()) << c.scene << " " << expected.substr(0, 200);
        int differing = 0;
        for (size_t k = 0; k < actual.size(); ++k) differing += expected[k] != actual[k];
        EXPECT_EQ(0, differing) << c.scene << " antialias " << c.antialias;
    }
}

TEST(RayTracer, PictureIsTheSameWithOneAndFourThreads) {
    TestScene t = Load("mirror.scene");
    int before = omp_get_max_threads();
    omp_set_num_threads(1);
    RayTraceRows one = Trace(t, 1);
    omp_set_num_threads(4);
    RayTraceRows four = Trace(t, 1);
    omp_set_num_threads(before);
    EXPECT_TRUE(one == four);
}

TEST(RayTracer, MeshesWithAndWithoutTreesGiveThePictureOfPlainSearches) {
    // The tracer skips a mesh whose box a ray misses, two meshes to a test;
    // a mesh without a tree has no box and is asked by every ray. Any mix,
    // with an even or odd number of meshes, traces the picture of the
    // search through every triangle.
    for (size_t count : {4u, 3u}) {
        auto picture = [&](unsigned withTree) {
            TestScene t = Load("mirror.scene");
            t.scene.meshes.resize(count);
            for (size_t k = 0; k < t.meshes.size(); ++k) {
                if (withTree & (1u << k)) continue;
                delete t.meshes[k]->data.RayTree;
                t.meshes[k]->data.RayTree = nullptr;
            }
            return Trace(t, 1);
        };
        const RayTraceRows plain = picture(0);
        for (unsigned withTree : {0b1111u, 0b0001u, 0b0010u, 0b0101u, 0b1010u, 0b0110u, 0b1011u}) {
            EXPECT_TRUE(picture(withTree) == plain) << count << " meshes, trees " << withTree;
        }
    }
}

TEST(RayTracer, TheNearestHitAndItsWeightsDoNotDependOnTheMeshOrderOrTheirTrees) {
    // A smoothly shaded sheet (its corners' normals lean apart, so the hit's
    // normal comes from the hit's weights) above a floor, a sheet at the
    // floor's own height that ties with it, and a far wall: whatever order
    // the meshes are listed and asked in, with or without trees, each pixel
    // shows the nearest hit, of equally near ones the mesh listed first, shaded
    // with that hit's own weights. The plain search of every triangle asks
    // each mesh; without trees a farther mesh asked after the nearest hit
    // must not leave its weights behind.
    auto picture = [](const std::vector<int>& order, unsigned withTree) {
        TestScene t = LitFloor(5.0);
        t.scene.lights[0].position = {0.5, 0.3, 5};
        t.scene.lights[0].specularOn = 1;
        t.scene.camera.rightPlane = 2.0;
        TestScene parts;  // meshes made once, listed in `order`
        auto* smooth = parts.AddMesh(0, 0, {0.6, 0.6, 0.3, 1}, {0.8, 0.8, 0.8, 1}, 20);
        auto* corner = [&] {
            auto* tri = new RayTriangle;
            const GLCOLOR c{0.6, 0.6, 0.3, 1}, sp{0.8, 0.8, 0.8, 1};
            tri->Set({-1.5, -1.5, 1}, {1.5, -1.5, 1.2}, {0, 1.5, 1.4}, {-0.6, -0.3, 0.74}, {0.5, -0.4, 0.77},
                     {0.1, 0.7, 0.7}, &c, &c, &sp, 20);
            return tri;
        }();
        smooth->data.RayTriangles.Add(corner);
        auto* tie = parts.AddMesh(0, 0, {0.2, 0.7, 0.2, 1}, kNoSpecular, 0);
        // Wider than the floor, so that its box is entered first and it is
        // asked before the floor listed before it.
        tie->AddTriangle({-8, -8, 0}, {8, -8, 0}, {8, 8, 0}, {0, 0, 1});
        tie->AddTriangle({-8, -8, 0}, {8, 8, 0}, {-8, 8, 0}, {0, 0, 1});
        auto* wall = parts.AddMesh(0, 0, {0.2, 0.2, 0.8, 1}, kNoSpecular, 0);
        wall->AddTriangle({-9, -9, -3}, {9, -9, -3}, {9, 9, -3}, {0, 0, 1});
        wall->AddTriangle({-9, -9, -3}, {9, 9, -3}, {-9, 9, -3}, {0, 0, 1});
        for (int k : order) {
            t.meshes.push_back(std::move(parts.meshes[static_cast<size_t>(k)]));
            t.scene.meshes.push_back(t.meshes.back().get());
        }
        for (size_t k = 0; k < t.meshes.size(); ++k)
            if (withTree & (1u << k)) t.meshes[k]->Build();
        RayTraceRows rows;
        RayTraceSceneParallel(t.scene, {0, 0, 24, 24}, rows);
        return rows;
    };
    // The floor (mesh 0 of LitFloor) comes first, so it wins its tie with
    // the tied sheet; the other meshes follow in every order.
    const RayTraceRows expected = picture({0, 1, 2}, 0b1111u);
    for (const std::vector<int>& order : {std::vector<int>{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1},
                                          {2, 1, 0}}) {
        for (unsigned withTree : {0b0000u, 0b1111u, 0b0001u, 0b1110u, 0b0101u, 0b1010u}) {
            EXPECT_TRUE(picture(order, withTree) == expected)
                << "order " << order[0] << order[1] << order[2] << ", trees " << withTree;
        }
    }
}

TEST(RayTracer, PointLightsReachNinetyNineUnits) {
    struct Case {
        double height;
        std::vector<int> pixel;
    } cases[] = {
        {99.0, {127, 127, 127}},  // full strength: 1 x 0.5 x cos 0
        {100.0, {0, 0, 0}},       // too far: not lit at all
    };
    for (const Case& c : cases) {
        TestScene t = LitFloor(c.height);
        t.Build();
        EXPECT_EQ(c.pixel, CentrePixel(t.scene)) << c.height;
    }
}

TEST(RayTracer, ShadowsOfTransparentAndOpaqueBlockers) {
    // Sheets between the floor and the light at heights 2 and 3, of the
    // given opacities, listed in either order.
    struct Case {
        const char* what;
        double lower, upper;
        bool lit;
    } cases[] = {
        {"two half-transparent sheets", 0.5, 0.5, true},
        {"one opaque sheet", 1.0, 0.0, false},
        {"glass before an opaque sheet", 0.5, 1.0, false},
        {"an opaque sheet before glass", 1.0, 0.5, false},
    };
    // Textured sheets answer shadow rays with their nearest hit, which
    // lowers the ray's limit; the next sheet must still get the full length.
    for (const Case& c : cases) {
        for (auto [lowerFirst, textured] : {std::pair{true, 0}, {false, 0}, {true, 1}, {false, 1}}) {
            TestScene t = LitFloor(5.0);
            double opacities[2] = {c.lower, c.upper};
            double heights[2] = {2.0, 3.0};
            for (int k = 0; k < 2; ++k) {
                int i = lowerFirst ? k : 1 - k;
                if (opacities[i] == 0.0) continue;
                auto* sheet = t.AddMesh(0, 0, {0.1, 0.1, 0.1, opacities[i]}, kNoSpecular, 0);
                sheet->textured = textured;
                // Small sheets: the camera looks past them at the floor.
                double z = heights[i];
                sheet->AddTriangle({0.2, -0.5, z}, {0.9, -0.5, z}, {0.9, 0.5, z}, {0, 0, 1});
                sheet->AddTriangle({0.2, -0.5, z}, {0.9, 0.5, z}, {0.2, 0.5, z}, {0, 0, 1});
            }
            t.scene.lights[0].position = {1.1, 0, 5};  // so the shadow rays cross the sheets
            t.Build();
            std::vector<int> pixel = CentrePixel(t.scene);
            ASSERT_EQ(3u, pixel.size());
            EXPECT_EQ(c.lit, pixel[0] > 0) << c.what << (lowerFirst ? ", lower first" : ", upper first")
                                           << (textured ? ", textured" : "");
        }
    }
}

TEST(RayTracer, BrightColoursKeepTheirHue) {
    // A mirror (reflectivity 1) lit by ambient light only shows its colour
    // (0.6, 0.3, 0.15) plus the same colour from an unlit sky above it:
    // (1.2, 0.6, 0.3), stored as (1, 0.5, 0.25).
    TestScene t;
    LookDown(t.scene);
    t.scene.traceDepth = 2;
    auto* mirror = t.AddMesh(0, 0, {0.6, 0.3, 0.15, 1}, kNoSpecular, 128.0);
    mirror->AddTriangle({-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {0, 0, 1});
    mirror->AddTriangle({-5, -5, 0}, {5, 5, 0}, {-5, 5, 0}, {0, 0, 1});
    auto* sky = t.AddMesh(0, 1, {0.6, 0.3, 0.15, 1}, kNoSpecular, 0);
    sky->AddTriangle({-50, -50, 20}, {50, -50, 20}, {50, 50, 20}, {0, 0, -1});
    sky->AddTriangle({-50, -50, 20}, {50, 50, 20}, {-50, 50, 20}, {0, 0, -1});
    RayTraceLight ambient;
    ambient.diffuseOn = ambient.specularOn = 0;
    ambient.ambient = {1, 1, 1, 1};
    t.scene.lights.push_back(ambient);
    t.Build();
    EXPECT_EQ((std::vector<int>{255, 127, 63}), CentrePixel(t.scene));
    // Depth 1: the reflection is black, only the local colour is left.
    t.scene.traceDepth = 1;
    EXPECT_EQ((std::vector<int>{153, 76, 38}), CentrePixel(t.scene));
}

TEST(RayTracer, RaysLeavingTheScene) {
    const GLCOLOR background{0.2, 0.4, 0.6, 1};
    struct Case {
        const char* what;
        double alpha, shininess;
        int closed;
        int depth;
        std::vector<int> pixel;
    } cases[] = {
        // A mirror that reflects into nothing shows black.
        {"reflected", 1.0, 128.0, 0, 4, {0, 0, 0}},
        // A half-transparent sheet is an exit face: nothing of its own, the
        // ray goes on to the background.
        {"transmitted through a sheet", 0.5, 0.0, 0, 4, {51, 102, 153}},
        // A fully transparent solid costs no depth: even at depth 1 the ray
        // passes through both its faces to the background.
        {"through an invisible solid at depth 1", 0.0, 0.0, 1, 1, {51, 102, 153}},
        // Slightly opaque, the entry costs one depth: black behind it.
        {"through a faint solid at depth 1", 0.01, 0.0, 1, 1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        TestScene t;
        LookDown(t.scene);
        t.scene.background = background;
        t.scene.traceDepth = c.depth;
        auto* mesh = t.AddMesh(c.closed, 0, {0, 0, 0, c.alpha}, kNoSpecular, c.shininess);
        if (c.closed) {
            mesh->AddBox({-1, -1, 1}, {1, 1, 2});
        } else {
            mesh->AddTriangle({-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {0, 0, 1});
            mesh->AddTriangle({-5, -5, 0}, {5, 5, 0}, {-5, 5, 0}, {0, 0, 1});
        }
        t.Build();
        EXPECT_EQ(c.pixel, CentrePixel(t.scene)) << c.what;
    }
}

namespace {

struct ProgressLog {
    std::vector<double> fractions;
    int answer = 1;
};
thread_local ProgressLog* progressLog = nullptr;

int RecordProgress(int context, double fraction) {
    EXPECT_EQ(90, context);
    progressLog->fractions.push_back(fraction);
    return progressLog->answer;
}

}  // namespace

TEST(RayTracer, ProgressAndAbort) {
    TestScene t = Load("analytic.scene");
    int before = omp_get_max_threads();
    omp_set_num_threads(1);
    ProgressLog log;
    progressLog = &log;
    SetRayTraceProgressCallback(90, RecordProgress);
    Trace(t, 1);
    // Both passes report every row, from 0.
    ASSERT_EQ(size_t(2 * t.height), log.fractions.size());
    EXPECT_EQ(0.0, log.fractions[0]);
    EXPECT_DOUBLE_EQ(double(t.height - 1) / t.height, log.fractions[t.height - 1]);
    EXPECT_EQ(0.0, log.fractions[t.height]);

    // Stopped at the first row: every row keeps the background colour, and
    // the second pass stops at its first row as well (the callback is still
    // asked at every row).
    log.fractions.clear();
    log.answer = 0;
    RayTraceRows stopped = Trace(t, 1);
    EXPECT_EQ(size_t(2 * t.height), log.fractions.size());
    for (int j = 0; j < t.height; ++j)
        for (int i = 0; i < t.width; ++i) {
            ASSERT_EQ(25, stopped[j][3 * i]) << j << " " << i;  // 0.1 x 255
            ASSERT_EQ(51, stopped[j][3 * i + 1]);
            ASSERT_EQ(76, stopped[j][3 * i + 2]);
        }
    omp_set_num_threads(before);

    // Removed: nothing is called any more.
    SetRayTraceProgressCallback(-1, nullptr);
    log.fractions.clear();
    Trace(t, 0);
    EXPECT_TRUE(log.fractions.empty());
    progressLog = nullptr;
}

TEST(RayTracer, EachThreadReportsToItsOwnCallback) {
    TestScene a = Load("analytic.scene");
    TestScene b = Load("analytic.scene");
    auto run = [](TestScene* t, int answer, size_t* calls) {
        ProgressLog log;
        log.answer = answer;
        progressLog = &log;
        SetRayTraceProgressCallback(90, RecordProgress);
        Trace(*t, 0);
        *calls = log.fractions.size();
        progressLog = nullptr;
    };
    size_t callsA = 0, callsB = 0;
    std::thread first(run, &a, 1, &callsA);
    std::thread second(run, &b, 1, &callsB);
    first.join();
    second.join();
    // Each callback saw its own trace only (thread 0 of a team takes its
    // share of the rows, so it reports at least once and at most every row).
    EXPECT_GE(callsA, 1u);
    EXPECT_LE(callsA, size_t(a.height));
    EXPECT_GE(callsB, 1u);
    EXPECT_LE(callsB, size_t(b.height));
}

TEST(RayTracer, CombiningTheTwoSampleGrids) {
    // 2 x 2 pictures, one channel shown (all three the same).
    auto grid = [](std::vector<std::vector<int>> values, int pad) {
        RayTraceRows rows;
        for (auto& r : values) {
            std::vector<unsigned char> row;
            for (int v : r) row.insert(row.end(), 3, static_cast<unsigned char>(v));
            row.insert(row.end(), pad, 0);
            rows.push_back(row);
        }
        return rows;
    };
    RayTraceRows a = grid({{10, 20}, {30, 41}}, 4), b = grid({{100, 200}, {7, 9}}, 4), c;
    CombineAntialiasSamples(a, b, c, 2, 2);
    ASSERT_EQ(2u, c.size());
    EXPECT_EQ(9u, c[0].size());
    EXPECT_EQ((10 + 100 + 30) / 3, c[0][0]);             // first column
    EXPECT_EQ((20 + 100 + 41 + 200) / 4, c[0][3]);       // interior
    EXPECT_EQ((30 + 7) / 2, c[1][0]);                     // corner
    EXPECT_EQ((41 + 7 + 9) / 3, c[1][5]);                 // last row
    // An empty picture combines to nothing.
    CombineAntialiasSamples(a, b, c, 0, 2);
    EXPECT_TRUE(c.empty());
    int w = -1, h = -1;
    TestScene t = Load("analytic.scene");
    EXPECT_TRUE(RayTracePicture(t.scene, {3, 3, 3, 10}, 1, &w, &h).empty());
    EXPECT_EQ(0, w);
}

TEST(RayTracer, LooksThroughASceneCameraLitByASceneLight) {
    // A camera 10 above the floor looking down with +y up, and a light above
    // it: a red patch at +x shows in the right half of the picture, a green
    // one at +y in the top half.
    GLScene objects;
    auto* root = new GLBasicObject(GLBasicObject::kFrame, &objects, nullptr);
    objects.SetRootFrame(root);
    auto* camera = new GLCamera(&objects, root);
    camera->GetPosition().Set(0, 0, 10);
    camera->GetOrientation().SetOrientationType(0);
    camera->GetOrientation().GetDirection().Set(0, 0, -1);
    camera->GetOrientation().GetUp().Set(0, 1, 0);
    camera->GetOrientation().UpdateMatrix(1);
    auto* light = new GLLight(&objects, root);
    light->GetPosition().Set(0, 0, 20);
    light->GetDiffuseColor().SetValues(1, 1, 1, 1);

    TestScene t;
    camera->GetRayTraceCamera(&t.scene.camera);
    EXPECT_EQ(1, t.scene.camera.perspective);
    EXPECT_NEAR(-1.0, t.scene.camera.world.m[10], 1e-12);
    RayTraceLight l;
    light->GetRayTraceLight(&l);
    t.scene.lights.push_back(l);
    auto* red = t.AddMesh(0, 0, {1, 0, 0, 1}, kNoSpecular, 0);
    red->AddTriangle({1, -0.5, 0}, {3, -0.5, 0}, {2, 0.5, 0}, {0, 0, 1});
    auto* green = t.AddMesh(0, 0, {0, 1, 0, 1}, kNoSpecular, 0);
    green->AddTriangle({-0.5, 1, 0}, {0.5, 1, 0}, {0, 2.5, 0}, {0, 0, 1});
    t.Build();
    int w = 0, h = 0;
    t.scene.camera.fieldy = 40;
    RayTraceRows rows = RayTracePicture(t.scene, {0, 0, 21, 21}, 0, &w, &h);
    ASSERT_EQ(21, h);
    auto at = [&](int i, int j, int channel) { return rows[j][3 * i + channel]; };
    EXPECT_GT(at(16, 10, 0), 100);  // right of the centre: red
    EXPECT_EQ(0, at(4, 10, 0));
    EXPECT_GT(at(10, 6, 1), 100);   // above the centre: green
    EXPECT_EQ(0, at(10, 16, 1));

    // Into an image: row 0 at the top, upright.
    platform::Image image;
    ASSERT_TRUE(CopyRayTraceRowsToImage(rows, w, h, &image));
    EXPECT_EQ(21, image.Width());
    EXPECT_EQ(RGB(at(16, 10, 0), at(16, 10, 1), at(16, 10, 2)), image.GetPixel(16, 10));
    EXPECT_EQ(RGB(at(10, 6, 0), at(10, 6, 1), at(10, 6, 2)), image.GetPixel(10, 6));
    // Nothing for an empty picture or missing rows; the image stays.
    EXPECT_FALSE(CopyRayTraceRowsToImage(rows, 0, h, &image));
    EXPECT_FALSE(CopyRayTraceRowsToImage(rows, w, h + 1, &image));
    EXPECT_EQ(21, image.Height());
}
