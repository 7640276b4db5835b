// The shape builders and the cylinder geometry against triangles computed by
// numpy (tests/data/shape_reference.py): counts, corners and normals of
// parallelograms, boxes, discs, cylinders and cones, front faces
// counter-clockwise, and the refusal of shapes past the triangle limit.
#include "scene/GLShapeBuilders.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>

#include "scene/GLCylinderGeometry.h"
#include "testing/TestData.h"

namespace {

const testing_support::NamedRows& References() {
    static const testing_support::NamedRows rows =
        testing_support::ReadNamedRows(testing_support::TestDataFile(__FILE__, "shape_reference.txt"));
    return rows;
}

struct BuilderCase {
    const char* name;
    std::function<int(GLSurface*)> build;
};

const double kO[3] = {0, 0, 0}, kX[3] = {1, 0, 0}, kY[3] = {0, 1, 0}, kZ[3] = {0, 0, 1};
const double kSkewO[3] = {1, 2, 3}, kSkewA[3] = {2, 0, 1}, kSkewB[3] = {0, 3, -1}, kSkewN[3] = {-1, 2, 6};

const BuilderCase kCases[] = {
    {"square_unit_2", [](GLSurface* s) { return BuildParallelogram(kO, kX, kY, kZ, 2, s); }},
    {"square_skew_3",
     [](GLSurface* s) { return AddParallelogramTriangles(kSkewO, kSkewA, kSkewB, kSkewN, 3, s); }},
    {"square_none", [](GLSurface* s) { return BuildParallelogram(kO, kX, kY, kZ, 0, s); }},
    {"box_outer_p1", [](GLSurface* s) { return BuildBox(10, 20, 30, 2, 4, 6, 0, 1, 1, s); }},
    {"box_inner_p0", [](GLSurface* s) { return BuildBox(10, 20, 30, 2, 4, 6, 1, 0, 1, s); }},
    {"box_both_p2", [](GLSurface* s) { return BuildBox(10, 20, 30, 2, 4, 6, 2, 2, 1, s); }},
    {"box_both_n2", [](GLSurface* s) { return BuildBox(-1, 0.5, 2, 1, 1.5, 0.5, 2, 7, 2, s); }},
    {"box_none_n0", [](GLSurface* s) { return BuildBox(0, 0, 0, 1, 1, 1, 2, 2, 0, s); }},
    {"disc_front", [](GLSurface* s) { return BuildDisc(0, M_PI / 2, 2, 1, 2, 0, s); }},
    {"disc_back", [](GLSurface* s) { return AddDiscTriangles(0, M_PI / 2, 2, 1, 2, 1, s); }},
    {"disc_both", [](GLSurface* s) { return BuildDisc(0, M_PI / 2, 2, 1, 2, 2, s); }},
    {"disc_full_8", [](GLSurface* s) { return BuildDisc(0, 2 * M_PI, 1.5, 1.5, 8, 0, s); }},
    {"disc_at_sector", [](GLSurface* s) { return BuildDiscAt(1, -2, 0.5, 0.3, 2.5, 0.75, 1.25, 5, 2, s); }},
    {"cyl_closed_outer", [](GLSurface* s) { return AddCylinderTriangles(1, 1, 16, 4, 2, 1, 1, 0, 0, s); }},
    {"cyl_closed_inner", [](GLSurface* s) { return AddCylinderTriangles(1, 1, 8, 2, 2, 1, 1, 1, 1, s); }},
    {"cyl_closed_both", [](GLSurface* s) { return CreateCylinder(0.5, 0.5, 6, 1, 1, 1, 1, 2, 1, s); }},
    {"cyl_open_lower", [](GLSurface* s) { return AddCylinderTriangles(1, 1, 6, 2, 3, 0, 1, 0, 0, s); }},
    {"cyl_open_both", [](GLSurface* s) { return AddCylinderTriangles(1, 1, 5, 3, 2, 0, 0, 0, 1, s); }},
    {"cone_centred", [](GLSurface* s) { return AddCylinderTriangles(1, 0, 12, 2, 2, 1, 1, 0, 1, s); }},
    {"truncated_cone", [](GLSurface* s) { return AddCylinderTriangles(2, 0.5, 6, 3, 3, 1, 1, 5, 0, s); }},
    {"cyl_flat", [](GLSurface* s) { return AddCylinderTriangles(1, 1, 8, 2, 0, 1, 1, 0, 0, s); }},
};

// (v1 - v0) x (v2 - v0), the direction a counter-clockwise front faces.
void FaceNormal(const GLTriangle& t, double out[3]) {
    double e1[3], e2[3];
    for (int c = 0; c < 3; ++c) {
        e1[c] = t.Vertices[1][c] - t.Vertices[0][c];
        e2[c] = t.Vertices[2][c] - t.Vertices[0][c];
    }
    out[0] = e1[1] * e2[2] - e1[2] * e2[1];
    out[1] = e1[2] * e2[0] - e1[0] * e2[2];
    out[2] = e1[0] * e2[1] - e1[1] * e2[0];
}

} // namespace

TEST(GLShapeBuildersTest, TrianglesMatchTheReferenceScript) {
    ASSERT_FALSE(References().empty());
    for (const BuilderCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        auto count = References().find("count_" + name);
        ASSERT_NE(count, References().end());
        GLSurface surface;
        EXPECT_EQ(1, c.build(&surface));
        ASSERT_EQ((int)count->second[0][0], surface.GetCount());
        if (surface.GetCount() == 0) continue;
        const auto& rows = References().at("tri_" + name);
        for (int i = 0; i < surface.GetCount(); ++i) {
            const GLTriangle& t = surface[i];
            const std::vector<double>& row = rows[i];
            ASSERT_EQ(18u, row.size());
            for (int k = 0; k < 3; ++k) {
                for (int a = 0; a < 3; ++a) {
                    EXPECT_NEAR(row[3 * k + a], t.Vertices[k][a], 1e-12)
                        << "triangle " << i << " corner " << k;
                    EXPECT_NEAR(row[9 + 3 * k + a], t.Normals[k][a], 1e-12)
                        << "triangle " << i << " normal " << k;
                }
                EXPECT_EQ(0.0, t.TexCoords[k][0]);
                EXPECT_EQ(0.0, t.TexCoords[k][1]);
            }
        }
    }
}

TEST(GLShapeBuildersTest, FrontFacesAreCounterClockwiseSeenAlongTheirNormals) {
    for (const BuilderCase& c : kCases) {
        SCOPED_TRACE(c.name);
        GLSurface surface;
        c.build(&surface);
        for (int i = 0; i < surface.GetCount(); ++i) {
            double face[3];
            FaceNormal(surface[i], face);
            const double area = std::sqrt(face[0] * face[0] + face[1] * face[1] + face[2] * face[2]);
            if (area < 1e-12) continue; // the apex triangles of a cone
            for (int k = 0; k < 3; ++k) {
                const double* n = surface[i].Normals[k];
                EXPECT_GT(face[0] * n[0] + face[1] * n[1] + face[2] * n[2], 0.0) << "triangle " << i;
            }
        }
    }
}

TEST(GLShapeBuildersTest, BoxPlacementsSpanTheirExtents) {
    struct Case {
        int placement;
        double lo[3], hi[3];
    } cases[] = {
        {1, {0, 0, 0}, {2, 4, 6}},
        {0, {9, 18, 0}, {11, 22, 6}},
        {2, {9, 18, 27}, {11, 22, 33}},
    };
    for (const Case& c : cases) {
        GLSurface s;
        ASSERT_EQ(1, BuildBox(10, 20, 30, 2, 4, 6, 2, c.placement, 1, &s));
        ASSERT_EQ(24, s.GetCount());
        double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
        for (int i = 0; i < s.GetCount(); ++i)
            for (int k = 0; k < 3; ++k)
                for (int a = 0; a < 3; ++a) {
                    lo[a] = std::fmin(lo[a], s[i].Vertices[k][a]);
                    hi[a] = std::fmax(hi[a], s[i].Vertices[k][a]);
                }
        for (int a = 0; a < 3; ++a) {
            EXPECT_EQ(c.lo[a], lo[a]) << "placement " << c.placement << " axis " << a;
            EXPECT_EQ(c.hi[a], hi[a]) << "placement " << c.placement << " axis " << a;
        }
        // Inner faces first: the first triangle lies on z = z0 and faces +z.
        EXPECT_EQ(c.lo[2], s[0].Vertices[0][2]);
        EXPECT_EQ(1.0, s[0].Normals[0][2]);
    }
}

TEST(GLShapeBuildersTest, CountsPastTheLimitAreRefusedBeforeAllocating) {
    // 2 n^2 triangles for n = 2237 is 10 008 338: past the limit by a little.
    struct Case {
        const char* what;
        std::function<int(GLSurface*)> build;
        long long count;
    } cases[] = {
        {"parallelogram", [](GLSurface* s) { return BuildParallelogram(kO, kX, kY, kZ, 2237, s); },
         ParallelogramTriangleCount(2237)},
        {"parallelogram INT_MAX", [](GLSurface* s) { return BuildParallelogram(kO, kX, kY, kZ, INT_MAX, s); },
         ParallelogramTriangleCount(INT_MAX)},
        {"box", [](GLSurface* s) { return BuildBox(0, 0, 0, 1, 1, 1, 2, 0, 100000, s); },
         BoxTriangleCount(100000, 2)},
        {"disc", [](GLSurface* s) { return BuildDisc(0, 1, 1, 1, 6000000, 2, s); },
         DiscTriangleCount(6000000, 2)},
        {"cylinder",
         [](GLSurface* s) { return AddCylinderTriangles(1, 1, INT_MAX, INT_MAX, 1, 1, 1, 2, 0, s); },
         CylinderTriangleCount(1, INT_MAX, INT_MAX, 1, 1, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_GT(c.count, kMaxSurfaceTriangles);
        GLSurface s;
        GLTriangle keep = {};
        keep.Vertices[0][0] = 42;
        s.Add(keep);
        EXPECT_EQ(0, c.build(&s));
        ASSERT_EQ(1, s.GetCount());
        EXPECT_EQ(42.0, s[0].Vertices[0][0]);
    }
    // The exact products of the counts.
    EXPECT_EQ(2LL * INT_MAX * INT_MAX, ParallelogramTriangleCount(INT_MAX));
    EXPECT_EQ(0, DiscTriangleCount(5, 3));
    EXPECT_EQ(16 * 4 * 2 + 32, CylinderTriangleCount(2, 16, 4, 1, 1, 0));
    // A list already near the limit takes nothing that would pass it.
    GLSurface s;
    EXPECT_EQ(1, ReserveTriangles(&s, 0));
    EXPECT_EQ(0, ReserveTriangles(&s, kMaxSurfaceTriangles + 1));
    EXPECT_EQ(0, ReserveTriangles(&s, -1));
    EXPECT_EQ(0, ReserveTriangles(nullptr, 1));
    // The text a reader of stored settings reports.
    MyString error;
    EXPECT_EQ(1, CheckTriangleCount(kMaxSurfaceTriangles, error));
    EXPECT_EQ(0, error.GetLength());
    EXPECT_EQ(0, CheckTriangleCount(ParallelogramTriangleCount(3000), error));
    EXPECT_STREQ(L"The shape would have 18000000 triangles; at most 10000000 can be built.", error.GetString());
}

TEST(GLShapeBuildersTest, NullListsAndFlatCylinders) {
    EXPECT_EQ(0, AddCylinderTriangles(1, 1, 8, 2, 1, 1, 1, 0, 0, nullptr));
    EXPECT_EQ(0, AddParallelogramTriangles(kO, kX, kY, kZ, 1, nullptr));
    EXPECT_EQ(0, AddDiscTriangles(0, 1, 1, 1, 4, 0, nullptr));
    GLSurface s;
    EXPECT_EQ(1, AddCylinderTriangles(1, 1, 8, 2, -1, 1, 1, 0, 0, &s));
    EXPECT_EQ(0, s.GetCount());
    // Unknown side codes build nothing and succeed.
    EXPECT_EQ(1, BuildBox(0, 0, 0, 1, 1, 1, 3, 0, 1, &s));
    EXPECT_EQ(1, BuildDisc(0, 1, 1, 1, 4, -1, &s));
    EXPECT_EQ(0, s.GetCount());
}
