// The primitives' surfaces: triangle counts and boxes of a table of
// parameter sets, and every corner, normal and texture coordinate against
// numpy (tests/data/primitive_reference.py).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "scene/GLCylinder.h"
#include "testing/TestData.h"

namespace {

const testing_support::NamedRows& References() {
    static const testing_support::NamedRows rows =
        testing_support::ReadNamedRows(testing_support::TestDataFile(__FILE__, "primitive_reference.txt"));
    return rows;
}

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

struct ShapeCase {
    const char* name;
    std::function<std::unique_ptr<GLPrimitive>()> make;
    long long triangles;
    double box[6];
};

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
        EXPECT_EQ(0, shape->GetSurfaceCount());
        EXPECT_EQ(c.triangles, shape->GetShapeTriangleCount());
        shape->BuildIfNeeded();
        EXPECT_EQ(1, shape->IsMeshBuilt());
        ASSERT_EQ(1, shape->GetSurfaceCount());
        EXPECT_EQ(c.triangles, shape->GetSurface(0)->GetCount());
    }
}

TEST(GLPrimitiveShapesTest, TrianglesMatchTheReferenceScript) {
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
        if (surface.GetCount() == 0) continue;
        const auto& rows = References().at("tri_" + name);
        ASSERT_EQ(rows.size(), (size_t)surface.GetCount());
        for (int i = 0; i < surface.GetCount(); ++i) {
            const GLTriangle& t = surface[i];
            const std::vector<double>& row = rows[i];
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
