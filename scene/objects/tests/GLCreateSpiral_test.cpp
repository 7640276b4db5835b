// The helix tube of the spiral and the torus against numpy
// (tests/data/spiral_spring_reference.py): counts, every corner and normal, the
// resolution and cap rules and the same triangles with 1 and 4 threads. The
// drawing form is checked with the other shapes' (GLShapeBuildersDraw_test).
#include "scene/GLCreateSpiral.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "testing/TestData.h"

namespace {

// The file is read once, on the first call, and the rows are shared by later calls.
const testing_support::NamedRows& SpiralReferences() {
    static const testing_support::NamedRows rows =
        testing_support::ReadNamedRows(testing_support::TestDataFile(__FILE__, "spiral_spring_reference.txt"));
    return rows;
}

// Segments count along the whole tube, not per turn, and points count around it. Caps are made
// when closed is exactly 1.
struct SpiralCase {
    const char* name;
    double turns, radius, tube, height;
    int segments, points, centred, closed;
};

// The script's cases, argument for argument.
const SpiralCase kSpirals[] = {
    {"torus_24_12", 1.0, 0.5, 0.15, 0.0, 24, 12, 1, 0},
    {"turns2_20_8", 2.0, 0.5, 0.05, 1.0, 20, 8, 0, 1},
    {"centred_7_5", 1.5, 1.0, 0.2, 2.0, 7, 5, 1, 1},
    {"axis_4_4", 1.0, 0.0, 0.1, 1.0, 4, 4, 0, 1},
    {"fallback", 3.0, 0.5, 0.05, 1.0, 600, 500, 0, 0},
    {"downward_6_3", 0.75, 0.4, 0.1, -0.5, 6, 3, 1, 1},
};

int BuildSpiralCase(const SpiralCase& c, GLSurface* surface) {
    return CreateSpiral(c.turns, c.radius, c.tube, c.height, c.segments, c.points, c.centred, c.closed, surface);
}

// Stops at the first number that is infinite or not a number. An empty surface passes, which the
// cases that expect no triangles rely on.
bool SpiralAllFinite(const GLSurface& s) {
    for (int i = 0; i < s.GetCount(); ++i)
        for (int k = 0; k < 3; ++k)
            for (int a = 0; a < 3; ++a)
                if (!std::isfinite(s[i].Vertices[k][a]) || !std::isfinite(s[i].Normals[k][a])) return false;
    return true;
}

} // namespace

TEST(GLCreateSpiralTest, TrianglesMatchTheReferenceScript) {
    // Stops here when no rows were read; the lookups with at() below would throw instead.
    ASSERT_FALSE(SpiralReferences().empty());
    for (const SpiralCase& c : kSpirals) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("spiral_") + c.name;
        GLSurface surface;
        ASSERT_EQ(1, BuildSpiralCase(c, &surface));
        ASSERT_EQ((int)SpiralReferences().at("count_" + name)[0][0], surface.GetCount());
        // The predicted count and the number of triangles really built have to agree, caps and
        // resolution rule included.
        EXPECT_EQ(surface.GetCount(), SpiralTriangleCount(c.segments, c.points, c.turns, c.height, c.closed));
        const auto& rows = SpiralReferences().at("tri_" + name);
        // The reference may list fewer triangles than the surface has. Row i is compared with
        // triangle i, so the order of the triangles counts too.
        ASSERT_LE(rows.size(), (size_t)surface.GetCount());
        for (size_t i = 0; i < rows.size(); ++i) {
            const GLTriangle& t = surface[(int)i];
            for (int k = 0; k < 3; ++k)
                for (int a = 0; a < 3; ++a) {
                    // A row holds nine corner coordinates followed by nine normal components. For
                    // corner 2 and axis 2 the corner is at index 8 and the normal at index 17.
                    ASSERT_NEAR(rows[i][3 * k + a], t.Vertices[k][a], 1e-12) << "triangle " << i << " corner " << k;
                    ASSERT_NEAR(rows[i][9 + 3 * k + a], t.Normals[k][a], 1e-12) << "triangle " << i << " normal " << k;
                    // There are two texture coordinates to three axes, so a % 2 visits 0, 1 and 0
                    // again.
                    EXPECT_EQ(0.0, t.TexCoords[k][a % 2]);
                }
        }
    }
}

TEST(GLCreateSpiralTest, CountsOfTheDefaultShapesAndTheResolutionRule) {
    // The tube has 2 S P triangles and the two caps 2 (P - 2): 50 by 16 gives 1600 + 28. When 4 S
    // P exceeds 1000000, 10 T segments of 16 points take over, so 600 by 500 with 3 turns gives 2
    // * 30 * 16 = 960. With INT_MAX twice, 4 S P comes near 2^64, more than a signed 64-bit
    // integer holds.
    struct Case {
        const char* what;
        int segments, points;
        double turns, height;
        int closed;
        long long count;
    } cases[] = {
        {"default spiral", 50, 16, 5.0, 1.0, 1, 1600 + 28},
        {"default torus (one flat turn has no caps)", 50, 16, 1.0, 0.0, 1, 1600},
        {"open spiral", 50, 16, 5.0, 1.0, 0, 1600},
        {"two points: no caps", 5, 2, 1.0, 1.0, 1, 20},
        {"closed flag other than 1", 5, 4, 1.0, 1.0, 2, 40},
        {"torus past the resolution limit", 1000, 300, 1.0, 0.0, 0, 320},
        {"4 S P exactly at the limit", 500, 500, 3.0, 1.0, 0, 500000},
        {"spiral past it", 600, 500, 3.0, 1.0, 1, 960 + 28},
        {"no segments", 0, 16, 1.0, 1.0, 1, 0},
        {"no points", 10, 0, 1.0, 1.0, 1, 0},
        {"negative turns past the limit", INT_MAX, INT_MAX, -2.0, 1.0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.count, SpiralTriangleCount(c.segments, c.points, c.turns, c.height, c.closed));
        GLSurface s;
        // Having nothing to build still counts as success: the cases with count 0 return 1 as
        // well.
        EXPECT_EQ(1, CreateSpiral(c.turns, 0.5, 0.05, c.height, c.segments, c.points, 1, c.closed, &s));
        EXPECT_EQ(c.count, s.GetCount());
        EXPECT_TRUE(SpiralAllFinite(s));
    }
}

TEST(GLCreateSpiralTest, TubesPastTheTriangleLimitAddNothing) {
    // Past the resolution limit 10 T rings are made: 4 million turns would
    // be 1.28 billion triangles.
    GLSurface s;
    // A triangle already in the surface, with a recognisable coordinate, shows that a refused
    // build neither adds to the surface nor clears it.
    GLTriangle keep = {};
    keep.Vertices[0][0] = 42;
    s.Add(keep);
    EXPECT_GT(SpiralTriangleCount(1000, 1000, 4e6, 1.0, 0), kMaxSurfaceTriangles);
    EXPECT_EQ(0, CreateSpiral(4e6, 0.5, 0.05, 1.0, 1000, 1000, 1, 0, &s));
    EXPECT_EQ(0, CreateSpiral(1e300, 0.5, 0.05, 1.0, 1000, 1000, 1, 0, &s));
    ASSERT_EQ(1, s.GetCount());
    EXPECT_EQ(42.0, s[0].Vertices[0][0]);
    // A null surface is refused with 0.
    EXPECT_EQ(0, CreateSpiralTriangles(10, 10, 1, 1.0, 0.5, 0.05, 1.0, 1, nullptr));
}

TEST(GLCreateSpiralTest, DegenerateArgumentsNeverGiveNumbersThatAreNotOnes) {
    struct Case {
        const char* what;
        double turns, radius, tube, height;
        int count;
    } cases[] = {
        // No turns: a straight vertical tube of 4 rings.
        {"no turns", 0.0, 0.5, 0.05, 1.0, 2 * 4 * 8 + 12},
        {"no turns, no height", 0.0, 0.5, 0.05, 0.0, 2 * 4 * 8 + 12},
        {"not a number of turns", NAN, 0.5, 0.05, 1.0, 0},
        {"infinite radius", 1.0, INFINITY, 0.05, 1.0, 0},
        {"infinite height", 1.0, 0.5, 0.05, -INFINITY, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GLSurface s;
        // Arguments that are infinite or not a number return 1 and add nothing, unlike a tube past
        // the triangle limit, which returns 0. Without turns the count is 2 * 4 * 8 for the wall
        // and 12 for the caps.
        EXPECT_EQ(1, CreateSpiral(c.turns, c.radius, c.tube, c.height, 4, 8, 0, 1, &s));
        EXPECT_EQ(c.count, s.GetCount());
        EXPECT_TRUE(SpiralAllFinite(s));
    }
    // The straight tube stands upright around (0.5, 0, z).
    GLSurface s;
    // Left open, so that only the wall is measured: its corners lie 0.05 from the vertical axis
    // through x = 0.5 and its normals have no Z part.
    CreateSpiral(0.0, 0.5, 0.05, 1.0, 4, 8, 0, 0, &s);
    for (int i = 0; i < s.GetCount(); ++i)
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(0.05, std::hypot(s[i].Vertices[k][0] - 0.5, s[i].Vertices[k][1]), 1e-12);
            EXPECT_NEAR(0.0, s[i].Normals[k][2], 1e-12);
        }
}

TEST(GLCreateSpiralTest, TheSameTrianglesWithOneAndFourThreads) {
    const int before = omp_get_max_threads();
    // 257 segments do not divide evenly among four threads, so the shares differ in size. 4 * 257
    // * 19 = 19532 stays far below the resolution limit, so these numbers are used as given.
    auto build = [](int threads, double turns, double height, int closed) {
        omp_set_num_threads(threads);
        GLSurface s;
        EXPECT_EQ(1, CreateSpiral(turns, 0.7, 0.1, height, 257, 19, 1, closed, &s));
        // The triangles are copied out because the surface ends with the lambda.
        return std::vector<GLTriangle>(&s[0], &s[0] + s.GetCount());
    };
    for (const auto& [turns, height, closed] : {std::tuple{1.0, 0.0, 0}, std::tuple{5.0, 1.0, 1}}) {
        const std::vector<GLTriangle> one = build(1, turns, height, closed);
        const std::vector<GLTriangle> four = build(4, turns, height, closed);
        ASSERT_EQ(one.size(), four.size());
        // Compared byte for byte: a different order of the triangles, or a last digit rounded
        // differently, would fail.
        EXPECT_EQ(0, std::memcmp(one.data(), four.data(), sizeof(GLTriangle) * one.size()));
    }
    // The setting outlives the lambda, so the earlier number of threads is put back for the tests
    // that follow.
    omp_set_num_threads(before);
}
