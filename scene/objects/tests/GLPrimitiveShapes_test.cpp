// The primitives' surfaces: triangle counts and boxes of a table of
// parameter sets, and every corner, normal and texture coordinate against
// numpy (tests/data/primitive_reference.py).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "scene/GLCircle.h"
#include "scene/GLCube.h"
#include "scene/GLCylinder.h"
#include "scene/GLSphere.h"
#include "testing/TestData.h"

namespace {

// The text file is parsed on the first call only, because the rows sit in a function-local static,
// and both uses in the triangle test share that copy. The keys are a prefix plus a case name:
// "count_" leads to the triangle number, "tri_" to one row for each triangle.
const testing_support::NamedRows& References() {
    static const testing_support::NamedRows rows =
        testing_support::ReadNamedRows(testing_support::TestDataFile(__FILE__, "primitive_reference.txt"));
    return rows;
}

// Like the three helpers after it, this makes the shape with neither scene nor parent, so the
// returned pointer alone owns it. Nothing is built here: the fields are only set, and the caller
// decides when the mesh is made.
std::unique_ptr<GLCylinder> Cylinder(int n, double r1, double r2, double h, int lower, int upper, int centred,
                                     int mode) {
    auto c = std::make_unique<GLCylinder>(nullptr, nullptr);
    c->Accuracy = n;
    c->LowerRadius = r1;
    c->UpperRadius = r2;
    c->Height = h;
    c->LowerClosed = lower;
    c->UpperClosed = upper;
    c->CenterInOrigin = centred;
    c->SideMode = mode;
    return c;
}

std::unique_ptr<GLCube> Cube(double a, int placement, int cells, int inner) {
    auto c = std::make_unique<GLCube>(nullptr, nullptr);
    c->RibLength = a;
    c->CubeCenter = placement;
    c->Accuracy = cells;
    c->ShowInnerSide = inner;
    return c;
}

std::unique_ptr<GLCircle> Circle(int n, double r, double a0, double a1, int both) {
    auto c = std::make_unique<GLCircle>(nullptr, nullptr);
    c->Accuracy = n;
    c->XRadius = c->YRadius = r;
    c->StartAngle = a0;
    c->EndAngle = a1;
    c->BothSides = both;
    return c;
}

// The four angles are written only when advanced is non-zero. Otherwise the zeros given as default
// arguments are dropped and the sphere keeps the angles of its own constructor.
std::unique_ptr<GLSphere> Sphere(int accuracy, int mode, int advanced = 0, double t1 = 0, double t2 = 0,
                                 double p1 = 0, double p2 = 0) {
    auto s = std::make_unique<GLSphere>(nullptr, nullptr);
    s->Accuracy = accuracy;
    s->SideMode = mode;
    s->SphereAdvanced = advanced;
    if (advanced) {
        s->Theta1 = t1;
        s->Theta2 = t2;
        s->Phi1 = p1;
        s->Phi2 = p2;
    }
    return s;
}

// One row of the table. The name doubles as the lookup key for the reference rows, and make is a
// factory rather than a finished shape, so each test starts from a fresh, unbuilt one. The box
// holds the three lower limits, then the three upper ones.
struct ShapeCase {
    const char* name;
    std::function<std::unique_ptr<GLPrimitive>()> make;
    long long triangles;
    double box[6];
};

// The counts follow from the parameters. A block has 6 faces of cells x cells squares with 2
// triangles each, doubled by inner faces: 2 cells with them give 6 * 4 * 2 * 2 = 96. A closed
// cylinder has 10 triangles per segment, so 7 segments give 70. Spheres give the square of the
// accuracy without its sign and rounded down to even, doubled for both sides: -9 gives 8 * 8 * 2 =
// 128, while 3 gives none. A sector's box is still that of the full circle.
const ShapeCase kShapeCases[] = {
    {"cylinder_default", [] { return std::make_unique<GLCylinder>(nullptr, nullptr); }, 160,
     {-0.5, -0.5, -0.5, 0.5, 0.5, 0.5}},
    {"cone_older", [] { return Cylinder(7, 0.8, 0.0, 2.5, 1, 1, 0, 0); }, 70, {-0.8, -0.8, 0, 0.8, 0.8, 2.5}},
    {"cylinder_open_lower", [] { return Cylinder(5, 1.0, 1.0, 2.0, 0, 1, 1, 0); }, 90, {-1, -1, -1, 1, 1, 1}},
    {"cylinder_inner", [] { return Cylinder(6, 0.3, 0.6, 1.5, 1, 1, 0, 1); }, 60,
     {-0.6, -0.6, 0, 0.6, 0.6, 1.5}},
    {"cylinder_flat", [] { return Cylinder(16, 0.5, 0.5, 0.0, 1, 1, 1, 0); }, 0, {-0.5, -0.5, 0, 0.5, 0.5, 0}},
    {"cylinder_no_segments", [] { return Cylinder(0, 0.5, 0.5, 1.0, 1, 1, 1, 2); }, 0,
     {-0.5, -0.5, -0.5, 0.5, 0.5, 0.5}},
    {"block_default", [] { return std::make_unique<GLCube>(nullptr, nullptr); }, 384,
     {-0.5, -0.5, -0.5, 0.5, 0.5, 0.5}},
    {"block_outer", [] { return Cube(1.0, 2, 4, 0); }, 192, {-0.5, -0.5, -0.5, 0.5, 0.5, 0.5}},
    {"block_centre", [] { return Cube(1.0, 2, 2, 1); }, 96, {-0.5, -0.5, -0.5, 0.5, 0.5, 0.5}},
    {"block_corner", [] { return Cube(2.0, 1, 2, 0); }, 48, {0, 0, 0, 2, 2, 2}},
    {"block_bottom", [] { return Cube(0.5, 0, 1, 1); }, 24, {-0.25, -0.25, 0, 0.25, 0.25, 0.5}},
    {"block_other_placement", [] { return Cube(1.0, 7, 1, 0); }, 12, {-0.5, -0.5, 0, 0.5, 0.5, 1}},
    {"block_no_cells", [] { return Cube(1.0, 2, 0, 1); }, 0, {-0.5, -0.5, -0.5, 0.5, 0.5, 0.5}},
    {"circle_default", [] { return std::make_unique<GLCircle>(nullptr, nullptr); }, 32, {-0.5, -0.5, 0, 0.5, 0.5, 0}},
    {"circle_sector", [] { return Circle(3, 1.25, 0.0, M_PI / 2, 0); }, 3, {-1.25, -1.25, 0, 1.25, 1.25, 0}},
    {"circle_backwards", [] { return Circle(4, 0.75, M_PI, 0.25, 0); }, 4, {-0.75, -0.75, 0, 0.75, 0.75, 0}},
    {"circle_no_segments", [] { return Circle(-2, 1, 0, 1, 1); }, 0, {-1, -1, 0, 1, 1, 0}},
    {"sphere_default", [] { return std::make_unique<GLSphere>(nullptr, nullptr); }, 900,
     {-0.5, -0.5, -0.5, 0.5, 0.5, 0.5}},
    {"sphere_both", [] { return Sphere(30, 2); }, 1800, {-0.5, -0.5, -0.5, 0.5, 0.5, 0.5}},
    {"sphere_31", [] { return Sphere(31, 0); }, 900, {-0.5, -0.5, -0.5, 0.5, 0.5, 0.5}},
    {"sphere_minus_30", [] { return Sphere(-30, 0); }, 900, {-0.5, -0.5, -0.5, 0.5, 0.5, 0.5}},
    {"sphere_outer", [] { return Sphere(12, 0); }, 144, {-0.5, -0.5, -0.5, 0.5, 0.5, 0.5}},
    {"sphere_odd_both", [] { return Sphere(-9, 2); }, 128, {-0.5, -0.5, -0.5, 0.5, 0.5, 0.5}},
    {"sphere_inner", [] { return Sphere(6, 1); }, 36, {-0.5, -0.5, -0.5, 0.5, 0.5, 0.5}},
    {"sphere_cut", [] { return Sphere(8, 0, 1, 0.5, 4.0, -0.3, 1.2); }, 64, {-0.5, -0.5, -0.5, 0.5, 0.5, 0.5}},
    {"sphere_point", [] { return Sphere(3, 2); }, 0, {-0.5, -0.5, -0.5, 0.5, 0.5, 0.5}},
};

}  // namespace

TEST(GLPrimitiveShapesTest, CountsAndBoxesOfTheParameterTable) {
    for (const ShapeCase& c : kShapeCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GLPrimitive> shape = c.make();
        // The box is known before anything is built.
        double box[6];
        ASSERT_EQ(1, shape->GetBoundingBox(box));
        for (int i = 0; i < 6; ++i)
            EXPECT_DOUBLE_EQ(c.box[i], box[i]) << i;
        // Zero surfaces here show that asking for the box did not build the mesh as a side effect,
        // so this check has to stay ahead of BuildIfNeeded.
        EXPECT_EQ(0, shape->GetSurfaceCount());
        EXPECT_EQ(c.triangles, shape->GetShapeTriangleCount());
        shape->BuildIfNeeded();
        EXPECT_EQ(1, shape->IsMeshBuilt());
        // Shapes with no triangles, such as the block without cells, must still have one surface
        // after the build. The check is fatal because the next line dereferences surface 0.
        ASSERT_EQ(1, shape->GetSurfaceCount());
        EXPECT_EQ(c.triangles, shape->GetSurface(0)->GetCount());
    }
}

TEST(GLPrimitiveShapesTest, TrianglesMatchTheReferenceScript) {
    // Cases without a reference row are skipped below, so an empty reference table would let the
    // whole test pass without comparing anything.
    ASSERT_FALSE(References().empty());
    for (const ShapeCase& c : kShapeCases) {
        const std::string name = c.name;
        auto count = References().find("count_" + name);
        if (count == References().end()) continue;
        SCOPED_TRACE(name);
        std::unique_ptr<GLPrimitive> shape = c.make();
        shape->BuildIfNeeded();
        const GLSurface& surface = *shape->GetSurface(0);
        ASSERT_EQ((int)count->second[0][0], surface.GetCount());
        // An empty shape has nothing to compare, and leaving here means it needs no "tri_" entry,
        // whose absence would make at() throw.
        if (surface.GetCount() == 0) continue;
        const auto& rows = References().at("tri_" + name);
        ASSERT_EQ(rows.size(), (size_t)surface.GetCount());
        // Triangles are compared index by index, so the order in which a shape emits them, and the
        // order of the corners within each, is part of what is checked.
        for (int i = 0; i < surface.GetCount(); ++i) {
            const GLTriangle& t = surface[i];
            const std::vector<double>& row = rows[i];
            // A row is 9 corner coordinates, 9 normal components and 6 texture coordinates, 24 in
            // all. For the last corner (k = 2) the y values are at 7 and 16, and the second
            // texture coordinate is at 18 + 2 * 2 + 1 = 23.
            ASSERT_EQ(24u, row.size());
            for (int k = 0; k < 3; ++k)
                for (int d = 0; d < 3; ++d) {
                    EXPECT_NEAR(row[k * 3 + d], t.Vertices[k][d], 1e-12) << "triangle " << i;
                    EXPECT_NEAR(row[9 + k * 3 + d], t.Normals[k][d], 1e-12) << "triangle " << i;
                }
            for (int k = 0; k < 3; ++k)
                for (int d = 0; d < 2; ++d)
                    EXPECT_NEAR(row[18 + k * 2 + d], t.TexCoords[k][d], 1e-12) << "triangle " << i;
        }
    }
}
