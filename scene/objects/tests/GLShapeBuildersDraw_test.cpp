// The drawing forms of the shape builders, the cylinder geometry, the sphere
// and the helix tube: through the feedback buffer they emit the corners of
// the triangle forms; the block's outline and the coarse sphere's point.
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "testing/scene/SceneGlContext.h"
#include "scene/GLCreateSpiral.h"
#include "scene/GLCube.h"
#include "scene/GLCylinderGeometry.h"
#include "scene/GLShapeBuilders.h"
#include "scene/GLSphere.h"

namespace {

using GLShapeBuildersDrawTest = scene_test::GlContextTest;
using Point = std::array<long, 3>;

// Corners rounded to 1e-4 units, so that equal points compare equal.
Point Key(double x, double y, double z) {
    return {std::lround(x * 1e4), std::lround(y * 1e4), std::lround(z * 1e4)};
}

// The distinct corners the drawing emits, read back as object coordinates
// through an identity projection and a viewport mapping [-8, 8] onto pixels.
std::set<Point> Drawn(const std::function<void()>& draw, size_t* polygons) {
    std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer((GLsizei)buffer.size(), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::set<Point> out;
    *polygons = 0;
    for (GLint i = 0; i < n;) {
        const int token = (int)buffer[i++];
        int count = 0;
        if (token == GL_POLYGON_TOKEN) {
            count = (int)buffer[i++];
            ++*polygons;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            count = 2;
        } else if (token == GL_POINT_TOKEN) {
            count = 1;
        } else {
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
        for (int k = 0; k < count; ++k, i += 3) {
            const double x = (buffer[i] - viewport[0]) / viewport[2] * 16 - 8;
            const double y = (buffer[i + 1] - viewport[1]) / viewport[3] * 16 - 8;
            const double z = -(buffer[i + 2] * 2 - 1) * 8;
            out.insert(Key(x, y, z));
        }
    }
    return out;
}

std::set<Point> Corners(const GLSurface& s) {
    std::set<Point> out;
    for (int t = 0; t < s.GetCount(); ++t)
        for (int k = 0; k < 3; ++k)
            out.insert(Key(s[t].Vertices[k][0], s[t].Vertices[k][1], s[t].Vertices[k][2]));
    return out;
}

// The view the corners are read back through: [-8, 8] on every axis, both
// faces kept.
void FeedbackView() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-8, 8, -8, 8, -8, 8);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
}

// The same corners up to one unit of the rounding in each coordinate (the
// feedback buffer holds floats).
::testing::AssertionResult NearlySameCorners(const std::set<Point>& a, const std::set<Point>& b) {
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " corners against " << b.size();
    for (const Point& p : a) {
        bool found = false;
        for (auto it = b.lower_bound({p[0] - 1, LONG_MIN, LONG_MIN}); it != b.end() && (*it)[0] <= p[0] + 1; ++it)
            if (std::labs((*it)[1] - p[1]) <= 1 && std::labs((*it)[2] - p[2]) <= 1) {
                found = true;
                break;
            }
        if (!found) return ::testing::AssertionFailure() << "no corner near " << p[0] << " " << p[1] << " " << p[2];
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(GLShapeBuildersDrawTest, DrawingFormsEmitTheCornersOfTheTriangleForms) {
    FeedbackView();
    const double o[3] = {-1, -2, 0.5}, a[3] = {3, 0, 0}, b[3] = {0, 2, 1}, n[3] = {0, -1, 2};
    struct Case {
        const char* what;
        std::function<int(GLSurface*)> build;
    } cases[] = {
        {"parallelogram", [&](GLSurface* s) { return BuildParallelogram(o, a, b, n, 3, s); }},
        {"box", [](GLSurface* s) { return BuildBox(1, 2, 3, 2, 4, 6, 2, 0, 2, s); }},
        {"disc", [](GLSurface* s) { return BuildDiscAt(1, 1, 1, 0.5, 2.5, 3, 2, 6, 2, s); }},
        {"cylinder", [](GLSurface* s) { return CreateCylinder(2, 1, 12, 1, 3, 1, 1, 2, 1, s); }},
        {"open cone", [](GLSurface* s) { return CreateCylinder(2, 0, 8, 1, 3, 0, 1, 0, 0, s); }},
        {"closed spiral", [](GLSurface* s) { return CreateSpiral(2, 1.5, 0.25, 3, 20, 8, 1, 1, s); }},
        {"torus", [](GLSurface* s) { return CreateSpiral(1, 2, 0.5, 0, 12, 6, 1, 0, s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GLSurface surface;
        ASSERT_EQ(1, c.build(&surface));
        size_t polygons = 0;
        const std::set<Point> drawn = Drawn([&] { EXPECT_EQ(1, c.build(nullptr)); }, &polygons);
        EXPECT_GT(polygons, 0u);
        // Full circles draw their rim point at 2 pi too, which rounds onto
        // the point at 0.
        EXPECT_EQ(Corners(surface), drawn);
    }
    // A wire cylinder: one line loop per segment over the rims.
    GLSurface side;
    AddCylinderTriangles(1, 0.5, 6, 1, 2, 0, 0, 0, 1, &side);
    size_t polygons = 0;
    EXPECT_EQ(Corners(side), Drawn([] { DrawWireCylinder(1, 0.5, 6, 2, 1); }, &polygons));
    EXPECT_EQ(0u, polygons);
    EXPECT_TRUE(Drawn([] { DrawWireCylinder(1, 0.5, 6, 0, 1); }, &polygons).empty());
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(GLShapeBuildersDrawTest, ImmediateSpheresEmitTheCornersOfTheirTriangles) {
    FeedbackView();
    const double centre[3] = {1, -0.5, 0.25};
    GLSurface surface;
    ASSERT_EQ(1, AddSphereTriangles(centre, 3, 50, 0.2, 5.5, -1.2, 1.4, 2, &surface));
    // Both sides: 25 bands of 51 pairs of corners each way, as triangle
    // strips 100 triangles a band.
    size_t polygons = 0;
    EXPECT_TRUE(NearlySameCorners(
        Corners(surface), Drawn([&] { DrawSphereDirectly(centre, 3, 50, 1, 0.2, 5.5, -1.2, 1.4, 2); }, &polygons)));
    EXPECT_EQ(2u * 25 * 100, polygons);
    EXPECT_TRUE(NearlySameCorners(
        Corners(surface), Drawn([&] { DrawSphereDirectly(centre, -3, -50, 0, 0.2, 5.5, -1.2, 1.4, 2); }, &polygons)));
    // One side only, and no side at all.
    Drawn([&] { DrawSphereDirectly(centre, 3, 50, 1, 0.2, 5.5, -1.2, 1.4, 1); }, &polygons);
    EXPECT_EQ(25u * 100, polygons);
    EXPECT_TRUE(Drawn([&] { DrawSphereDirectly(centre, 3, 50, 1, 0.2, 5.5, -1.2, 1.4, 3); }, &polygons).empty());
    // Too few segments or no radius: the centre as a point.
    for (int count : {3, -2}) {
        const std::set<Point> point =
            Drawn([&] { DrawSphereDirectly(centre, 3, count, 1, 0, 1, 0, 1, 2); }, &polygons);
        EXPECT_EQ(std::set<Point>{Key(1, -0.5, 0.25)}, point);
    }
    EXPECT_EQ(1u, Drawn([&] { DrawSphereDirectly(centre, 0, 30, 1, 0, 1, 0, 1, 2); }, &polygons).size());
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(GLShapeBuildersDrawTest, PrimitivesDrawTheirOutlinesAndPoints) {
    FeedbackView();
    // A block in wireframe quality draws the outline of its placement.
    struct Case {
        int placement;
        double lo[3], hi[3];
    } cases[] = {{GLCube::kBottom, {-1, -1, 0}, {1, 1, 2}},
                 {GLCube::kCorner, {0, 0, 0}, {2, 2, 2}},
                 {GLCube::kCenter, {-1, -1, -1}, {1, 1, 1}},
                 {5, {-1, -1, 0}, {1, 1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        GLCube cube(nullptr, nullptr);
        cube.CubeCenter = c.placement;
        cube.RibLength = 2;
        cube.OverrideQuality = 1;
        cube.Wireframe = 1;
        size_t polygons = 0;
        const std::set<Point> drawn = Drawn([&] { EXPECT_EQ(1, cube.DrawShape()); }, &polygons);
        std::set<Point> corners;
        for (int k = 0; k < 8; ++k)
            corners.insert(Key(k & 1 ? c.hi[0] : c.lo[0], k & 2 ? c.hi[1] : c.lo[1], k & 4 ? c.hi[2] : c.lo[2]));
        EXPECT_EQ(corners, drawn);
        EXPECT_EQ(0u, polygons);
    }
    // A sphere too coarse for bands shows its centre once, when built.
    GLSphere point(nullptr, nullptr);
    point.Accuracy = 3;
    size_t polygons = 0;
    EXPECT_EQ(1u, Drawn([&] { point.DrawShape(); }, &polygons).size());
    EXPECT_TRUE(Drawn([&] { point.DrawShape(); }, &polygons).empty());
    EXPECT_EQ(1, point.GetBuildCount());
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}
